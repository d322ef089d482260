/*
 * Tests the release and information readers, the update decision with its flags, and the download
 * code, completion and size text helpers, using inline XML documents.
 */
#include "release_info.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Builds a one-release file; the addresses default to real-looking packages so the flags follow
// the versions alone.
ReleaseFile release(const char* sys, const char* db, const char* sysUrl = "http://x/s.zip", const char* dbUrl = "http://x/d.zip") {
    const QByteArray xml = QByteArray("<r><release id=\"7\"><sys_version>") + sys + "</sys_version><sys_download_url>" +
                           sysUrl + "</sys_download_url><db_version>" + db + "</db_version><db_download_url>" + dbUrl +
                           "</db_download_url></release></r>";
    // std::get throws if the reader returns an error, which fails the test.
    return std::get<ReleaseFile>(readReleaseFile(xml));
}

}  // namespace

TEST(ReleaseInfo, ReleaseElementsAddTheirLinesAndLaterItemsWin) {
    // Two releases with an unrelated <other/> between them: the first lacks a program address, the
    // second lacks an id and database values.
    const QByteArray xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LastVersion>"
        "<release id=\"20160101-01\"><sys_version>1.0</sys_version><sys_notes>新功能</sys_notes>"
        "<db_version>5</db_version><db_notes>加字</db_notes><db_download_url>http://a/db.zip</db_download_url></release>"
        "<other/>"
        "<release><sys_version>1.1</sys_version><sys_download_url>無更新</sys_download_url></release>"
        "</LastVersion>").toUtf8();
    const ReleaseFile f = std::get<ReleaseFile>(readReleaseFile(xml));
    // Memo lines of both releases in document order; the id-less release still adds its line.
    EXPECT_EQ(f.memoLines, (QStringList{"更新版 Release: 20160101-01", "系統版號 sys_version: 1.0", "系統更新說明 sys_notes: 新功能",
                                        "資料庫版號 db_version: 5", "資料庫更新說明 db_notes: 加字", "更新版 Release: ",
                                        "系統版號 sys_version: 1.1"}));
    EXPECT_EQ(f.sysVersion, u"1.1");
    EXPECT_EQ(f.dbVersion, u"5");
    // The second release supplies sysUrl, while the database values come from the first because
    // the second has none.
    EXPECT_EQ(f.sysUrl, u"無更新");
    EXPECT_EQ(f.dbUrl, u"http://a/db.zip");

    const QByteArray info = "<i><info><HTML_release_id>3</HTML_release_id><HTML_images_release_id>4</HTML_images_release_id>"
                            "</info><info><HTML_images_release_id>5</HTML_images_release_id></info></i>";
    const InformationFile i = std::get<InformationFile>(readInformationFile(info));
    EXPECT_EQ(i.htmlId, u"3");
    // Only the second info element names an images id, so it overrides 4 with 5 while the html id
    // stays 3.
    EXPECT_EQ(i.imagesId, u"5");
}

TEST(ReleaseInfo, WhatIsNotAReleaseFileIsAnErrorNotACrash) {
    // Empty input, plain text, a truncated document, a mismatched end tag and a file one byte over
    // the limit.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not xml"), QByteArray("<r><release>"),
                                  QByteArray("<r></x>"), QByteArray(kMaxReleaseFileBytes + 1, ' ')}) {
        const auto r = readReleaseFile(bad);
        ASSERT_TRUE(std::holds_alternative<ReleaseError>(r)) << bad.left(20).toStdString();
        EXPECT_FALSE(std::get<ReleaseError>(r).text.isEmpty());
        // The information reader shares the walking code and must reject the same inputs.
        EXPECT_TRUE(std::holds_alternative<ReleaseError>(readInformationFile(bad)));
    }
}

TEST(ReleaseInfo, TheComparisonAndTheFlags) {
    const struct {
        const char* what;
        ReleaseFile installed, latest;
        bool update;
        int sys, db;
    } cases[] = {
        {"equal", release("1.0", "5"), release("1.0", "5"), false, 0, 0},
        {"compared as text", release("1.0", "5"), release("1.00", "5"), true, 1, 0},
        {"a rollback", release("2.0", "5"), release("1.0", "5"), true, 1, 0},
        {"both", release("1.0", "5"), release("1.1", "6"), true, 1, 1},
        {"no program package", release("1.0", "5"), release("1.1", "5", "無更新"), true, 0, 0},
        {"database inside the program package", release("1.0", "5"),
         release("1.1", "6", "http://x/s.zip", "已包入Telvora_sys_upgrade.zip"), true, 1, 0},
        {"no database package", release("1.0", "5"), release("1.0", "6", "http://x/s.zip", "無更新"), true, 0, 0},
    };
    for (const auto& c : cases) {
        const ReleaseDecision d = decideRelease(c.installed, c.latest);
        EXPECT_EQ(d.updateAvailable, c.update) << c.what;
        EXPECT_EQ(std::pair(d.sysDL, d.dbDL), std::pair(c.sys, c.db)) << c.what;
        // Addresses are copied from the latest release even when no update is flagged.
        EXPECT_EQ(d.sysUrl, c.latest.sysUrl);
    }
}

TEST(ReleaseInfo, DownloadCodeCompletionAndSizeText) {
    EXPECT_EQ(downloadCode(1, 0), u"10");
    const struct {
        const char* code;
        bool program, database, complete;
    } cases[] = {{"11", true, true, true},  {"11", true, false, false}, {"10", true, false, true},
                 {"10", false, true, false}, {"01", false, true, true}, {"00", true, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(downloadComplete(QString::fromLatin1(c.code), c.program, c.database), c.complete) << c.code;
    EXPECT_EQ(megabytesText(10485760), u"10.00");
    EXPECT_EQ(megabytesText(12949914), u"12.35");
    // Zero bypasses the rounding and prints as 0.00.
    EXPECT_EQ(megabytesText(0), u"0.00");
    EXPECT_EQ(megabytesText(qint64(3) << 30), u"3,072.00");  // a 3 GB package: sizes are 64-bit
}
