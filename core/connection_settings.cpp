/*
 * Reads FDConnectionDefs.ini through IniFile into one ConnectionSettings value, and writes back
 * only the Database key of [Connect_TelvoraDB].
 */
#include "connection_settings.h"

#include "ini_file.h"

#include <QFileInfo>

namespace telvora {

QString ConnectionSettings::releaseServerBase() const {
    QString base = releaseServer.trimmed();
    if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
    return base;
}

ConnectionSettings ConnectionSettings::dictionaryAt(const QString& database) {
    ConnectionSettings s;
    s.database = database;
    return s;
}

ConnectionSettings readConnectionSettings(const InstallDir& dir) {
    IniFile ini;
    ini.load(dir.configFile());
    ConnectionSettings s;
    s.database = ini.value(kConnectionSection, u"Database", QString());
    s.password = ini.value(kConnectionSection, u"Password", QString());
    // The struct's initializer is the default, so a missing XMLpath keeps "last_release_XML".
    s.xmlPath = ini.value(kXmlSection, u"XMLpath", s.xmlPath);
    s.releaseServer = ini.value(kXmlSection, kReleaseServerKey, QString());
    return s;
}

ConnectionSettings connectionSettingsAsLaunched(const InstallDir& dir) {
    ConnectionSettings settings = readConnectionSettings(dir);
    // The configured path is replaced only when it names no file and the installation's own file
    // exists. Otherwise it is kept, even if missing.
    if (!QFileInfo(settings.database).isFile() && QFileInfo(dir.databaseFile()).isFile())
        settings.database = dir.databaseFile();
    return settings;
}

SettingWrite writeDatabasePath(const InstallDir& dir, const QString& path) {
    IniFile ini;
    if (!ini.load(dir.configFile())) return SettingWrite::CannotOpen;
    // A missing key reads as "<None>", so it counts as a change and is written.
    if (ini.value(kConnectionSection, u"Database", QStringLiteral("<None>")) == path) return SettingWrite::Unchanged;
    ini.setValue(kConnectionSection, u"Database", path);
    return ini.save(dir.configFile()) ? SettingWrite::Written : SettingWrite::CannotWrite;
}

}  // namespace telvora
