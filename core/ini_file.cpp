#include "ini_file.h"

#include <QFile>
#include <QSaveFile>

namespace telvora {
namespace {

bool isComment(QStringView trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a header line, or nothing when the line is not a header.
std::optional<QStringView> headerName(QStringView line) {
    QStringView t = line.trimmed();
    if (t.size() < 2 || t.front() != u'[') return std::nullopt;
    qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The key of a key line, or nothing for blank lines, comments and lines without '='.
std::optional<QStringView> keyName(QStringView line) {
    QStringView t = line.trimmed();
    if (t.isEmpty() || isComment(t)) return std::nullopt;
    qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    return t.left(eq).trimmed();
}

}  // namespace

IniFile IniFile::fromText(const QString& input) {
    IniFile ini;
    QString text = input;
    if (text.startsWith(QChar(0xFEFF))) {
        ini.m_bom = true;
        text.remove(0, 1);
    }
    ini.m_crlf = text.contains(u"\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ini.m_finalNewline = text.isEmpty() || text.endsWith(u'\n');
    if (text.endsWith(u'\n')) text.chop(1);
    if (!text.isEmpty()) ini.m_lines = text.split(u'\n');
    return ini;
}

QString IniFile::toText() const {
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    if (m_bom) out += QChar(0xFEFF);
    out += m_lines.join(eol);
    if (!m_lines.isEmpty() && m_finalNewline) out += eol;
    return out;
}

bool IniFile::load(const QString& path) {
    QFile f(path);
    if (!f.exists()) {
        *this = IniFile();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) return false;
    *this = fromText(QString::fromUtf8(f.readAll()));
    return true;
}

bool IniFile::save(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(toText().toUtf8());
    return f.commit();
}

int IniFile::findSection(QStringView section) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        auto name = headerName(m_lines[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const {
    int i = sectionLine + 1;
    while (i < m_lines.size() && !headerName(m_lines[i])) ++i;
    return i;
}

int IniFile::findKey(int sectionLine, QStringView key) const {
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        auto name = keyName(m_lines[i]);
        if (name && name->compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
    const int s = findSection(section);
    if (s < 0) return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0) return std::nullopt;
    const QString& line = m_lines[k];
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

QString IniFile::value(QStringView section, QStringView key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniFile::intValue(QStringView section, QStringView key, int fallback) const {
    auto v = value(section, key);
    if (!v) return fallback;
    QStringView t = QStringView(*v).trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    const qsizetype digitsFrom = n;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
    if (n == digitsFrom) return fallback;
    bool ok = false;
    const int result = t.left(n).toInt(&ok);
    return ok ? result : fallback;
}

void IniFile::setValue(QStringView section, QStringView key, const QString& value) {
    int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + section.toString() + u']');
        m_lines.append(key.toString() + u'=' + value);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        QString& line = m_lines[k];
        line = line.left(line.indexOf(u'=') + 1) + value;
        return;
    }
    // Insert after the section's last non-blank line so a blank separator before the next section stays.
    int at = sectionEnd(s);
    while (at - 1 > s && m_lines[at - 1].trimmed().isEmpty()) --at;
    m_lines.insert(at, key.toString() + u'=' + value);
}

}  // namespace telvora
