#include "commands.h"

#include "dictionary.h"
#include "install_dir.h"
#include "lookup_filters.h"

#include <QCommandLineParser>
#include <QDir>

namespace telvora::cli {
namespace {

constexpr int kUsageError = 2;

struct Output {
    std::FILE* out;
    std::FILE* err;
    void line(const QString& text) const { std::fputs(text.toUtf8().append('\n').constData(), out); }
    int fail(const QString& text) const {
        std::fputs(("telvora-cli: " + text).toUtf8().append('\n').constData(), err);
        return kUsageError;
    }
};

const char* const kUsage =
    "usage: telvora-cli [--dir DIR] lookup (--char TEXT | --spell TEXT [--type 全|白|文] | --rhyme TEXT | "
    "--filter EXPR)";

int lookup(const QString& dirPath, const QCommandLineParser& p, const Output& o) {
    const int chosen = p.isSet("char") + p.isSet("spell") + p.isSet("rhyme") + p.isSet("filter");
    if (chosen != 1) return o.fail(QStringLiteral("lookup needs exactly one of --char, --spell, --rhyme, --filter"));
    if (p.isSet("type") && !p.isSet("spell")) return o.fail(QStringLiteral("--type goes with --spell"));

    QString filter;
    if (p.isSet("char")) filter = characterFilter(p.value("char"));
    if (p.isSet("rhyme")) filter = rhymeFilter(p.value("rhyme"));
    if (p.isSet("filter")) filter = p.value("filter");
    if (p.isSet("spell")) {
        const QString type = p.isSet("type") ? p.value("type") : QStringLiteral("全");
        if (type != u"全" && type != u"白" && type != u"文")
            return o.fail(QStringLiteral("--type takes 全, 白 or 文"));
        filter = spellingFilter(p.value("spell"), type);
    }

    const InstallDir dir(dirPath);
    DictionaryConnection db;
    if (auto error = db.open(readConnectionSettings(dir))) return o.fail(error->text);
    DbResult<Dataset> result = db.openQuery(QString::fromLatin1(kSqlTelvoraTable));
    if (const DbError* e = std::get_if<DbError>(&result)) return o.fail(e->text);
    Dataset& readings = std::get<Dataset>(result);
    if (const QString error = readings.setFilter(filter); !error.isEmpty()) return o.fail(error);

    const QStringList& fields = lookupGridFields();
    std::vector<int> columns;
    for (const QString& f : fields) columns.push_back(readings.fieldIndex(f));
    o.line(fields.join(u'\t'));
    for (int r = 0; r < readings.size(); ++r) {
        QStringList cells;
        for (int c : columns) cells << (c < 0 ? QString() : readings.value(r, c).toString());
        o.line(cells.join(u'\t'));
    }
    return 0;
}

}  // namespace

int run(const QStringList& args, std::FILE* out, std::FILE* err) {
    const Output o{out, err};
    QCommandLineParser p;
    p.addOptions({
        {"dir", "Installation directory (default: the current directory).", "DIR"},
        {"char", "Readings whose character begins with TEXT.", "TEXT"},
        {"spell", "Readings whose Tâi-lô begins with TEXT, or ends with it when TEXT ends in *.", "TEXT"},
        {"type", "With --spell: 全 (all), 白 or 文.", "TYPE"},
        {"rhyme", "Readings whose Pingshui rhyme begins with TEXT.", "TEXT"},
        {"filter", "A raw filter expression.", "EXPR"},
    });
    p.addPositionalArgument("command", "lookup");
    if (!p.parse(args)) return o.fail(p.errorText() + "\n" + kUsage);
    const QStringList positional = p.positionalArguments();
    if (positional.size() != 1 || positional.front() != u"lookup") return o.fail(QString::fromUtf8(kUsage));
    const QString dir = p.isSet("dir") ? p.value("dir") : QDir::currentPath();
    const int status = lookup(dir, p, o);
    std::fflush(out);
    return status;
}

}  // namespace telvora::cli
