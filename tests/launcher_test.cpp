// Telvora_Start on its real binary, in temporary installation directories with a stand-in main program:
// the database-path fix-up, the hand-shake file, and the installation of signed update packages.
#include "handshake.h"
#include "packages.h"
#include "program_runner.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace telvora;

namespace {

// Path of the launcher binary under test.
const QString kLauncher = QStringLiteral(TELVORA_START_BIN);

// A main program that records where and how it was started.
QByteArray standIn(const char* marker) {
    // The script writes its working directory, then appends its argument count. Started in dir
    // with no arguments, the marker reads "dir\n0\n", which is the two lines waitForFile waits
    // for.
    return QByteArray("#!/bin/sh\npwd > ") + marker + "\necho \"$#\" >> " + marker + "\n";
}

void makeExecutable(const QString& path) {
    // Adds owner-execute to the permissions the file already has, so the script can be started.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

// Polls every 20 ms until the file holds at least two newlines. An empty result means both lines
// did not appear within ms.
QString waitForFile(const QString& path, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const QByteArray text = test::readFile(path);
        if (text.count('\n') >= 2) return QString::fromUtf8(text);
        QThread::msleep(20);
    }
    return {};
}

QStringList entries(const QString& folder) {
    // Sorted names, hidden ones included, without . and ..; the tests use this to check that a
    // folder was emptied.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Each test gets a fresh installation: an executable main-program script, the public release key,
// an empty upgrade_zip, and release 2 available against release 1 installed. A completed update
// therefore rewrites CurrentVersion.xml to id 2, and a refused one leaves id 1.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(install.path("Telvora"), standIn("started.txt"));
        makeExecutable(install.path("Telvora"));
        test::writeFile(install.path("release-key.pem"), key.publicPem());
        QDir().mkpath(install.path("upgrade_zip"));
        test::writeFile(install.path("last_release_XML/LastVersion.xml"), "<r><release id=\"2\"/></r>");
        test::writeFile(install.path("installedXML/CurrentVersion.xml"), "<r><release id=\"1\"/></r>");
    }

    // A package in upgrade_zip, signed by the release key unless told otherwise.
    void package(const char* name, const std::vector<test::ZipEntry>& files, bool sign = true) {
        // The ASSERTs here end only this helper when they fail; the calling test carries on.
        const QString path = install.path(QStringLiteral("upgrade_zip/") + name);
        ASSERT_TRUE(test::writeZip(path, files));
        // Signing leaves a .sig file beside the zip, as the upgrade_zip listing in the disk-full
        // test shows.
        if (sign) ASSERT_TRUE(key.signFile(path));
    }

    // Every run must finish with exit code 0 and leave launcher id 1 in the hand-shake file. The
    // output is returned as its non-empty lines.
    QStringList run() {
        const test::ProgramResult r = test::runProgram(kLauncher, {}, install.root());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(Handshake(InstallDir(install.root())).launcherId(), 1);
        return r.out.split(u'\n', Qt::SkipEmptyParts);
    }

    QString p(const QString& rel) const { return install.path(rel); }

    // The installation starts without a hand-shake file, so what the launcher writes there is what
    // the tests see.
    test::TempInstall install{/*withHandshake=*/false};
    test::TestKey key;
};

}  // namespace

TEST_F(LauncherTest, WithoutPackagesItOnlyStartsTheMainProgram) {
    test::writeFile(p("__sys_Telvora.ini"), "[TelvoraSYS]\nLuncher_ID=2\n");  // from an earlier run
    // With no packages, exactly the two header lines appear.
    EXPECT_EQ(run(), (QStringList{"Start Telvora + upgade sys/DB deploy app.", "CurrentDir: " + install.root()}));
    EXPECT_EQ(test::readFile(p("__sys_Telvora.ini")), "[TelvoraSYS]\nLuncher_ID=1\n");
    // The main program runs in the installation root with zero arguments.
    EXPECT_EQ(waitForFile(p("started.txt")), install.root() + QStringLiteral("\n0\n"));
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"1\"/></r>");
}

