// Lookup benchmark: builds a synthetic dictionary of 100,000 readings, then prints
//  - the time to open the dictionary and start the main window until it is shown,
//  - the median and 95th-percentile time of one keystroke's filter for each of the three searches,
//    in the core alone and through the lookup tab's handlers (filter, grid and memo update),
//  - the resident memory of the process with the window up.
// Usage: lookup_bench [READINGS]        a synthetic dictionary (default 100,000 readings)
//        lookup_bench --dir INSTALL_DIR  the dictionary of an installation
// Runs offscreen when no display is set.
#include "design_units.h"
#include "fonts.h"
#include "handshake.h"
#include "ini_file.h"
#include "lookup_filters.h"
#include "lookup_page.h"
#include "main_form.h"
#include "rhyme_names.h"
#include "user_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace telvora;

namespace {

// Synthetic spellings are one initial, one final and a tone digit from 1 to 8, for example "tsh" +
// "iong" + "5" gives "tshiong5". The empty initial lets some spellings start with the final.
const QStringList kInitials = {"", "p", "ph", "b", "m", "t", "th", "n", "l", "k", "kh", "g", "ng", "h", "ts", "tsh", "s", "j"};
const QStringList kFinals = {"a", "an", "ang", "ap", "at", "ak", "ai", "au", "e", "eh", "i", "in", "ing", "ik", "ian", "iat",
                             "iau", "io", "iong", "iok", "o", "oo", "ong", "ok", "u", "un", "ut", "ua", "uan", "uat", "ui", "am", "im"};
// Each synthetic reading gets one of these Ptype values, chosen uniformly at random.
const QStringList kTypes = {"通", "文", "白", "今", "古", "通2", "文2", "白2"};

// Creates the three tables in an SQLite file at `path` but fills only TelvoraTable, with
// `readings` random rows. BaseWords and BaseWordsPlus stay empty.
void buildDictionary(const QString& path, int readings) {
    auto* rng = QRandomGenerator::global();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-build");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE TelvoraTable (HanWord TEXT, HanSpell TEXT, Ptype TEXT, Spell_P TEXT, Spell_P_Han TEXT,"
               " Initial_C_type TEXT, PoemRhyme TEXT, hong5se3 INTEGER, PoemRhyme2 TEXT, PtypeDesc TEXT,"
               " Phone_desc TEXT, Desc TEXT)");
        q.exec("CREATE TABLE BaseWords (HanWord TEXT, HanSpell TEXT)");
        q.exec("CREATE TABLE BaseWordsPlus (HanWord TEXT, HanSpell TEXT)");
        // All inserts share one transaction, committed once below. Without it, SQLite would commit
        // every row separately, which is far slower at 100,000 rows.
        db.transaction();
        q.prepare("INSERT INTO TelvoraTable VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        const QStringList& rhymes = pingshuiRhymeNames();
        for (int i = 0; i < readings; ++i) {
            // Characters come from 20,000 code points from U+4E00 on. With 100,000 readings, each
            // character therefore has about five readings.
            const QString han = QChar(char16_t(0x4E00 + rng->bounded(20000)));
            const QString spell = kInitials[rng->bounded(kInitials.size())] + kFinals[rng->bounded(kFinals.size())] +
                                  QString::number(1 + rng->bounded(8));
            const QString rhyme = rhymes[rng->bounded(rhymes.size())];
            QString desc;
            // A 120-character Desc on every row gives each reading a long memo field.
            for (int k = 0; k < 120; ++k) desc += QChar(char16_t(0x4E00 + rng->bounded(20000)));
            // The values follow the twelve columns of CREATE TABLE in order, with hong5se3 drawn
            // from 1 to 4.
            const QVariantList row = {han, spell, kTypes[rng->bounded(kTypes.size())], QStringLiteral("ㄉㆲ"), QString(),
                                      QStringLiteral("全清"), rhyme, 1 + rng->bounded(4), rhyme, QString(),
                                      QStringLiteral("端一東平 德紅切 全清 ") + rhyme, desc};
            for (int c = 0; c < row.size(); ++c) q.bindValue(c, row[c]);
            q.exec();
        }
        db.commit();
        db.close();
    }
    // Called only after the inner block has destroyed db and q. Qt warns when a connection is
    // removed while QSqlDatabase or QSqlQuery objects still use it.
    QSqlDatabase::removeDatabase("bench-build");
}

struct Figures {
    double median;
    double p95;
};

// inputs must not be empty, because both indexes are read unchecked. With 300 inputs, the median
// is element 150 and the 95th percentile is element 285 of the sorted times.
Figures measure(const std::vector<QString>& inputs, const std::function<void(const QString&)>& apply) {
    std::vector<double> ms;
    QElapsedTimer t;
    for (const QString& input : inputs) {
        t.start();
        apply(input);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100]};
}

