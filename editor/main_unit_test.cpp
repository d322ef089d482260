/*
 * Tests the editor window's start-up and close hand-shake. Without the hand-shake file, FormCreate
 * refuses, shows one message and leaves no file behind. With the file, the window writes launcher
 * id 2, builds its four tabs in tab order and opens on the editing tab. Closing the window writes
 * id 1, and creates the file again when the main program has already removed it.
 */
#include "main_unit.h"
#include "recording_dialogs.h"

#include "handshake.h"
#include "test_support.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

using Recorder = test::RecordingDialogs;

}  // namespace

TEST(EditorWindow, RefusesToRunWithoutTheHandshakeFile) {
    test::TempInstall install(/*withHandshake=*/false);
    Recorder messages;
    MainUnit window(InstallDir(install.root()), messages);
    EXPECT_FALSE(window.FormCreate());
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("此 [注音圖檔編輯程式] 需由[Telvora] Telvora_Start.exe -> Telvora.exe 啟動 ")});
    // A refused start writes no hand-shake file, so the launcher still sees the editor as not
    // started.
    EXPECT_FALSE(Handshake(InstallDir(install.root())).exists());
}

TEST(EditorWindow, MarksItselfRunningAndClosed) {
    test::TempInstall install;
    const InstallDir dir(install.root());
    Recorder messages;
    MainUnit window(dir, messages);
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(Handshake(dir).launcherId(), 2);
    QStringList captions;
    for (int i = 0; i < window.tntPageControl1->count(); ++i) captions << window.tntPageControl1->tabText(i);
    EXPECT_EQ(captions, (QStringList{"注音圖檔輸出", "注音文稿編輯", "輔助輸入", "輸出設定"}));
    // Index 1 is the second tab in tab order, the editing tab.
    EXPECT_EQ(window.tntPageControl1->currentIndex(), 1);

    // The main program may have closed (and deleted the file) first: closing the editor creates it again.
    Handshake(dir).remove();
    window.show();
    window.close();
    EXPECT_EQ(Handshake(dir).launcherId(), 1);
    EXPECT_TRUE(Handshake(dir).exists());
}
