// An update from announcement to installation, across the programs: a release server (Debian's python3
// http.server on 127.0.0.1) announces a newer release, telvora-cli downloads it with its signature,
// Telvora_Start installs it, and the next check finds nothing to do.
#include "packages.h"
#include "program_runner.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// The paths of the built programs come from build-time macros.
const QString kCli = QStringLiteral(TELVORA_CLI_BIN);
const QString kLauncher = QStringLiteral(TELVORA_START_BIN);

// Listening without a port makes the system choose one; the probe closes on return, freeing the
// port for the Python server started later.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Tries to connect every 100 ms, each attempt waiting up to 200 ms, for at most 10 seconds in all;
// true once something accepts.
bool waitForPort(quint16 port) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(200)) return true;
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

TEST(UpdateScenario, AnnouncedDownloadedInstalledAndThenUpToDate) {
    // Built without the handshake file.
    test::TempInstall install(/*withHandshake=*/false);
    test::TestKey key;
    // The public half of the key that signs the package below is placed in the installation as
    // release-key.pem.
    test::writeFile(install.path("release-key.pem"), key.publicPem());
    // The installation's Telvora is a shell script that exits with status 0, made executable for
    // its owner on the next line.
    test::writeFile(install.path("Telvora"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(install.path("Telvora"), QFile::permissions(install.path("Telvora")) | QFile::ExeOwner);

    QTemporaryDir site;
    const quint16 port = freePort();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    // The site folder is served as the server root, so the URL base +
    // "TelvoraSystem_Release/1.1/Telvora_sys_upgrade.zip" reaches this file.
    const QString package = site.filePath("TelvoraSystem_Release/1.1/Telvora_sys_upgrade.zip");
    QDir().mkpath(QFileInfo(package).absolutePath());
    ASSERT_TRUE(test::writeZip(package, {{"notes.txt", "new in 1.1"}}));
    // Writes Telvora_sys_upgrade.zip.sig beside the package; the download is later expected to
    // bring it into upgrade_zip.
    ASSERT_TRUE(key.signFile(package));
    // The announced release has sys version 1.1 and the same db version 1, with the download URL
    // on the local server.
    const QByteArray latest = (QStringLiteral("<r><release id=\"1.1\"><sys_version>1.1</sys_version><sys_download_url>%1"
                                              "TelvoraSystem_Release/1.1/Telvora_sys_upgrade.zip</sys_download_url>"
                                              "<db_version>1</db_version><db_download_url>無更新</db_download_url></release></r>")
                                   .arg(base))
                                  .toUtf8();
    test::writeFile(site.filePath("TelvoraSystem_Release/last_release_XML/LastVersion.xml"), latest);
    test::writeFile(site.filePath("TelvoraSystem_Release/last_release_XML/information.xml"),
                    test::readFile(install.path("installedXML/information.xml")));
    // Appends a ReleaseServer line pointing at the local server to the ini file TempInstall wrote.
    test::writeFile(install.path("FDConnectionDefs.ini"),
                    test::readFile(install.path("FDConnectionDefs.ini")) + "ReleaseServer=" + base.toUtf8() + "\n");

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"),
                 {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1", "--directory", site.path()});
    ASSERT_TRUE(server.waitForStarted());
    // waitForStarted only says Python is running; the port check makes sure it already listens
    // before the tool connects.
    ASSERT_TRUE(waitForPort(port));

    // The first check should report the installed 1.0 against the announced 1.1, exactly in these
    // lines.
    test::ProgramResult check = test::runProgram(kCli, {"--dir", install.root(), "update", "--check"}, install.root());
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(u"installed: sys=1.0 db=1\nlatest: sys=1.1 db=1\ncode: 10\nupdate: available\n"))
        << check.out.toStdString();

    const test::ProgramResult download = test::runProgram(kCli, {"--dir", install.root(), "update"}, install.root());
    EXPECT_EQ(download.exitCode, 0) << download.err.toStdString();
    EXPECT_TRUE(download.out.endsWith(u"downloaded: Telvora_sys_upgrade.zip\n")) << download.out.toStdString();
    EXPECT_TRUE(QFile::exists(install.path("upgrade_zip/Telvora_sys_upgrade.zip.sig")));

    // The launcher runs with no arguments in the installation; afterwards notes.txt from the
    // package is in the root and CurrentVersion.xml equals the announced release byte for byte.
    const test::ProgramResult launcher = test::runProgram(kLauncher, {}, install.root());
    EXPECT_TRUE(launcher.out.contains(u"Telvora+新版資料庫 更新安裝完成.")) << launcher.out.toStdString();
    EXPECT_EQ(test::readFile(install.path("notes.txt")), "new in 1.1");
    EXPECT_EQ(test::readFile(install.path("installedXML/CurrentVersion.xml")), latest);

    // With the new release installed, a repeated check finds nothing newer.
    check = test::runProgram(kCli, {"--dir", install.root(), "update", "--check"}, install.root());
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.endsWith(u"update: none\n")) << check.out.toStdString();

    // Without a server the tool says what to set, with status 2.
    server.kill();
    server.waitForFinished();
    const test::ProgramResult offline = test::runProgram(kCli, {"--dir", install.root(), "update", "--check"}, install.root());
    EXPECT_EQ(offline.exitCode, 2);
    EXPECT_TRUE(offline.err.contains(u"cannot reach the release server")) << offline.err.toStdString();
}
