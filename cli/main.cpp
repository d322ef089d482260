// telvora-cli: the dictionary features for scripts and batch use.
//   telvora-cli [--dir DIR] lookup | convert | fanqie | sandhi | render  (see commands.cpp)
// Uses the installation directory's FDConnectionDefs.ini and dictionary, like the programs, and prints
// what the matching window would show, as UTF-8. Exit 0 on success, 2 on any error (message on
// standard error).
#include "commands.h"
#include "fonts.h"
#include "install_dir.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (!telvora::cli::needsGui(args)) {
        QCoreApplication app(argc, argv);
        return telvora::cli::run(app.arguments());
    }
    // Drawing needs fonts but never a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    telvora::installFontSubstitutions();
    telvora::ensureAnnotationFont(telvora::InstallDir::current().path(QString::fromLatin1(telvora::kFontFile)));
    return telvora::cli::run(app.arguments());
}
