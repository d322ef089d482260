/*
 * Drives the release check and the update download. Every transfer goes through FetchToFile or
 * downloadFile, and every release or information file goes through readInfoFile, which bounds its
 * size and turns a parser error into text prefixed with the path. runReleaseCheck refreshes
 * LastVersion.xml and the resource pages, then reads both releases and calls decideRelease.
 * downloadUpdate works from that decision. LastVersion.sav is the backup that lets a failed fetch
 * restore the previous LastVersion.xml.
 */
#include "release_check.h"

#include "connection_settings.h"
#include "dictionary.h"
#include "fetch.h"
#include "package_signature.h"
#include "platform.h"
#include "update_install.h"
#include "zip_extract.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cmath>

namespace telvora {
namespace {

// Both helpers join a folder of the installation with a file name, e.g. the latest release file
// inside kLastReleaseFolder.
QString lastRelease(const InstallDir& dir, const QString& name) {
    return dir.path(QString::fromLatin1(kLastReleaseFolder)) + u'/' + name;
}
QString installedXml(const InstallDir& dir, const QString& name) {
    return dir.path(QString::fromLatin1(kInstalledXmlFolder)) + u'/' + name;
}

// A missing source leaves the target untouched; the target is removed first because QFile::copy
// does not overwrite an existing file.
void copyReplacing(const QString& from, const QString& to) {
    if (!QFile::exists(from)) return;
    QFile::remove(to);
    QFile::copy(from, to);
}

// A release-information file read whole, within its size limit.
std::optional<QByteArray> readSmallFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return std::nullopt;
    }
    // Checked after the open, from the size on disk, so an oversized file is rejected before any
    // byte is read.
    if (f.size() > kMaxReleaseFileBytes) {
        *error = QStringLiteral("\"%1\" is larger than %2 bytes.").arg(QDir::toNativeSeparators(path)).arg(kMaxReleaseFileBytes);
        return std::nullopt;
    }
    return f.readAll();
}

template <typename T>
std::optional<T> readInfoFile(const QString& path, std::variant<T, ReleaseError> (*read)(const QByteArray&), QString* error) {
    const std::optional<QByteArray> bytes = readSmallFile(path, error);
    if (!bytes) return std::nullopt;
    // The parser returns either the parsed value or a ReleaseError; the error text is prefixed
    // with the native path so the caller can show it as it is.
    auto parsed = read(*bytes);
    if (const ReleaseError* e = std::get_if<ReleaseError>(&parsed)) {
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + e->text;
        return std::nullopt;
    }
    return std::get<T>(std::move(parsed));
}

FetchOptions startupFetch(int timeoutMs) {
    FetchOptions o;
    o.timeoutMs = timeoutMs;
    return o;
}

// Fetches a page package and unpacks it; an error text when either fails.
std::optional<QString> refreshPackage(const QString& address, const QString& package, const QString& folder, int timeoutMs) {
    if (!FetchToFile(address, package, startupFetch(timeoutMs)))
        return QStringLiteral("Cannot fetch \"%1\".").arg(address);
    const UnzipResult r = UnzipToFolder(package, folder);
    if (!r.ok) return r.error;
    return std::nullopt;
}

}  // namespace

QString releaseServerBase(const InstallDir& dir) { return readConnectionSettings(dir).releaseServerBase(); }

QString releaseFolderAddress(const QString& serverBase, const QString& xmlPath) {
    QString base = serverBase.trimmed();
    if (base.isEmpty()) return {};
    if (!base.endsWith(u'/')) base += u'/';
    return base + QString::fromLatin1(kReleaseFolderPrefix) + xmlPath;
}