TEST_F(LauncherTest, PointsTheConfigurationAtAMovedInstallation) {
    test::writeFile(p("FDConnectionDefs.ini"),
                    "[Connect_TelvoraDB]\nDriverID=ODBC\nDatabase=/old/place/TelvoraDatabase.accdb\n\n"
                    "[Connect_TelvoraXML]\nXMLpath=last_release_XML\n");
    EXPECT_EQ(run().last(), u"FDConnectionDefs.ini setting connected to Database file sucessfully! ");
    // Only the Database line changes, to the installation root. The other keys, the blank line and
    // the second section stay byte for byte.
    EXPECT_EQ(QString::fromUtf8(test::readFile(p("FDConnectionDefs.ini"))),
              QStringLiteral("[Connect_TelvoraDB]\nDriverID=ODBC\nDatabase=%1/TelvoraDatabase.accdb\n\n"
                             "[Connect_TelvoraXML]\nXMLpath=last_release_XML\n")
                  .arg(install.root()));
    // A missing key reads as "<None>" and is written too; a second run finds nothing to fix.
    test::writeFile(p("FDConnectionDefs.ini"), "[Connect_TelvoraDB]\n");
    // A section with no keys is fixed too, so the line only has to appear somewhere in the output.
    EXPECT_TRUE(run().contains(u"FDConnectionDefs.ini setting connected to Database file sucessfully! "));
    // The third run finds nothing to fix and prints only the two header lines.
    EXPECT_EQ(run().size(), 2);
}

TEST_F(LauncherTest, ADatabasePackageAloneReplacesTheDictionary) {
    // A database package must leave the manual untouched.
    test::writeFile(p("請先讀此文件-readme.pdf"), "manual");
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}});
    const QString zip = install.root() + "/upgrade_zip/Telvora_db_upgrade.zip";
    const QString unpack = install.root() + "/upgrade_zip/UnzipFiles";
    // The full transcript, in order: unzip, copy each file, then delete the unpack folder and the
    // contents of upgrade_zip.
    EXPECT_EQ(run(), (QStringList{
                         "Start Telvora + upgade sys/DB deploy app.",
                         "CurrentDir: " + install.root(),
                         "有 新版 Telvora Database : 解壓UNZIP " + zip,
                         zip + "已解壓 UNZIP TO " + unpack,
                         "SOURCE DIR :" + unpack,
                         "新版 Telvora 更新Database相關檔案已UNZIP 考貝安裝中...",
                         "Copy to DEST :" + install.root(),
                         "FROM:" + unpack + "/TelvoraDatabase.accdb",
                         "TO:" + install.root() + "/TelvoraDatabase.accdb",
                         "Telvora+新版資料庫 更新安裝完成.",
                         "正要  DELETE " + unpack + "/*.* ",
                         unpack + "/*.* DELETE 完成.",
                         install.root() + "/upgrade_zip/*.* DELETE 完成.",
                     }));
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");
    EXPECT_EQ(test::readFile(p("請先讀此文件-readme.pdf")), "manual");
    // The installed version becomes the release id from LastVersion.xml.
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"2\"/></r>");
    // The zip and its signature are both gone.
    EXPECT_TRUE(entries(p("upgrade_zip")).isEmpty());
    EXPECT_FALSE(waitForFile(p("started.txt")).isEmpty());
}

TEST_F(LauncherTest, AProgramPackageWithANewLauncherLeavesItWaitingInUpgradeZip) {
    package("Telvora_sys_upgrade.zip", {{"Telvora", standIn("started-new.txt"), false, true},
                                        {"Telvora_Start", "new launcher", false, true},
                                        {"readme_first.pdf", "new manual"},
                                        {"Other/notes.txt", "not installed"},
                                        {"../escaped.txt", "refused"},
                                        {"link", "/etc/passwd", true}});
    const QStringList out = run();
    EXPECT_TRUE(out.contains(u"有 Start_Telvora.exe UPGRADE Version exist"));
    EXPECT_TRUE(out.contains(u"UNZIP 略過 skipped entry outside the folder: ../escaped.txt"));
    EXPECT_EQ(entries(p("upgrade_zip")), QStringList{"Telvora_Start"});
    EXPECT_EQ(test::readFile(p("upgrade_zip/Telvora_Start")), "new launcher");
    EXPECT_FALSE(QFile::exists(p("installedXML/Telvora_Start")));
    // readme_first.pdf from the package is installed under the name of the existing manual, not
    // under its own name.
    EXPECT_EQ(test::readFile(p("請先讀此文件-readme.pdf")), "new manual");
    EXPECT_FALSE(QFile::exists(p("readme_first.pdf")));
    // The subfolder, the link entry and the entry whose path climbs out of the installation are
    // none of them installed. The climbing one is logged as skipped.
    EXPECT_FALSE(QFileInfo::exists(p("Other")));
    EXPECT_FALSE(QFileInfo::exists(p("link")));
    EXPECT_FALSE(QFile::exists(QDir(install.root()).absoluteFilePath("../escaped.txt")));
    // The new main program is the one started, with its execute permission kept.
    EXPECT_EQ(waitForFile(p("started-new.txt")), install.root() + QStringLiteral("\n0\n"));
}

