// Takes pictures of the windows as a user sees them, for reviews and for the pictures the programs
// show: runs the main window on an installation directory (offscreen unless a display is set), plays
// a few searches and saves each state as a PNG.
//   window_screenshots INSTALL_DIR OUT_DIR
#include "conversion_page.h"
#include "editing_page.h"
#include "fanqie_page.h"
#include "fonts.h"
#include "image_view.h"
#include "install_dir.h"
#include "keyboard_page.h"
#include "lookup_page.h"
#include "main_form.h"
#include "main_unit.h"
#include "output_page.h"
#include "platform.h"
#include "settings_page.h"
#include "user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    telvora::platform::prepareWebEngine();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshots INSTALL_DIR OUT_DIR\n");
        return 2;
    }
    telvora::installFontSubstitutions();
    telvora::ensureAnnotationFont(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/TSU.ttf"));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    telvora::MessageBoxes messages(QStringLiteral("Telvora"));
    telvora::MainForm form(telvora::InstallDir(QString::fromLocal8Bit(argv[1])), messages);
    if (!form.FormCreate()) return 1;
    form.show();
    const auto shot = [&](const char* name) {
        QApplication::processEvents();
        form.grab().save(out + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    telvora::LookupPage& page = *form.lookupPage;
    shot("lookup-start");
    page.TntEdit2->setText(QStringLiteral("東"));
    shot("lookup-char-east");
    page.ComboBox1->setCurrentIndex(page.ComboBox1->findText(QStringLiteral("上平一東")));
    shot("lookup-rhyme-dong");
    page.ComboBox2->setEditText(QStringLiteral("白"));
    page.TntEdit1_spell_Search->setText(QStringLiteral("an1*"));
    shot("lookup-spell-an1-colloquial");

    form.TntTabControl1->setCurrentIndex(1);
    shot("editor-launch-tab");
    form.TntTabControl1->setCurrentWidget(form.conversionPage);
    form.conversionPage->TntButton5Click();
    form.conversionPage->TntButton1Click();
    shot("conversion-example");
    form.TntTabControl1->setCurrentWidget(form.fanqiePage);
    form.fanqiePage->TntButton4Click();
    form.fanqiePage->TntButton2Click();
    shot("fanqie-example");
    // The version tab, then each resource page once the web engine has drawn it.
    form.TntTabControl1->setCurrentIndex(3);
    shot("version-tab");
    for (int tab = 5; tab <= 8; ++tab) {
        form.TntTabControl1->setCurrentIndex(tab);  // as the user does: the page loads
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 50);
        shot(QStringLiteral("page-%1").arg(tab).toLatin1().constData());
    }

    // The editor on the same installation: the example line imported, 語 clicked, a reading chosen for
    // 台 with sandhi.
    struct Silent : telvora::EditorMessages {
        void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
        QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
        QString openFileName(const QString&, const QString&) override { return {}; }
    } editorMessages;
    telvora::MainUnit editor(telvora::InstallDir(QString::fromLocal8Bit(argv[1])), editorMessages);
    if (!editor.FormCreate()) return 1;
    editor.show();
    const auto editorShot = [&](const char* name) {
        QApplication::processEvents();
        editor.grab().save(out + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    };
    editor.editingPage->TntButton3Click();
    editor.editingPage->TntButton2Click();
    editor.editingPage->setCurrentDraftRow(0);
    editor.editingPage->TntDBGrid1DblClick();  // 台 read with sandhi
    editor.editingPage->TntDBGrid1CellClick();
    editor.editingPage->TntDBGrid2->setCurrentIndex(editor.editingPage->TntDBGrid2->model()->index(0, 0));
    editor.editingPage->TntDBGrid2DblClick();
    editor.editingPage->setCurrentDraftRow(1);
    editor.editingPage->TntDBGrid1CellClick();
    editorShot("editor-editing");
    editor.editingPage->TntBitBtn4Click();
    editorShot("editor-example-passage");
    editor.Button1Click();
    editorShot("editor-output-vertical");
    editor.outputPage->Image->image().save(out + QStringLiteral("/example-passage-vertical.png"));
    editor.settingsPage->CheckBox1->setChecked(false);
    editor.Button1Click();
    editor.outputPage->Image->image().save(out + QStringLiteral("/example-passage-horizontal.png"));
    editor.tntPageControl1->setCurrentIndex(3);
    editorShot("editor-settings");
    editor.tntPageControl1->setCurrentIndex(2);
    for (int page = 0; page < editor.keyboardPage->TntPageControl2->count(); ++page) {
        editor.keyboardPage->TntPageControl2->setCurrentIndex(page);
        editorShot(QStringLiteral("editor-keyboard-%1").arg(page).toLatin1().constData());
    }

    // On a display (Xvfb with a 1366×768 screen, say): the whole screen with each window in front, as
    // it opens, to see that every control is on the screen.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        editor.tntPageControl1->setCurrentIndex(1);
        form.TntTabControl1->setCurrentIndex(0);
        const std::pair<QWidget*, const char*> windows[] = {{&form, "screen-main-window"}, {&editor, "screen-editor"}};
        for (const auto& [window, name] : windows) {
            window->raise();
            window->activateWindow();
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
            window->screen()->grabWindow(0).save(out + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }
    return 0;
}