ReleaseCheckResult runReleaseCheck(const InstallDir& dir, const QString& folderAddress, int timeoutMs) {
    ReleaseCheckResult result;
    const QString last = lastRelease(dir, QStringLiteral("LastVersion.xml"));
    const QString saved = lastRelease(dir, QStringLiteral("LastVersion.sav"));
    QString error;

    if (!folderAddress.isEmpty()) {
        // The backup is taken before the fetch truncates LastVersion.xml. With neither file
        // present, a failed fetch leaves an empty LastVersion.xml that the read below has to cope
        // with.
        copyReplacing(last, saved);
        if (!FetchToFile(folderAddress + QStringLiteral("/LastVersion.xml"), last, startupFetch(timeoutMs))) {
            copyReplacing(saved, last);  // the previous information stays in force
            // A failed fetch is not an error: the check goes on with the local files, and the
            // caller shows its notice from fetchFailed.
            result.fetchFailed = true;
        } else {
            // Resource pages: fetched and unpacked when the server announces others than those installed.
            const QString latestInfoPath = lastRelease(dir, QStringLiteral("information.xml"));
            // Its result is not checked: a failed fetch leaves an empty or partial file, which
            // then has to pass the read below.
            FetchToFile(folderAddress + QStringLiteral("/information.xml"), latestInfoPath, startupFetch(timeoutMs));
            const auto installedInfo = readInfoFile(installedXml(dir, QStringLiteral("information.xml")), readInformationFile, &error);
            // The latest file is read only when the installed one could be, so error holds the
            // first failure.
            const auto latestInfo = installedInfo ? readInfoFile(latestInfoPath, readInformationFile, &error) : std::nullopt;
            // On an error the result carries no release data and no decision; the same holds for a
            // page package error below.
            if (!installedInfo || !latestInfo) {
                result.error = error;
                return result;
            }
            bool ran = false;
            // Each package is compared by its own identifier, so a change of only one fetches only
            // that one; the pictures are skipped once the pages package has failed.
            if (latestInfo->htmlId != installedInfo->htmlId) {
                ran = true;
                result.error = refreshPackage(folderAddress + QStringLiteral("/HTML.zip"), lastRelease(dir, QStringLiteral("HTML.zip")),
                                              dir.path(QString::fromLatin1(kLastReleaseFolder)), timeoutMs);
            }
            // The pictures unpack into the platform's page pictures folder under the installation
            // root, not into the release folder.
            if (!result.error && latestInfo->imagesId != installedInfo->imagesId) {
                ran = true;
                result.error = refreshPackage(folderAddress + QStringLiteral("/HTML_images.zip"),
                                              lastRelease(dir, QStringLiteral("HTML_images.zip")),
                                              platform::pagePicturesFolder(dir.root()), timeoutMs);
            }
            if (result.error) return result;  // the installed identifiers stay: the next start tries again
            // information.xml is installed only after every announced package unpacked, so the
            // identifiers move together with the pages they describe; the folder is created first
            // since copyReplacing does not.
            if (ran) {
                QDir().mkpath(dir.path(QString::fromLatin1(kInstalledXmlFolder)));
                copyReplacing(latestInfoPath, installedXml(dir, QStringLiteral("information.xml")));
                result.pagesUpdated = true;
            }
        }
    }

    // Reached also after a failed fetch or with no server address; installed and latest are read
    // in that order and the first that fails ends the check.
    const auto installed = readInfoFile(installedXml(dir, QStringLiteral("CurrentVersion.xml")), readReleaseFile, &error);
    if (!installed) {
        result.error = error;
        return result;
    }
    result.installed = *installed;
    const auto latest = readInfoFile(last, readReleaseFile, &error);
    if (!latest) {
        result.error = error;
        return result;
    }
    result.latest = *latest;
    result.decision = decideRelease(result.installed, result.latest);
    return result;
}

// Repeats the backup, fetch and restore of runReleaseCheck without reading anything; an empty
// address skips the fetch, restores the backup and returns false.
bool networkCheck(const InstallDir& dir, const QString& folderAddress, int timeoutMs) {
    const QString last = lastRelease(dir, QStringLiteral("LastVersion.xml"));
    const QString saved = lastRelease(dir, QStringLiteral("LastVersion.sav"));
    copyReplacing(last, saved);
    if (!folderAddress.isEmpty() &&
        FetchToFile(folderAddress + QStringLiteral("/LastVersion.xml"), last, startupFetch(timeoutMs)))
        return true;
    copyReplacing(saved, last);
    return false;
}

