// Telvora_Spell: the annotation editor. Started by Telvora in the installation directory.
#include "fonts.h"
#include "install_dir.h"
#include "main_unit.h"
#include "platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Carries out the editor's messages, questions and file choices with Qt's standard dialogs, each
// parented to the active window.
class Dialogs : public telvora::EditorMessages {
public:
    void message(const QString& text) override {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Telvora_Spell"), text);
    }
    // When a name is typed without the extension, the default suffix adds it. Cancelling returns
    // an empty string, which the caller takes as no choice made.
    QString saveFileName(const QString& suggested, const QString& folder, const QString& extension) override {
        QFileDialog dialog(QApplication::activeWindow(), QString(), folder, QStringLiteral("*.") + extension);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (!suggested.isEmpty()) dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    // An empty string means the dialog was cancelled.
    QString openFileName(const QString& folder, const QString& extension) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder,
                                            QStringLiteral("*.") + extension);
    }
    // Only the Yes button confirms; closing the box counts as No.
    bool confirm(const QString& text) override {
        return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Telvora_Spell"), text) == QMessageBox::Yes;
    }
};

}  // namespace

// The application object comes first, then font substitutions, translations and the annotation
// font, all before the window and its widgets are built.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvora_Spell"));
    telvora::installFontSubstitutions();
    telvora::platform::installInterfaceTranslations();
    telvora::ensureAnnotationFont(telvora::InstallDir::current().path(QString::fromLatin1(telvora::kFontFile)));
    Dialogs dialogs;
    telvora::MainUnit window(telvora::InstallDir::current(), dialogs);
    // When FormCreate fails it has already shown its message, so the program exits with 0 and
    // never shows the window.
    if (!window.FormCreate()) return 0;
    window.show();
    return app.exec();
}
