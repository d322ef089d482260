// Runs a built program in a directory and collects what it printed.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace telvora::test {

struct ProgramResult {
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

ProgramResult runProgram(const QString& program, const QStringList& args, const QString& workingDir,
                         const QByteArray& input = {}, int timeoutMs = 30000);

// Offscreen platform for GUI programs started by tests.
QProcessEnvironment guiTestEnvironment();

}  // namespace telvora::test
