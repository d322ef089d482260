// FileTransaction: replaces a set of files so that either all of them take their new content or none
// does. Each new file is first written beside its target ("<target>.part", synced to disk); only when
// all are there are the targets replaced, the originals kept beside them ("<target>.old") until every
// replacement succeeded. A failure puts the originals back. With a journal file, a run that was
// killed half-way is rolled back by recover() at the next start.
// Works on files only: folders a target needs are created and left in place. Does not lock anything.
#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

namespace telvora {

class FileTransaction {
public:
    // `journal`: where the list of targets is kept while they are being replaced (empty: no journal).
    explicit FileTransaction(QString journal = {});
    ~FileTransaction();  // an uncommitted transaction removes what it prepared
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // `source` becomes `target`: moved when `move` (same volume), copied otherwise. `permissions`, when
    // given, replace the source's.
    void add(const QString& source, const QString& target, bool move = false,
             std::optional<QFile::Permissions> permissions = std::nullopt);

    // Writes the journal, then every "<target>.part", synced. False with `error` when a target is a folder, a folder
    // cannot be created, or a file cannot be written; nothing is replaced then.
    bool prepare(QString* error);

    // Replaces the targets. False with `error` after putting every original back.
    bool commit(QString* error);

    // Bytes the prepared files will take, for a free-space check before prepare().
    qint64 bytesNeeded() const;

    // Rolls back a commit that was interrupted (the journal is there): originals go back, new files
    // and parts are removed. Returns true when there was something to roll back.
    static bool recover(const QString& journal);

private:
    struct Item {
        QString source, target;
        bool move = false;
        std::optional<QFile::Permissions> permissions;
        bool prepared = false;
    };
    void discardParts();

    QString m_journal;
    std::vector<Item> m_items;
    std::vector<bool> m_hadOriginal;  // per item, found when preparing
    bool m_committed = false;
};

// Flushes a written file's data to disk; false when the system refuses.
bool syncFile(const QString& path);

}  // namespace telvora
