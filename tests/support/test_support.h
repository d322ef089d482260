// Helpers shared by the tests: temporary installation directories holding the test dictionary.
#pragma once

#include "dataset.h"

#include <QString>
#include "draft_table.h"
#include "qt_printers.h"

#include <QTemporaryDir>

namespace telvora::test {

// Path of the small dictionary built from data/test_dictionary.
QString testDictionaryPath();
// The rows of `sql` in the test dictionary, through one connection the test program keeps open.
Dataset testQuery(const char* sql);

// A fresh installation directory: FDConnectionDefs.ini pointing at a copy of the test dictionary, the
// release information of an installed release 1.0 (no release server), a ReleaseNote.txt, and, when
// `withHandshake`, the hand-shake file holding Luncher_ID=1.
class TempInstall {
public:
    explicit TempInstall(bool withHandshake = true);
    QString root() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Writes `text` (UTF-8) to a file, creating folders as needed.
bool writeFile(const QString& path, const QByteArray& text);
QByteArray readFile(const QString& path);

// A draft row with the fields a test usually sets (TimeSeq empty, as the line import leaves it).
DraftRecord draftRow(float line, float no, QString han, QString zhuyin = {}, QString tailo = {}, QString colour = {});

}  // namespace telvora::test
