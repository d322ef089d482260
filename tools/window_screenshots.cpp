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
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>
#include <utility>

namespace {

using namespace telvora;

// Saves a grab of `window` as OUT/NAME.png once pending events are handled.
void shoot(QWidget& window, const QString& out, const QString& name) {
    QApplication::processEvents();
    window.grab().save(out + u'/' + name + QStringLiteral(".png"));
}

void waitMs(int ms) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The main window: searches on the lookup tab, the editor tab, the two text tools, the version tab and
// each resource page once the web engine has drawn it.
void shootMainWindow(MainForm& form, const QString& out) {
    LookupPage& page = *form.lookupPage;
    shoot(form, out, QStringLiteral("lookup-start"));
    page.TntEdit2->setText(QStringLiteral("東"));
    shoot(form, out, QStringLiteral("lookup-char-east"));
    page.ComboBox1->setCurrentIndex(page.ComboBox1->findText(QStringLiteral("上平一東")));
    shoot(form, out, QStringLiteral("lookup-rhyme-dong"));
    page.ComboBox2->setEditText(QStringLiteral("白"));
    page.TntEdit1_spell_Search->setText(QStringLiteral("an1*"));
    shoot(form, out, QStringLiteral("lookup-spell-an1-colloquial"));

    form.TntTabControl1->setCurrentIndex(1);
    shoot(form, out, QStringLiteral("editor-launch-tab"));
    form.TntTabControl1->setCurrentWidget(form.conversionPage);
    form.conversionPage->TntButton5Click();
    form.conversionPage->TntButton1Click();
    shoot(form, out, QStringLiteral("conversion-example"));
    form.conversionPage->TntMemo3->setPlainText(QStringLiteral("楓橋夜泊(張繼)\n月落烏啼霜滿天，江楓漁火對愁眠。\n姑蘇城外寒山寺，夜半鐘聲到客船。"));
    form.conversionPage->verseButtonClick();
    shoot(form, out, QStringLiteral("conversion-verse"));
    form.TntTabControl1->setCurrentWidget(form.fanqiePage);
    form.fanqiePage->TntButton4Click();
    form.fanqiePage->TntButton2Click();
    shoot(form, out, QStringLiteral("fanqie-example"));
    form.TntTabControl1->setCurrentIndex(3);
    shoot(form, out, QStringLiteral("version-tab"));
    for (int tab = 5; tab <= 8; ++tab) {
        form.TntTabControl1->setCurrentIndex(tab);  // as the user does: the page loads
        waitMs(2500);
        shoot(form, out, QStringLiteral("page-%1").arg(tab));
    }
}

// The editor: the example line imported, a reading chosen for 台 with sandhi, 語 clicked; the example
// passage drawn both ways; the settings and every keyboard page.
void shootEditor(MainUnit& editor, const QString& out) {
    EditingPage& editing = *editor.editingPage;
    editing.TntButton3Click();
    editing.TntButton2Click();
    editing.setCurrentDraftRow(0);
    editing.TntDBGrid1DblClick();  // 台 read with sandhi
    editing.TntDBGrid1CellClick();
    editing.TntDBGrid2->setCurrentIndex(editing.TntDBGrid2->model()->index(0, 0));
    editing.TntDBGrid2DblClick();
    editing.setCurrentDraftRow(1);
    editing.TntDBGrid1CellClick();
    shoot(editor, out, QStringLiteral("editor-editing"));
    editing.TntBitBtn4Click();
    shoot(editor, out, QStringLiteral("editor-example-passage"));
    editor.Button1Click();
    shoot(editor, out, QStringLiteral("editor-output-vertical"));
    editor.outputPage->Image->image().save(out + QStringLiteral("/example-passage-vertical.png"));
    editor.settingsPage->CheckBox1->setChecked(false);
    editor.Button1Click();
    editor.outputPage->Image->image().save(out + QStringLiteral("/example-passage-horizontal.png"));
    editor.tntPageControl1->setCurrentIndex(3);
    shoot(editor, out, QStringLiteral("editor-settings"));
    editor.tntPageControl1->setCurrentIndex(2);
    for (int page = 0; page < editor.keyboardPage->TntPageControl2->count(); ++page) {
        editor.keyboardPage->TntPageControl2->setCurrentIndex(page);
        shoot(editor, out, QStringLiteral("editor-keyboard-%1").arg(page));
    }
}

// On a display (Xvfb with a 1366×768 screen, say): the whole screen with each window in front, as it
// opens, to see that every control is on the screen.
void shootScreens(MainForm& form, MainUnit& editor, const QString& out) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    editor.tntPageControl1->setCurrentIndex(1);
    form.TntTabControl1->setCurrentIndex(0);
    const std::pair<QWidget*, const char*> windows[] = {{&form, "screen-main-window"}, {&editor, "screen-editor"}};
    for (const auto& [window, name] : windows) {
        window->raise();
        window->activateWindow();
        waitMs(500);
        window->screen()->grabWindow(0).save(out + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
}

struct SilentEditorMessages : EditorMessages {
    void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshots INSTALL_DIR OUT_DIR\n");
        return 2;
    }
    const InstallDir dir(QString::fromLocal8Bit(argv[1]));
    installFontSubstitutions();
    ensureAnnotationFont(dir.path(QStringLiteral("TSU.ttf")));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    MessageBoxes messages(QStringLiteral("Telvora"));
    MainForm form(dir, messages);
    if (!form.FormCreate()) return 1;
    form.show();
    shootMainWindow(form, out);

    SilentEditorMessages editorMessages;
    MainUnit editor(dir, editorMessages);
    if (!editor.FormCreate()) return 1;
    editor.show();
    shootEditor(editor, out);
    shootScreens(form, editor, out);
    return 0;
}