TEST_F(LauncherTest, ExamplesGoIntoTheExistingArticleFolder) {
    test::writeFile(p("Article_Spell/mine.tbg"), "the user's draft");
    package("Telvora_sys_upgrade.zip", {{"Article_Spell/good.jpg", "jpg"}, {"Article_Spell/Example-1.tbg", "tbg"}});
    const QStringList out = run();
    EXPECT_TRUE(out.contains(u"Telvora Telvora-Spell Article_Spell 範例Exmple*.TBG Files 安裝完成."));
    EXPECT_EQ(entries(p("Article_Spell")), (QStringList{"Example-1.tbg", "good.jpg", "mine.tbg"}));
    // The unpack folder is removed after the install.
    EXPECT_FALSE(QFileInfo::exists(p("upgrade_zip/UnzipFiles")));
}

TEST_F(LauncherTest, PackagesWithoutAValidSignatureAreRefusedAndDeleted) {
    const QByteArray before = test::readFile(p("TelvoraDatabase.accdb"));
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "tampered"}});
    // One byte appended after signing makes the database package fail verification. The program
    // package is not signed at all.
    test::writeFile(p("upgrade_zip/Telvora_db_upgrade.zip"),
                    test::readFile(p("upgrade_zip/Telvora_db_upgrade.zip")) + "x");  // altered after signing
    package("Telvora_sys_upgrade.zip", {{"Telvora", "unsigned"}}, /*sign=*/false);
    const QStringList out = run();
    // The two header lines, then one failure line per package, the program package first.
    EXPECT_EQ(out.size(), 4) << out.join(u'\n').toStdString();
    EXPECT_TRUE(out[2].startsWith(install.root() + "/upgrade_zip/Telvora_sys_upgrade.zip 驗證失敗 failed verification"));
    EXPECT_TRUE(out[3].startsWith(install.root() + "/upgrade_zip/Telvora_db_upgrade.zip 驗證失敗 failed verification"));
    // Neither package installs anything. Both are deleted, the version stays 1, and the main
    // program is still started.
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), before);
    EXPECT_TRUE(entries(p("upgrade_zip")).isEmpty());
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"1\"/></r>");
    EXPECT_FALSE(waitForFile(p("started.txt")).isEmpty());
}

TEST_F(LauncherTest, ADamagedPackageInstallsNothingOfItself) {
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", QByteArray(20000, 'd')}, {"more.txt", "m"}});
    const QString zip = p("upgrade_zip/Telvora_db_upgrade.zip");
    // Cutting 40 bytes from the end reaches into the zip's central directory.
    test::writeFile(zip, test::readFile(zip).chopped(40));  // cut inside the central directory
    // Signed after the damage, so verification passes and only the unpacking fails.
    ASSERT_TRUE(key.signFile(zip));  // signed as published, damaged before
    package("Telvora_sys_upgrade.zip", {{"notes.txt", "from the program package"}});
    const QByteArray before = test::readFile(p("TelvoraDatabase.accdb"));
    const QStringList out = run();
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const QString& l) { return l.contains(u"解壓失敗 UNZIP failed"); }));
    // The damaged database package installs none of its entries, while the program package is
    // still installed.
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), before);
    EXPECT_FALSE(QFile::exists(p("more.txt")));
    EXPECT_EQ(test::readFile(p("notes.txt")), "from the program package");
    // The database update is still due, so the release is not recorded as installed.
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"1\"/></r>");
}

TEST_F(LauncherTest, AnInterruptedUpdateIsInstalledAgainOnTheNextRun) {
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}});
    // A file already lying in UnzipFiles must not be copied into the installation along with the
    // package.
    test::writeFile(p("upgrade_zip/UnzipFiles/stale.txt"), "left by a killed run");
    run();
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");
    EXPECT_FALSE(QFile::exists(p("stale.txt")));
}

TEST_F(LauncherTest, SaysSoWhenTheMainProgramIsMissing) {
    // Without the main program, the launcher still exits 0 (run checks this) and ends with this
    // message.
    QFile::remove(p("Telvora"));
    EXPECT_EQ(run().last(), u"Could not run process (Telvora.exe).");
}

