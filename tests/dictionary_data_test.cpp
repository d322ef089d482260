// Checks the built dictionary: the form of every field the programs rely on, and known facts.
#include "dictionary.h"
#include "draft_file.h"
#include "rhyme_names.h"
#include "test_support.h"

#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace telvora;

namespace {

class DictionaryData : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The open must succeed; open reports trouble
    // through a filled optional, so an empty one is required here.
    static void SetUpTestSuite() {
        db = new DictionaryConnection;
        ASSERT_FALSE(db->open(ConnectionSettings::dictionaryAt(QStringLiteral(TELVORA_DICTIONARY))).has_value());
        // openQuery yields a std::variant. std::get<Dataset> throws std::bad_variant_access if the
        // query returned the other alternative, so a failing query stops the suite setup.
        readings = std::get<Dataset>(db->openQuery(QString::fromLatin1(kSqlTelvoraTable)));
        baseWords = std::get<Dataset>(db->openQuery(QString::fromLatin1(kSqlBaseWords)));
    }
    // Clears the suite's shared state. The two datasets are emptied before the connection they
    // were read from is deleted.
    static void TearDownTestSuite() {
        readings = {};
        baseWords = {};
        delete db;
    }

    // "HanSpell Ptype PoemRhyme PoemRhyme2" of the readings of a character.
    static QStringList readingsOf(const QString& han) {
        // Filters a local Dataset built from readings rather than readings itself, because other
        // tests walk readings through all its rows.
        Dataset d = readings;
        d.setFilter(QStringLiteral("HanWord ='%1'").arg(han), {false});
        QStringList out;
        // Each matching row gives one line of four space-joined fields, such as "tong1 通 上平一東
        // 上平一東". KnownFacts compares these lines for 東 in order and by count.
        for (int r = 0; r < d.size(); ++r)
            out << QStringList{d.value(r, u"HanSpell").toString(), d.value(r, u"Ptype").toString(),
                               d.value(r, u"PoemRhyme").toString(), d.value(r, u"PoemRhyme2").toString()}
                       .join(u' ');
        return out;
    }

    // Shared by every test of the suite. The connection is created in SetUpTestSuite and deleted
    // in TearDownTestSuite.
    static inline DictionaryConnection* db = nullptr;
    static inline Dataset readings;
    static inline Dataset baseWords;
};

}  // namespace

TEST_F(DictionaryData, EveryFieldHasItsForm) {
    // One or more lowercase letters and then a single tone digit 1 to 8. "tsiau3" matches;
    // "tsiau", "Tsiau3" and "tsiau9" do not.
    static const QRegularExpression tailo(QStringLiteral("^[a-z]+[1-8]$"));
    // Tone marks of the tone-mark table and the entering finals in both tone forms.
    static const QString marks = QStringLiteral("ˊˋ└├\uF701\uF702\uF705ㆴㆵㆶㆷ\uF6F0\uF6F1\uF6F2\uF6F3");
    const QStringList& rhymes = pingshuiRhymeNames();
    const int hanSpell = readings.fieldIndex(u"HanSpell"), spellP = readings.fieldIndex(u"Spell_P"),
              ptype = readings.fieldIndex(u"Ptype"), rhyme = readings.fieldIndex(u"PoemRhyme");
    // bad stops the loop once ten problems are reported. A row can add up to four, one per field
    // checked.
    int bad = 0;
    for (int r = 0; r < readings.size() && bad < 10; ++r) {
        const QString s = readings.value(r, hanSpell).toString();
        const QStringView z = readings.value(r, spellP);
        const QStringView p = readings.value(r, rhyme);
        const QStringView t = readings.value(r, ptype);
        const QString where = readings.value(r, u"HanWord").toString() + u' ' + s;
        if (!tailo.match(s).hasMatch()) ++bad, ADD_FAILURE() << "HanSpell " << where.toStdString();
        // A tone-1 reading passes when its Spell_P ends with a character between 0x3105 and
        // 0x31BF. Any reading passes when Spell_P ends with one of marks. For example, "tsiau3"
        // must end with a listed mark.
        const bool toneOne = s.endsWith(u'1') && !z.isEmpty() && z.back().unicode() >= 0x3105 &&
                             z.back().unicode() <= 0x31BF;
        const bool marked = !z.isEmpty() && marks.contains(z.back());
        // An empty Spell_P is accepted.
        if (!z.isEmpty() && !toneOne && !marked) ++bad, ADD_FAILURE() << "Spell_P " << where.toStdString();
        const auto begins = [&](const QString& name) { return p.startsWith(name); };
        // The rhyme only has to start with one of the names, so text after the name passes. An
        // empty PoemRhyme is accepted.
        if (!p.isEmpty() && std::none_of(rhymes.begin(), rhymes.end(), begins))
            ++bad, ADD_FAILURE() << "PoemRhyme " << where.toStdString() << " " << p.toString().toStdString();
        // Ptype must not be empty, and only its first character is checked against the five types.
        if (t.isEmpty() || !QStringLiteral("通文今古白").contains(t.front()))
            ++bad, ADD_FAILURE() << "Ptype " << where.toStdString();
    }
    // The row count is checked even when the loop stopped early on ten failures.
    EXPECT_GT(readings.size(), 17000);
}

