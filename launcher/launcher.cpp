#include "launcher.h"

#include "dictionary.h"
#include "handshake.h"
#include "ini_file.h"
#include "platform.h"

#include <QDir>

namespace telvora {

QString expectedDatabasePath(const InstallDir& dir) {
    return platform::nativeJoin(dir.root(), QString::fromLatin1(kDatabaseFile));
}

void fixDatabasePath(const InstallDir& dir, const ConsoleLine& console) {
    IniFile ini;
    if (!ini.load(dir.configFile())) {
        console(QStringLiteral("EFOpenError: Cannot open file \"%1\".").arg(dir.configFile()));
        return;
    }
    const QString expected = expectedDatabasePath(dir);
    if (ini.value(kConnectionSection, u"Database", QStringLiteral("<None>")) == expected) return;
    ini.setValue(kConnectionSection, u"Database", expected);
    if (!ini.save(dir.configFile())) {
        console(QStringLiteral("EIniFileException: Unable to write to \"%1\".").arg(dir.configFile()));
        return;
    }
    console(QStringLiteral("FDConnectionDefs.ini setting connected to Database file sucessfully! "));
}

int runLauncher(const InstallDir& dir, const ConsoleLine& console,
                const std::function<bool(const QString&, const QString&)>& startMainProgram) {
    console(QStringLiteral("Start Telvora + upgade sys/DB deploy app."));
    console(QStringLiteral("CurrentDir: ") + QDir::toNativeSeparators(dir.root()));
    Handshake handshake(dir);
    if (!handshake.remove())
        console(QStringLiteral("EInOutError: Cannot delete \"%1\".").arg(dir.handshakeFile()));
    fixDatabasePath(dir, console);

    // Update packages waiting in upgrade_zip are installed here (steps 5 to 16).

    platform::hideConsole();
    handshake.setLauncherId(kLauncherRan);
    const QString program = dir.path(platform::executableName(QString::fromLatin1(kMainProgram)));
    if (!startMainProgram(program, dir.root())) console(QStringLiteral("Could not run process (Telvora.exe)."));
    return 0;
}

}  // namespace telvora