QString downloadFile(const QString& address, const QString& target, const Progress& progress, qint64* announced,
                     int timeoutMs) {
    *announced = -1;
    // Progress starts at 0 with no known size; the last call reports 100 even after a transfer
    // error, but the early returns below report nothing more.
    if (progress) progress(0, -1);
    const QString folder = QFileInfo(target).absolutePath();
    if (!folder.isEmpty()) QDir().mkpath(folder);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(target), file.errorString());
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return QStringLiteral("\"%1\" is not an http or https address.").arg(address);

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        const QByteArray chunk = reply->readAll();
        if (file.write(chunk) != chunk.size()) writeFailed = true;
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
        // A total of 0 or less means the server gave no size; announced then stays -1 and no
        // percentage is reported. Example: 150000 of 300000 bytes gives 50.
        if (total > 0) *announced = total;
        if (progress && total > 0) progress(int(std::lround(100.0 * double(received) / double(total))), total);
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();  // the window repaints and the user may switch tabs meanwhile
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (file.write(rest) != rest.size()) writeFailed = true;
    file.close();
    QString error;
    if (reply->error() != QNetworkReply::NoError) error = reply->errorString();
    else if (writeFailed) error = QStringLiteral("Cannot write \"%1\".").arg(QDir::toNativeSeparators(target));
    reply->deleteLater();
    if (progress) progress(100, *announced);
    return error;
}

DownloadResult downloadUpdate(const InstallDir& dir, const ReleaseDecision& decision, const DownloadEvents& events) {
    DownloadResult result;
    const QString upgrade = dir.path(QString::fromLatin1(kUpgradeFolder));
    const QString program = upgrade + u'/' + QString::fromLatin1(kProgramPackageFile);
    const QString database = upgrade + u'/' + QString::fromLatin1(kDatabasePackageFile);

    // One attempt: the package, its size against the announced one, then its signature. A transfer
    // error ends the whole download (the caller reports it).
    const auto attempt = [&](const QString& address, const QString& target, QString* error) {
        qint64 announced = -1;
        *error = downloadFile(address, target, events.progress, &announced);
        // A transfer the server cut short is a package of the wrong size, tried again like one.
        if (!error->isEmpty() && announced > 0 && QFileInfo(target).size() < announced) error->clear();
        if (!error->isEmpty()) return false;
        // Example: announced 200000 with 150000 bytes on disk fails here without an error text, so
        // fetchPackage retries instead of stopping; no announced size also fails the check.
        if (announced < 0 || QFileInfo(target).size() != announced) return false;
        qint64 sigSize = -1;
        // The signature goes to signaturePath(target) with no progress; any error fetching it, or
        // an empty file, only fails the attempt, never ends the download.
        const QString sigError = downloadFile(address + QStringLiteral(".sig"), signaturePath(target), {}, &sigSize);
        return sigError.isEmpty() && QFileInfo(signaturePath(target)).size() > 0;
    };
    // Two attempts; nothing when a transfer raised an error (its text in result.error).
    const auto fetchPackage = [&](const QString& address, const QString& target, bool isDatabase) -> std::optional<bool> {
        for (int tries = 0; tries < 2; ++tries) {
            if (tries > 0 && events.retrying) events.retrying(target);
            QString error;
            const bool ok = attempt(address, target, &error);
            // A transfer error stops at once with no retry and leaves the files in place; only
            // failed checks count towards the two tries.
            if (!error.isEmpty()) {
                result.error = error;
                return std::nullopt;
            }
            if (ok) {
                if (events.packageDone) events.packageDone(isDatabase);
                return true;
            }
        }
        // After the second failed check the package and its signature are removed, so neither
        // stays in the upgrade folder.
        QFile::remove(target);
        QFile::remove(signaturePath(target));
        if (events.failedTwice) events.failedTwice(isDatabase);
        return false;
    };

    if (decision.sysDL == 1) {
        const std::optional<bool> ok = fetchPackage(decision.sysUrl, program, false);
        // A program transfer error gives TransferError, two failed checks ProgramFailed; either
        // way the database package is not tried.
        if (!ok || !*ok) {
            result.outcome = ok ? DownloadOutcome::ProgramFailed : DownloadOutcome::TransferError;
            return result;
        }
    }
    if (decision.dbDL == 1) {
        const std::optional<bool> ok = fetchPackage(decision.dbUrl, database, true);
        if (!ok) {
            result.outcome = DownloadOutcome::TransferError;
            return result;
        }
        if (!*ok) {  // the program package goes too: the two belong together
            QFile::remove(program);
            QFile::remove(signaturePath(program));
        }
    }
    // Example: sysDL 0 and dbDL 0 give code "00" (see the test); downloadComplete then decides
    // from the code and from which of the two package files exist.
    result.code = downloadCode(decision.sysDL, decision.dbDL);
    result.outcome = downloadComplete(result.code, QFile::exists(program), QFile::exists(database))
                         ? DownloadOutcome::Complete
                         : DownloadOutcome::Incomplete;
    return result;
}

}  // namespace telvora
