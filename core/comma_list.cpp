/*
 * Splits a line into entries in one left-to-right pass, with a single cursor `i` shared by the
 * blank-skipping helper and both entry readers, and quotes entries so that the split gives them
 * back. quoteCommaEntry quotes exactly the entries splitCommaList would otherwise cut or unquote.
 */
#include "comma_list.h"

namespace telvora {
namespace {

// NUL is not a blank here, so it stays inside an unquoted entry.
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 0x20; }

}  // namespace

QStringList splitCommaList(QStringView line, bool trimEntries) {
    QStringList entries;
    qsizetype i = 0;
    const qsizetype n = line.size();
    const auto skipBlanks = [&] {
        while (i < n && isBlank(line[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        // With no closing quote the entry runs to the end of the line: "\"open" gives "open".
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        entry += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += line[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(line[i]) && line[i] != u',') ++i;
            // An unquoted entry stops at a blank or a comma. When it stops at once, as with ",a",
            // it is empty.
            entry = line.mid(start, i - start).toString();
        }
        entries << entry;
        skipBlanks();
        if (i < n && line[i] == u',') {
            // Without this push the loop would end with nothing after the comma, and "a," would
            // give only "a".
            if (i + 1 == n) entries << QString();  // a comma at the very end
            ++i;
            skipBlanks();
        }
    }
    if (trimEntries)
        for (QString& e : entries) e = e.trimmed();
    return entries;
}

QString quoteCommaEntry(const QString& entry) {
    bool needs = entry.startsWith(u'"');
    // A leading quote must be protected too, or the reader would take the entry as quoted.
    for (QChar c : entry) needs = needs || c == u',' || isBlank(c);
    if (!needs) return entry;
    QString quoted = entry;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace telvora
