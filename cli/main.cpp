// telvora-cli: the dictionary features for scripts and batch use.
//   telvora-cli [--dir DIR] lookup (--char TEXT | --spell TEXT [--type 全|白|文] | --rhyme TEXT | --filter EXPR)
// Uses the installation directory's FDConnectionDefs.ini and dictionary, like the programs. Prints the
// visible rows as tab-separated values under a header of the lookup grid's fields. Exit 0 on success,
// 2 on any error (message on standard error).
#include "commands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return telvora::cli::run(app.arguments());
}
