// Conversion benchmark: converts a 10,000-character passage of classical text (glosses of the
// 《廣韻》) with the real dictionary, all five reading types on, and prints characters per second for
//  - the conversion as the program does it (readings indexed once from the open query), and
//  - the literal approach, one SQL query per reading type per character, on the first characters.
// Usage: conversion_bench DICTIONARY.accdb GUANGYUN.csv
#include "dictionary.h"
#include "text_conversion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

using namespace telvora;

namespace {

// The first `count` characters of the glosses, in lines of 40.
QStringList classicalPassage(const QString& csvPath, int count) {
    QFile f(csvPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text;
    f.readLine();  // header
    while (text.size() < count && !f.atEnd()) {
        const QStringList cells = QString::fromUtf8(f.readLine()).split(u',');
        if (cells.size() > 6) text += cells[6];
    }
    text.truncate(count);
    QStringList lines;
    for (qsizetype i = 0; i < text.size(); i += 40) lines << text.mid(i, 40);
    return lines;
}

const char* const kTypeQueries[] = {
    "Select HanWord, HanSpell, Ptype FROM TelvoraTable WHERE  Ptype like '通%' ",
    "Select HanWord, HanSpell, Ptype FROM TelvoraTable WHERE  Ptype like '文%' ",
    "Select HanWord, HanSpell, Ptype FROM TelvoraTable WHERE  Ptype like '今%' ",
    "Select HanWord, HanSpell, Ptype FROM TelvoraTable WHERE  Ptype like '古%' ",
    "Select HanWord, HanSpell, Ptype FROM TelvoraTable WHERE  Ptype like '白%' ",
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: conversion_bench DICTIONARY.accdb GUANGYUN.csv\n");
        return 2;
    }
    const QStringList lines = classicalPassage(QString::fromLocal8Bit(argv[2]), 10000);
    const int chars = static_cast<int>(lines.join(QString()).size());

    DictionaryConnection db;
    if (auto e = db.open(ConnectionSettings::dictionaryAt(QString::fromLocal8Bit(argv[1])))) return std::fprintf(stderr, "%s\n", qPrintable(e->text)), 1;
    Dataset readings = std::get<Dataset>(db.openQuery(QString::fromLatin1(kSqlTelvoraTable)));
    const ConversionOptions all{true, true, true, true};

    QElapsedTimer t;
    t.start();
    const ReadingIndex index(readings);
    const double indexMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const QStringList out = convertPassage(lines, index, all);
    const double convertMs = t.nsecsElapsed() / 1e6;

    // The literal way: for each character and each type, a query of that type's rows for the character.
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("literal"));
    sql.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    sql.open();
    std::vector<QSqlQuery> queries;
    for (const char* q : kTypeQueries) {
        queries.emplace_back(sql);
        queries.back().prepare(QString::fromUtf8(q) + QStringLiteral("AND HanWord = ?"));
    }
    const QStringList sample = characters(lines.join(QString()).left(100));
    t.restart();
    int found = 0;
    for (const QString& c : sample) {
        for (QSqlQuery& q : queries) {
            q.bindValue(0, c);
            q.exec();
            while (q.next()) ++found;
        }
    }
    const double literalMs = t.nsecsElapsed() / 1e6;

    std::printf("passage: %d characters in %lld lines; dictionary: %d readings\n", chars,
                static_cast<long long>(lines.size()), readings.size());
    std::printf("indexed:  index built in %.1f ms, conversion %.1f ms -> %.0f characters/s (%.0f with the index)\n",
                indexMs, convertMs, chars / (convertMs / 1000), chars / ((convertMs + indexMs) / 1000));
    std::printf("literal:  %lld characters in %.0f ms -> %.0f characters/s (%d readings)\n",
                static_cast<long long>(sample.size()), literalMs, sample.size() / (literalMs / 1000), found);
    std::printf("speed-up: %.0fx (index included)\n",
                (chars / ((convertMs + indexMs) / 1000)) / (sample.size() / (literalMs / 1000)));
    return out.isEmpty() ? 1 : 0;
}
