/*
 * Runs the command-line tool as a separate process against a temporary installation and checks the
 * lookup command: a header line, one tab-separated row per reading, exit status 0 on success even
 * when nothing matches, and status 2 with output only on standard error for misuse. The tool finds
 * the installation either through its working directory or through --dir.
 */
#include "program_runner.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

const QString kCli = QStringLiteral(TELVORA_CLI_BIN);
const QString kHeader =
    QStringLiteral("HanWord\tPtype\tHanSpell\tSpell_P\tSpell_P_Han\tInitial_C_type\tPoemRhyme\thong5se3\tPoemRhyme2\tPtypeDesc");

// Checks that the first output line is the column header, then reduces each remaining row to its
// first and third fields, the character and HanSpell, joined by a space, so a row 東\t…\ttong1\t…
// gives "東 tong1".
QStringList rows(const test::ProgramResult& r) {
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    if (!lines.isEmpty()) {
        EXPECT_EQ(lines.front(), kHeader);
        lines.removeFirst();
    }
    QStringList firstTwo;
    for (const QString& l : lines) firstTwo << l.section(u'\t', 0, 0) + u' ' + l.section(u'\t', 2, 2);
    return firstTwo;
}

}  // namespace

// Each case gives the arguments and the expected rows in output order; a character with no
// readings gives an empty list and still exits with 0.
TEST(CliLookup, TheThreeSearchesAndARawFilter) {
    test::TempInstall install;
    const struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{"lookup", "--char", "東"}, {"東 tong1", "東 tang1"}},
        {{"lookup", "--spell", "an1*", "--type", "白"}, {"山 sian1", "天 thian1"}},
        {{"lookup", "--spell", " an "}, {"紅 ang5", "安 an1", "安 an3"}},
        {{"lookup", "--filter", "HanWord ='安' AND [Ptype] like '白%'"}, {"安 uann1", "安 an3"}},
        {{"lookup", "--char", "嚜"}, {}},
    };
    for (const auto& c : cases) {
        const test::ProgramResult r = test::runProgram(kCli, c.args, install.root());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(rows(r), c.expected) << c.args.join(u' ').toStdString();
    }
    // The full row of a reading, in grid order.
    const test::ProgramResult r = test::runProgram(kCli, {"lookup", "--char", "照"}, install.root());
    // Checks the row's later fields, which must appear in header order.
    EXPECT_TRUE(r.out.contains(u"照\t文\ttsiau3\t") && r.out.contains(u"\t全清\t去聲十八嘯\t3\t上聲十七筱\t"))
        << r.out.toStdString();
    // In the standard forms: the Tâi-lô with its tone mark, the Zhuyin with the standard tone-3 mark.
    const test::ProgramResult standard = test::runProgram(kCli, {"lookup", "--char", "照", "--standard"}, install.root());
    EXPECT_TRUE(standard.out.contains(u"照\t文\ttsiàu\tㄐㄧㄠ˪\t")) << standard.out.toStdString();

    // Run from the system temp folder, so only --dir leads the tool to the installation; the rhyme
    // yields twelve rows.
    const test::ProgramResult rhyme =
        test::runProgram(kCli, {"--dir", install.root(), "lookup", "--rhyme", "上平一東"}, QDir::tempPath());
    EXPECT_EQ(rows(rhyme).size(), 12);

    // A fresh installation, before Telvora_Start ever ran: the setting names no file, the tool reads
    // the installation's own dictionary as the launcher would point it there, and writes nothing.
    test::writeFile(install.path("FDConnectionDefs.ini"), "[Connect_TelvoraDB]\nDatabase=<None>\n");
    const test::ProgramResult fresh = test::runProgram(kCli, {"--dir", install.root(), "lookup", "--char", "東"}, QDir::tempPath());
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_EQ(rows(fresh), (QStringList{"東 tong1", "東 tang1"}));
    EXPECT_EQ(test::readFile(install.path("FDConnectionDefs.ini")), "[Connect_TelvoraDB]\nDatabase=<None>\n");
}

TEST(CliLookup, ErrorsGoToStandardErrorWithStatusTwo) {
    test::TempInstall install;
    QTemporaryDir empty;
    const struct {
        QStringList args;
        QString dir;
        const char* says;
    } cases[] = {
        {{"lookup", "--filter", "HanWord ='東"}, install.root(), "not closed"},
        {{"lookup", "--filter", "Nope ='x'"}, install.root(), "Nope"},
        {{"lookup", "--colour", "red"}, install.root(), "colour"},
        {{"lookup"}, install.root(), "exactly one"},
        {{"lookup", "--spell", "an", "--type", "古"}, install.root(), "--type"},
        {{"find", "--char", "東"}, install.root(), "usage"},
        {{"lookup", "--char", "東"}, empty.path(), "FDConnectionDefs.ini"},
        {{"lookup", "--char", "東"}, empty.path(), "--dir DIR"},
    };
    // Every failure case must exit with 2, print nothing on standard output and name the problem
    // on standard error; the two empty-directory cases require both the missing settings file and
    // the --dir hint in the message.
    for (const auto& c : cases) {
        const test::ProgramResult r = test::runProgram(kCli, c.args, c.dir);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
}
