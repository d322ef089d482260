/*
 * Tests the editor's start. The examples package is fetched and unpacked once, after which its
 * marker stops further fetches. A package that is not a zip is kept and reported. The hand-shake
 * lets a second claim fail.
 */
#include "editor_launch.h"

#include "handshake.h"
#include "packages.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace telvora {
namespace {

// The examples package fetched, unpacked and deleted; never fetched when a marker is there; kept when
// it cannot be unpacked.
TEST(EditorStart, ExampleDraftsAreFetchedOnlyWhenMissing) {
    test::TempInstall install;
    const InstallDir dir(install.root());
    QDir().mkpath(install.path("upgrade_zip"));
    QStringList fetched;
    // The stub records each address and writes a zip holding Example-1.tbg, which is one of the
    // marker files.
    const FetchFile examples = [&](const QString& address, const QString& target) {
        fetched << address;
        return test::writeZip(target, {{"Example-1.tbg", "draft"}});
    };
    EXPECT_EQ(ensureExampleDrafts(dir, QStringLiteral("http://server/"), examples), std::nullopt);
    // The address is serverBase followed directly by the package path, so the base's trailing
    // slash is the only separator.
    EXPECT_EQ(fetched, QStringList{QStringLiteral("http://server/") + QLatin1String(kExamplesPackagePath)});
    EXPECT_TRUE(QFile::exists(install.path("Article_Spell/Example-1.tbg")));
    EXPECT_FALSE(QFile::exists(install.path("upgrade_zip/Article_Spell.zip")));
    // The marker unpacked by the first call stops a second fetch.
    EXPECT_EQ(ensureExampleDrafts(dir, QStringLiteral("http://server/"), examples), std::nullopt);
    EXPECT_EQ(fetched.size(), 1);

    test::TempInstall bare;
    QDir().mkpath(bare.path("upgrade_zip"));
    // The stub writes a file that is not a zip, so the unpacking fails.
    const FetchFile broken = [](const QString&, const QString& target) { return test::writeFile(target, "not a zip"); };
    // This stub ignores the empty address and still writes a file, so the failure comes from
    // unpacking.
    EXPECT_NE(ensureExampleDrafts(InstallDir(bare.root()), QString(), broken), std::nullopt);
    EXPECT_TRUE(QFile::exists(bare.path("upgrade_zip/Article_Spell.zip")));
}

TEST(EditorStart, OneEditorAtATime) {
    test::TempInstall install;
    const InstallDir dir(install.root());
    // The launcher's mark is not the running mark, so the claim goes through.
    Handshake(dir).setLauncherId(kLauncherRan);
    EXPECT_EQ(claimEditor(dir), EditorClaim::Claimed);
    EXPECT_EQ(Handshake(dir).launcherId(), kEditorRunning);
    EXPECT_EQ(claimEditor(dir), EditorClaim::AlreadyRunning);
}

}  // namespace
}  // namespace telvora
