// The connection settings file FDConnectionDefs.ini as one typed value: the dictionary's path and
// password ([Connect_TelvoraDB]), the release information folder and the release server
// ([Connect_TelvoraXML]). The programs read and write the file here only; a write changes one value and
// keeps every other byte of the file as it was.
#pragma once

#include "install_dir.h"

#include <QString>

namespace telvora {

inline constexpr auto kConnectionSection = u"Connect_TelvoraDB";
inline constexpr auto kXmlSection = u"Connect_TelvoraXML";
inline constexpr auto kReleaseServerKey = u"ReleaseServer";

struct ConnectionSettings {
    QString database;                                  // Database: full path of the dictionary file
    QString password;                                  // Password: empty when the file has none
    QString xmlPath = QStringLiteral("last_release_XML");  // XMLpath: the release information's folder name
    QString releaseServer;                             // ReleaseServer: base address, empty when none

    // The release server's address ending in "/", or empty when none is set.
    QString releaseServerBase() const;
    // Settings naming only a dictionary file without a password (tools, tests).
    static ConnectionSettings dictionaryAt(const QString& database);
};

// The file's settings; a missing file or key gives the default.
ConnectionSettings readConnectionSettings(const InstallDir& dir);

// The settings a program that does not go through the launcher uses (the command-line tool): as the
// launcher would fix them, the installation's own TelvoraDatabase.accdb when the setting names no
// existing file and that one exists. Never writes the settings.
ConnectionSettings connectionSettingsAsLaunched(const InstallDir& dir);

// The launcher's fix of the dictionary path.
enum class SettingWrite { Unchanged, Written, CannotOpen, CannotWrite };
SettingWrite writeDatabasePath(const InstallDir& dir, const QString& path);

}  // namespace telvora
