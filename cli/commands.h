// The commands of telvora-cli: parses the arguments, runs the command and writes its output.
#pragma once

#include <QStringList>
#include <cstdio>

namespace telvora::cli {

// Whether the command draws (and so needs a QGuiApplication rather than a QCoreApplication).
bool needsGui(const QStringList& args);

// `args` as QCoreApplication::arguments() gives them (program name first).
int run(const QStringList& args, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace telvora::cli
