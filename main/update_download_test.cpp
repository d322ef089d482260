// The version tab through the main window: the release check at start-up, the download and the guard
// on tab changes, against a release server on 127.0.0.1.
#include "main_form.h"

#include "handshake.h"
#include "ini_file.h"
#include "recording_messages.h"
#include "test_http_server.h"
#include "test_support.h"
#include "version_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Each test gets a temporary install, a local HTTP server and a message recorder. SetUp points the
// ini's ReleaseServer at the server and announces system 1.1 with a download URL, while the
// database entry says 無更新. It also serves the installed information.xml and a 100000-byte package
// with a 64-byte signature.
class UpdateDownload : public ::testing::Test {
protected:
    void SetUp() override {
        IniFile ini;
        ini.load(install.path("FDConnectionDefs.ini"));
        ini.setValue(u"Connect_TelvoraXML", u"ReleaseServer", server.base());
        ini.save(install.path("FDConnectionDefs.ini"));
        const QString base = server.base();
        // %1 is the server base, so the announced URL reaches the /p/sys.zip answer below.
        announce(QStringLiteral("<r><release id=\"2\"><sys_version>1.1</sys_version><sys_download_url>%1p/sys.zip</sys_download_url>"
                                "<sys_notes>新版</sys_notes><db_version>1</db_version><db_download_url>無更新</db_download_url>"
                                "</release></r>")
                     .arg(base)
                     .toUtf8());
        server.answer("/TelvoraSystem_Release/last_release_XML/information.xml",
                      {200, test::readFile(install.path("installedXML/information.xml")), {}});
        server.answer("/p/sys.zip", {200, QByteArray(100000, 's'), {}});
        server.answer("/p/sys.zip.sig", {200, QByteArray(64, 'x'), {}});
    }
    // Answering the path again replaces SetUp's announcement, so a test calling this before
    // start() sees its own release.
    void announce(const QByteArray& xml) { server.answer("/TelvoraSystem_Release/last_release_XML/LastVersion.xml", {200, xml, {}}); }
    std::unique_ptr<MainForm> start() {
        auto form = std::make_unique<MainForm>(InstallDir(install.root()), messages);
        // The program's end becomes a flag, so the test process keeps running.
        form->endApplication = [this] { ended = true; };
        EXPECT_TRUE(form->FormCreate());
        form->show();
        return form;
    }

    test::TempInstall install;
    test::HttpServer server;
    test::RecordingMessages messages;
    bool ended = false;
};

}  // namespace

TEST_F(UpdateDownload, AnAnnouncedUpdateIsDownloadedAndTheProgramEnds) {
    auto form = start();
    EXPECT_EQ(form->TntTabControl1->tabText(3), u"進版下載安裝");
    EXPECT_EQ(form->GLOBAL_Control_page_ActivePage, u"TntTabSheet4");
    // Installed system 1.0 is older than the announced 1.1, and the database has no update, so
    // only the system flag is 1.
    EXPECT_EQ(std::pair(form->GLOBAL_sys_DL, form->GLOBAL_db_DL), std::pair(1, 0));
    EXPECT_EQ(form->versionPage->system_ver->text(), u"1.0");
    EXPECT_TRUE(form->versionPage->upgrade_ver_TntMemo->toPlainText().contains(u"系統更新說明 sys_notes: 新版"));
    EXPECT_TRUE(messages.notices.contains(
        "Telvora - 進版 通知|6000|有新UPDATE 程式或資料庫Database  點選 [進版下載安裝] 分頁(TabPage) 可下載(download) 安裝"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();

    form->DL_TntButton->click();
    EXPECT_EQ(form->GLOBAL_DL_status, u"ok");
    EXPECT_EQ(test::readFile(install.path("upgrade_zip/Telvora_sys_upgrade.zip")), QByteArray(100000, 's'));
    EXPECT_EQ(test::readFile(install.path("upgrade_zip/Telvora_sys_upgrade.zip.sig")), QByteArray(64, 'x'));
    // 100000 bytes show as 0.10 Mbytes at 100%.
    EXPECT_TRUE(form->versionPage->DL_Status->text().startsWith(u" Download Status :0.10Mbytes 100%"))
        << form->versionPage->DL_Status->text().toStdString();
    EXPECT_TRUE(messages.messages.last().startsWith(u"系統下載完畢"));
    // After a complete download the handshake file is gone.
    EXPECT_FALSE(Handshake(InstallDir(install.root())).exists());
    EXPECT_TRUE(ended);
}

TEST_F(UpdateDownload, AFailedDownloadHoldsTheVersionTab) {
    // The fourth field announces 200000 bytes against a 100000-byte body, so the download fails
    // and leaves no zip.
    server.answer("/p/sys.zip", {200, QByteArray(100000, 's'), {}, 200000});  // announces the wrong size
    auto form = start();
    form->DL_TntButton->click();
    EXPECT_EQ(messages.boxes.last(),
              "Telvora - 網路錯誤訊息|          (((網路連線品質太差...下載失敗!! 請過一段時間再下載更新!!)))    ");
    EXPECT_EQ(form->GLOBAL_DL_status, u"none");  // the program package failed: the status stays
    EXPECT_TRUE(form->DL_TntButton->isEnabled());
    EXPECT_FALSE(QFile::exists(install.path("upgrade_zip/Telvora_sys_upgrade.zip")));

    // Code "00": nothing to fetch, the completion check fails and tab changes lead back.
    form->GLOBAL_sys_DL = 0;
    form->DL_TntButton->click();
    EXPECT_EQ(form->GLOBAL_DL_status, u"downloading");
    EXPECT_EQ(form->versionPage->TntLabel5->text(), u"ERROR -> 更新系統 ZIP Files下載 出問題.....");
    form->TntTabControl1->setCurrentIndex(0);  // as the user does
    EXPECT_EQ(form->TntTabControl1->currentIndex(), 3);
    EXPECT_TRUE(messages.messages.last().startsWith(u"更新系統 ZIP Files曾下載到一半"));
    EXPECT_FALSE(form->DL_NEXTTIME_TntButton->isVisibleTo(form.get()));
}

TEST_F(UpdateDownload, WithoutUpdateTheReleaseNotesShow) {
    // Announcing the installed CurrentVersion.xml makes the versions equal, so the tab becomes
    // 版本資訊 with the release notes and no download button.
    announce(test::readFile(install.path("installedXML/CurrentVersion.xml")));
    auto form = start();
    EXPECT_EQ(form->TntTabControl1->tabText(3), u"版本資訊");
    EXPECT_FALSE(form->versionPage->ReleaseNote_TntMemo->isHidden());
    EXPECT_EQ(form->versionPage->ReleaseNote_TntMemo->toPlainText(), u"Telvora 1.0\n");
    EXPECT_FALSE(form->DL_TntButton->isVisibleTo(form.get()));
}
