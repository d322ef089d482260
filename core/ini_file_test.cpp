/*
 * Checks that IniFile round-trips bytes and changes only what an edit requires. Most cases build a
 * document with fromBytes and compare toBytes with an exact byte string, so any change to a line
 * ending, the mark or spacing makes them fail.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

using telvora::IniFile;

TEST(IniFile, EditKeepsEverythingElseByteForByte) {
    const QByteArray original(
        "\xEF\xBB\xBF; FireDAC connection definitions\r\n"
        "[Connect_TelvoraDB]\r\n"
        "DriverID=ODBC\r\n"
        "database = C:\\old\\TelvoraDatabase.accdb\r\n"
        "ODBCDriver=Microsoft Access Driver (*.mdb, *.accdb)\r\n"
        "\r\n"
        "[Connect_TelvoraXML]\r\n"
        "# test folder\r\n"
        "XMLpath=last_release_XML\r\n");
    IniFile ini = IniFile::fromBytes(original);
    // The section and key are written in different case from the file, yet the matching line keeps
    // its own spelling and the space before "=".
    ini.setValue(u"connect_telvoradb", u"DATABASE", QStringLiteral("/opt/telvora/TelvoraDatabase.accdb"));
    QByteArray expected = original;
    expected.replace("database = C:\\old\\TelvoraDatabase.accdb", "database =/opt/telvora/TelvoraDatabase.accdb");
    EXPECT_EQ(ini.toBytes(), expected);
    EXPECT_EQ(ini.value(u"CONNECT_TELVORAXML", u"xmlpath", QString()), u"last_release_XML");
}

TEST(IniFile, NewKeysGoIntoTheirSectionAndNewSectionsAtTheEnd) {
    IniFile ini = IniFile::fromBytes(QByteArray("[A]\nx=1\n\n[B]\ny=2\n"));
    ini.setValue(u"A", u"z", QStringLiteral("3"));
    ini.setValue(u"C", u"w", QStringLiteral("4"));
    // z=3 goes before the blank line that closes section A, and section C is added at the end
    // behind a new blank line.
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n"));

    IniFile empty;
    empty.setValue(u"TelvoraSYS", u"Luncher_ID", QStringLiteral("1"));
    EXPECT_EQ(empty.toBytes(), QByteArray("[TelvoraSYS]\nLuncher_ID=1\n"));
}

TEST(IniFile, ValuesAreLookedUpOnlyInTheirOwnSection) {
    IniFile ini = IniFile::fromBytes(QByteArray("[A]\nkey=a\n[B]\n;key=commented\nother=b\n"));
    EXPECT_EQ(ini.value(u"A", u"key"), QStringLiteral("a"));
    // In section B the key appears only inside a comment, which does not count, and the key in
    // section A is not visible from B.
    EXPECT_FALSE(ini.value(u"B", u"key").has_value());
    EXPECT_FALSE(ini.value(u"Missing", u"key").has_value());
}

TEST(IniFile, IntegerValuesReadLikeWindowsProfiles) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"2", 2}, {" 2 ", 2}, {"2abc", 2}, {"-1", -1}, {"abc", 7}, {"", 7}};
    // Digits are read up to the first other character, so "2abc" gives 2, while "abc" and an empty
    // value give the fallback 7.
    for (const auto& c : cases) {
        IniFile ini = IniFile::fromBytes(QByteArray("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.intValue(u"S", u"k", 7), c.expected) << c.value;
    }
    EXPECT_EQ(IniFile().intValue(u"S", u"k", 1), 1);
}

TEST(IniFile, UneditedFilesAndUntouchedLinesKeepTheirBytes) {
    // The inputs cover an empty file, lone breaks, a mark alone, a last line without a break,
    // mixed breaks, bytes that are not UTF-8 and a lone CR.
    const char* cases[] = {
        "",
        "\n",
        "\r\n\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF[S]\nk=1",
        "a\nb\r\nc\rd",
        "[S]\r\nk=\xFF\xFE not UTF-8\n\n",
        "\r",
    };
    for (const char* c : cases) {
        const QByteArray bytes(c);
        IniFile ini = IniFile::fromBytes(bytes);
        EXPECT_EQ(ini.toBytes(), bytes) << c;
        // An edit of another section keeps what was there; only a last line without a break gets one.
        ini.setValue(u"Other", u"x", QStringLiteral("1"));
        // open marks a last line without a break; the size test excludes the empty input and the
        // lone mark, which have no line that could gain a break.
        const bool open = !bytes.endsWith('\n') && !bytes.endsWith('\r') && bytes.size() > 3;
        EXPECT_TRUE(ini.toBytes().startsWith(open ? bytes + "\n" : bytes)) << c;
        EXPECT_EQ(ini.value(u"Other", u"x"), QStringLiteral("1"));
    }
    // Mixed line endings: an edited line keeps its own, an added line takes the file's first.
    IniFile mixed = IniFile::fromBytes("[A]\nk=1\r\nj=2\n");
    mixed.setValue(u"A", u"k", QStringLiteral("3"));
    mixed.setValue(u"A", u"n", QStringLiteral("4"));
    // k keeps its \r\n, while the added n=4 takes \n, the first break found in the file.
    EXPECT_EQ(mixed.toBytes(), QByteArray("[A]\nk=3\r\nj=2\nn=4\n"));
}
