/*
 * Implements the telvora-cli commands. run parses the arguments, accepts only a known command with
 * its own options, and hands off to one function per command. Each function writes its results as
 * lines on `out` and its diagnostics on `err` through Output. lookup, convert, verse and fanqie
 * read the installation's dictionary through Dictionary, render reads a draft file, and update
 * runs the release check and the download. Each command returns 0 on success, and every failure
 * returns 2.
 */
#include "commands.h"

#include "dictionary.h"
#include "draft_file.h"
#include "draft_html.h"
#include "fanqie.h"
#include "install_dir.h"
#include "lookup_filters.h"
#include "page_painter.h"
#include "release_check.h"
#include "update_install.h"
#include "sandhi.h"
#include "standard_forms.h"
#include "text_conversion.h"
#include "verse_check.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace telvora::cli {
namespace {

// Output::fail returns this for every failure, not only for bad usage, so a missing dictionary
// also exits with 2.
constexpr int kUsageError = 2;

// Appended to parser errors and to unknown or malformed commands, so a refused call always shows
// the accepted forms.
const char* const kUsage =
    "usage: telvora-cli [--dir DIR] COMMAND\n"
    "  lookup (--char TEXT | --spell TEXT [--type 全|白|文] | --rhyme TEXT | --filter EXPR) [--standard]\n"
    "  convert [--ancient] [--colloquial] [--no-labels] [--no-separator] [--standard]\n"
    "                                                                     (passage on standard input)\n"
    "  fanqie                                                             (entry on standard input)\n"
    "  verse                                  (a poem on standard input: 平仄, pattern, rhyme, faults)\n"
    "  sandhi [--zhangzhou] TAILO ZHUYIN\n"
    "  render [--scale N] DRAFT.tgb OUT.jpg|OUT.png|OUT.pdf|OUT.html\n"
    "  update [--check]                 (release check; without --check also the download)";

// Both streams get UTF-8 text followed by a newline, and fail also prefixes "telvora-cli: " and
// returns the exit status, so callers can write `return o.fail(...)`.
struct Output {
    std::FILE* out;
    std::FILE* err;
    void line(const QString& text) const { std::fputs(text.toUtf8().append('\n').constData(), out); }
    int fail(const QString& text) const {
        std::fputs(("telvora-cli: " + text).toUtf8().append('\n').constData(), err);
        return kUsageError;
    }
};

// The options each command takes; any other is refused.
const QHash<QString, QStringList> kCommandOptions = {
    {"lookup", {"char", "spell", "type", "rhyme", "filter", "standard"}},
    {"convert", {"ancient", "colloquial", "no-labels", "no-separator", "standard"}},
    {"fanqie", {}},
    {"verse", {}},
    {"sandhi", {"zhangzhou"}},
    {"render", {"scale"}},
    {"update", {"check"}},
};

// Reads the whole of standard input at once as UTF-8, and returns an empty string when stdin
// cannot be opened.
QString readStandardInput() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(in.readAll());
}

// The installation's dictionary; on failure the error text is set.
struct Dictionary {
    DictionaryConnection connection;
    QString error;
    // fanqie may call this twice on one object, so wasOpen records whether the connection was
    // already open. The installation hint is added only when the database itself could not be
    // opened. A query that fails on an open connection keeps just its own error text.
    std::optional<Dataset> open(const QString& dir, const char* sql) {
        const bool wasOpen = connection.isOpen();
        Dataset rows;
        if (const std::optional<DbError> e = openQueries(connection, connectionSettingsAsLaunched(InstallDir(dir)), {{sql, &rows}})) {
            error = e->text;
            if (!wasOpen && !connection.isOpen())
                error += QStringLiteral(
                    "\nRun telvora-cli in an installation directory (or name one with --dir DIR) that holds "
                    "TelvoraDatabase.accdb.");
            return std::nullopt;
        }
        return rows;
    }
};

