/*
 * Opens a dictionary file by reading its header: Access files go through ODBC, and SQLite files
 * through Qt's SQLite driver, read-only. Query results are loaded into RowTables and cached by SQL
 * text, so reopening a query shares its rows. open stores the settings first, and openQuery uses
 * them to reopen a closed connection. openQueries opens the connection if needed, then fills
 * several datasets in order and stops at the first error.
 */
#include "dictionary.h"

#include "ini_file.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>
#include <sqlite3.h>

namespace telvora {
namespace {

enum class FileEngine { Missing, Unreadable, SQLite, Access, Unknown };

FileEngine detectEngine(const QString& path) {
    QFile f(path);
    if (!f.exists()) return FileEngine::Missing;
    if (!f.open(QIODevice::ReadOnly)) return FileEngine::Unreadable;
    // 32 bytes cover both header signatures.
    const QByteArray head = f.read(32);
    // The literal keeps its trailing NUL, so 16 bytes are compared.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return FileEngine::SQLite;
    // Jet (.mdb) and ACE (.accdb) files name their engine at offset 4.
    const QByteArray engine = head.mid(4, 15);
    if (engine == "Standard Jet DB" || engine == "Standard ACE DB") return FileEngine::Access;
    return FileEngine::Unknown;
}

DbError fromSqlError(const QSqlError& e, const QString& fallback) {
    DbError err;
    // A driver error with no text takes the caller's text instead: the SQL, or a "Cannot open"
    // message.
    err.text = e.text().trimmed().isEmpty() ? fallback : e.text().trimmed();
    err.kind = DbError::Engine;
    // ODBC reports a failed login as SQLSTATE 28000 and a broken link as 08S01.
    const QString code = e.nativeErrorCode();
    if (code.startsWith(u"28")) err.kind = DbError::Authorization;
    if (code == u"08S01" || code == u"08003") err.kind = DbError::ConnectionLost;
    return err;
}

// Reads a query through Qt's generic interface (any driver, e.g. ODBC).
DbResult<std::shared_ptr<const RowTable>> readAnyDriver(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    // Forward-only, because the rows are read once, in order.
    query.setForwardOnly(true);
    if (!query.exec(sql)) return fromSqlError(query.lastError(), sql);
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    RowTable::Builder rows(fields);
    while (query.next())
        for (int i = 0; i < fields.size(); ++i) rows.append(query.value(i).toString());
    // An error after some rows were read discards them all.
    if (query.lastError().isValid()) return fromSqlError(query.lastError(), sql);
    return rows.finish();
}

// Reads a query straight from the SQLite handle under Qt's driver: several times faster than going
// through a QVariant per cell, which matters at start-up with 100,000 readings. Nothing when the
// connection is not an SQLite one.
std::optional<DbResult<std::shared_ptr<const RowTable>>> readSqlite(const QSqlDatabase& db, const QString& sql) {
    const QVariant handle = db.driver()->handle();
    // Checking the type name first keeps the cast below to a handle that really is an sqlite3
    // pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return std::nullopt;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    sqlite3_stmt* stmt = nullptr;
    // The length -1 makes SQLite read the UTF-16 text up to its terminating NUL.
    if (sqlite3_prepare16_v2(sqlite, sql.utf16(), -1, &stmt, nullptr) != SQLITE_OK)
        return DbError{DbError::Engine, QString::fromUtf8(sqlite3_errmsg(sqlite)) + QStringLiteral(": ") + sql};
    const int count = sqlite3_column_count(stmt);
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(stmt, i)));
    RowTable::Builder rows(fields);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt, i));
            // The text is fetched before its byte count, as SQLite requires. The count is halved
            // to give UTF-16 code units. A NULL cell yields no pointer and so an empty view.
            rows.append(QStringView(text, text ? sqlite3_column_bytes16(stmt, i) / 2 : 0));
        }
    }
    sqlite3_finalize(stmt);
    // Any result other than SQLITE_DONE ends the read with an error, and the rows read so far are
    // dropped.
    if (rc != SQLITE_DONE)
        return DbError{DbError::Engine, QString::fromUtf8(sqlite3_errmsg(sqlite)) + QStringLiteral(": ") + sql};
    return rows.finish();
}

}  // namespace

