// InstallDir: the installation directory and the names of the files and folders the three programs
// share through it. Only builds paths; touches no file.
#pragma once

#include <QString>

namespace telvora {

inline constexpr auto kHandshakeFile = "__sys_Telvora.ini";
inline constexpr auto kConfigFile = "FDConnectionDefs.ini";
inline constexpr auto kDatabaseFile = "TelvoraDatabase.accdb";
inline constexpr auto kFontFile = "TSU.ttf";
inline constexpr auto kLastReleaseFolder = "last_release_XML";
inline constexpr auto kUpgradeFolder = "upgrade_zip";
inline constexpr auto kInstalledXmlFolder = "installedXML";
inline constexpr auto kArticleFolder = "Article_Spell";

// Program base names; platform.h adds the executable suffix.
inline constexpr auto kMainProgram = "Telvora";
inline constexpr auto kEditorProgram = "Telvora_Spell";
inline constexpr auto kLauncherProgram = "Telvora_Start";

class InstallDir {
public:
    // The process's current directory, as every program takes it at start.
    static InstallDir current();
    explicit InstallDir(QString root);

    const QString& root() const { return m_root; }
    // `name` joined to the root with "/" (Qt's file functions take "/" on every platform).
    QString path(const QString& name) const;

    QString handshakeFile() const { return path(kHandshakeFile); }
    QString configFile() const { return path(kConfigFile); }
    QString databaseFile() const { return path(kDatabaseFile); }

private:
    QString m_root;
};

}  // namespace telvora
