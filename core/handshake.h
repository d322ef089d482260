// Handshake: the hand-shake file __sys_Telvora.ini (section TelvoraSYS, key Luncher_ID) through which the
// launcher, the main program and the editor tell each other who is running. Value 1: started through the
// launcher, no editor; 2: an editor is running; a missing file or key reads as 1.
#pragma once

#include "install_dir.h"

namespace telvora {

inline constexpr auto kHandshakeSection = u"TelvoraSYS";
// Spelled so on purpose: the three programs and every installed hand-shake file use this key.
inline constexpr auto kHandshakeKey = u"Luncher_ID";

enum LauncherId : int { kLauncherRan = 1, kEditorRunning = 2 };

class Handshake {
public:
    explicit Handshake(const InstallDir& dir) : m_path(dir.handshakeFile()) {}

    bool exists() const;
    int launcherId() const;
    // Writes the value, creating the file and section when needed; other contents stay.
    bool setLauncherId(int value) const;
    // Deletes the file; true when it is gone afterwards.
    bool remove() const;

private:
    QString m_path;
};

}  // namespace telvora
