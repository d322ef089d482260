#include "update_install.h"

#include "file_transaction.h"
#include "package_signature.h"
#include "platform.h"
#include "zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace telvora {
namespace {

constexpr auto kJournalFile = "install.journal";
constexpr auto kExamplesMarker = "good.jpg";

QString launcherName() { return platform::executableName(QString::fromLatin1(kLauncherProgram)); }

// Removes a file, a folder with its contents, or a symbolic link itself (never what it points to).
void removePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) QFile::remove(path);
    else QDir(path).removeRecursively();
}

// The regular files directly in a folder, by name.
QFileInfoList filesIn(const QString& folder) {
    QFileInfoList files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!f.isSymLink()) files << f;
    return files;
}

void removePackage(const QString& path) {
    QFile::remove(path);
    QFile::remove(signaturePath(path));
}

enum class Unpacked { Absent, Installed, Refused, Kept };

Unpacked unpackPackage(const InstallDir& dir, const QString& path, bool database, const QString& unpack,
                       const InstallEvents& events) {
    if (!QFileInfo::exists(path)) return Unpacked::Absent;
    QFile package(path);
    const auto refuse = [&](InstallEvent::Kind kind, const QString& detail) {
        events({kind, path, {}, detail, database});
        package.close();
        removePackage(path);
        return Unpacked::Refused;
    };
    if (!package.open(QIODevice::ReadOnly)) return refuse(InstallEvent::PackageRefused, describe(SignatureCheck::Unreadable));
    // One open file from here on: what is verified is what is unpacked, whatever happens to the name.
    if (package.size() > kMaxPackageBytes)
        return refuse(InstallEvent::PackageTooLarge, QString::number(package.size()));
    const uchar* data = package.size() ? package.map(0, package.size(), QFileDevice::MapPrivateOption) : nullptr;
    if (package.size() && !data) return refuse(InstallEvent::PackageRefused, describe(SignatureCheck::Unreadable));
    const QByteArrayView bytes(data, data ? package.size() : 0);
    const SignatureCheck check = verifyBytes(bytes, signaturePath(path), dir.path(QString::fromLatin1(kReleaseKeyFile)));
    if (check != SignatureCheck::Valid) return refuse(InstallEvent::PackageRefused, describe(check));

    events({InstallEvent::PackageFound, path, {}, {}, database});
    const UnzipResult r = unzipBytesToFolder(bytes, path, unpack);
    for (const QString& entry : r.skipped) events({InstallEvent::EntrySkipped, path, {}, entry, database});
    if (!r.ok && r.archiveFault) return refuse(InstallEvent::UnpackFailed, r.error);
    if (!r.ok) {  // the disk, not the package: it stays for the next start
        events({InstallEvent::UnpackInterrupted, path, {}, r.error, database});
        return Unpacked::Kept;
    }
    events({InstallEvent::Unpacked, path, unpack, dir.root(), database});
    return Unpacked::Installed;
}

// Copies a file to `to` whole (written beside, synced, then swapped in).
bool copyWhole(const QString& from, const QString& to) {
    FileTransaction copy;
    copy.add(from, to);
    QString error;
    return copy.prepare(&error) && copy.commit(&error);
}

}  // namespace

bool isProgramFile(const QString& fileName) {
    for (const char* program : {kMainProgram, kEditorProgram, kLauncherProgram, "telvora-cli"})
        if (fileName == platform::executableName(QString::fromLatin1(program))) return true;
    return false;
}

