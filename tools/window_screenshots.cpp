// Takes pictures of the windows as a user sees them, for reviews and for the pictures the programs
// show: runs the main window on an installation directory (offscreen unless a display is set), plays
// a few searches and saves each state as a PNG.
//   window_screenshots INSTALL_DIR OUT_DIR
#include "fonts.h"
#include "install_dir.h"
#include "conversion_page.h"
#include "fanqie_page.h"
#include "lookup_page.h"
#include "main_form.h"
#include "user_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshots INSTALL_DIR OUT_DIR\n");
        return 2;
    }
    telvora::installFontSubstitutions();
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

    form.TntTabControl1->setCurrentWidget(form.conversionPage);
    form.conversionPage->TntButton5Click();
    form.conversionPage->TntButton1Click();
    shot("conversion-example");
    form.TntTabControl1->setCurrentWidget(form.fanqiePage);
    form.fanqiePage->TntButton4Click();
    form.fanqiePage->TntButton2Click();
    shot("fanqie-example");
    return 0;
}
