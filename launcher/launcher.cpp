#include "launcher.h"

#include "dictionary.h"
#include "handshake.h"
#include "ini_file.h"
#include "package_signature.h"
#include "platform.h"
#include "zip_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace telvora {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString launcherName() { return platform::executableName(QString::fromLatin1(kLauncherProgram)); }

// Copies the files (not the sub-folders) of `from` into `to`, replacing files of the same name, with
// a FROM/TO line pair per file. A file that cannot be copied is passed over. True when `from` held a
// file. The running launcher is never overwritten: a new one travels through installedXML instead.
bool copyFolderFiles(const QString& from, const QString& to, const ConsoleLine& console) {
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString target = to + u'/' + f.fileName();
        console(QStringLiteral("FROM:") + native(f.absoluteFilePath()));
        console(QStringLiteral("TO:") + native(target));
        if (f.fileName() == launcherName()) continue;
        // Write beside the target, then swap, so a program being replaced is never half written.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        if (QFile::copy(f.absoluteFilePath(), part)) {
            QFile::setPermissions(part, f.permissions());
            QFile::remove(target);
            if (!QFile::rename(part, target)) QFile::remove(part);
        }
    }
    return !files.isEmpty();
}

// Deletes the files (not the sub-folders) of a folder; true when it held a file.
bool deleteFolderFiles(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) QFile::remove(f.absoluteFilePath());
    return !files.isEmpty();
}

struct Package {
    const char* file;
    const char* foundLine;
    const char* unzippedLine;
};
constexpr Package kProgramPackage{"Telvora_sys_upgrade.zip", "有 新版 Telvora : 解壓UNZIP ",
                                  "新版 Telvora 更新相關檔案已UNZIP, 考貝安裝中..."};
constexpr Package kDatabasePackage{"Telvora_db_upgrade.zip", "有 新版 Telvora Database : 解壓UNZIP ",
                                   "新版 Telvora 更新Database相關檔案已UNZIP 考貝安裝中..."};

enum class Unpacked { Absent, Installed, Refused };

// Steps 5 and 6: verify a waiting package and unpack it into the unpack folder.
Unpacked unpackPackage(const InstallDir& dir, const Package& p, const QString& unpackFolder,
                       const ConsoleLine& console) {
    const QString path = dir.path(QStringLiteral("upgrade_zip/") + QString::fromLatin1(p.file));
    if (!QFile::exists(path)) return Unpacked::Absent;
    const SignatureCheck check = verifyPackage(path, dir.path(QString::fromLatin1(kReleaseKeyFile)));
    if (check != SignatureCheck::Valid) {
        console(native(path) + QStringLiteral(" 驗證失敗 failed verification (") + describe(check) +
                QStringLiteral("): not installed, deleted."));
        QFile::remove(path);
        QFile::remove(signaturePath(path));
        return Unpacked::Refused;
    }
    console(QString::fromUtf8(p.foundLine) + native(path));
    const UnzipResult r = unzipToFolder(path, unpackFolder);
    for (const QString& entry : r.skipped)
        console(QStringLiteral("UNZIP 略過 skipped entry outside the folder: ") + entry);
    if (!r.ok) {
        console(native(path) + QStringLiteral(" 解壓失敗 UNZIP failed, not installed: ") + r.error);
        QFile::remove(path);
        QFile::remove(signaturePath(path));
        return Unpacked::Refused;
    }
    console(native(path) + QStringLiteral("已解壓 UNZIP TO ") + native(unpackFolder));
    console(QStringLiteral("SOURCE DIR :") + native(unpackFolder));
    console(QString::fromUtf8(p.unzippedLine));
    console(QStringLiteral("Copy to DEST :") + native(dir.root()));
    return Unpacked::Installed;
}

