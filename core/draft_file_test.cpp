/*
 * Pins the draft file format: the exact bytes written for a small draft, the round trip of awkward
 * items with line renumbering, reading a 2015/11/12 file, refusing malformed files with the
 * generic or a specific message, clamping of Hong5Se3, and the suggested save names.
 */
#include "draft_file.h"

#include "qt_printers.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace telvora;

namespace {


using test::draftRow;


// Records a non-fatal failure with the reader's message and returns a default Draft, so later
// expectations still run.
Draft read(const QByteArray& bytes) {
    auto result = readDraft(bytes);
    if (auto* e = std::get_if<DraftReadError>(&result)) {
        ADD_FAILURE() << e->text.toStdString();
        return {};
    }
    return std::get<Draft>(std::move(result));
}

}  // namespace

TEST(DraftFile, TheLayoutOfAFile) {
    Draft d;
    d.aaLevel = 3;
    d.pingshuiNotation = true;
    d.remark = QStringLiteral("李商隱 無題");
    d.settings.background = 0xFFFFFFFF;
    d.settings.hanColor = 0xFF12345A;  // reads differently in the other byte order
    DraftRecord r = draftRow(2, 1, "台", "ㄉㄞˊ", "tai5.7");
    r.rander_x = 35.4f;
    r.rander_y = 20;
    r.Modified_tone = "Y";
    r.TaiLo0 = "tai5";
    r.Hong5Se3 = 1;
    d.table.insert(r);
    d.table.insert(draftRow(2, 2, "", "", ""));
    // Each group line holds two items plus the trailing comma. The second character is empty, so
    // it is written as an ideographic space with empty items and 0 for its unset positions, and
    // 35.4 is rounded to 35.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "2015/12/12,1,FFFFFF,3,test.mp3\r\n"
        "\xE6\xA8\x99\xE6\xA5\xB7\xE9\xAB\x94,12345A,0,0\r\n"
        "TelvoraZhuyin,000000,0,1\r\n"
        "Tahoma,000000,0,2,1\r\n" +
        QStringLiteral("李商隱 無題\r\n台\u3000\r\nㄉㄞˊ,,\r\ntai5.7,,\r\n,,\r\n35,0,\r\n20,0,\r\n,,\r\ntai5,,\r\n,,\r\n,,\r\n,,\r\nY,,\r\n1,,\r\n,,\r\n")
            .toUtf8();
    EXPECT_EQ(writeDraft(d), expected);
    EXPECT_EQ(read(expected).settings.hanColor, 0xFF12345Au);

    Draft empty;
    // A draft without rows is the four header lines and the remark line: five CR LF in all.
    EXPECT_EQ(writeDraft(empty).count("\r\n"), 5);
    const Draft back = read(writeDraft(empty));
    EXPECT_TRUE(back.table.isEmpty());
    EXPECT_EQ(back.settings, empty.settings);
}

TEST(DraftFile, ARoundTripKeepsTheDraftAndRenumbersLines) {
    Draft d;
    d.settings.hanFont = "Noto Serif CJK TC";  // a font name with blanks
    d.settings.vertical = false;
    d.settings.xAdjust = "-3";
    d.pingshuiNotation = false;
    d.remark = "a, \"remark\"";
    DraftRecord odd = draftRow(2, 1, "東", "ㄉ\uF6B9ㄥ", "tong1");
    odd.Color = "Purple";
    odd.TimeSeq = " 0:01, 0:02 ";  // a comma and blanks: quoted, so it reads back as it was
    odd.PoemRhyme2 = "上平一東";
    odd.Spell_P0_Han = "\"q\"";
    d.table.insert(odd);
    d.table.insert(draftRow(2, 2, "\U00022F0C", "ㄆㄠ├", "phau7"));
    d.table.insert(draftRow(5, 1, "八", "ㄅㄚㆵ", "pat4"));
    const Draft back = read(writeDraft(d));
    EXPECT_EQ(back.settings, d.settings);
    EXPECT_EQ(back.pingshuiNotation, false);
    EXPECT_EQ(back.remark, d.remark);
    ASSERT_EQ(back.table.size(), 3);
    DraftRecord expected = odd;
    // The reader numbers groups from 1, and the writer turned the unset positions into 0, so the
    // expected row is adjusted before the field-by-field comparison.
    expected.LineNo = 1;
    expected.rander_x = expected.rander_y = 0;
    for (int f = 0; f < kDraftFieldCount; ++f)
        EXPECT_EQ(back.table.at(0).value(DraftField(f)), expected.value(DraftField(f))) << draftFieldNames()[f].toStdString();
    EXPECT_EQ(back.table.at(1).HanWord, u"\U00022F0C");  // one row, not two halves
    EXPECT_EQ(back.table.at(2).LineNo, 2.0f);             // lines 2 and 5 come back as 1 and 2
    EXPECT_EQ(back.table.at(2).TaiLo, u"pat4");
}