TEST_F(DictionaryData, KnownFacts) {
    // An exact comparison: 東 must have exactly these two readings, in this order.
    EXPECT_EQ(readingsOf(QStringLiteral("東")),
              (QStringList{"tong1 通 上平一東 上平一東", "tang1 白 上平一東 上平一東"}));
    const QStringList eight = readingsOf(QStringLiteral("八"));
    EXPECT_TRUE(eight.contains(u"pat4 文 入聲八黠 入聲八黠")) << eight.join(u" | ").toStdString();
    EXPECT_TRUE(eight.contains(u"peh4 白 入聲八黠 入聲八黠"));
    EXPECT_TRUE(eight.contains(u"pueh4 白 入聲八黠 入聲八黠"));
    // The two rhyme columns may differ: here PoemRhyme is a 去聲 rhyme and PoemRhyme2 a 上聲 one.
    EXPECT_TRUE(readingsOf(QStringLiteral("照")).contains(u"tsiau3 文 去聲十八嘯 上聲十七筱"));

    Dataset d = readings;
    d.setFilter(QStringLiteral("HanWord ='八' AND HanSpell ='pat4'"), {false});
    // Character and spelling together must pick out one row, because the next line reads row 0.
    ASSERT_EQ(d.size(), 1);
    EXPECT_TRUE(d.value(0, u"Phone_desc").contains(u"博拔切"));
    d.setFilter(QStringLiteral("HanWord ='照' AND HanSpell ='tsiau3'"), {false});
    ASSERT_EQ(d.size(), 1);
    EXPECT_TRUE(d.value(0, u"Phone_desc").contains(u"之少切"));

    for (const char* type : {"通", "文", "白", "今", "古"}) {
        // This filter passes no second argument and ends the value with '*', unlike the exact
        // filters around it. Each type must match more than 50 rows.
        d.setFilter(QStringLiteral("Ptype ='%1*'").arg(QString::fromUtf8(type)));
        EXPECT_GT(d.size(), 50) << type;
    }
    // Readings the public release of Wu's dictionary lacked, from the syllables of his own examples; the
    // typing slips of 日 and 字 corrected; every one with its rhyme.
    const struct {
        const char* han;
        QStringList has;
        QStringList hasNot;
    } facts[] = {
        {"日", {"jit8 入聲四質"}, {"tsit8"}},
        {"字", {"ji7 去聲四寘"}, {"tsi7"}},
        {"下", {"ha7 上聲二十一馬", "e7 上聲二十一馬"}, {}},
        {"西", {"se1 上平八齊", "sai1 上平八齊"}, {}},
        {"夕", {"sik8 入聲十一陌"}, {}},
        {"先", {"sian1 下平一先"}, {}},
        {"曰", {"uat8 入聲六月"}, {}},
    };
    // found holds "HanSpell PoemRhyme" strings. has needs exact matches. hasNot compares the whole
    // spelling by adding the space, so both "tsit8 入聲四質" and "tsit8 " (no rhyme) would fail for 日.
    for (const auto& f : facts) {
        Dataset of = readings;
        of.setFilter(QStringLiteral("HanWord ='%1'").arg(QString::fromUtf8(f.han)), {false});
        QStringList found;
        for (int r = 0; r < of.size(); ++r)
            found << of.value(r, u"HanSpell").toString() + u' ' + of.value(r, u"PoemRhyme").toString();
        for (const QString& reading : f.has) EXPECT_TRUE(found.contains(reading)) << f.han << ": " << found.join(u" | ").toStdString();
        for (const QString& reading : f.hasNot)
            for (const QString& got : found) EXPECT_FALSE(got.startsWith(reading + u' ')) << f.han;
    }
    // 訓讀 readings are colloquial and carry no rhyme: 高 kuan5 is a native word written with 高.
    d.setFilter(QStringLiteral("HanWord ='高' AND HanSpell ='kuan5'"), {false});
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d.value(0, u"Ptype"), u"白");
    EXPECT_EQ(d.value(0, u"ptype_basis"), u"訓讀");
    EXPECT_TRUE(d.value(0, u"PoemRhyme").isEmpty());
    EXPECT_TRUE(d.value(0, u"PtypeDesc").startsWith(u"訓讀"));
    // The memos show no wiki markup: ruby as 字〔注音〕, a missing character as 〓.
    for (int r = 0; r < readings.size(); ++r) {
        EXPECT_FALSE(readings.value(r, u"Desc").contains(u"{{")) << readings.value(r, u"HanWord").toString().toStdString();
        EXPECT_FALSE(readings.value(r, u"Phone_desc").contains(u"{{"));
    }
    // 茶 too5 is the reading of 荼, not of the 麻 rhyme's 茶.
    d.setFilter(QStringLiteral("HanWord ='茶' AND HanSpell ='too5'"), {false});
    ASSERT_EQ(d.size(), 1);
    EXPECT_TRUE(d.value(0, u"PoemRhyme").isEmpty());

    Dataset spellers = baseWords;
    // baseWords is read unfiltered. The exact count for 德 follows on a filtered copy.
    EXPECT_GE(spellers.size(), 1300);
    spellers.setFilter(QStringLiteral("HanWord ='德'"), {false});
    ASSERT_EQ(spellers.size(), 1);
    EXPECT_EQ(spellers.value(0, u"HanSpell"), u"tik4");
}

