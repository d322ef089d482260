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

namespace {

// The folders of one run.
struct RunFolders {
    QString upgrade, unpack, journal, installedXml, articles;
    explicit RunFolders(const InstallDir& dir)
        : upgrade(dir.path(QString::fromLatin1(kUpgradeFolder))),
          unpack(upgrade + u'/' + QString::fromLatin1(kUnpackFolder)),
          journal(upgrade + u'/' + QString::fromLatin1(kJournalFile)),
          installedXml(dir.path(QString::fromLatin1(kInstalledXmlFolder))),
          articles(dir.path(QString::fromLatin1(kArticleFolder))) {}
};

// Everything that goes into the installation, as one transaction, and the lines to print once it is in.
struct InstallPlan {
    explicit InstallPlan(const QString& journal) : transaction(journal) {}
    FileTransaction transaction;
    std::vector<InstallEvent> copied, examplesCopied;
    bool copiedNothing = true, bringsExamples = false, bringsLauncher = false;
};

void planInstall(const InstallDir& dir, const RunFolders& f, InstallPlan& plan, const InstallEvents& events) {
    const QString newLauncher = f.unpack + u'/' + launcherName();
    plan.bringsLauncher = QFileInfo(newLauncher).isFile();
    const QFileInfoList topFiles = filesIn(f.unpack);
    plan.copiedNothing = topFiles.isEmpty();
    for (const QFileInfo& file : topFiles) {
        const QString target = dir.root() + u'/' + file.fileName();
        plan.copied.push_back({InstallEvent::CopyFile, file.absoluteFilePath(), target, {}});
        // The running launcher is never overwritten: the new one waits in installedXML, then upgrade_zip.
        if (file.fileName() == launcherName()) continue;
        std::optional<QFile::Permissions> permissions;
        if (isProgramFile(file.fileName()))
            permissions = file.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        plan.transaction.add(file.absoluteFilePath(), target, false, permissions);
    }
    const QString examples = f.unpack + u'/' + QString::fromLatin1(kArticleFolder);
    plan.bringsExamples = QFileInfo(examples + u'/' + QString::fromLatin1(kExamplesMarker)).isFile();
    if (plan.bringsExamples) {
        for (const QFileInfo& file : filesIn(examples)) {
            const QString target = f.articles + u'/' + file.fileName();
            plan.examplesCopied.push_back({InstallEvent::CopyFile, file.absoluteFilePath(), target, {}});
            plan.transaction.add(file.absoluteFilePath(), target);
        }
    }
    if (plan.bringsLauncher) {
        events({InstallEvent::NewLauncher, newLauncher, {}, {}});
        plan.transaction.add(newLauncher, f.installedXml + u'/' + launcherName(), false,
                             QFileInfo(newLauncher).permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
}

// Checks the room and swaps every file in; the reason when it could not (nothing is then changed).
std::optional<QString> commitPlan(const InstallDir& dir, InstallPlan& plan) {
    QString error;
    const QStorageInfo volume(dir.root());
    if (volume.isValid() && plan.transaction.bytesNeeded() > volume.bytesAvailable())
        return QStringLiteral("Not enough free space: %1 bytes needed, %2 free.")
            .arg(plan.transaction.bytesNeeded())
            .arg(volume.bytesAvailable());
    if (plan.transaction.prepare(&error) && plan.transaction.commit(&error)) return std::nullopt;
    return error.isEmpty() ? QStringLiteral("The copy failed.") : error;
}

void reportCopies(const InstallDir& dir, const RunFolders& f, const InstallPlan& plan, const InstallEvents& events) {
    for (const InstallEvent& e : plan.copied) events(e);
    events(plan.copiedNothing ? InstallEvent{InstallEvent::CopyEmpty, f.unpack, dir.root(), {}}
                              : InstallEvent{InstallEvent::CopyDone, {}, {}, {}});
    if (plan.bringsExamples) {
        for (const InstallEvent& e : plan.examplesCopied) events(e);
        events(plan.examplesCopied.empty() ? InstallEvent{InstallEvent::ExamplesFailed, {}, f.articles, {}}
                                           : InstallEvent{InstallEvent::ExamplesDone, {}, {}, {}});
    }
}

// After the files are in: the downloaded leftovers go, a new launcher waits in upgrade_zip, the manual
// gets its Chinese name.
void tidyUp(const InstallDir& dir, const RunFolders& f, bool bringsLauncher, const InstallEvents& events) {
    events({InstallEvent::DeletingUnpack, f.unpack, {}, {}});
    removePath(f.unpack);  // sub-folders other than Article_Spell are not installed
    events({InstallEvent::UnpackDeleted, f.unpack, {}, {}});

    // A launcher waiting from an earlier update stays unless this one brings one.
    for (const QFileInfo& file : filesIn(f.upgrade))
        if (file.fileName() != launcherName()) QFile::remove(file.absoluteFilePath());
    events({InstallEvent::UpgradeFolderEmptied, f.upgrade, {}, {}});

    if (bringsLauncher) {
        const QString waiting = f.upgrade + u'/' + launcherName();
        QFile::remove(waiting);
        QFile::rename(f.installedXml + u'/' + launcherName(), waiting);
    }

    const QString manual = dir.path(QStringLiteral("readme_first.pdf"));
    if (QFile::exists(manual)) {
        const QString named = dir.path(QStringLiteral("請先讀此文件-readme.pdf"));
        QFile::remove(named);
        QFile::rename(manual, named);
    }
}

}  // namespace

InstallOutcome installUpdates(const InstallDir& dir, const InstallEvents& events) {
    const RunFolders f(dir);
    if (QFileInfo(f.upgrade).isSymLink()) {
        events({InstallEvent::UpgradeFolderLink, f.upgrade, {}, {}});
        return InstallOutcome::NothingToInstall;
    }
    // What an interrupted run left: a half-done replacement is undone, the unpacked files are stale
    // (the packages are still there to unpack again).
    if (FileTransaction::recover(f.journal)) events({InstallEvent::RolledBack, dir.root(), {}, {}});
    removePath(f.unpack);
    removeStaleStaging(f.unpack);

    const QString programPath = f.upgrade + u'/' + QString::fromLatin1(kProgramPackageFile);
    const QString databasePath = f.upgrade + u'/' + QString::fromLatin1(kDatabasePackageFile);
    const Unpacked program = unpackPackage(dir, programPath, false, f.unpack, events);
    const Unpacked database = unpackPackage(dir, databasePath, true, f.unpack, events);
    if (program == Unpacked::Kept || database == Unpacked::Kept) {
        removePath(f.unpack);
        return InstallOutcome::Failed;
    }
    if (program != Unpacked::Installed && database != Unpacked::Installed) {
        removePath(f.unpack);
        return InstallOutcome::NothingToInstall;
    }

    InstallPlan plan(f.journal);
    planInstall(dir, f, plan, events);
    if (const std::optional<QString> error = commitPlan(dir, plan)) {
        events({InstallEvent::CopyFailed, f.unpack, dir.root(), *error});
        removePath(f.unpack);
        return InstallOutcome::Failed;
    }
    reportCopies(dir, f, plan, events);

    // Everything is in place and on disk: the release counts as installed (unless a refused package is
    // still due), and only then do the packages go. A run killed from here on installs them again.
    if (program != Unpacked::Refused && database != Unpacked::Refused) {
        const QString last = dir.path(QString::fromLatin1(kLastReleaseFolder)) + QStringLiteral("/LastVersion.xml");
        if (QFileInfo(last).isFile()) copyWhole(last, f.installedXml + QStringLiteral("/CurrentVersion.xml"));
    }
    removePackage(programPath);
    removePackage(databasePath);
    tidyUp(dir, f, plan.bringsLauncher, events);
    return InstallOutcome::Installed;
}

}  // namespace telvora
