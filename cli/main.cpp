// telvora-cli: the dictionary features for scripts and batch use.
//   telvora-cli [--dir DIR] lookup | convert | fanqie  (see commands.cpp for the options)
// Uses the installation directory's FDConnectionDefs.ini and dictionary, like the programs, and prints
// what the matching window would show, as UTF-8. Exit 0 on success, 2 on any error (message on
// standard error).
#include "commands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return telvora::cli::run(app.arguments());
}
