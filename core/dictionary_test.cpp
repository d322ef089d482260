/*
 * Checks DictionaryConnection against a test install: the connection definition names the
 * dictionary file, the three fixed queries return rows, a second query on the same text gets its
 * own filter, and a missing file, a foreign file, a file with only an Access header, and bad SQL
 * each come back as a DbError rather than an exception or a crash.
 */
#include "dictionary.h"

#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Returns the rows of `sql`. On an error it records a non-fatal failure with the engine's text and
// returns an empty Dataset, so the test can still run its later checks.
Dataset openOrFail(DictionaryConnection& db, const char* sql) {
    auto result = db.openQuery(QString::fromUtf8(sql));
    if (auto* e = std::get_if<DbError>(&result)) {
        ADD_FAILURE() << e->text.toStdString();
        return {};
    }
    return std::get<Dataset>(result);
}

}  // namespace

TEST(Dictionary, OpensTheFileNamedByTheConnectionDefinition) {
    test::TempInstall install;
    const ConnectionSettings settings = readConnectionSettings(InstallDir(install.root()));
    EXPECT_EQ(settings.database, install.path("TelvoraDatabase.accdb"));
    DictionaryConnection db;
    ASSERT_FALSE(db.open(settings).has_value());

    Dataset readings = openOrFail(db, kSqlTelvoraTable);
    ASSERT_GT(readings.size(), 50);
    // Rows keep the database's order; the reading labelled 另音 (no type) never appears.
    ASSERT_EQ(readings.setFilter(QStringLiteral("HanWord ='東*'")), std::nullopt);
    ASSERT_EQ(readings.size(), 2);
    EXPECT_EQ(readings.value(0, u"HanSpell"), u"tong1");
    EXPECT_EQ(readings.value(1, u"HanSpell"), u"tang1");
    EXPECT_EQ(readings.value(1, u"Ptype"), u"白");
    EXPECT_EQ(readings.value(0, u"hong5se3"), u"1");
    ASSERT_EQ(readings.setFilter(QStringLiteral("HanWord ='嚜*'")), std::nullopt);
    EXPECT_EQ(readings.size(), 0);

    EXPECT_GT(openOrFail(db, kSqlBaseWords).size(), 5);
    EXPECT_GT(openOrFail(db, kSqlBaseWordsPlus).size(), 0);

    // A second dataset on the same text shares the rows but filters on its own.
    Dataset again = openOrFail(db, kSqlTelvoraTable);
    // size() equal to totalRows() shows that the filter set on `readings` did not carry over,
    // while `readings` still shows no rows.
    EXPECT_EQ(again.size(), again.totalRows());
    EXPECT_EQ(readings.size(), 0);
}

TEST(Dictionary, FailuresComeBackAsEngineErrors) {
    QTemporaryDir tmp;
    const QString foreign = tmp.filePath("foreign.accdb");
    const QString access = tmp.filePath("access.accdb");
    test::writeFile(foreign, "this is not a database");
    QByteArray accessHeader(64, '\0');
    // Sixty-four bytes whose first bytes are an Access file header and the rest zeros. Its first
    // bytes pick the Access engine, and it must still fail as an Engine error.
    accessHeader.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard ACE DB", 19));
    test::writeFile(access, accessHeader);
    // Each path gets its own DictionaryConnection. Each error text must contain the path, so the
    // message shows which file failed.
    for (const QString& path : {tmp.filePath("missing.accdb"), foreign, access}) {
        DictionaryConnection db;
        auto err = db.open(ConnectionSettings::dictionaryAt(path));
        ASSERT_TRUE(err.has_value()) << path.toStdString();
        EXPECT_EQ(err->kind, DbError::Engine);
        EXPECT_TRUE(err->text.contains(path)) << err->text.toStdString();
    }
}

// The open succeeds. Only the query on an unknown table fails, and it must come back as the
// DbError alternative of the result.
TEST(Dictionary, BadSqlIsAnErrorNotACrash) {
    DictionaryConnection db;
    ASSERT_FALSE(db.open(ConnectionSettings::dictionaryAt(test::testDictionaryPath())).has_value());
    auto result = db.openQuery(QStringLiteral("select * from NoSuchTable"));
    ASSERT_TRUE(std::holds_alternative<DbError>(result));
}