DictionaryConnection::DictionaryConnection() {
    static QAtomicInt counter;
    // Each connection gets its own registration name. The counter is atomic, so constructions on
    // different threads still differ.
    m_name = QStringLiteral("telvora-dictionary-%1").arg(counter.fetchAndAddRelaxed(1));
}

DictionaryConnection::~DictionaryConnection() {
    m_loaded.clear();
    if (QSqlDatabase::contains(m_name)) {
        // Fetching with open=false closes the connection without first opening it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool DictionaryConnection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

std::optional<DbError> DictionaryConnection::open(const ConnectionSettings& settings) {
    // The settings are kept even when opening fails, so a later openQuery can try again with them.
    m_settings = settings;
    // Reopening replaces any earlier registration under the same name.
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
    const QString& path = settings.database;
    if (path.isEmpty())
        return DbError{DbError::NotConfigured,
                       QStringLiteral("No dictionary file is named: key Database of [Connect_TelvoraDB] in "
                                      "FDConnectionDefs.ini is missing or empty. Start the system with "
                                      "Telvora_Start, which sets it to the installation's TelvoraDatabase.accdb.")};
    switch (detectEngine(path)) {
    case FileEngine::Missing:
        return DbError{DbError::Engine, QStringLiteral("Could not find file '%1'.").arg(path)};
    case FileEngine::Unreadable:
        return DbError{DbError::Engine, QStringLiteral("Could not read file '%1'.").arg(path)};
    case FileEngine::Unknown:
        return DbError{DbError::Engine, QStringLiteral("'%1' is not a database file.").arg(path)};
    case FileEngine::Access: {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            return DbError{DbError::Engine,
                           QStringLiteral("No ODBC driver to open the Access database '%1'.").arg(path)};
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        QString dsn = QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%1;").arg(path);
        db.setDatabaseName(dsn);
        // A refused login comes back through fromSqlError and is classified as Authorization by
        // its SQLSTATE.
        db.setPassword(settings.password);
        if (!db.open()) return fromSqlError(db.lastError(), QStringLiteral("Cannot open '%1'.").arg(path));
        return std::nullopt;
    }
    case FileEngine::SQLite: {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // The file is opened read-only.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) return fromSqlError(db.lastError(), QStringLiteral("Cannot open '%1'.").arg(path));
        // SQLite opens lazily; read the schema now so a damaged file fails here and not at the first query.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
            return fromSqlError(probe.lastError(), QStringLiteral("Cannot read '%1'.").arg(path));
        return std::nullopt;
    }
    }
    // Reached only for a value outside the five handled above.
    return DbError{DbError::Other, QStringLiteral("Cannot open '%1'.").arg(path)};
}

DbResult<Dataset> DictionaryConnection::openQuery(const QString& sql) {
    // A cached query is served before the connection is checked, so it works even while the
    // connection is closed.
    if (auto it = m_loaded.find(sql); it != m_loaded.end()) return Dataset(it->second);
    if (!isOpen()) {
        // Without stored settings, open was never called, so there is nothing to reconnect with.
        if (!m_settings) return DbError{DbError::Other, QStringLiteral("The dictionary is not connected.")};
        if (auto err = open(*m_settings)) return *err;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    auto fast = readSqlite(db, sql);
    // The SQLite reader returns nothing for other drivers, and the generic reader takes over.
    DbResult<std::shared_ptr<const RowTable>> loaded = fast ? std::move(*fast) : readAnyDriver(db, sql);
    if (auto* e = std::get_if<DbError>(&loaded)) return *e;
    auto table = std::get<std::shared_ptr<const RowTable>>(std::move(loaded));
    // Only a successful load is cached, so a failed query is tried again on the next call.
    m_loaded.emplace(sql, table);
    return Dataset(table);
}

std::optional<DbError> openQueries(DictionaryConnection& connection, const ConnectionSettings& settings,
                                   std::initializer_list<QueryInto> queries) {
    // An already open connection is kept as it is, and `settings` is then not used.
    if (!connection.isOpen())
        if (std::optional<DbError> error = connection.open(settings)) return error;
    for (const QueryInto& q : queries) {
        DbResult<Dataset> result = connection.openQuery(QString::fromLatin1(q.sql));
        // The first failure stops the loop. Targets filled before it keep their new datasets.
        if (DbError* e = std::get_if<DbError>(&result)) return std::move(*e);
        *q.into = std::get<Dataset>(std::move(result));
    }
    return std::nullopt;
}

}  // namespace telvora
