/*
 * Exercises the filter language end to end: each case parses an expression against a fixed
 * four-column field list and evaluates the resulting tree on a row given as a QStringList. A
 * field's column number is its index in both lists, so the rows must follow the order of kFields.
 * The helper fails the test when parsing fails, so a broken expression in a positive case is
 * reported rather than read as a false match. Further tests cover quoting, the partial-compare
 * switch, parse errors including excessive nesting, and likeMatch called directly.
 */
#include "filter_expr.h"

#include <gtest/gtest.h>

using namespace telvora::filter;

namespace {

// parse resolves each name to its index in this list, and every row below gives its values in the
// same order, so HanWord is column 0 and PoemRhyme column 3.
const QStringList kFields = {"HanWord", "HanSpell", "Ptype", "PoemRhyme"};

// Evaluates `expr` on one row given as the four field values.
bool matches(const char* expr, QStringList row, Options options = {}) {
    ParseResult r = parse(QString::fromUtf8(expr), kFields, options);
    EXPECT_TRUE(r.tree) << expr << ": " << r.error.toStdString();
    // Returning false after the failed EXPECT keeps evaluate from dereferencing an empty tree; the
    // failure itself is already recorded.
    if (!r.tree) return false;
    // The lambda captures row by reference; the views it returns stay valid because row outlives
    // the call to evaluate.
    return evaluate(*r.tree, [&](int f) { return QStringView(row[f]); });
}

}  // namespace

TEST(FilterExpr, FormsOfTheLanguage) {
    // The east row matches the 通 branch of the compound filters below, and the eight row matches
    // the 白 branch.
    const QStringList east = {"東", "tong1", "通", "上平一東"};
    const QStringList eight = {"八", "peh4", "白2", "入聲八黠"};
    const struct {
        const char* expr;
        const QStringList& row;
        bool expected;
    } cases[] = {
        {"HanWord ='東'", east, true},
        {"HanWord ='東東'", east, false},
        {"HanWord ='東*'", east, true},
        {"HanWord ='*'", east, true},
        {"HanWord =''", east, false},
        {"PoemRhyme ='上平*'", east, true},
        {"PoemRhyme ='上平*'", eight, false},
        {"HanSpell ='TONG*'", east, false},  // case-sensitive
        {"hanspell ='tong*'", east, true},   // field names are not
        {"[HanSpell] like '%ong1'", east, true},
        {"[HanSpell] like '%ng'", east, false},
        {"[HanSpell] like '%'", east, true},
        {"[HanSpell] like 't%g%'", east, true},
        {"[HanSpell] like 't_ng1'", east, false},  // '_' is no wildcard
        {"HanSpell ='t*'AND ([Ptype] like '%通%' or [Ptype] like '%白%')", east, true},
        {"HanSpell ='p*'AND ([Ptype] like '%通%' or [Ptype] like '%白%')", eight, true},
        {"HanSpell ='p*'AND ([Ptype] like '%通%' or [Ptype] like '%文%')", eight, false},
        {"HanSpell ='x*' or HanWord ='八' AND Ptype ='白2'", eight, true},  // AND binds tighter
        {"NOT HanWord ='八'", eight, false},
        {"HanWord <> '八'", east, true},
        {"[Ptype] not like '%白%'", east, true},
    };
    // Every case runs with default options, so partial compare is on and a trailing * means
    // "begins with"; for example, HanWord ='' fails on east because 東 is not empty.
    for (const auto& c : cases) EXPECT_EQ(matches(c.expr, c.row), c.expected) << c.expr;
}

TEST(FilterExpr, QuotesAreDoubledAndMatchedLiterally) {
    EXPECT_EQ(quote(u"o'a"), QStringLiteral("'o''a'"));
    // The doubled quote becomes one quote and the trailing * makes the value a prefix, so o'a1
    // matches, while oa1, which has no quote, does not.
    EXPECT_TRUE(matches("HanSpell ='o''a*'", {"x", "o'a1", "", ""}));
    EXPECT_FALSE(matches("HanSpell ='o''a*'", {"x", "oa1", "", ""}));
    // '''' is a quoted single quote, so the first alternative matches only a HanWord that is
    // exactly one quote character.
    EXPECT_TRUE(matches("HanWord ='''' or HanWord ='x'", {"'", "", "", ""}));
}