TEST_F(LauncherTest, PackagesBeyondTheLimitsAreRefusedWhole) {
    const QByteArray before = test::readFile(p("TelvoraDatabase.accdb"));
    // The cases share one installation. Each must leave upgrade_zip empty, so the next case starts
    // clean.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* line;
    } cases[] = {
        {"over 2 GB, refused before it is read",
         [&] {
             QFile big(p("upgrade_zip/Telvora_db_upgrade.zip"));
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             // 2,100,000,000 bytes. The signature beside it is 64 'x' bytes, because the size
             // refusal comes before any check.
             ASSERT_TRUE(big.resize(qint64(2'100'000'000)));  // sparse: no disk, no memory
             big.close();
             test::writeFile(p("upgrade_zip/Telvora_db_upgrade.zip.sig"), QByteArray(64, 'x'));
         },
         "檔案過大"},
        {"a zip bomb", [&] { package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", QByteArray(300 << 20, '\0')}}); },
         "would unpack to more than"},
        {"20,000 entries",
         [&] {
             std::vector<test::ZipEntry> many;
             // 20000 one-byte entries named f0 to f19999.
             for (int i = 0; i < 20000; ++i) many.push_back({QStringLiteral("f%1").arg(i), "x"});
             package("Telvora_db_upgrade.zip", many);
         },
         "entries, more than"},
    };
    for (const auto& c : cases) {
        c.make();
        const QStringList out = run();
        // At most the two header lines plus the refusal. The refusal must be the last line, and
        // the version must stay 1 in every case.
        EXPECT_LE(out.size(), 4) << c.what << "\n" << out.join(u'\n').toStdString();
        EXPECT_TRUE(out.last().contains(QString::fromUtf8(c.line))) << c.what << ": " << out.last().toStdString();
        EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), before) << c.what;
        EXPECT_TRUE(entries(p("upgrade_zip")).isEmpty()) << c.what;
        EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"1\"/></r>");
    }
}

TEST_F(LauncherTest, ADiskThatFillsUpLeavesTheOldInstallationAndThePackage) {
    const QByteArray before = test::readFile(p("TelvoraDatabase.accdb"));
    // A 409,600-byte entry, over the 200 KiB limit set below.
    QByteArray incompressible(400 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < incompressible.size(); ++i) incompressible[i] = char((i * 7919 + i / 13) % 251);
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", incompressible}, {"notes.txt", "n"}});
    // Files may grow to 200 KiB only: the unpacking cannot write the dictionary.
    const test::ProgramResult r = test::runProgram(
        QStringLiteral("bash"), {"-c", "trap '' XFSZ; ulimit -f 200; exec \"$0\"", kLauncher}, install.root());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The launcher keeps the package and reports that it will retry. It still exits 0, installs
    // nothing from the package, and keeps the zip and .sig in upgrade_zip.
    EXPECT_TRUE(r.out.contains(u"kept for the next start")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(u"更新安裝完成"));
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), before);
    EXPECT_FALSE(QFile::exists(p("notes.txt")));
    EXPECT_EQ(entries(p("upgrade_zip")), (QStringList{"Telvora_db_upgrade.zip", "Telvora_db_upgrade.zip.sig"}));
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"1\"/></r>");
    // With room again, the next start installs it.
    run();
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), incompressible);
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"2\"/></r>");
}

TEST_F(LauncherTest, NamesFromTheArchiveCannotWriteConsoleLines) {
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new"}, {"x\nTelvora+新版資料庫 更新安裝完成.", "y"}, {"CON", "z"}});
    const QStringList out = run();
    EXPECT_TRUE(out.contains(u"UNZIP 略過 skipped entry outside the folder: x\\x0aTelvora+新版資料庫 更新安裝完成."))
        << out.join(u'\n').toStdString();
    EXPECT_TRUE(out.contains(u"UNZIP 略過 skipped entry outside the folder: CON"));
    EXPECT_EQ(out.count(u"Telvora+新版資料庫 更新安裝完成."), 1);
    EXPECT_FALSE(QFile::exists(p("CON")));
}

TEST_F(LauncherTest, ExecuteBitsALinkAndAFileWhereAFolderIs) {
    // A program stored without permissions still starts.
    package("Telvora_sys_upgrade.zip", {{"Telvora", standIn("started-new.txt"), false, false}});
    run();
    // A main program stored without permissions is installed with owner-execute.
    EXPECT_TRUE(QFileInfo(p("Telvora")).permissions() & QFile::ExeOwner);
    EXPECT_FALSE(waitForFile(p("started-new.txt")).isEmpty());

    // A planted link for the unpack folder: what it points to is left alone.
    QTemporaryDir elsewhere;
    test::writeFile(elsewhere.filePath("precious"), "keep me");
    // UnzipFiles is a symbolic link to another folder. The file in that folder must survive, and
    // the dictionary is still installed.
    ASSERT_TRUE(QFile::link(elsewhere.path(), p("upgrade_zip/UnzipFiles")));
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}});
    run();
    EXPECT_EQ(test::readFile(elsewhere.filePath("precious")), "keep me");
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");

    // A file where the installation has a folder: nothing is replaced, the package waits.
    QDir().mkpath(p("Article_Spell"));
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "newer dictionary"}, {"Article_Spell", "a file"}});
    const QStringList out = run();
    // The copy fails and the dictionary from the previous run stays. The package is kept, and the
    // version is still 2 from that run.
    EXPECT_TRUE(out.contains(QStringLiteral("新版系統+資料庫 COPY ") + p("upgrade_zip/UnzipFiles") + QStringLiteral(" TO ") +
                             install.root() + QStringLiteral(" 失敗!")))
        << out.join(u'\n').toStdString();
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");
    EXPECT_TRUE(QFile::exists(p("upgrade_zip/Telvora_db_upgrade.zip")));
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "<r><release id=\"2\"/></r>");  // from the run before
}

