/*
 * Cleans the root once with QDir::cleanPath, so every path built from it joins a normalized root
 * and a name with a single "/".
 */
#include "install_dir.h"

#include <QDir>

namespace telvora {

InstallDir InstallDir::current() { return InstallDir(QDir::currentPath()); }

InstallDir::InstallDir(QString root) : m_root(QDir::cleanPath(std::move(root))) {}

QString InstallDir::path(const QString& name) const { return m_root + u'/' + name; }

}  // namespace telvora
