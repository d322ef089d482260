// The hand-shake file across the programs: the main program keeps it while it runs, the editor writes 2
// while it runs and 1 when it closes (the launcher's part is in launcher_test.cpp).
#include "handshake.h"
#include "ini_file.h"
#include "program_runner.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

const QString kEditor = QStringLiteral(TELVORA_EDITOR_BIN);
const QString kMain = QStringLiteral(TELVORA_MAIN_BIN);

bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition()) return true;
        QThread::msleep(20);
    }
    return condition();
}

}  // namespace

TEST(HandshakeProtocol, EditorMarksItselfRunningAndTheMainProgramKeepsTheFile) {
    test::TempInstall install;
    const InstallDir dir(install.root());

    QProcess main;
    main.setProcessEnvironment(test::guiTestEnvironment());
    main.setWorkingDirectory(install.root());
    main.start(kMain, {});
    ASSERT_TRUE(main.waitForStarted());
    EXPECT_FALSE(main.waitForFinished(1500)) << "the main program ended although the hand-shake file exists";
    EXPECT_TRUE(Handshake(dir).exists());

    QProcess editor;
    editor.setProcessEnvironment(test::guiTestEnvironment());
    editor.setWorkingDirectory(install.root());
    editor.start(kEditor, {});
    ASSERT_TRUE(editor.waitForStarted());
    EXPECT_TRUE(waitFor([&] { return Handshake(dir).launcherId() == 2; }));

    editor.kill();
    main.kill();
    editor.waitForFinished();
    main.waitForFinished();
}
