// Telvora: the main program. Started by Telvora_Start in the installation directory; takes no arguments.
#include "fonts.h"
#include "install_dir.h"
#include "main_form.h"
#include "platform.h"
#include "user_messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    telvora::platform::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvora"));
    telvora::installFontSubstitutions();
    telvora::platform::installInterfaceTranslations();

    telvora::MessageBoxes messages(QStringLiteral("Telvora"));
    telvora::MainForm form(telvora::InstallDir::current(), messages);
    messages.setParent(&form);
    if (!form.FormCreate()) return 0;
    form.show();
    return app.exec();
}
