#include "main_form.h"

#include "conversion_page.h"
#include "handshake.h"
#include "lookup_page.h"
#include "recording_messages.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace telvora;

TEST(MainForm, StartsWithoutTheHandshakeFileOnlyToSayHowToStart) {
    test::TempInstall install(/*withHandshake=*/false);
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    EXPECT_FALSE(form.FormCreate());
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("請改執行 Telvora_Start 應用程式 來 啟動 [Telvora]")});
    EXPECT_FALSE(form.FDConnection1.isOpen());
    EXPECT_FALSE(QDir(install.path("upgrade_zip")).exists());  // no later step ran
}

TEST(MainForm, ADictionaryTheEngineCannotOpenEndsTheProgramAndKeepsTheHandshake) {
    test::TempInstall install;
    QFile::remove(install.path("TelvoraDatabase.accdb"));
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    EXPECT_FALSE(form.FormCreate());
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("請安裝 ACCESS DATABASE 2010 RUNTIME ENGINE 後才可正常運作此系統! ")});
    EXPECT_TRUE(Handshake(InstallDir(install.root())).exists());

    // Settings that name no file at all get the plain explanation, not the engine's message.
    test::writeFile(install.path("FDConnectionDefs.ini"), "[Connect_TelvoraDB]\nDatabase=\n");
    test::RecordingMessages unnamed;
    MainForm again{InstallDir(install.root()), unnamed};
    EXPECT_FALSE(again.FormCreate());
    ASSERT_EQ(unnamed.messages.size(), 1);
    EXPECT_TRUE(unnamed.messages[0].contains(u"key Database of [Connect_TelvoraDB]")) << unnamed.messages[0].toStdString();
    EXPECT_TRUE(unnamed.messages[0].contains(u"Telvora_Start"));
}

TEST(MainForm, StartUpPreparesTabsQueriesAndFolders) {
    test::TempInstall install;
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    ASSERT_TRUE(form.FormCreate());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();

    QStringList captions;
    for (int i = 0; i < form.TntTabControl1->count(); ++i) captions << form.TntTabControl1->tabText(i);
    EXPECT_EQ(captions, (QStringList{"查漢字", "編稿注音", "文章轉拼音", "版本資訊", "切音輔助", "切韻基礎", "影音資源",
                                     "工具資源", "關於(About)"}));
    EXPECT_EQ(form.GLOBAL_Control_page_ActivePage, u"TntTabSheet1");
    EXPECT_EQ(form.GLOBAL_DL_status, u"none");
    EXPECT_EQ(form.GLOBAL_XMLpath, u"last_release_XML");
    EXPECT_TRUE(QDir(install.path("last_release_XML")).exists());
    EXPECT_TRUE(QDir(install.path("upgrade_zip")).exists());
    EXPECT_FALSE(form.DL_TntButton->isVisibleTo(&form));
    EXPECT_FALSE(form.DL_NEXTTIME_TntButton->isVisibleTo(&form));

    // No filter after start-up: the grid lists every reading; the speller tables are open.
    EXPECT_EQ(form.FDQueryTelvoraTable.size(), form.FDQueryTelvoraTable.totalRows());
    EXPECT_GT(form.FDQueryTelvoraTable.size(), 50);
    EXPECT_GT(form.FDQueryBaseWords.size(), 0);
    EXPECT_GT(form.FDQueryBaseWordsPlus.size(), 0);
    EXPECT_EQ(form.FDQuerySQLTelvoraTable.size(), form.FDQueryTelvoraTable.size());
}

TEST(MainForm, ActivationBringsTheRememberedTabForward) {
    test::TempInstall install;
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    ASSERT_TRUE(form.FormCreate());
    form.TntTabControl1->setCurrentIndex(2);
    form.FormActivate();
    EXPECT_EQ(form.TntTabControl1->currentIndex(), 0);

    form.GLOBAL_Control_page_ActivePage = QStringLiteral("TntTabSheet4");
    form.TntTabControl1->setCurrentIndex(1);
    form.FormActivate();
    EXPECT_EQ(form.TntTabControl1->currentIndex(), 3);

    form.GLOBAL_Control_page_ActivePage = QStringLiteral("TntTabSheet9");
    form.TntTabControl1->setCurrentIndex(1);
    form.FormActivate();
    EXPECT_EQ(form.TntTabControl1->currentIndex(), 1);
}

