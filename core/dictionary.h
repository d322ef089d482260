// Dictionary: the connection to the dictionary file TelvoraDatabase.accdb and the queries opened on it.
// The engine is chosen from the file's own first bytes: an SQLite database opens through Qt's SQLite
// driver, read-only; a Microsoft Access file opens through ODBC with the Access driver when the machine
// has one. Errors are returned with the kind the start-up of the programs tells apart.
// Reads only; never writes the dictionary.
#pragma once

#include "connection_settings.h"
#include "dataset.h"
#include "install_dir.h"

#include <QString>
#include <initializer_list>
#include <map>
#include <optional>
#include <memory>
#include <variant>

namespace telvora {


// The fixed query texts of the dictionary tables.
inline constexpr auto kSqlTelvoraTable = "select *  from TelvoraTable where Ptype<>'' ";
inline constexpr auto kSqlBaseWords = "select * from BaseWords";
inline constexpr auto kSqlBaseWordsPlus = "select * from BaseWordsPlus";

struct DbError {
    enum Kind {
        Engine,          // the database engine refused: no driver, unreadable or foreign file, bad SQL
        NotConfigured,   // the settings name no dictionary file at all; the text says where to name it
        Authorization,   // wrong user name or password
        ConnectionLost,  // the connection broke while in use
        Cancelled,       // the user cancelled the attempt
        Other,
    };
    Kind kind = Other;
    QString text;
};

template <typename T>
using DbResult = std::variant<T, DbError>;

class DictionaryConnection {
public:
    DictionaryConnection();
    ~DictionaryConnection();
    DictionaryConnection(const DictionaryConnection&) = delete;
    DictionaryConnection& operator=(const DictionaryConnection&) = delete;

    // Opens the file named by the settings. Returns an error instead of throwing.
    std::optional<DbError> open(const ConnectionSettings& settings);
    bool isOpen() const;

    // Runs a query and returns its rows. Opening the same SQL text again shares the rows already read.
    // When the connection is not open (an earlier open failed), it is tried once more first.
    DbResult<Dataset> openQuery(const QString& sql);

private:
    QString m_name;
    std::optional<ConnectionSettings> m_settings;
    std::map<QString, std::shared_ptr<const RowTable>> m_loaded;
};

// One query of the dictionary and where its rows go.
struct QueryInto {
    const char* sql;
    Dataset* into;
};

// Opens `connection` on `settings` unless it is open, then each query in turn into its dataset; the
// first error stops (the queries before it stay opened) and says why.
std::optional<DbError> openQueries(DictionaryConnection& connection, const ConnectionSettings& settings,
                                   std::initializer_list<QueryInto> queries);

}  // namespace telvora
