/*
 * Checks that every setting is read with its default, and that a database path write changes only
 * that value and only when it differs.
 */
#include "connection_settings.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace telvora {
namespace {

TEST(ConnectionSettings, EveryValueReadOnceWithItsDefault) {
    test::TempInstall install;
    // CRLF line ends and no XMLpath key, so xmlPath must come back as the default.
    test::writeFile(install.path("FDConnectionDefs.ini"),
                    "[Connect_TelvoraDB]\r\nDatabase=D:\\x.accdb\r\nPassword=pw\r\n"
                    "[Connect_TelvoraXML]\r\nReleaseServer=https://example.org/r\r\n");
    const ConnectionSettings s = readConnectionSettings(InstallDir(install.root()));
    EXPECT_EQ(s.database, u"D:\\x.accdb");
    EXPECT_EQ(s.password, u"pw");
    EXPECT_EQ(s.xmlPath, u"last_release_XML");  // the default
    EXPECT_EQ(s.releaseServerBase(), u"https://example.org/r/");
    EXPECT_EQ(ConnectionSettings{}.releaseServerBase(), u"");
}

TEST(ConnectionSettings, TheDatabasePathIsWrittenOnlyWhenItChangesAndNothingElseMoves) {
    test::TempInstall install;
    const InstallDir dir(install.root());
    // A comment line, an empty Password and LF-only lines, all of which must survive the write
    // byte for byte.
    const QByteArray before = "; mine\r\n[Connect_TelvoraDB]\r\nDatabase=old\r\nPassword=\r\n[Other]\nx=1\n";
    test::writeFile(dir.configFile(), before);
    EXPECT_EQ(writeDatabasePath(dir, QStringLiteral("new")), SettingWrite::Written);
    // The same value a second time is reported Unchanged.
    EXPECT_EQ(writeDatabasePath(dir, QStringLiteral("new")), SettingWrite::Unchanged);
    QFile file(dir.configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(before).replace("Database=old", "Database=new"));
}

}  // namespace
}  // namespace telvora
