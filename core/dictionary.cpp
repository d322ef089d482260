#include "dictionary.h"

#include "ini_file.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace telvora {
namespace {

enum class FileEngine { Missing, Unreadable, SQLite, Access, Unknown };

FileEngine detectEngine(const QString& path) {
    QFile f(path);
    if (!f.exists()) return FileEngine::Missing;
    if (!f.open(QIODevice::ReadOnly)) return FileEngine::Unreadable;
    const QByteArray head = f.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return FileEngine::SQLite;
    // Jet (.mdb) and ACE (.accdb) files name their engine at offset 4.
    const QByteArray engine = head.mid(4, 15);
    if (engine == "Standard Jet DB" || engine == "Standard ACE DB") return FileEngine::Access;
    return FileEngine::Unknown;
}

DbError fromSqlError(const QSqlError& e, const QString& fallback) {
    DbError err;
    err.text = e.text().trimmed().isEmpty() ? fallback : e.text().trimmed();
    err.kind = DbError::Engine;
    // ODBC reports a failed login as SQLSTATE 28000 and a broken link as 08S01.
    const QString code = e.nativeErrorCode();
    if (code.startsWith(u"28")) err.kind = DbError::Authorization;
    if (code == u"08S01" || code == u"08003") err.kind = DbError::ConnectionLost;
    return err;
}

}  // namespace

ConnectionSettings readConnectionSettings(const InstallDir& dir) {
    IniFile ini;
    ini.load(dir.configFile());
    const QStringView section(kConnectionSection);
    return {ini.value(section, u"Database", QString()), ini.value(section, u"Password", QString())};
}

DictionaryConnection::DictionaryConnection() {
    static QAtomicInt counter;
    m_name = QStringLiteral("telvora-dictionary-%1").arg(counter.fetchAndAddRelaxed(1));
}

DictionaryConnection::~DictionaryConnection() {
    m_loaded.clear();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool DictionaryConnection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

std::optional<DbError> DictionaryConnection::open(const ConnectionSettings& settings) {
    m_settings = settings;
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
    const QString& path = settings.database;
    if (path.isEmpty())
        return DbError{DbError::Engine,
                       QStringLiteral("No dictionary file is named: key Database of [Connect_TelvoraDB] in "
                                      "FDConnectionDefs.ini is missing or empty.")};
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
        db.setPassword(settings.password);
        if (!db.open()) return fromSqlError(db.lastError(), QStringLiteral("Cannot open '%1'.").arg(path));
        return std::nullopt;
    }
    case FileEngine::SQLite: {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) return fromSqlError(db.lastError(), QStringLiteral("Cannot open '%1'.").arg(path));
        // SQLite opens lazily; read the schema now so a damaged file fails here and not at the first query.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
            return fromSqlError(probe.lastError(), QStringLiteral("Cannot read '%1'.").arg(path));
        return std::nullopt;
    }
    }
    return DbError{DbError::Other, QStringLiteral("Cannot open '%1'.").arg(path)};
}

DbResult<Dataset> DictionaryConnection::openQuery(const QString& sql) {
    if (auto it = m_loaded.find(sql); it != m_loaded.end()) return Dataset(it->second);
    if (!isOpen()) {
        if (!m_settings) return DbError{DbError::Other, QStringLiteral("The dictionary is not connected.")};
        if (auto err = open(*m_settings)) return *err;
    }
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    if (!query.exec(sql)) return fromSqlError(query.lastError(), sql);

    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    std::vector<std::vector<QString>> columns(fields.size());
    while (query.next())
        for (int i = 0; i < fields.size(); ++i) columns[i].push_back(query.value(i).toString());
    if (query.lastError().isValid()) return fromSqlError(query.lastError(), sql);

    auto table = std::make_shared<const RowTable>(std::move(fields), std::move(columns));
    m_loaded.emplace(sql, table);
    return Dataset(table);
}

}  // namespace telvora