// Steps 7 to 16. Returns nothing; every outcome is a console line.
void installPackages(const InstallDir& dir, const ConsoleLine& console) {
    const QString upgrade = dir.path(QString::fromLatin1(kUpgradeFolder));
    const QString unpack = upgrade + QStringLiteral("/UnzipFiles");
    // What an interrupted run left unpacked is stale: the packages are still there to unpack again.
    QDir(unpack).removeRecursively();

    const Unpacked program = unpackPackage(dir, kProgramPackage, unpack, console);
    const Unpacked database = unpackPackage(dir, kDatabasePackage, unpack, console);
    if (program != Unpacked::Installed && database != Unpacked::Installed) {
        QDir(unpack).removeRecursively();
        return;
    }

    const QString installedXml = dir.path(QString::fromLatin1(kInstalledXmlFolder));
    const QString waitingLauncher = installedXml + u'/' + launcherName();
    bool newLauncher = false;
    if (QFile::exists(unpack + u'/' + launcherName())) {  // 8
        console(QStringLiteral("有 Start_Telvora.exe UPGRADE Version exist"));
        QDir().mkpath(installedXml);
        QFile::remove(waitingLauncher);
        newLauncher = QFile::copy(unpack + u'/' + launcherName(), waitingLauncher);
    }

    if (copyFolderFiles(unpack, dir.root(), console))  // 9
        console(QStringLiteral("Telvora+新版資料庫 更新安裝完成."));
    else
        console(QStringLiteral("新版系統+資料庫 COPY ") + native(unpack) + QStringLiteral(" TO ") + native(dir.root()) +
                QStringLiteral(" 失敗!"));

    const QString examples = unpack + QStringLiteral("/Article_Spell");  // 10
    if (QFile::exists(examples + QStringLiteral("/good.jpg"))) {
        const QString articles = dir.path(QString::fromLatin1(kArticleFolder));
        QDir().mkpath(articles);
        if (copyFolderFiles(examples, articles, console)) {
            console(QStringLiteral("Telvora Telvora-Spell Article_Spell 範例Exmple*.TBG Files 安裝完成."));
            deleteFolderFiles(examples);
            QDir().rmdir(examples);
        } else {
            console(QStringLiteral("Telvora Telvora-Spell Article_Spell 範例Exmple*.TBG Files  COPY TO ") +
                    native(articles) + QStringLiteral(" 失敗!"));
        }
    }

    for (const Package* p : {&kProgramPackage, &kDatabasePackage}) {  // 11
        const QString path = upgrade + u'/' + QString::fromLatin1(p->file);
        QFile::remove(path);
        QFile::remove(signaturePath(path));
    }

    console(QStringLiteral("正要  DELETE ") + native(unpack + QStringLiteral("/*.* ")));  // 12
    QDir(unpack).removeRecursively();  // sub-folders other than Article_Spell are not installed
    console(native(unpack + QStringLiteral("/*.*")) + QStringLiteral(" DELETE 完成."));

    deleteFolderFiles(upgrade);  // 13
    console(native(upgrade + QStringLiteral("/*.*")) + QStringLiteral(" DELETE 完成."));

    if (newLauncher) {  // 14
        const QString target = upgrade + u'/' + launcherName();
        QFile::remove(target);
        QFile::rename(waitingLauncher, target);
    }

    const QString manual = dir.path(QStringLiteral("readme_first.pdf"));  // 15
    if (QFile::exists(manual)) {
        const QString named = dir.path(QStringLiteral("請先讀此文件-readme.pdf"));
        QFile::remove(named);
        QFile::rename(manual, named);
    }

    fixDatabasePath(dir, console);  // 16
    // A package that was refused is still due: the release stays uninstalled, so it is offered again.
    if (program == Unpacked::Refused || database == Unpacked::Refused) return;
    const QString current = installedXml + QStringLiteral("/CurrentVersion.xml");
    const QString last = dir.path(QString::fromLatin1(kLastReleaseFolder)) + QStringLiteral("/LastVersion.xml");
    if (QFile::exists(last)) {
        QDir().mkpath(installedXml);
        QFile::remove(current);
        QFile::copy(last, current);
    }
}

}  // namespace

QString expectedDatabasePath(const InstallDir& dir) {
    return platform::nativeJoin(dir.root(), QString::fromLatin1(kDatabaseFile));
}

void fixDatabasePath(const InstallDir& dir, const ConsoleLine& console) {
    IniFile ini;
    if (!ini.load(dir.configFile())) {
        console(QStringLiteral("EFOpenError: Cannot open file \"%1\".").arg(native(dir.configFile())));
        return;
    }
    const QString expected = expectedDatabasePath(dir);
    if (ini.value(kConnectionSection, u"Database", QStringLiteral("<None>")) == expected) return;
    ini.setValue(kConnectionSection, u"Database", expected);
    if (!ini.save(dir.configFile())) {
        console(QStringLiteral("EIniFileException: Unable to write to \"%1\".").arg(native(dir.configFile())));
        return;
    }
    console(QStringLiteral("FDConnectionDefs.ini setting connected to Database file sucessfully! "));
}

int runLauncher(const InstallDir& dir, const ConsoleLine& console,
                const std::function<bool(const QString&, const QString&)>& startMainProgram) {
    console(QStringLiteral("Start Telvora + upgade sys/DB deploy app."));  // 1
    console(QStringLiteral("CurrentDir: ") + native(dir.root()));  // 2
    Handshake handshake(dir);
    if (!handshake.remove())  // 3
        console(QStringLiteral("EInOutError: Cannot delete \"%1\".").arg(native(dir.handshakeFile())));
    fixDatabasePath(dir, console);  // 4

    installPackages(dir, console);  // 5 to 16

    platform::hideConsole();  // 17
    handshake.setLauncherId(kLauncherRan);  // 18
    const QString program = dir.path(platform::executableName(QString::fromLatin1(kMainProgram)));
    if (!startMainProgram(program, dir.root()))  // 19
        console(QStringLiteral("Could not run process (Telvora.exe)."));
    return 0;  // 20
}

}  // namespace telvora
