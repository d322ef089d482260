// The hand-shake file across the programs: the launcher writes 1 and starts the main program, the
// editor writes 2 while it runs and 1 when it closes.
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

const QString kLauncher = QStringLiteral(TELVORA_START_BIN);
const QString kEditor = QStringLiteral(TELVORA_EDITOR_BIN);
const QString kMain = QStringLiteral(TELVORA_MAIN_BIN);

// A stand-in main program that records its working directory and argument count.
void installStandIn(const test::TempInstall& install) {
    const QString path = install.path("Telvora");
    test::writeFile(path, "#!/bin/sh\npwd > started.txt\necho \"$#\" >> started.txt\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

QString waitForFile(const QString& path, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const QByteArray text = test::readFile(path);
        if (text.count('\n') >= 2) return QString::fromUtf8(text);
        QThread::msleep(20);
    }
    return {};
}

bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (condition()) return true;
        QThread::msleep(20);
    }
    return condition();
}

}  // namespace

TEST(Launcher, WritesTheHandshakeAndStartsTheMainProgramDetached) {
    test::TempInstall install(/*withHandshake=*/false);
    installStandIn(install);
    test::writeFile(install.path("__sys_Telvora.ini"), "[TelvoraSYS]\nLuncher_ID=2\n");  // from an earlier run
    const test::ProgramResult r = test::runProgram(kLauncher, {}, install.root());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("Start Telvora + upgade sys/DB deploy app.\nCurrentDir: %1\n").arg(install.root()));
    EXPECT_EQ(test::readFile(install.path("__sys_Telvora.ini")), "[TelvoraSYS]\nLuncher_ID=1\n");
    EXPECT_EQ(waitForFile(install.path("started.txt")), install.root() + QStringLiteral("\n0\n"));
}

TEST(Launcher, PointsTheConfigurationAtAMovedInstallation) {
    test::TempInstall install;
    installStandIn(install);
    test::writeFile(install.path("FDConnectionDefs.ini"),
                    "[Connect_TelvoraDB]\nDriverID=ODBC\nDatabase=/old/place/TelvoraDatabase.accdb\n\n"
                    "[Connect_TelvoraXML]\nXMLpath=last_release_XML\n");
    const test::ProgramResult r = test::runProgram(kLauncher, {}, install.root());
    EXPECT_TRUE(r.out.endsWith(u"\nFDConnectionDefs.ini setting connected to Database file sucessfully! \n"))
        << r.out.toStdString();
    EXPECT_EQ(QString::fromUtf8(test::readFile(install.path("FDConnectionDefs.ini"))),
              QStringLiteral("[Connect_TelvoraDB]\nDriverID=ODBC\nDatabase=%1/TelvoraDatabase.accdb\n\n"
                             "[Connect_TelvoraXML]\nXMLpath=last_release_XML\n")
                  .arg(install.root()));

    // A missing key reads as "<None>" and is written too; a second run finds nothing to fix.
    test::writeFile(install.path("FDConnectionDefs.ini"), "[Connect_TelvoraDB]\n");
    EXPECT_TRUE(test::runProgram(kLauncher, {}, install.root()).out.contains(u"sucessfully"));
    EXPECT_FALSE(test::runProgram(kLauncher, {}, install.root()).out.contains(u"sucessfully"));
}

TEST(Launcher, SaysSoWhenTheMainProgramIsMissing) {
    test::TempInstall install(/*withHandshake=*/false);
    const test::ProgramResult r = test::runProgram(kLauncher, {}, install.root());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.endsWith(u"Could not run process (Telvora.exe).\n")) << r.out.toStdString();
    EXPECT_EQ(Handshake(InstallDir(install.root())).launcherId(), 1);
}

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
