// The editor button against a release server on 127.0.0.1.
#include "editor_launch_page.h"

#include "handshake.h"
#include "ini_file.h"
#include "main_form.h"
#include "packages.h"
#include "recording_messages.h"
#include "test_http_server.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// A notice as the recording messages keep it: title, time in milliseconds and text, joined by '|'.
const QString kAlreadyOpen = QStringLiteral(
    "Telvora - 訊息通知|8000|(((文稿注音 程式已開啟 !!)))\n請由Windows下方 Tray Icon 紅字 \"編稿注音\"圖鈕點選開啟...");

// Each test gets a temporary install with an upgrade_zip folder and a local server whose release
// folder holds an Article_Spell.zip with one picture and two example drafts. The install's
// connection file points at that server, and the page's startProgram records "program|dir" instead
// of starting anything.
class EditorLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(install.path("upgrade_zip"));
        QDir().mkpath(server_root.filePath("TelvoraSystem_Release/20160101-01"));
        ASSERT_TRUE(test::writeZip(server_root.filePath("TelvoraSystem_Release/20160101-01/Article_Spell.zip"),
                                   {{"good.jpg", "jpg"}, {"Example-1.tbg", "tbg1"}, {"Example-5.tbg", "tbg5"}}));
        server.serveFolder(server_root.path());
        setServer(server.base());
        page = std::make_unique<EditorLaunchPage>(DesignUnits(), InstallDir(install.root()), messages);
        page->startProgram = [this](const QString& program, const QString& dir) {
            started << program + u'|' + dir;
            return true;
        };
    }
    // The server base goes into the connection file that the page reads; an empty base stands for
    // no release server being configured.
    void setServer(const QString& base) {
        IniFile ini;
        ini.load(install.path("FDConnectionDefs.ini"));
        ini.setValue(u"Connect_TelvoraXML", u"ReleaseServer", base);
        ini.save(install.path("FDConnectionDefs.ini"));
    }
    // The first notice, or an empty string when none was given.
    QString examplesNotice() const { return messages.notices.value(0); }

    test::TempInstall install;
    QTemporaryDir server_root;
    test::HttpServer server;
    test::RecordingMessages messages;
    std::unique_ptr<EditorLaunchPage> page;
    QStringList started;
};

}  // namespace

// An existing good.jpg means the examples are present: nothing is requested, the claim moves the
// launcher id from 1 to 2, and the examples notice (four lines, so three line breaks) precedes one
// start.
TEST_F(EditorLaunch, WithAMarkerNothingIsFetched) {
    test::writeFile(install.path("Article_Spell/good.jpg"), "mine");
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_TRUE(server.paths.isEmpty());
    EXPECT_EQ(Handshake(InstallDir(install.root())).launcherId(), 2);
    ASSERT_EQ(messages.notices.size(), 1);
    EXPECT_TRUE(examplesNotice().startsWith(u"Telvora - 訊息通知|8000|(((文稿注音 Example TBG files 使用說明!!)))\n"));
    EXPECT_EQ(examplesNotice().count(u'\n'), 3);
    EXPECT_EQ(started, QStringList{install.path("Telvora_Spell") + u'|' + install.root()});

    // A second press finds the editor running.
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_EQ(messages.notices.last(), kAlreadyOpen);
    EXPECT_EQ(started.size(), 1);
}