// Killed at any moment, the launcher leaves the old installation or the new one, never a mix, and the
// next start completes the update.
TEST_F(LauncherTest, KilledAtAnyPhaseTheNextStartCompletesTheUpdate) {
    // 24 << 20 is 25,165,824 bytes.
    QByteArray bigNew(24 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < bigNew.size(); ++i) bigNew[i] = char((i * 2654435761u) >> 13);
    const QByteArray oldDb = test::readFile(p("TelvoraDatabase.accdb"));
    int sawOld = 0, sawNew = 0;
    // Each pass kills the launcher after the given number of milliseconds, then checks the state
    // and runs it to completion.
    for (int delay : {0, 40, 80, 120, 160, 220, 300, 400, 550, 800}) {
        // A package is made only when the previous pass's full run has installed and deleted it.
        if (!QFile::exists(p("upgrade_zip/Telvora_db_upgrade.zip")))
            package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", bigNew}, {"notes.txt", "new notes"}});
        // The old dictionary and missing notes are restored before each kill.
        test::writeFile(p("TelvoraDatabase.accdb"), oldDb);
        QFile::remove(p("notes.txt"));
        QProcess launcher;
        launcher.setWorkingDirectory(install.root());
        launcher.start(kLauncher, {});
        ASSERT_TRUE(launcher.waitForStarted());
        QThread::msleep(delay);
        launcher.kill();
        launcher.waitForFinished();
        const QByteArray db = test::readFile(p("TelvoraDatabase.accdb"));
        const bool isNew = db == bigNew;
        // After the kill, the dictionary must be entirely old or entirely new.
        EXPECT_TRUE(isNew || db == oldDb) << "killed after " << delay << " ms: a damaged dictionary";
        // One transaction: the notes came with the dictionary or not at all (an unfinished commit
        // counts as not yet: the next start undoes and redoes it).
        if (!QFile::exists(p("upgrade_zip/install.journal")))
            EXPECT_EQ(isNew, QFile::exists(p("notes.txt"))) << "killed after " << delay << " ms";
        (isNew ? sawNew : sawOld)++;
        // The next start must finish the update: new dictionary, new notes, empty upgrade_zip, and
        // no *.part or *.old files in the root.
        run();
        EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), bigNew) << delay;
        EXPECT_EQ(test::readFile(p("notes.txt")), "new notes") << delay;
        EXPECT_TRUE(entries(p("upgrade_zip")).isEmpty()) << delay << ": " << entries(p("upgrade_zip")).join(' ').toStdString();
        EXPECT_EQ(QDir(install.root()).entryList({"*.part", "*.old"}, QDir::Files), QStringList()) << delay;
        // The version is reset so the next package is due again.
        test::writeFile(p("installedXML/CurrentVersion.xml"), "<r><release id=\"1\"/></r>");
    }
    std::printf("killed with the old installation in place %d times, with the new one %d times\n", sawOld, sawNew);
}

// The publisher's script signs what the launcher accepts.
TEST_F(LauncherTest, PackagesSignedByThePublishersScriptAreInstalled) {
    QTemporaryDir keys;
    const QString privateKey = keys.filePath("release-private.pem");
    // The private key is written outside the installation and handed to the script.
    test::writeFile(privateKey, key.privatePem());
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "signed by the script"}}, /*sign=*/false);
    // The script is given the key path and the zip path, and must exit 0.
    const test::ProgramResult sign = test::runProgram(
        QStringLiteral("bash"), {QStringLiteral(TELVORA_SOURCE_DIR "/tools/sign_package.sh"), privateKey,
                                 p("upgrade_zip/Telvora_db_upgrade.zip")}, install.root());
    ASSERT_EQ(sign.exitCode, 0) << sign.err.toStdString();
    run();
    // The launcher accepted the script's signature and installed the dictionary.
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "signed by the script");
}
