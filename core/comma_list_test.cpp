/*
 * Checks splitCommaList against the line shapes the editor meets, and that entries passed through
 * quoteCommaEntry and joined with commas read back unchanged.
 */
#include "comma_list.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace telvora;

TEST(CommaList, SplitsLikeTheLineEditsAndDraftFilesExpect) {
    const struct {
        const char* line;
        QStringList entries;
    } cases[] = {
        {"tai5,gi2,bun5,tsu3,im1, tsit8,lng7,sam1", {"tai5", "gi2", "bun5", "tsu3", "im1", "tsit8", "lng7", "sam1"}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a  ,  b  ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"", {}},
        {"   ", {}},
        {"\"a b,c\",d", {"a b,c", "d"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"\",x", {"", "x"}},
        {"\"open", {"open"}},
        {"ㄉㄞˊ,ㆣㄧˋ,", {"ㄉㄞˊ", "ㆣㄧˋ", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommaList(QString::fromUtf8(c.line)), c.entries) << c.line;
}

TEST(CommaList, QuotedEntriesReadBackAsTheyWere) {
    const QStringList entries = {"plain", "with,comma", "with blank", "\"quoted\"", "", "標楷體 Bold", "x"};
    QString line;
    // Every entry is followed by a comma, and the last one is chopped off. Left in place it would
    // add an extra empty entry.
    for (const QString& e : entries) line += quoteCommaEntry(e) + u',';
    line.chop(1);
    QStringList expected = entries;
    expected[4] = QString();
    EXPECT_EQ(splitCommaList(line), expected);
    // "tai5" has no comma, blank or leading quote.
    EXPECT_EQ(quoteCommaEntry("tai5"), u"tai5");  // nothing to protect: written as it is
}
