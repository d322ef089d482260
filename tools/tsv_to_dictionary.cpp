// Builds a dictionary file (SQLite, named like the Access file the programs expect) from TSV files:
//   tsv_to_dictionary OUT.accdb TelvoraTable=readings.tsv BaseWords=spellers.tsv ...
// Each TSV: lines starting with '#' are comments, the first other line names the columns, every further
// line is a row, stored in file order (the order the programs show). Column hong5se3 is an integer;
// the others are text. Used for the test dictionary; the real dictionary has its own builder.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

bool fail(const QString& what) {
    std::fprintf(stderr, "tsv_to_dictionary: %s\n", qPrintable(what));
    return false;
}

bool isIntegerColumn(const QString& name) { return name.compare(u"hong5se3", Qt::CaseInsensitive) == 0; }

bool loadTable(QSqlDatabase& db, const QString& table, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + path);
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QStringList columns;
    QSqlQuery q(db);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        QStringList cells = line.split(u'\t');
        if (columns.isEmpty()) {
            columns = cells;
            QStringList defs;
            for (const QString& c : columns) defs << c + (isIntegerColumn(c) ? " INTEGER" : " TEXT");
            if (!q.exec("CREATE TABLE " + table + " (" + defs.join(", ") + ")"))
                return fail(q.lastError().text());
            QStringList marks(columns.size(), QStringLiteral("?"));
            if (!q.prepare("INSERT INTO " + table + " VALUES (" + marks.join(", ") + ")"))
                return fail(q.lastError().text());
            continue;
        }
        if (cells.size() > columns.size())
            return fail(QStringLiteral("%1:%2: more cells than columns").arg(path).arg(lineNo));
        while (cells.size() < columns.size()) cells << QString();
        for (int i = 0; i < cells.size(); ++i) {
            if (isIntegerColumn(columns[i]))
                q.bindValue(i, cells[i].isEmpty() ? QVariant() : QVariant(cells[i].toInt()));
            else
                q.bindValue(i, cells[i]);
        }
        if (!q.exec()) return fail(QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(q.lastError().text()));
    }
    return !columns.isEmpty() || fail(path + " has no header line");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tsv_to_dictionary OUT TABLE=FILE.tsv...\n");
        return 2;
    }
    const QString out = args[0];
    const QString temp = out + ".part";
    QFile::remove(temp);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "build");
        db.setDatabaseName(temp);
        if (!db.open()) return fail(db.lastError().text()), 1;
        db.transaction();
        for (const QString& argument : args.mid(1)) {
            const qsizetype eq = argument.indexOf(u'=');
            if (eq <= 0) {
                ok = fail("expected TABLE=FILE, got " + argument);
                break;
            }
            if (!(ok = loadTable(db, argument.left(eq), argument.mid(eq + 1)))) break;
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("build");
    if (!ok) {
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(out);
    return QFile::rename(temp, out) ? 0 : 1;
}