// The coverage the dictionary has reached, so that a regression of the builder or the data fails: each
// figure may grow, none may fall below what was measured (with a little room for source corrections).
TEST_F(DictionaryData, CoverageReport) {
    // The builder's report is printed to the test output. A report that cannot be opened stops the
    // test.
    QFile report(QStringLiteral(TELVORA_DICTIONARY_REPORT));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    std::cout << report.readAll().toStdString();

    QSet<QString> characters;
    int withRhyme = 0, withInitialClass = 0, strictLinks = 0;
    for (int r = 0; r < readings.size(); ++r) {
        characters.insert(readings.value(r, u"HanWord").toString());
        withRhyme += !readings.value(r, u"PoemRhyme").isEmpty();
        withInitialClass += !readings.value(r, u"Initial_C_type").isEmpty();
        // Only the exact value "strict" counts.
        strictLinks += readings.value(r, u"link") == u"strict";
    }
    // n is a double so the ratios below are not integer divisions. For example, 14000 rhymed rows
    // of 18000 give 0.778, which passes 0.76.
    const double n = readings.size();
    EXPECT_GE(characters.size(), 9000);
    EXPECT_GE(readings.size(), 18000);
    EXPECT_GE(withRhyme / n, 0.76);
    EXPECT_GE(withInitialClass / n, 0.70);
    EXPECT_GE(strictLinks, 10500);
    EXPECT_GE(baseWords.size(), 1350);
    int spellersRead = 0;
    for (int r = 0; r < baseWords.size(); ++r) spellersRead += !baseWords.value(r, u"HanSpell").isEmpty();
    EXPECT_GE(spellersRead, 1350);

    // Every reading a Taiwanese syllable; literary readings never contradict their rhyme's coda; 訓讀
    // readings carry no rhyme.
    const QRegularExpression syllable(QStringLiteral("^[a-z]+[1-8]$"));
    int contradictions = 0, kunWithRhyme = 0;
    // Rhyme characters grouped by nasal ending (ng, n, m), looked up by the last character of a
    // rhyme name.
    static const QString ng = QStringLiteral("東冬江陽庚青蒸董腫講養梗迥送宋絳漾敬徑"), n_ = QStringLiteral("真文元寒删先軫吻阮旱潸銑震問願翰諫霰"),
                         m = QStringLiteral("侵覃鹽咸寢寝感琰豏沁勘豔艷陷");
    for (int r = 0; r < readings.size(); ++r) {
        const QString spell = readings.value(r, u"HanSpell").toString();
        EXPECT_TRUE(syllable.match(spell).hasMatch()) << spell.toStdString();
        const QString rhyme = readings.value(r, u"PoemRhyme").toString();
        if (readings.value(r, u"ptype_basis") == u"訓讀" && !rhyme.isEmpty()) ++kunWithRhyme;
        // Only 文 readings that carry a rhyme are checked against the ending.
        if (readings.value(r, u"Ptype") != u"文" || rhyme.isEmpty()) continue;
        // The last character of the rhyme name: "上平一東" gives 東.
        const QChar head = rhyme.back();
        // The tone digit is dropped: "tong1" gives "tong".
        const QString body = spell.chopped(1);
        const bool nasalRhyme = ng.contains(head) || n_.contains(head) || m.contains(head);
        // An ng rhyme needs "ng". An n rhyme needs "n" but not "nn". An m rhyme needs "m". A rhyme
        // in none of the three sets always fits, so 照 "tsiau" under 嘯 fits.
        const bool fits = ng.contains(head) ? body.endsWith(u"ng") : n_.contains(head) ? body.endsWith(u'n') && !body.endsWith(u"nn")
                        : m.contains(head)  ? body.endsWith(u'm')
                                            : !nasalRhyme;
        // A rhyme whose name starts with 入聲 is never counted.
        contradictions += !fits && !rhyme.startsWith(u"入聲");
    }
    EXPECT_EQ(kunWithRhyme, 0);
    // Up to 39 mismatches are tolerated.
    EXPECT_LT(contradictions, 40);
}

// The example drafts colour exactly the rhyming characters.
TEST_F(DictionaryData, ExampleDraftsColourTheirRhymes) {
    const struct {
        const char* file;
        QStringList rhyming;
    } poems[] = {{"Example-1.tgb", {"哀", "迴", "來", "臺", "杯"}}, {"Example-5.tgb", {"流", "樓"}}};
    for (const auto& poem : poems) {
        // The examples are read from the build directory.
        QFile f(QStringLiteral(TELVORA_BINARY_DIR "/examples/Article_Spell/") + poem.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << poem.file;
        const auto read = readDraft(f.readAll());
        // readDraft returns a variant; only a parsed Draft is accepted.
        ASSERT_TRUE(std::holds_alternative<Draft>(read)) << poem.file;
        QStringList coloured;
        for (const DraftRecord& r : std::get<Draft>(read).table.rows())
            if (r.Color == u"Purple") coloured << r.HanWord;
        EXPECT_EQ(coloured, poem.rhyming) << poem.file;
    }
}
