/*
 * Reads the built-in tab-separated tables into rows and expands "{XXXX}" code-point escapes.
 */
#include "tsv_table.h"

#include <QFile>
#include <QRegularExpression>

namespace telvora {

std::vector<QStringList> readTable(const QString& resourcePath, int columns) {
    std::vector<QStringList> rows;
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly)) return rows;
    bool header = true;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // Comment and empty lines are skipped before the header is counted.
        if (raw.startsWith('#') || raw.isEmpty()) continue;
        if (header) {
            header = false;
            continue;
        }
        QStringList cells = QString::fromUtf8(raw).split(u'\t');
        // Shorter rows are dropped and longer ones are kept whole.
        if (cells.size() >= columns) rows.push_back(std::move(cells));
    }
    return rows;
}

QString unescapeCodePoints(const QString& text) {
    static const QRegularExpression code(QStringLiteral("\\{([0-9A-F]{4})\\}"));
    QString out = text;
    QRegularExpressionMatch m;
    // Each pass replaces the first remaining match and searches again from the start; only
    // uppercase hex matches.
    while ((m = code.match(out)).hasMatch())
        out.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toUShort(nullptr, 16))));
    return out;
}

}  // namespace telvora
