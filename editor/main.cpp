// Telvora_Spell: the annotation editor. Started by Telvora in the installation directory.
#include "fonts.h"
#include "install_dir.h"
#include "main_unit.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class MessageBoxes : public telvora::EditorMessages {
public:
    void message(const QString& text) override {
        QMessageBox::information(nullptr, QStringLiteral("Telvora_Spell"), text);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvora_Spell"));
    telvora::installFontSubstitutions();
    MessageBoxes messages;
    telvora::MainUnit window(telvora::InstallDir::current(), messages);
    if (!window.FormCreate()) return 0;
    window.show();
    return app.exec();
}