// Returns VmRSS from the Linux status file in kB, or -1 when the file or the line is missing.
// mid(6) skips "VmRSS:", so "VmRSS:   123456 kB" gives 123456.
long residentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// What a user types, one keystroke at a time: each prefix of each word.
std::vector<QString> keystrokes(const QStringList& words) {
    // Example: "hong" gives "h", "ho", "hon" and "hong".
    std::vector<QString> out;
    for (const QString& w : words)
        for (int n = 1; n <= w.size(); ++n) out.push_back(w.left(n));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    // Installation mode needs both "--dir" and a path. Otherwise argv[1], if present, is read as
    // the reading count.
    const bool installed = argc > 2 && QByteArray(argv[1]) == "--dir";
    QTemporaryDir tmp;
    const InstallDir dir(installed ? QString::fromLocal8Bit(argv[2]) : tmp.path());
    if (!installed) {
        const int readings = argc > 1 ? std::atoi(argv[1]) : 100000;
        std::printf("building a synthetic dictionary of %d readings...\n", readings);
        buildDictionary(dir.databaseFile(), readings);
    }
    IniFile ini;
    // The config file is made to name the dictionary file, and is saved before MainForm is built
    // from the same directory.
    ini.load(dir.configFile());
    ini.setValue(u"Connect_TelvoraDB", u"Database", dir.databaseFile());
    ini.save(dir.configFile());
    Handshake(dir).setLauncherId(1);

    MessageBoxes messages(QStringLiteral("Telvora"));
    // The timer covers FormCreate, show and one round of event processing, so the first paint of
    // the window is included.
    QElapsedTimer startup;
    startup.start();
    MainForm form(dir, messages);
    if (!form.FormCreate()) return 1;
    form.show();
    QApplication::processEvents();
    const double shownMs = startup.nsecsElapsed() / 1e6;
    std::printf("main window shown after %.0f ms (window, dictionary of %d readings, four queries)\n", shownMs,
                form.FDQueryTelvoraTable.totalRows());

    // 300 characters spaced 61 code points apart reach U+4E00 + 18,239, which stays inside the
    // range the synthetic dictionary draws from.
    const std::vector<QString> chars = [] {
        std::vector<QString> v;
        for (int i = 0; i < 300; ++i) v.push_back(QChar(char16_t(0x4E00 + i * 61)));
        return v;
    }();
    // Words ending in "*" become end-of-spelling searches only at their last keystroke. Earlier
    // prefixes such as "an1" are ordinary prefix searches.
    const std::vector<QString> spells =
        keystrokes({"tsiang", "hong", "kuan", "an1*", "ong5*", "sian", "thian", "iau3*", "ngoo", "pat"});
    const std::vector<QString> rhymes = [] {
        QStringList every7th;
        for (int i = 0; i < pingshuiRhymeNames().size(); i += 7) every7th << pingshuiRhymeNames()[i];
        return keystrokes(every7th);
    }();

    Dataset& query = form.FDQueryTelvoraTable;
    query.setFilter(characterFilter(QStringLiteral("一")));  // builds the indexes once, as the first keystroke does
    // Together with the line above, this runs one filter of each kind before timing, so no
    // measured keystroke is the first of its kind.
    query.setFilter(spellingFilter(QStringLiteral("a"), QString()));
    query.setFilter(spellingFilter(QStringLiteral("a*"), QString()));
    query.setFilter(rhymeFilter(QStringLiteral("上")));

    LookupPage& page = *form.lookupPage;
    // core filters the dataset directly. gui sets the widget text so that the lookup tab's own
    // handlers do the filtering and the grid and memo updates. inputs refers to the vectors above,
    // which live until main returns.
    struct Row {
        const char* name;
        const std::vector<QString>& inputs;
        std::function<void(const QString&)> core;
        std::function<void(const QString&)> gui;
    } rows[] = {
        {"character", chars, [&](const QString& s) { query.setFilter(characterFilter(s)); },
         [&](const QString& s) { page.TntEdit2->setText(s); }},
        {"spelling (白)", spells, [&](const QString& s) { query.setFilter(spellingFilter(s, QStringLiteral("白"))); },
         [&](const QString& s) { page.TntEdit1_spell_Search->setText(s); }},
        {"rhyme", rhymes, [&](const QString& s) { query.setFilter(rhymeFilter(s)); },
         [&](const QString& s) { page.ComboBox1->setEditText(s); }},
    };
    // Fixes the type combo at 白 so the handler run filters the same type as the core lambda's
    // spellingFilter(s, "白").
    page.ComboBox2->setEditText(QStringLiteral("白"));
    std::printf("%-14s %10s %10s %12s %12s %8s\n", "search", "core med", "core p95", "handler med", "handler p95",
                "inputs");
    for (const Row& r : rows) {
        const Figures core = measure(r.inputs, r.core);
        // Events are processed inside each timed call, so repaints the handler queues count toward
        // its keystroke.
        const Figures gui = measure(r.inputs, [&](const QString& s) {
            r.gui(s);
            QApplication::processEvents();
        });
        std::printf("%-14s %8.3fms %8.3fms %10.3fms %10.3fms %8zu\n", r.name, core.median, core.p95, gui.median,
                    gui.p95, r.inputs.size());
    }
    // If the status file cannot be read, residentKb returns -1 and this prints a negative size.
    std::printf("resident memory with the window up: %.1f MB\n", residentKb() / 1024.0);
    return 0;
}