TEST(FilterExpr, AsteriskIsOrdinaryWithoutPartialCompare) {
    // Options{false} turns partialCompare off, so '*' compares as itself: it matches only the
    // value *, and '東*' no longer matches 東.
    const Options exact{false};
    EXPECT_TRUE(matches("HanWord ='*'", {"*", "", "", ""}, exact));
    EXPECT_FALSE(matches("HanWord ='*'", {"東", "", "", ""}, exact));
    EXPECT_FALSE(matches("HanWord ='東*'", {"東", "", "", ""}, exact));
}

TEST(FilterExpr, MalformedFiltersAreErrorsNotCrashes) {
    // Each string breaks the grammar differently: empty input, a field with no comparison, a
    // missing value, an unterminated quote, a dangling AND, unbalanced parentheses, an unknown
    // field, an unclosed bracket, an unknown operator and a doubled keyword.
    const char* bad[] = {"",
                         "HanWord",
                         "HanWord =",
                         "HanWord ='東",
                         "HanWord = '東' AND",
                         "(HanWord ='東'",
                         "HanWord ='東')",
                         "Nope ='東'",
                         "[HanWord like '%'",
                         "HanWord ~ '東'",
                         "HanWord ='a' or or HanWord ='b'"};
    for (const char* expr : bad) {
        ParseResult r = parse(QString::fromUtf8(expr), kFields);
        EXPECT_FALSE(r.tree) << expr;
        EXPECT_FALSE(r.error.isEmpty()) << expr;
    }
    // The message names the unknown field, so the user can see which name is wrong.
    EXPECT_TRUE(parse(u"Nope ='x'", kFields).error.contains(u"Nope"));

    // Nesting: what a person writes parses; a machine-made depth is an error, not a stack overflow.
    const auto nested = [](int depth, const QString& open) {
        // Closing parentheses are appended only when the opening text is exactly "("; for example,
        // depth 2 gives ((HanWord ='東')) with "(" and not not HanWord ='東' with "not ".
        return open.repeated(depth) + QStringLiteral("HanWord ='東'") + QString(u')').repeated(open == u"(" ? depth : 0);
    };
    EXPECT_TRUE(parse(nested(50, QStringLiteral("(")), kFields).tree);
    EXPECT_TRUE(parse(nested(50, QStringLiteral("not ")), kFields).tree);
    for (const QString& open : {QStringLiteral("("), QStringLiteral("not "), QStringLiteral("not (")}) {
        // At depth 100000, every opening form must be rejected with an error that mentions
        // nesting, not merely fail in some other way.
        const ParseResult deep = parse(nested(100000, open), kFields);
        EXPECT_FALSE(deep.tree);
        EXPECT_TRUE(deep.error.contains(u"nested")) << deep.error.toStdString();
    }
}

TEST(FilterExpr, LikeMatchEdges) {
    EXPECT_TRUE(likeMatch(u"", u"%"));
    EXPECT_TRUE(likeMatch(u"abc", u"%%"));
    // a%b%b needs an a head, a b tail and a b somewhere between them; ab has only one b, so it
    // cannot serve as both.
    EXPECT_FALSE(likeMatch(u"ab", u"a%b%b"));
    EXPECT_TRUE(likeMatch(u"abb", u"a%b%b"));
    // aba could fit head ab and tail ba only by sharing its middle b, so the expected false means
    // the tail must begin at or after the end of the head.
    EXPECT_FALSE(likeMatch(u"aba", u"ab%ba"));  // head and tail may not overlap
    EXPECT_TRUE(likeMatch(u"uan1", u"%an1"));
}
