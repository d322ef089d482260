/*
 * Exercises installUpdates on a fresh temporary installation for each test. SetUp lays out a
 * public key, an old database, release markers of 2 (last) and 1 (installed) and an empty
 * upgrade_zip. package() writes and signs an archive there. install() runs the installation, logs
 * each event kind into kinds and hands each event to an optional hook, so a test can act at a
 * chosen moment such as PackageFound. The tests then check the files on disk and, through saw(),
 * which events occurred.
 */
#include "update_install.h"

#include "packages.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

class UpdateInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // The public half of key, so archives signed by package() pass the signature check.
        test::writeFile(p("release-key.pem"), key.publicPem());
        test::writeFile(p("TelvoraDatabase.accdb"), "old dictionary");
        // LastVersion 2 against CurrentVersion 1: a complete installation copies 2 into
        // CurrentVersion, and a failed one leaves 1.
        test::writeFile(p("last_release_XML/LastVersion.xml"), "2");
        test::writeFile(p("installedXML/CurrentVersion.xml"), "1");
        QDir().mkpath(p("upgrade_zip"));
    }
    QString p(const QString& rel) const { return tmp.filePath(rel); }

    void package(const char* name, const std::vector<test::ZipEntry>& files) {
        const QString path = p(QStringLiteral("upgrade_zip/") + name);
        ASSERT_TRUE(test::writeZip(path, files));
        // Signing leaves a .sig beside the archive; the failed-copy test expects both files to
        // survive.
        ASSERT_TRUE(key.signFile(path));
    }

    InstallOutcome install(const InstallEvents& hook = {}) {
        // Cleared on every run, so the second install in one test sees only its own events.
        kinds.clear();
        return installUpdates(InstallDir(tmp.path()), [&](const InstallEvent& e) {
            kinds.push_back(e.kind);
            if (hook) hook(e);
        });
    }
    bool saw(InstallEvent::Kind k) const { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

    QTemporaryDir tmp;
    test::TestKey key;
    std::vector<InstallEvent::Kind> kinds;
};

}  // namespace

// The hook replaces the package right after it is found. The installed database must still be the
// signed one and the extra entry evil must not appear, which shows the unpacked bytes are the ones
// that were verified.
TEST_F(UpdateInstall, WhatIsUnpackedIsWhatWasVerified) {
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "signed dictionary"}});
    const QString path = p("upgrade_zip/Telvora_db_upgrade.zip");
    // Right after the check, someone puts another archive under the package's name.
    const auto swap = [&](const InstallEvent& e) {
        if (e.kind != InstallEvent::PackageFound) return;
        const QString other = p("other.zip");
        ASSERT_TRUE(test::writeZip(other, {{"TelvoraDatabase.accdb", "planted"}, {"evil", "x"}}));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(other, path));
    };
    EXPECT_EQ(install(swap), InstallOutcome::Installed);
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "signed dictionary");
    EXPECT_FALSE(QFile::exists(p("evil")));
}

TEST_F(UpdateInstall, ProgramsAreExecutableAndAWaitingLauncherStays) {
    // A launcher already waiting in upgrade_zip must outlive the cleanup that deletes the
    // packages.
    test::writeFile(p("upgrade_zip/Telvora_Start"), "launcher from an earlier update");
    package("Telvora_sys_upgrade.zip", {{"Telvora", "main", false, false}, {"telvora-cli", "cli"}, {"notes.txt", "n"}});
    EXPECT_EQ(install(), InstallOutcome::Installed);
    // Telvora and telvora-cli count as programs and become owner-executable whatever the archive
    // entry says; notes.txt does not.
    for (const char* program : {"Telvora", "telvora-cli"})
        EXPECT_TRUE(QFileInfo(p(program)).permissions() & QFile::ExeOwner) << program;
    EXPECT_FALSE(QFileInfo(p("notes.txt")).permissions() & QFile::ExeOwner);
    EXPECT_EQ(test::readFile(p("upgrade_zip/Telvora_Start")), "launcher from an earlier update");
    // Only the launcher is left among the files: the package and its signature are gone.
    EXPECT_EQ(QDir(p("upgrade_zip")).entryList(QDir::Files), QStringList{"Telvora_Start"});
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "2");
}