TEST(MainForm, ClosingDeletesTheHandshakeFile) {
    test::TempInstall install;
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
    ASSERT_TRUE(form.FormCreate());
    form.show();
    form.close();
    EXPECT_FALSE(Handshake(InstallDir(install.root())).exists());
}

namespace {

// The main window started, shown and active, as a user has it in front of them.
class ActiveMainForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.FormCreate());
        form.show();
        QApplication::setActiveWindow(&form);
        QCoreApplication::processEvents();
    }
    test::TempInstall install;
    test::RecordingMessages messages;
    MainForm form{InstallDir(install.root()), messages};
};

}  // namespace

// Coming back from another program keeps the user's tab; activation from the program's own windows (a
// message box closing) brings the remembered tab forward, as the original platform does.
TEST_F(ActiveMainForm, ActivationFromAnotherProgramKeepsTheTab) {
    const auto reactivate = [&](bool fromAnotherProgram) {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        if (fromAnotherProgram) {  // what the window system reports when the user switches programs
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            emit qApp->applicationStateChanged(Qt::ApplicationActive);
        }
        QApplication::setActiveWindow(&form);
        QCoreApplication::processEvents();
    };
    form.TntTabControl1->setCurrentIndex(2);  // the user is on 文章轉拼音
    reactivate(true);
    EXPECT_EQ(form.TntTabControl1->currentIndex(), 2);
    reactivate(false);
    EXPECT_EQ(form.TntTabControl1->currentIndex(), 0);
}

// Enter on a focused button presses it; Tab in the passage box moves on instead of writing a tab.
TEST_F(ActiveMainForm, EnterPressesTheFocusedButtonAndTabMovesOn) {
    form.TntTabControl1->setCurrentWidget(form.conversionPage);
    form.conversionPage->TntButton5->setFocus();
    QTest::keyClick(form.conversionPage->TntButton5, Qt::Key_Return);
    EXPECT_FALSE(form.conversionPage->TntMemo3->toPlainText().isEmpty());
    EXPECT_TRUE(form.conversionPage->TntMemo3->tabChangesFocus());
}

// The window fits a 1366×768 screen and never shrinks below its design; made larger, the grid, memos
// and output boxes take the room while the controls around them keep their size.
TEST_F(ActiveMainForm, BoxesGrowWithTheWindowAndTheDesignSizeFitsALaptop) {
    const QSize design = form.size();
    EXPECT_EQ(form.minimumSize(), design);
    EXPECT_LE(design.width(), 1366);
    EXPECT_LE(design.height(), 768 - 80);  // room for a title bar and a task bar
    LookupPage& lookup = *form.lookupPage;
    ConversionPage& conversion = *form.conversionPage;
    form.TntTabControl1->setCurrentWidget(&conversion);
    QCoreApplication::processEvents();
    const QRect grid = lookup.TntDBGrid2->geometry(), lastMemo = lookup.TntDBMemo2->geometry();
    const QRect output = conversion.TntMemo4->geometry(), button = conversion.TntButton1->geometry();

    form.resize(design + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_GT(lookup.TntDBGrid2->height(), grid.height());
    EXPECT_EQ(lookup.TntDBMemo2->geometry().bottom(), lastMemo.bottom() + 200);
    EXPECT_EQ(lookup.TntDBMemo2->geometry().right(), lastMemo.right() + 300);
    EXPECT_EQ(conversion.TntMemo4->geometry().bottom(), output.bottom() + 200);
    EXPECT_EQ(conversion.TntButton1->size(), button.size());
    EXPECT_GT(conversion.TntButton1->y(), button.y());
    // Every control of the visible tab stays inside it.
    for (QWidget* w : conversion.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) EXPECT_TRUE(conversion.rect().contains(w->geometry())) << w->objectName().toStdString();

    form.resize(design);
    QCoreApplication::processEvents();
    EXPECT_EQ(lookup.TntDBGrid2->geometry(), grid);
    EXPECT_EQ(conversion.TntButton1->geometry(), button);
}