// A folder holding only the user's own draft still gets the package: it is unpacked beside
// mine.tbg without removing it, and the downloaded zip is deleted from upgrade_zip afterwards.
TEST_F(EditorLaunch, MissingExamplesAreFetchedIntoTheExistingFolder) {
    test::writeFile(install.path("Article_Spell/mine.tbg"), "the user's");
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_EQ(server.paths, QList<QByteArray>{"/TelvoraSystem_Release/20160101-01/Article_Spell.zip"});
    EXPECT_EQ(QDir(install.path("Article_Spell")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Example-1.tbg", "Example-5.tbg", "good.jpg", "mine.tbg"}));
    EXPECT_FALSE(QFile::exists(install.path("upgrade_zip/Article_Spell.zip")));
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(messages.errors.isEmpty());
}

// With nothing listening on the port, the fetch fails: one error, the launcher id still 1, an
// empty zip left in upgrade_zip, and no notice or start.
TEST_F(EditorLaunch, WithTheServerDownTheEditorDoesNotStart) {
    setServer(QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()));
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(Handshake(InstallDir(install.root())).launcherId(), 1);
    EXPECT_TRUE(QFile::exists(install.path("upgrade_zip/Article_Spell.zip")));
    EXPECT_EQ(QFileInfo(install.path("upgrade_zip/Article_Spell.zip")).size(), 0);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(messages.notices.isEmpty());

    setServer(QString());  // no release server configured: the same
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(started.isEmpty());
}

// A launcher id of 2 written beforehand makes the press give only the already-open notice.
TEST_F(EditorLaunch, TheHandshakeDecides) {
    test::writeFile(install.path("Article_Spell/Example-5.tbg"), "x");
    Handshake(InstallDir(install.root())).setLauncherId(2);
    page->TntBitBtn_Telvora_Spell_Click();
    EXPECT_EQ(messages.notices, QStringList{kAlreadyOpen});
    EXPECT_TRUE(started.isEmpty());

    QFile::remove(install.path("__sys_Telvora.ini"));  // missing: reads as 1, and the write creates it
    page->TntBitBtn_Telvora_Spell_Click();
    // The claim writes the section and key itself, with the value 2.
    EXPECT_EQ(test::readFile(install.path("__sys_Telvora.ini")), "[TelvoraSYS]\nLuncher_ID=2\n");
    EXPECT_EQ(started.size(), 1);
}

// The fetch blocks the window: a second press and closing the window wait for it.
TEST_F(EditorLaunch, TheWindowIsBlockedWhileTheExamplesDownload) {
    // The whole main window is created, so closing it consults the page's busy state; startProgram
    // is replaced after creation, because the window builds the page.
    MainForm form{InstallDir(install.root()), messages};
    ASSERT_TRUE(form.FormCreate());
    form.show();
    EditorLaunchPage* launch = form.editorLaunchPage;
    launch->startProgram = [this](const QString& program, const QString&) {
        started << program;
        return true;
    };
    int requests = 0;
    bool closedMeanwhile = true;
    // This runs while the server answers the first press's download, that is, inside the first
    // handler. It checks the busy state, presses again by mouse and by a direct call, and tries to
    // close the window.
    server.onRequest = [&](const QByteArray&) {
        ++requests;
        EXPECT_TRUE(launch->isBusy());
        QTest::mouseClick(launch->TntBitBtn_Telvora_Spell, Qt::LeftButton);
        launch->TntBitBtn_Telvora_Spell_Click();
        closedMeanwhile = form.close();
    };
    QTest::mouseClick(launch->TntBitBtn_Telvora_Spell, Qt::LeftButton);
    // A single request shows that neither nested press started a second fetch.
    EXPECT_EQ(requests, 1);
    // close() is refused while the page is busy, and the window stays visible.
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // After the handler returns, the scope guard has cleared the busy state and enabled the button
    // again.
    EXPECT_FALSE(launch->isBusy());
    EXPECT_TRUE(launch->TntBitBtn_Telvora_Spell->isEnabled());
}

// The usage guide, kept in proportion, is shown whole: neither the button nor the sample covers it.
TEST(EditorLaunchTab, TheGuidePictureIsNotCovered) {
    test::TempInstall install;
    QDir().mkpath(install.path("pictures"));
    QPixmap wide(1100, 700);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(install.path("pictures/editor_guide.png")));
    test::RecordingMessages messages;
    EditorLaunchPage page(DesignUnits(), InstallDir(install.root()), messages);
    // The label aligns its pixmap top-left, so the part actually drawn is the pixmap's size at the
    // label's top-left corner.
    const QRect shown(page.Image1->geometry().topLeft(), page.Image1->pixmap().size());
    EXPECT_FALSE(shown.intersects(page.TntBitBtn_Telvora_Spell->geometry()));
    EXPECT_FALSE(shown.intersects(page.TntImage1->geometry()));
    // The guide must still use most of the label: 745 of 961 pixels at one-to-one units.
    EXPECT_GT(shown.width(), page.Image1->width() * 3 / 4);
    // The scaled guide keeps the source's 1100:700 proportion to within 0.01.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 1100.0 / 700, 0.01);
}