int lookup(const QString& dir, const QCommandLineParser& p, const Output& o) {
    // Each isSet counts as 0 or 1, so passing both --char and --rhyme gives 2 and the call is
    // refused.
    const int chosen = p.isSet("char") + p.isSet("spell") + p.isSet("rhyme") + p.isSet("filter");
    if (chosen != 1) return o.fail(QStringLiteral("lookup needs exactly one of --char, --spell, --rhyme, --filter"));
    if (p.isSet("type") && !p.isSet("spell")) return o.fail(QStringLiteral("--type goes with --spell"));

    QString filter;
    // Because exactly one search option is set, only one of these assignments runs.
    if (p.isSet("char")) filter = characterFilter(p.value("char"));
    if (p.isSet("rhyme")) filter = rhymeFilter(p.value("rhyme"));
    if (p.isSet("filter")) filter = p.value("filter");
    if (p.isSet("spell")) {
        // --type defaults to 全, and any value other than 全, 白 or 文 is refused before the
        // dictionary is opened.
        const QString type = p.isSet("type") ? p.value("type") : QStringLiteral("全");
        if (type != u"全" && type != u"白" && type != u"文")
            return o.fail(QStringLiteral("--type takes 全, 白 or 文"));
        filter = spellingFilter(p.value("spell"), type);
    }

    Dictionary dictionary;
    std::optional<Dataset> readings = dictionary.open(dir, kSqlTelvoraTable);
    if (!readings) return o.fail(dictionary.error);
    // setFilter reports a bad expression, such as a malformed --filter value, as text, and this
    // becomes the failure message.
    if (const std::optional<QString> error = readings->setFilter(filter)) return o.fail(*error);

    // fieldIndex is looked up once per grid field. A field missing from the query gives a negative
    // index, and its cells print empty.
    const QStringList& fields = lookupGridFields();
    std::vector<int> columns;
    for (const QString& f : fields) columns.push_back(readings->fieldIndex(f));
    const bool standard = p.isSet("standard");
    // A tab-separated header of field names comes first, then one line per reading that passed the
    // filter.
    o.line(fields.join(u'\t'));
    for (int r = 0; r < readings->size(); ++r) {
        QStringList cells;
        for (size_t i = 0; i < columns.size(); ++i) {
            const QString value = columns[i] < 0 ? QString() : readings->value(r, columns[i]).toString();
            cells << (standard ? standardField(fields[int(i)], value) : value);
        }
        o.line(cells.join(u'\t'));
    }
    return 0;
}

// The passage's lines as written; a line break at the very end adds no line.
QStringList inputLines() {
    // Example: "a\r\nb\n" becomes "a\nb" and gives ["a", "b"]. Empty input or a lone "\n" gives no
    // lines. Only one final break is dropped, so "a\n\n" gives ["a", ""].
    QString text = readStandardInput();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

int convert(const QString& dir, const QCommandLineParser& p, const Output& o) {
    Dictionary dictionary;
    std::optional<Dataset> readings = dictionary.open(dir, kSqlTelvoraTable);
    if (!readings) return o.fail(dictionary.error);
    // Ancient and colloquial readings are off unless asked for. Labels and the separator are on
    // unless turned off.
    const ConversionOptions options{p.isSet("ancient"), p.isSet("colloquial"), !p.isSet("no-labels"),
                                    !p.isSet("no-separator")};
    const QStringList out = convertPassage(inputLines(), ReadingIndex(*readings), options);
    for (qsizetype i = 0; i < out.size(); ++i)
        o.line(p.isSet("standard") && i % 2 == 1 ? standardForms(out[i]) : out[i]);  // the reading lines
    return 0;
}

int verse(const QString& dir, const Output& o) {
    Dictionary dictionary;
    std::optional<Dataset> readings = dictionary.open(dir, kSqlTelvoraTable);
    if (!readings) return o.fail(dictionary.error);
    // The report is written as returned by verseReportText, with no newline added here.
    const QString report = verseReportText(checkVerse(readStandardInput(), VerseIndex::fromDataset(*readings)));
    std::fputs(report.toUtf8().constData(), o.out);
    return 0;
}

int fanqie(const QString& dir, const Output& o) {
    Dictionary dictionary;
    std::optional<Dataset> base = dictionary.open(dir, kSqlBaseWords);
    // The second table is opened only if the first succeeded, so dictionary.error holds the text
    // of whichever open failed.
    std::optional<Dataset> plus = base ? dictionary.open(dir, kSqlBaseWordsPlus) : std::nullopt;
    if (!base || !plus) return o.fail(dictionary.error);
    for (const QString& line : extractFanqie(readStandardInput(), SpellerTable(*base), SpellerTable(*plus)))
        o.line(line);
    return 0;
}

// The output Tâi-lô and Zhuyin of the sandhi step, on two lines.
int sandhi(const QStringList& arguments, const QCommandLineParser& p, const Output& o) {
    // The arguments are the positional words after "sandhi", so exactly two are required.
    if (arguments.size() != 2) return o.fail(QStringLiteral("sandhi needs TAILO and ZHUYIN"));
    // The third argument is true unless --zhangzhou is given.
    const Annotation out = applySandhi(arguments[0], arguments[1], !p.isSet("zhangzhou"));
    o.line(out.tailo);
    o.line(out.zhuyin);
    return 0;
}

// Draws a draft with its own settings, as the editor would, into a JPEG (or PNG) file.
int render(const QStringList& arguments, const QCommandLineParser& p, const Output& o) {
    if (arguments.size() != 2) return o.fail(QStringLiteral("render needs DRAFT.tgb and OUT.jpg"));
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) return o.fail(QStringLiteral("cannot open %1: %2").arg(arguments[0], file.errorString()));
    auto draft = readDraft(file.readAll());
    if (const DraftReadError* e = std::get_if<DraftReadError>(&draft)) return o.fail(arguments[0] + ": " + e->text);
    const Draft& d = std::get<Draft>(draft);
    // HTML is handled before layoutPage, so HTML export never needs a page layout. QSaveFile
    // replaces the target only when commit succeeds. The title passed in is the draft's name
    // without its last suffix: "poem.v2.tgb" gives "poem.v2".
    if (arguments[1].endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
        QSaveFile out(arguments[1]);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(draftHtml(d.table.rows(), d.settings, QFileInfo(arguments[0]).completeBaseName()).toUtf8()) < 0 ||
            !out.commit())
            return o.fail(QStringLiteral("cannot write %1: %2").arg(arguments[1], out.errorString()));
        return 0;
    }
    const LayoutResult layout = layoutPage(d.table.rows(), d.settings);
    if (!layout.page) return o.fail(layout.error);
    // The PDF path returns before --scale is read, so --scale changes only image output.
    if (arguments[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        if (const auto error = savePdf(*layout.page, arguments[1])) return o.fail(*error);
        return 0;
    }
    // ok stays true when --scale is absent. A non-number such as "x" clears ok, and values like 0
    // or 4 are refused.
    bool ok = true;
    const int scale = p.isSet("scale") ? p.value("scale").toInt(&ok) : 1;
    if (!ok || scale < 1 || scale > 3) return o.fail(QStringLiteral("--scale takes 1, 2 or 3"));
    // A scaled copy is made only for 2 or 3. Scale 1 uses the layout as it is.
    const PageLayout page = scale > 1 ? scaledLayout(*layout.page, scale) : *layout.page;
    // Any extension other than .html or .pdf goes to saveImage, which reports an unsupported one
    // as an error.
    if (const auto error = saveImage(paintPage(page, d.aaLevel), arguments[1])) return o.fail(*error);
    return 0;
}

