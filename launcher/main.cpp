// Telvora_Start: the program the user starts, in the installation directory. Takes no arguments.
#include "install_dir.h"
#include "launcher.h"
#include "platform.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    telvora::platform::useUtf8Console();
    const auto console = [](const QString& line) {
        std::fputs(line.toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
    };
    return telvora::runLauncher(telvora::InstallDir::current(), console, telvora::platform::startDetached);
}
