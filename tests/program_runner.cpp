/*
 * Starts a program in a given directory with the offscreen Qt platform, feeds it optional standard
 * input, waits up to a timeout and returns its exit code and both output streams as UTF-8 text.
 */
#include "program_runner.h"

#include <QProcess>

namespace telvora::test {

QProcessEnvironment guiTestEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

ProgramResult runProgram(const QString& program, const QStringList& args, const QString& workingDir,
                         const QByteArray& input, int timeoutMs) {
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.setProcessEnvironment(guiTestEnvironment());
    p.start(program, args);
    ProgramResult r;
    // If the program never starts, the default result comes back: exit code -1, finished false, no
    // output.
    if (!p.waitForStarted()) return r;
    if (!input.isEmpty()) p.write(input);
    // Closing stdin even with no input lets a program that reads until end of input go on.
    p.closeWriteChannel();
    r.finished = p.waitForFinished(timeoutMs);
    // On timeout the process is killed and reaped, so finished stays false but the output it had
    // written is still collected.
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace telvora::test