// The release check as the main window runs it at start-up, and the download of what it finds.
int update(const QString& dirPath, const QCommandLineParser& p, const Output& o) {
    const InstallDir dir(dirPath);
    const ConnectionSettings settings = readConnectionSettings(dir);
    const QString folder = releaseFolderAddress(settings.releaseServerBase(), settings.xmlPath);
    // An empty folder address means no release server is set, and nothing is fetched.
    if (folder.isEmpty())
        return o.fail(QStringLiteral("no release server is configured: set ReleaseServer in [Connect_TelvoraXML] of %1")
                          .arg(QDir::toNativeSeparators(dir.configFile())));
    // mkpath also succeeds when the folders already exist, so the release check can always write
    // into them.
    for (const char* sub : {kLastReleaseFolder, kUpgradeFolder}) QDir().mkpath(dir.path(QString::fromLatin1(sub)));
    const ReleaseCheckResult r = runReleaseCheck(dir, folder);
    // An unreachable server is reported apart from other errors of the check.
    if (r.fetchFailed) return o.fail(QStringLiteral("cannot reach the release server at %1").arg(folder));
    if (r.error) return o.fail(*r.error);
    for (const QString& line : r.latest.memoLines) o.line(line);
    o.line(QStringLiteral("installed: sys=%1 db=%2").arg(r.installed.sysVersion, r.installed.dbVersion));
    o.line(QStringLiteral("latest: sys=%1 db=%2").arg(r.latest.sysVersion, r.latest.dbVersion));
    o.line(QStringLiteral("code: ") + downloadCode(r.decision.sysDL, r.decision.dbDL));
    o.line(r.decision.updateAvailable ? QStringLiteral("update: available") : QStringLiteral("update: none"));
    // With --check, or when nothing newer exists, the report above is the whole output and the
    // status is 0.
    if (p.isSet("check") || !r.decision.updateAvailable) return 0;

    if (!networkCheck(dir, folder)) return o.fail(QStringLiteral("cannot reach the release server at %1").arg(folder));
    DownloadEvents events;
    // shown starts at -1 so the first report always prints. After that a line is written only when
    // the percentage changes, and "\r" redraws it in place on stderr. A negative announced size is
    // shown as 0 MB.
    int shown = -1;
    events.progress = [&](int percent, qint64 announced) {
        if (percent == shown) return;
        shown = percent;
        std::fprintf(o.err, "\rdownload: %s MB %3d%%", qPrintable(megabytesText(std::max<qint64>(announced, 0))), percent);
        std::fflush(o.err);
    };
    // Starts with a newline so the message does not overwrite the progress line.
    events.retrying = [&](const QString& target) {
        std::fprintf(o.err, "\n%s: wrong size or no signature, downloading once more\n", qPrintable(QDir::toNativeSeparators(target)));
    };
    const DownloadResult d = downloadUpdate(dir, r.decision, events);
    // Ends the progress line before any later message.
    std::fputc('\n', o.err);
    // A transfer error carries its own text. Any other incomplete outcome is reported with its
    // numeric code.
    if (d.outcome == DownloadOutcome::TransferError) return o.fail(d.error);
    if (d.outcome != DownloadOutcome::Complete)
        return o.fail(QStringLiteral("the download failed (code %1): run telvora-cli update again later").arg(d.code));
    QStringList files;
    // Lists only the packages whose download flag is 1.
    if (r.decision.sysDL == 1) files << QString::fromLatin1(kProgramPackageFile);
    if (r.decision.dbDL == 1) files << QString::fromLatin1(kDatabasePackageFile);
    o.line(QStringLiteral("downloaded: ") + files.join(u' '));
    std::fputs("telvora-cli: start Telvora_Start to install the update\n", o.err);
    return 0;
}

}  // namespace