TEST(DraftFile, AnOlderVersionAndShortTailoLines) {
    const QByteArray old =
        "\xEF\xBB\xBF"
        "2015/11/12,0,FFFFFF,1,test.mp3\r\n"
        "A,000000,0,0\r\nB,000000,0,1\r\nC,000000,0,2\r\n\r\n" +
        QStringLiteral("東八\r\nㄉㆲ,\r\ntong1,\r\n,\r\n1,\r\n2,\r\n,\r\n").toUtf8();
    // A 2015/11/12 file with 7-line groups and an empty remark line between the header and the
    // characters.
    const Draft d = read(old);
    EXPECT_FALSE(d.pingshuiNotation.has_value());  // CheckBox2 stays as it was
    EXPECT_EQ(d.aaLevel, 1);
    ASSERT_EQ(d.table.size(), 2);
    EXPECT_EQ(d.table.at(0).rander_y, 2.0f);
    EXPECT_TRUE(d.table.at(0).TaiLo0.isEmpty());
    // The Tâi-lô line has an item for 八 (the empty one after the last comma), the others too.
    EXPECT_EQ(d.table.at(1).TaiLo, u"");
}

TEST(DraftFile, MalformedFilesAreRefusedWhole) {
    const QByteArray head = "\xEF\xBB\xBF" "2015/12/12,1,FFFFFF,2,test.mp3\r\nA,000000,0,0\r\nB,000000,0,1\r\nC,000000,0,2,0\r\nr\r\n";
    QByteArray group = QStringLiteral("東八\r\n").toUtf8();
    for (int g = 2; g <= 14; ++g) group += (g == 5 || g == 6 || g == 13) ? "1,2,\r\n" : "x,y,\r\n";
    // badFormat marks the cases that must get the generic kBadDraftMessage; the others must get a
    // message naming what is wrong.
    const struct {
        const char* what;
        QByteArray bytes;
        bool badFormat;
    } cases[] = {
        {"short", "\xEF\xBB\xBF" "2015/12/12,1\r\nA\r\n", true},
        {"bad version", QByteArray(head).replace("2015/12/12", "2016/01/01"), true},
        {"bad colour", QByteArray(head).replace("A,000000", "A,00XX00"), false},
        {"bad level", QByteArray(head).replace(",2,test", ",two,test"), false},
        {"truncated group", head + group.left(group.size() - 12), false},
        {"too few items", head + QByteArray(group).replace("x,y,\r\n1,2", "x\r\n1,2"), false},
        {"bad number", head + QByteArray(group).replace("1,2,", "1,q,"), false},
        {"NaN", head + QByteArray(group).replace("1,2,", "nan,2,"), false},
        {"infinite", head + QByteArray(group).replace("1,2,", "1,-inf,"), false},
        {"beyond a float", head + QByteArray(group).replace("1,2,", "1e39,2,"), false},
    };
    // "truncated group" drops the last 12 bytes, the two last 6-byte lines, leaving 12 of 14. "too
    // few items" cuts the colour line to one item, while the Tâi-lô line still has three.
    for (const auto& c : cases) {
        auto result = readDraft(c.bytes);
        ASSERT_TRUE(std::holds_alternative<DraftReadError>(result)) << c.what;
        EXPECT_EQ(std::get<DraftReadError>(result).text == u"Load 錯誤檔案格式!!!", c.badFormat) << c.what;
    }
    // The unchanged group reads, so each failure above comes from its single change.
    EXPECT_TRUE(std::holds_alternative<Draft>(readDraft(head + group)));

    // Hong5Se3 is stored as an 8-bit number: larger values are clamped, never converted out of range.
    const auto hongOf = [&](const char* first) {
        QByteArray bytes = head + group;
        // The third "1,2," in the file is the Hong5Se3 line, after RenderX and RenderY. Its first
        // item is replaced.
        const qsizetype line13 = bytes.indexOf("1,2,", bytes.indexOf("1,2,", bytes.indexOf("1,2,") + 1) + 1);
        bytes.replace(line13, 4, QByteArray(first) + ",2,");
        const auto read = readDraft(bytes);
        return std::get<Draft>(read).table.at(0).Hong5Se3;
    };
    // Out-of-range values stop at the ends of the signed 8-bit range, and a fraction is dropped:
    // 12.9 gives 12.
    EXPECT_EQ(hongOf("5555555555"), 127);
    EXPECT_EQ(hongOf("-300.5"), -128);
    EXPECT_EQ(hongOf("12.9"), 12);
}

TEST(DraftFile, SuggestedNames) {
    const struct {
        const char* current;
        const char* draft;
        const char* image;
    } cases[] = {
        {"x.jpg", "x.tgb", "x.jpg"}, {"x.JPG", "x.tgb", "x.JPG"}, {"x.Jpg", "x.Jpg", "x.Jpg"},
        {"x.tgb", "x.tgb", "x.jpg"}, {"x.TGB", "x.TGB", "x.jpg"}, {"x.Tgb", "x.Tgb", "x.Tgb"}, {"", "", ""},
    };
    // Case matters: only the all-lower and all-upper extensions are converted. A mixed-case name
    // or one with the other extension comes back as given, and an empty name stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(suggestedDraftName(c.current), QString::fromUtf8(c.draft)) << c.current;
        EXPECT_EQ(suggestedImageName(c.current), QString::fromUtf8(c.image)) << c.current;
    }
}
