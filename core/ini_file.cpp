/*
 * Holds an INI file as a list of raw byte lines, each carrying its own line break, and finds
 * sections and keys by scanning those lines on every call, so no index can go stale after an edit.
 * fromBytes splits the bytes and toBytes joins them back unchanged; load and save wrap these
 * around the file system, and save goes through QSaveFile, so the target is replaced only when
 * commit succeeds. value, intValue and setValue all locate a header with findSection, bound the
 * section with sectionEnd and search it with findKey. Text is decoded from UTF-8 only to compare
 * names and read values.
 */
#include "ini_file.h"

#include <QFile>
#include <QSaveFile>

namespace telvora {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool isComment(QStringView trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a header line, or nothing when the line is not a header.
std::optional<QString> headerName(const QByteArray& raw) {
    const QString t = QString::fromUtf8(raw).trimmed();
    // A header must begin with "["; anything after the first "]" is ignored, so "[A] ; note" names
    // section A, while "[" alone is too short to count.
    if (t.size() < 2 || t.front() != u'[') return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The key of a key line, or nothing for blank lines, comments and lines without '='.
std::optional<QString> keyName(const QByteArray& raw) {
    const QString t = QString::fromUtf8(raw).trimmed();
    // Comments are rejected before "=" is searched for, so ";key=commented" never counts as a key
    // line.
    if (t.isEmpty() || isComment(t)) return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    // eq <= 0 also rejects a line that begins with "=", which would have an empty key.
    if (eq <= 0) return std::nullopt;
    return t.left(eq).trimmed();
}

}  // namespace

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    qsizetype at = 0;
    // The mark is set aside so that it neither becomes part of the first line nor is lost on
    // output.
    if (bytes.startsWith(kUtf8Bom)) {
        ini.m_bom = QByteArray(kUtf8Bom);
        at = ini.m_bom.size();
    }
    const qsizetype n = bytes.size();
    while (at < n) {
        qsizetype end = at;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        Line line{bytes.mid(at, end - at), {}};
        if (end < n) {
            // A CR followed by LF is one two-byte break, and a lone CR or LF is one byte; for
            // example, "a\nb\r\nc\rd" gives lines a, b, c and d with breaks \n, \r\n, \r and none.
            const qsizetype breakLength = bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n' ? 2 : 1;
            line.eol = bytes.mid(end, breakLength);
            end += breakLength;
        }
        ini.m_lines.append(std::move(line));
        at = end;
    }
    return ini;
}

QByteArray IniFile::toBytes() const {
    QByteArray out = m_bom;
    for (const Line& line : m_lines) out += line.text + line.eol;
    return out;
}

bool IniFile::load(const QString& path) {
    QFile f(path);
    // A missing file resets this object to an empty document and still counts as success, so a
    // first setValue followed by save creates the file.
    if (!f.exists()) {
        *this = IniFile();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) return false;
    *this = fromBytes(f.readAll());
    return true;
}

bool IniFile::save(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(toBytes());
    return f.commit();
}

int IniFile::findSection(QStringView section) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i].text);
        // The first matching header wins; a section repeated later in the file is never seen.
        if (name && name->compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const {
    // A section runs up to the next header line or to the end of the file; its comment and blank
    // lines stay inside it.
    int i = sectionLine + 1;
    while (i < m_lines.size() && !headerName(m_lines[i].text)) ++i;
    return i;
}

int IniFile::findKey(int sectionLine, QStringView key) const {
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const auto name = keyName(m_lines[i].text);
        if (name && name->compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
    const int s = findSection(section);
    if (s < 0) return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0) return std::nullopt;
    const QString line = QString::fromUtf8(m_lines[k].text);
    // The value is everything after the first "=", trimmed; for example, "database = C:\x" gives
    // C:\x.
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
    // Reads an optional sign and then ASCII digits only; for example, " 2abc " trims to "2abc",
    // the scan stops at a, and "2" is converted.
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    const qsizetype digitsFrom = n;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
    // With no digits, as in "abc", "" or a lone "-", the fallback is returned.
    if (n == digitsFrom) return fallback;
    bool ok = false;
    const int result = t.left(n).toInt(&ok);
    // toInt fails on a digit run too large for int, and that case also gives the fallback.
    return ok ? result : fallback;
}

QByteArray IniFile::newLineBreak() const {
    for (const Line& line : m_lines)
        if (!line.eol.isEmpty()) return line.eol;
    return QByteArrayLiteral("\n");
}

void IniFile::insertLine(int at, const QString& text) {
    // The break is taken before inserting, so it always comes from lines that already exist.
    const QByteArray eol = newLineBreak();
    // A last line without a line break gets one before anything is added after it.
    if (at == m_lines.size() && at > 0 && m_lines[at - 1].eol.isEmpty()) m_lines[at - 1].eol = eol;
    m_lines.insert(at, Line{text.toUtf8(), eol});
}

void IniFile::setValue(QStringView section, QStringView key, const QString& value) {
    const int s = findSection(section);
    if (s < 0) {
        // A blank line separates the new section from a last line that is not blank; an empty
        // document gets none, so its output begins with the header.
        if (!m_lines.isEmpty() && !m_lines.back().text.trimmed().isEmpty()) insertLine(m_lines.size(), QString());
        insertLine(m_lines.size(), u'[' + section.toString() + u']');
        insertLine(m_lines.size(), key.toString() + u'=' + value);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        QByteArray& line = m_lines[k].text;
        // The bytes up to and including the first "=" stay exactly as they were, key spelling and
        // spaces included, and only what follows is replaced.
        line = line.left(line.indexOf('=') + 1) + value.toUtf8();
        return;
    }
    // Insert after the section's last non-blank line so a blank separator before the next section stays.
    int at = sectionEnd(s);
    while (at - 1 > s && m_lines[at - 1].text.trimmed().isEmpty()) --at;
    // For "[A]\nx=1\n\n[B]", sectionEnd returns the [B] line, the loop steps back over the blank
    // line, and the new key lands directly after x=1.
    insertLine(at, key.toString() + u'=' + value);
}

}  // namespace telvora
