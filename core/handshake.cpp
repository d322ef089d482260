/*
 * Reads and writes the launcher id through IniFile at the path fixed at construction, loading the
 * file anew on every call so that nothing is cached.
 */
#include "handshake.h"

#include "ini_file.h"

#include <QFile>

namespace telvora {

bool Handshake::exists() const { return QFile::exists(m_path); }

int Handshake::launcherId() const {
    IniFile ini;
    // An existing file that cannot be read gives kLauncherRan, just as a missing file or key does.
    if (!ini.load(m_path)) return kLauncherRan;
    return ini.intValue(kHandshakeSection, kHandshakeKey, kLauncherRan);
}

bool Handshake::setLauncherId(int value) const {
    IniFile ini;
    ini.load(m_path);
    ini.setValue(kHandshakeSection, kHandshakeKey, QString::number(value));
    return ini.save(m_path);
}

bool Handshake::remove() const { return !QFile::exists(m_path) || QFile::remove(m_path); }

}  // namespace telvora
