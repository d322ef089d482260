#include "ini_file.h"

#include <gtest/gtest.h>

using telvora::IniFile;

TEST(IniFile, EditKeepsEverythingElseByteForByte) {
    const QString original = QString::fromUtf8(
        "\xEF\xBB\xBF; FireDAC connection definitions\r\n"
        "[Connect_TelvoraDB]\r\n"
        "DriverID=ODBC\r\n"
        "database = C:\\old\\TelvoraDatabase.accdb\r\n"
        "ODBCDriver=Microsoft Access Driver (*.mdb, *.accdb)\r\n"
        "\r\n"
        "[Connect_TelvoraXML]\r\n"
        "# test folder\r\n"
        "XMLpath=last_release_XML\r\n");
    IniFile ini = IniFile::fromText(original);
    ini.setValue(u"connect_telvoradb", u"DATABASE", QStringLiteral("/opt/telvora/TelvoraDatabase.accdb"));
    QString expected = original;
    expected.replace(QStringLiteral("database = C:\\old\\TelvoraDatabase.accdb"),
                     QStringLiteral("database =/opt/telvora/TelvoraDatabase.accdb"));
    EXPECT_EQ(ini.toText(), expected);
    EXPECT_EQ(ini.value(u"CONNECT_TELVORAXML", u"xmlpath", QString()), u"last_release_XML");
}

TEST(IniFile, NewKeysGoIntoTheirSectionAndNewSectionsAtTheEnd) {
    IniFile ini = IniFile::fromText(QStringLiteral("[A]\nx=1\n\n[B]\ny=2\n"));
    ini.setValue(u"A", u"z", QStringLiteral("3"));
    ini.setValue(u"C", u"w", QStringLiteral("4"));
    EXPECT_EQ(ini.toText(), QStringLiteral("[A]\nx=1\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n"));

    IniFile empty;
    empty.setValue(u"TelvoraSYS", u"Luncher_ID", QStringLiteral("1"));
    EXPECT_EQ(empty.toText(), QStringLiteral("[TelvoraSYS]\nLuncher_ID=1\n"));
}

TEST(IniFile, ValuesAreLookedUpOnlyInTheirOwnSection) {
    IniFile ini = IniFile::fromText(QStringLiteral("[A]\nkey=a\n[B]\n;key=commented\nother=b\n"));
    EXPECT_EQ(ini.value(u"A", u"key"), QStringLiteral("a"));
    EXPECT_FALSE(ini.value(u"B", u"key").has_value());
    EXPECT_FALSE(ini.value(u"Missing", u"key").has_value());
}

TEST(IniFile, IntegerValuesReadLikeWindowsProfiles) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"2", 2}, {" 2 ", 2}, {"2abc", 2}, {"-1", -1}, {"abc", 7}, {"", 7}};
    for (const auto& c : cases) {
        IniFile ini = IniFile::fromText(QStringLiteral("[S]\nk=%1\n").arg(QString::fromUtf8(c.value)));
        EXPECT_EQ(ini.intValue(u"S", u"k", 7), c.expected) << c.value;
    }
    EXPECT_EQ(IniFile().intValue(u"S", u"k", 1), 1);
}