// True when any argument equals "render", including a --dir value of that name.
bool needsGui(const QStringList& args) { return args.contains(QStringLiteral("render")); }

int run(const QStringList& args, std::FILE* out, std::FILE* err) {
    const Output o{out, err};
    QCommandLineParser p;
    p.addOptions({
        {"dir", "Installation directory (default: the current directory).", "DIR"},
        {"char", "lookup: readings whose character begins with TEXT.", "TEXT"},
        {"spell", "lookup: readings whose Tâi-lô begins with TEXT, or ends with it when TEXT ends in *.", "TEXT"},
        {"type", "lookup --spell: 全 (all), 白 or 文.", "TYPE"},
        {"rhyme", "lookup: readings whose Pingshui rhyme begins with TEXT.", "TEXT"},
        {"filter", "lookup: a raw filter expression.", "EXPR"},
        {"ancient", "convert: ancient readings too (轉古音)."},
        {"colloquial", "convert: colloquial readings too (轉白話音)."},
        {"no-labels", "convert: groups without their type character (音類標註 off)."},
        {"no-separator", "convert: no \" 。 \" after each character."},
        {"zhangzhou", "sandhi: tone 5 turns into 7 (Zhangzhou-leaning) instead of 3."},
        {"check", "update: the release check only, no download."},
        {"scale", "render: draw the picture N times larger (1, 2 or 3), for print.", "N"},
        {"standard", "lookup, convert: Zhuyin in standard Bopomofo, Tâi-lô with tone diacritics."},
    });
    p.addPositionalArgument("command", "lookup, convert, fanqie, verse, sandhi, render or update");
    // The parser fails on unknown options and on options missing their value.
    if (!p.parse(args)) return o.fail(p.errorText() + "\n" + kUsage);
    const QStringList positional = p.positionalArguments();
    // Refused when there is no command, the command is unknown, or extra words follow any command
    // except sandhi and render. Those two check their own argument counts, so "lookup x" fails
    // here but "sandhi a b" passes.
    if (positional.isEmpty() || !kCommandOptions.contains(positional.front()) ||
        (positional.size() != 1 && positional.front() != u"sandhi" && positional.front() != u"render"))
        return o.fail(QString::fromUtf8(kUsage));
    const QString command = positional.front();
    // Each option given must be listed for the command, and --dir is allowed with all of them. For
    // example, "sandhi --check" is refused.
    for (const QString& name : p.optionNames())
        if (name != u"dir" && !kCommandOptions[command].contains(name))
            return o.fail(QStringLiteral("--%1 does not go with %2\n%3").arg(name, command, QString::fromUtf8(kUsage)));

    const QString dir = p.isSet("dir") ? p.value("dir") : QDir::currentPath();
    // command is a key of kCommandOptions, so exactly one of these branches runs.
    int status = 0;
    if (command == u"lookup") status = lookup(dir, p, o);
    if (command == u"convert") status = convert(dir, p, o);
    if (command == u"fanqie") status = fanqie(dir, o);
    if (command == u"verse") status = verse(dir, o);
    if (command == u"sandhi") status = sandhi(positional.mid(1), p, o);
    if (command == u"render") status = render(positional.mid(1), p, o);
    if (command == u"update") status = update(dir, p, o);
    // Flushes results before returning, so they reach a pipe even if the caller exits at once.
    std::fflush(out);
    return status;
}

}  // namespace telvora::cli