InstallOutcome installUpdates(const InstallDir& dir, const InstallEvents& events) {
    const QString upgrade = dir.path(QString::fromLatin1(kUpgradeFolder));
    if (QFileInfo(upgrade).isSymLink()) {
        events({InstallEvent::UpgradeFolderLink, upgrade, {}, {}});
        return InstallOutcome::NothingToInstall;
    }
    const QString unpack = upgrade + u'/' + QString::fromLatin1(kUnpackFolder);
    const QString journal = upgrade + u'/' + QString::fromLatin1(kJournalFile);
    // What an interrupted run left: a half-done replacement is undone, the unpacked files are stale
    // (the packages are still there to unpack again).
    if (FileTransaction::recover(journal)) events({InstallEvent::RolledBack, dir.root(), {}, {}});
    removePath(unpack);
    removeStaleStaging(unpack);

    const QString programPath = upgrade + u'/' + QString::fromLatin1(kProgramPackageFile);
    const QString databasePath = upgrade + u'/' + QString::fromLatin1(kDatabasePackageFile);
    const Unpacked program = unpackPackage(dir, programPath, false, unpack, events);
    const Unpacked database = unpackPackage(dir, databasePath, true, unpack, events);
    if (program == Unpacked::Kept || database == Unpacked::Kept) {
        removePath(unpack);
        return InstallOutcome::Failed;
    }
    if (program != Unpacked::Installed && database != Unpacked::Installed) {
        removePath(unpack);
        return InstallOutcome::NothingToInstall;
    }

    // Everything that goes into the installation, as one transaction.
    FileTransaction install(journal);
    std::vector<InstallEvent> copied;
    const QString installedXml = dir.path(QString::fromLatin1(kInstalledXmlFolder));
    const QString newLauncher = unpack + u'/' + launcherName();
    const bool bringsLauncher = QFileInfo(newLauncher).isFile();
    const QFileInfoList topFiles = filesIn(unpack);
    for (const QFileInfo& f : topFiles) {
        const QString target = dir.root() + u'/' + f.fileName();
        copied.push_back({InstallEvent::CopyFile, f.absoluteFilePath(), target, {}});
        // The running launcher is never overwritten: the new one waits in installedXML, then upgrade_zip.
        if (f.fileName() == launcherName()) continue;
        std::optional<QFile::Permissions> permissions;
        if (isProgramFile(f.fileName()))
            permissions = f.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        install.add(f.absoluteFilePath(), target, false, permissions);
    }
    const QString examples = unpack + u'/' + QString::fromLatin1(kArticleFolder);
    const QString articles = dir.path(QString::fromLatin1(kArticleFolder));
    const bool bringsExamples = QFileInfo(examples + u'/' + QString::fromLatin1(kExamplesMarker)).isFile();
    std::vector<InstallEvent> examplesCopied;
    if (bringsExamples) {
        for (const QFileInfo& f : filesIn(examples)) {
            examplesCopied.push_back({InstallEvent::CopyFile, f.absoluteFilePath(), articles + u'/' + f.fileName(), {}});
            install.add(f.absoluteFilePath(), articles + u'/' + f.fileName());
        }
    }
    if (bringsLauncher) {
        events({InstallEvent::NewLauncher, newLauncher, {}, {}});
        install.add(newLauncher, installedXml + u'/' + launcherName(), false,
                    QFileInfo(newLauncher).permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }

    QString error;
    const QStorageInfo volume(dir.root());
    if (volume.isValid() && install.bytesNeeded() > volume.bytesAvailable())
        error = QStringLiteral("Not enough free space: %1 bytes needed, %2 free.").arg(install.bytesNeeded()).arg(volume.bytesAvailable());
    else if (install.prepare(&error) && install.commit(&error))
        error.clear();
    else if (error.isEmpty())
        error = QStringLiteral("The copy failed.");
    if (!error.isEmpty()) {
        events({InstallEvent::CopyFailed, unpack, dir.root(), error});
        removePath(unpack);
        return InstallOutcome::Failed;
    }

    for (const InstallEvent& e : copied) events(e);
    events(topFiles.isEmpty() ? InstallEvent{InstallEvent::CopyEmpty, unpack, dir.root(), {}}
                              : InstallEvent{InstallEvent::CopyDone, {}, {}, {}});
    if (bringsExamples) {
        for (const InstallEvent& e : examplesCopied) events(e);
        events(examplesCopied.empty() ? InstallEvent{InstallEvent::ExamplesFailed, {}, articles, {}}
                                      : InstallEvent{InstallEvent::ExamplesDone, {}, {}, {}});
    }

    // Everything is in place and on disk: the release counts as installed (unless a refused package is
    // still due), and only then do the packages go. A run killed from here on installs them again.
    if (program != Unpacked::Refused && database != Unpacked::Refused) {
        const QString last = dir.path(QString::fromLatin1(kLastReleaseFolder)) + QStringLiteral("/LastVersion.xml");
        if (QFileInfo(last).isFile()) copyWhole(last, installedXml + QStringLiteral("/CurrentVersion.xml"));
    }
    removePackage(programPath);
    removePackage(databasePath);

    events({InstallEvent::DeletingUnpack, unpack, {}, {}});
    removePath(unpack);  // sub-folders other than Article_Spell are not installed
    events({InstallEvent::UnpackDeleted, unpack, {}, {}});

    // Downloaded leftovers go; a launcher waiting from an earlier update stays unless this one brings one.
    for (const QFileInfo& f : filesIn(upgrade))
        if (f.fileName() != launcherName()) QFile::remove(f.absoluteFilePath());
    events({InstallEvent::UpgradeFolderEmptied, upgrade, {}, {}});

    if (bringsLauncher) {
        const QString waiting = upgrade + u'/' + launcherName();
        QFile::remove(waiting);
        QFile::rename(installedXml + u'/' + launcherName(), waiting);
    }

    const QString manual = dir.path(QStringLiteral("readme_first.pdf"));
    if (QFile::exists(manual)) {
        const QString named = dir.path(QStringLiteral("請先讀此文件-readme.pdf"));
        QFile::remove(named);
        QFile::rename(manual, named);
    }
    return InstallOutcome::Installed;
}

}  // namespace telvora
