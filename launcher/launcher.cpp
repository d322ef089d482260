#include "launcher.h"

#include "connection_settings.h"
#include "dictionary.h"
#include "handshake.h"
#include "platform.h"
#include "update_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace telvora {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Text from an archive, with control characters shown as \xNN so that no name can start a console line.
QString printable(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else out += c;
    }
    return out;
}

// The console line(s) of an installation event. Texts the users and the release notes know are kept
// as they have always read ("upgade", "sucessfully", "Exmple" included).
void printEvent(const InstallEvent& e, const ConsoleLine& console) {
    switch (e.kind) {
    case InstallEvent::RolledBack:
        console(QStringLiteral("上次更新未完成, 已還原原有檔案 An interrupted update was undone: ") + native(e.path));
        break;
    case InstallEvent::UpgradeFolderLink:
        console(native(e.path) + QStringLiteral(" 是連結 is a symbolic link: no update installed."));
        break;
    case InstallEvent::PackageTooLarge:
        console(native(e.path) + QStringLiteral(" 檔案過大 is larger than %1 bytes (%2): not installed, deleted.")
                                     .arg(kMaxPackageBytes)
                                     .arg(e.detail));
        break;
    case InstallEvent::PackageRefused:
        console(native(e.path) + QStringLiteral(" 驗證失敗 failed verification (") + e.detail +
                QStringLiteral("): not installed, deleted."));
        break;
    case InstallEvent::PackageFound:
        console((e.database ? QStringLiteral("有 新版 Telvora Database : 解壓UNZIP ")
                            : QStringLiteral("有 新版 Telvora : 解壓UNZIP ")) +
                native(e.path));
        break;
    case InstallEvent::EntrySkipped:
        // The entry's name comes from the archive: shown quoted, control characters escaped.
        console(QStringLiteral("UNZIP 略過 skipped entry outside the folder: ") + printable(e.detail));
        break;
    case InstallEvent::UnpackFailed:
        console(native(e.path) + QStringLiteral(" 解壓失敗 UNZIP failed, not installed: ") + printable(e.detail));
        break;
    case InstallEvent::UnpackInterrupted:
        console(native(e.path) + QStringLiteral(" 解壓失敗 UNZIP failed, kept for the next start: ") + printable(e.detail));
        break;
    case InstallEvent::Unpacked:
        console(native(e.path) + QStringLiteral("已解壓 UNZIP TO ") + native(e.other));
        console(QStringLiteral("SOURCE DIR :") + native(e.other));
        console(e.database ? QStringLiteral("新版 Telvora 更新Database相關檔案已UNZIP 考貝安裝中...")
                           : QStringLiteral("新版 Telvora 更新相關檔案已UNZIP, 考貝安裝中..."));
        console(QStringLiteral("Copy to DEST :") + native(e.detail));
        break;
    case InstallEvent::NewLauncher: console(QStringLiteral("有 Start_Telvora.exe UPGRADE Version exist")); break;
    case InstallEvent::CopyFile:
        console(QStringLiteral("FROM:") + native(e.path));
        console(QStringLiteral("TO:") + native(e.other));
        break;
    case InstallEvent::CopyDone: console(QStringLiteral("Telvora+新版資料庫 更新安裝完成.")); break;
    case InstallEvent::CopyEmpty:
        console(QStringLiteral("新版系統+資料庫 COPY ") + native(e.path) + QStringLiteral(" TO ") + native(e.other) +
                QStringLiteral(" 失敗!"));
        break;
    case InstallEvent::CopyFailed:
        console(QStringLiteral("新版系統+資料庫 COPY ") + native(e.path) + QStringLiteral(" TO ") + native(e.other) +
                QStringLiteral(" 失敗!"));
        console(QStringLiteral("原有檔案已還原, 更新檔保留待下次啟動 The installation is unchanged; the update stays in "
                               "upgrade_zip for the next start: ") +
                e.detail);
        break;
    case InstallEvent::ExamplesDone:
        // "Exmple" kept: the console line reads as it always has.
        console(QStringLiteral("Telvora Telvora-Spell Article_Spell 範例Exmple*.TBG Files 安裝完成."));
        break;
    case InstallEvent::ExamplesFailed:
        console(QStringLiteral("Telvora Telvora-Spell Article_Spell 範例Exmple*.TBG Files  COPY TO ") + native(e.other) +
                QStringLiteral(" 失敗!"));
        break;
    case InstallEvent::DeletingUnpack: console(QStringLiteral("正要  DELETE ") + native(e.path + QStringLiteral("/*.* "))); break;
    case InstallEvent::UnpackDeleted: console(native(e.path + QStringLiteral("/*.*")) + QStringLiteral(" DELETE 完成.")); break;
    case InstallEvent::UpgradeFolderEmptied:
        console(native(e.path + QStringLiteral("/*.*")) + QStringLiteral(" DELETE 完成."));
        break;
    }
}

}  // namespace

QString expectedDatabasePath(const InstallDir& dir) {
    return platform::nativeJoin(dir.root(), QString::fromLatin1(kDatabaseFile));
}

void fixDatabasePath(const InstallDir& dir, const ConsoleLine& console) {
    switch (writeDatabasePath(dir, expectedDatabasePath(dir))) {
    case SettingWrite::Unchanged: return;
    case SettingWrite::CannotOpen:
        console(QStringLiteral("EFOpenError: Cannot open file \"%1\".").arg(native(dir.configFile())));
        return;
    case SettingWrite::CannotWrite:
        console(QStringLiteral("EIniFileException: Unable to write to \"%1\".").arg(native(dir.configFile())));
        return;
    case SettingWrite::Written:
        // "sucessfully" kept: the console line reads as it always has.
        console(QStringLiteral("FDConnectionDefs.ini setting connected to Database file sucessfully! "));
    }
}

int runLauncher(const InstallDir& dir, const ConsoleLine& console,
                const std::function<bool(const QString&, const QString&)>& startMainProgram) {
    // "upgade" is how the launcher has always greeted; kept as the users know it.
    console(QStringLiteral("Start Telvora + upgade sys/DB deploy app."));
    console(QStringLiteral("CurrentDir: ") + native(dir.root()));
    // A new run: whatever an earlier run of the system left in the hand-shake file is void.
    Handshake handshake(dir);
    if (!handshake.remove())
        console(QStringLiteral("EInOutError: Cannot delete \"%1\".").arg(native(dir.handshakeFile())));
    fixDatabasePath(dir, console);

    // Waiting update packages; a program package may bring a fresh configuration, so the path is
    // checked again after an installation.
    const InstallOutcome installed = installUpdates(dir, [&](const InstallEvent& e) { printEvent(e, console); });
    if (installed == InstallOutcome::Installed) fixDatabasePath(dir, console);

    // Hand over to the main program: the hand-shake file says the launcher ran, then the main program
    // starts in a process of its own; the launcher does not wait for it.
    platform::hideConsole();
    handshake.setLauncherId(kLauncherRan);
    const QString program = dir.path(platform::executableName(QString::fromLatin1(kMainProgram)));
    if (!startMainProgram(program, dir.root())) console(QStringLiteral("Could not run process (Telvora.exe)."));
    return 0;
}

}  // namespace telvora
