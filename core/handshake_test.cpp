/*
 * Each test works in its own fresh temporary directory, so no hand-shake file exists at the start.
 * The first test shows that a missing file, a missing key and a non-numeric value all read as 1.
 * The second shows that writing creates the file, that a later write changes only the key line,
 * and that remove succeeds whether or not the file is still there.
 */
#include "handshake.h"

#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

TEST(Handshake, MissingFileOrKeyReadsAsOne) {
    QTemporaryDir tmp;
    const InstallDir dir(tmp.path());
    Handshake hs(dir);
    EXPECT_FALSE(hs.exists());
    EXPECT_EQ(hs.launcherId(), 1);
    test::writeFile(dir.handshakeFile(), "[TelvoraSYS]\nOther=5\n");
    EXPECT_EQ(hs.launcherId(), 1);
    // "two" has no leading digits, so intValue returns the fallback kLauncherRan.
    test::writeFile(dir.handshakeFile(), "[TelvoraSYS]\nLuncher_ID=two\n");
    EXPECT_EQ(hs.launcherId(), 1);
}

TEST(Handshake, WriteCreatesTheFileAndKeepsOtherContent) {
    QTemporaryDir tmp;
    const InstallDir dir(tmp.path());
    Handshake hs(dir);
    ASSERT_TRUE(hs.setLauncherId(2));
    EXPECT_EQ(test::readFile(dir.handshakeFile()), "[TelvoraSYS]\nLuncher_ID=2\n");
    test::writeFile(dir.handshakeFile(), "[Other]\na=b\n[TelvoraSYS]\nLuncher_ID=2\n");
    ASSERT_TRUE(hs.setLauncherId(1));
    EXPECT_EQ(test::readFile(dir.handshakeFile()), "[Other]\na=b\n[TelvoraSYS]\nLuncher_ID=1\n");
    EXPECT_TRUE(hs.remove());
    EXPECT_FALSE(hs.exists());
    EXPECT_TRUE(hs.remove());  // already gone is fine
}
