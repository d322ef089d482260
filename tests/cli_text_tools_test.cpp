/*
 * Runs the command-line tool's text commands, convert, verse, fanqie, sandhi and render, as a
 * separate process and compares their output with exact expected text or with the library's own
 * in-process results. Success exits with 0; a wrong option, a missing argument or an unreadable or
 * empty draft exits with 2 and a message on standard error.
 */
#include "dictionary.h"
#include "fanqie.h"
#include "program_runner.h"
#include "test_support.h"
#include "text_conversion.h"
#include "verse_check.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {
const QString kCli = QStringLiteral(TELVORA_CLI_BIN);
}

// Each case pairs options and input text with the complete expected output; empty input gives
// empty output, and the --ancient case shows a CRLF line ending is accepted.
TEST(CliTextTools, ConvertPrintsWhatTheOutputBoxWouldHold) {
    test::TempInstall install;
    const struct {
        QStringList args;
        QByteArray input;
        QString expected;
    } cases[] = {
        {{"convert"}, "東八，\n\n安\n", "東八，\n通 tong1  。 (文 pat4)  。 ， 。 \n\n\n安\n(文 an1)  。 \n"},
        {{"convert", "--colloquial", "--no-labels", "--no-separator"}, "東", "東\n tong1 < tang1> \n"},
        {{"convert", "--ancient"}, "文\r\n", "文\n{今 bun5} [古 bun7]  。 \n"},
        {{"convert"}, "", ""},
        // Readings in the standard forms: tone diacritics, the passage's own lines untouched.
        {{"convert", "--standard"}, "台1\n", "台1\n通 thâi (文 thai î) {今 tâi}  。 1 。 \n"},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = test::runProgram(kCli, c.args, install.root(), c.input);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.expected) << c.args.join(u' ').toStdString();
    }
}

// The verse check prints the report the conversion tab's verse button shows.
TEST(CliTextTools, VersePrintsTheVerseReport) {
    test::TempInstall install;
    const QByteArray poem = "東風，通紅。\n\n八月。";
    const test::ProgramResult r = test::runProgram(kCli, {"verse"}, install.root(), poem);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The expected report comes from running the same check on the test dataset in-process, so the
    // tool's output must match the library exactly; the literal fragment below pins part of the
    // layout.
    const QString expected =
        verseReportText(checkVerse(QString::fromUtf8(poem), VerseIndex::fromDataset(test::testQuery(kSqlTelvoraTable))));
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.out.contains(u"\n東風\n○◐\n\n通紅\n○○\n\n八月\n●●\n入入\n")) << r.out.toStdString();
}

TEST(CliTextTools, FanqiePrintsOneLinePerSpelling) {
    test::TempInstall install;
    // The input is the library's fanqie example; each spelling comes out as one line of two
    // characters, each with its reading.
    const test::ProgramResult r = test::runProgram(kCli, {"fanqie"}, install.root(), fanqieExample().toUtf8());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("則(tsik4)旰(kan3)\n租(tsoo1)全(tsuan5)\n則(tsik4)縣(hian7)\n"));

    // Rejected even with no input, with status 2 and a message naming the option.
    const test::ProgramResult wrong = test::runProgram(kCli, {"fanqie", "--ancient"}, install.root());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(u"--ancient does not go with fanqie"));
}

// Each case gives a reading in romanization and in Zhuyin and expects two lines back: the
// romanization with the changed tone after a dot, then the Zhuyin with its tone mark replaced;
// --zhangzhou turns tai5's changed tone from 3 into 7.
TEST(CliSandhi, PrintsTheOutputTailoAndZhuyin) {
    QTemporaryDir empty;  // needs no dictionary
    const struct {
        QStringList args;
        QString expected;
    } cases[] = {
        {{"sandhi", "tai5", "ㄉㄞˊ"}, "tai5.3\nㄉㄞ└\n"},
        {{"sandhi", "--zhangzhou", "tai5", "ㄉㄞˊ"}, "tai5.7\nㄉㄞ├\n"},
        {{"sandhi", "gi2", "ㆣㄧˋ"}, "gi2.1\nㆣㄧ \n"},
        {{"sandhi", "lap8", "ㄌㄚ\uF6F0"}, "lap8.4\nㄌㄚㆴ\n"},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = test::runProgram(kCli, c.args, empty.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.expected) << c.args.join(u' ').toStdString();
    }
    // Only the romanization is given, without the Zhuyin, so the command fails with status 2.
    EXPECT_EQ(test::runProgram(kCli, {"sandhi", "tai5"}, empty.path()).exitCode, 2);
}

TEST(CliRender, DrawsADraftAsTheEditorWould) {
    QTemporaryDir tmp;
    const QString draft = tmp.filePath("line.tgb");
    // A draft with a UTF-8 byte order mark, a header line, three font lines, a blank line, one
    // text line of five characters and thirteen comma-separated value lines.
    test::writeFile(draft, "\xEF\xBB\xBF" "2015/12/12,1,FFFFFF,2,test.mp3\r\n標楷體,000000,0,0\r\n"
                           "TelvoraZhuyin,000000,0,1\r\nTahoma,000000,0,2,0\r\n\r\n" +
                               QStringLiteral("東八一二三\r\n").toUtf8() + QByteArray("1,2,3,4,5,\r\n").repeated(13));
    for (const char* out : {"line.jpg", "line.png"}) {
        const test::ProgramResult r = test::runProgram(kCli, {"render", draft, tmp.filePath(out)}, tmp.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Both image formats come out at the same 179 by 565 pixels.
        EXPECT_EQ(QImage(tmp.filePath(out)).size(), QSize(179, 565)) << out;
    }
    // The web page: the characters with their readings in ruby, the draft's file name as its title.
    const test::ProgramResult html = test::runProgram(kCli, {"render", draft, tmp.filePath("line.html")}, tmp.path());
    EXPECT_EQ(html.exitCode, 0) << html.err.toStdString();
    const QString page = QString::fromUtf8(test::readFile(tmp.filePath("line.html")));
    EXPECT_TRUE(page.contains(u"<title>line</title>"));
    // One han span for each character of the five-character line.
    EXPECT_EQ(page.count(u"<span class=\"han\""), 5);
    EXPECT_TRUE(page.contains(u">東</span><rt style=\"color:#000000\">1</rt>")) << page.toStdString();
    test::writeFile(tmp.filePath("bad.tgb"), "nothing");
    const test::ProgramResult bad = test::runProgram(kCli, {"render", tmp.filePath("bad.tgb"), tmp.filePath("x.jpg")}, tmp.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(u"Load 錯誤檔案格式!!!"));

    // A horizontal draft without rows: nothing is written, and the message says why (as the editor's).
    test::writeFile(tmp.filePath("empty.tgb"), "\xEF\xBB\xBF" "2015/12/12,0,FFFFFF,2,test.mp3\r\n標楷體,000000,0,0\r\n"
                                               "TelvoraZhuyin,000000,0,1\r\nTahoma,000000,0,2,0\r\n\r\n");
    const test::ProgramResult empty = test::runProgram(kCli, {"render", tmp.filePath("empty.tgb"), tmp.filePath("e.jpg")}, tmp.path());
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.err.contains(u"The picture is empty")) << empty.err.toStdString();
    // The failed render leaves no output file behind.
    EXPECT_FALSE(QFile::exists(tmp.filePath("e.jpg")));
}
