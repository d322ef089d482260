/*
 * Builds test environments from the test dictionary. testQuery runs SQL through one connection
 * that is opened on first use and kept for the whole program, and any database error ends the
 * program. TempInstall fills a temporary directory with a copy of the dictionary, an ini file
 * pointing at it, release XML describing release 1.0 and a release note. writeFile and readFile
 * are byte-level file helpers, and draftRow fills the common fields of a draft record.
 */
#include "test_support.h"

#include "dictionary.h"
#include "handshake.h"
#include "ini_file.h"
#include "install_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace telvora::test {

QString testDictionaryPath() { return QStringLiteral(TELVORA_TEST_DICTIONARY); }

Dataset testQuery(const char* sql) {
    // A function-local static is initialised once, on the first call, even if tests call from
    // several threads.
    static DictionaryConnection* connection = [] {
        auto* db = new DictionaryConnection;  // kept for the whole test program
        // qFatal stops the whole test program instead of failing a single test, since no later
        // query could succeed.
        if (const auto error = db->open(ConnectionSettings::dictionaryAt(testDictionaryPath()))) qFatal("test dictionary: %s", qPrintable(error->text));
        return db;
    }();
    DbResult<Dataset> rows = connection->openQuery(QString::fromLatin1(sql));
    if (const DbError* e = std::get_if<DbError>(&rows)) qFatal("test dictionary: %s", qPrintable(e->text));
    return std::get<Dataset>(std::move(rows));
}

TempInstall::TempInstall(bool withHandshake) {
    const InstallDir dir(m_dir.path());
    QFile::copy(testDictionaryPath(), dir.databaseFile());
    IniFile ini;
    ini.setValue(u"Connect_TelvoraDB", u"Database", dir.databaseFile());
    ini.setValue(u"Connect_TelvoraXML", u"XMLpath", QStringLiteral("last_release_XML"));
    ini.save(dir.configFile());
    // Only installations asked for with withHandshake get the handshake file holding kLauncherRan.
    if (withHandshake) Handshake(dir).setLauncherId(kLauncherRan);
    // The release information an installation comes with: the installed release is the latest known.
    const QByteArray release = "<Telvora><release id=\"test\"><sys_version>1.0</sys_version>"
                               "<sys_download_url>無更新</sys_download_url><db_version>1</db_version>"
                               "<db_download_url>無更新</db_download_url></release></Telvora>";
    // The same release text goes into both files, so the installed release equals the latest known
    // one.
    writeFile(dir.path(QStringLiteral("installedXML/CurrentVersion.xml")), release);
    writeFile(dir.path(QStringLiteral("last_release_XML/LastVersion.xml")), release);
    writeFile(dir.path(QStringLiteral("installedXML/information.xml")),
              "<Telvora><info><HTML_release_id>1</HTML_release_id><HTML_images_release_id>1</HTML_images_release_id></info></Telvora>");
    // The note starts with the UTF-8 byte order mark EF BB BF.
    writeFile(dir.path(QStringLiteral("ReleaseNote.txt")), "\xEF\xBB\xBFTelvora 1.0\n");
}

bool writeFile(const QString& path, const QByteArray& text) {
    // Missing parent folders are created first, so any path inside a temporary directory can be
    // written at once.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

DraftRecord draftRow(float line, float no, QString han, QString zhuyin, QString tailo, QString colour) {
    DraftRecord r;
    r.LineNo = line;
    r.No = no;
    r.HanWord = std::move(han);
    r.Spell_P = std::move(zhuyin);
    r.TaiLo = std::move(tailo);
    r.TimeSeq = QStringLiteral("");
    // A null colour, the default, becomes an empty non-null string, as TimeSeq above.
    r.Color = colour.isNull() ? QStringLiteral("") : std::move(colour);
    return r;
}

}  // namespace telvora::test