// An archive file named Article_Spell collides with the existing folder, so the copy fails.
// Everything must then be as before: the old database, the folder intact, the package and its
// signature kept, and the release still 1.
TEST_F(UpdateInstall, ACopyThatFailsChangesNothingAndKeepsThePackages) {
    // The archive holds a file where the installation has its examples folder.
    QDir().mkpath(p("Article_Spell"));
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}, {"Article_Spell", "a file"}});
    EXPECT_EQ(install(), InstallOutcome::Failed);
    EXPECT_TRUE(saw(InstallEvent::CopyFailed));
    EXPECT_FALSE(saw(InstallEvent::CopyDone));
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "old dictionary");
    EXPECT_TRUE(QFileInfo(p("Article_Spell")).isDir());
    EXPECT_TRUE(QFile::exists(p("upgrade_zip/Telvora_db_upgrade.zip")));
    EXPECT_TRUE(QFile::exists(p("upgrade_zip/Telvora_db_upgrade.zip.sig")));
    EXPECT_EQ(test::readFile(p("installedXML/CurrentVersion.xml")), "1");
    // Exactly these two top-level files remain. The markers live in subfolders, and no staged or
    // set-aside copy is left behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"TelvoraDatabase.accdb", "release-key.pem"}));  // no .part or .old left
    // Nothing but the package and its signature stays in upgrade_zip, so no unpack or staging
    // folder is left either.
    EXPECT_EQ(QDir(p("upgrade_zip")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Telvora_db_upgrade.zip", "Telvora_db_upgrade.zip.sig"}));
}

// UnzipFiles is planted as a link to another folder. The installation must still succeed and leave
// that folder untouched.
TEST_F(UpdateInstall, APlantedLinkIsNeverFollowed) {
    QTemporaryDir elsewhere;
    test::writeFile(elsewhere.filePath("precious"), "keep me");
    ASSERT_TRUE(QFile::link(elsewhere.path(), p("upgrade_zip/UnzipFiles")));
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}});
    EXPECT_EQ(install(), InstallOutcome::Installed);
    EXPECT_EQ(test::readFile(elsewhere.filePath("precious")), "keep me");
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");

    // upgrade_zip itself a link: nothing is installed from or deleted in it.
    QDir(p("upgrade_zip")).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.path(), p("upgrade_zip")));
    EXPECT_EQ(install(), InstallOutcome::NothingToInstall);
    EXPECT_TRUE(saw(InstallEvent::UpgradeFolderLink));
    EXPECT_EQ(test::readFile(elsewhere.filePath("precious")), "keep me");
}

TEST_F(UpdateInstall, AnInterruptedInstallationIsUndoneThenInstalledAgain) {
    package("Telvora_db_upgrade.zip", {{"TelvoraDatabase.accdb", "new dictionary"}, {"new.txt", "n"}});
    // What a run killed while replacing files leaves: one file replaced (its original set aside), one
    // new file in place, the journal, and a staging folder of the unpacking.
    test::writeFile(p("TelvoraDatabase.accdb.old"), "old dictionary");
    test::writeFile(p("TelvoraDatabase.accdb"), "half-installed");
    test::writeFile(p("new.txt"), "n");
    // In the journal, = marks a replaced file whose original waits as .old, and + marks a file the
    // run added; both paths are absolute.
    test::writeFile(p("upgrade_zip/install.journal"),
                    QStringLiteral("=%1\n+%2\n").arg(p("TelvoraDatabase.accdb"), p("new.txt")).toUtf8());
    test::writeFile(p("upgrade_zip/UnzipFiles.unpacking-0123/x"), "stale");
    std::vector<QByteArray> seenWhileInstalling;
    // Reads the database at PackageFound to prove the rollback happened before the package was
    // handled.
    EXPECT_EQ(install([&](const InstallEvent& e) {
                  if (e.kind == InstallEvent::PackageFound) seenWhileInstalling.push_back(test::readFile(p("TelvoraDatabase.accdb")));
              }),
              InstallOutcome::Installed);
    EXPECT_TRUE(saw(InstallEvent::RolledBack));
    EXPECT_EQ(seenWhileInstalling, std::vector<QByteArray>{"old dictionary"});  // undone before anything else
    EXPECT_EQ(test::readFile(p("TelvoraDatabase.accdb")), "new dictionary");
    // The journal, the stale staging folder, the package and its signature are all gone.
    EXPECT_EQ(QDir(p("upgrade_zip")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
