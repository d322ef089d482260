// IniFile: reads and edits the INI files the programs share (FDConnectionDefs.ini, the hand-shake file).
// The file is kept as its bytes, line by line: an edit changes only the line of the key it sets, and
// every other line, comment, blank line, key spelling, line ending (each line keeps its own), byte-order
// mark and even bytes that are not UTF-8 stay as they were. Section and key names compare without regard
// to case; values are plain UTF-8 text (no quoting, no escapes). Does not lock files; callers decide when
// to save.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace telvora {

class IniFile {
public:
    IniFile() = default;

    // Loads a file; a missing file gives an empty document. Returns false only when an existing file
    // cannot be read.
    bool load(const QString& path);
    bool save(const QString& path) const;

    static IniFile fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString& fallback) const;
    // Reads an integer the way Windows profile readers do: leading blanks, an optional sign and digits;
    // anything else gives the fallback.
    int intValue(QStringView section, QStringView key, int fallback) const;

    void setValue(QStringView section, QStringView key, const QString& value);

private:
    struct Line {
        QByteArray text;  // without its line break
        QByteArray eol;   // "\r\n", "\n", "\r", or empty for a last line without one
    };
    // Index of the section header line, or -1.
    int findSection(QStringView section) const;
    // Index of the key line in the section whose header is at `sectionLine`, or -1.
    int findKey(int sectionLine, QStringView key) const;
    int sectionEnd(int sectionLine) const;
    // The line break for a line this class adds: the file's first one, else "\n".
    QByteArray newLineBreak() const;
    void insertLine(int at, const QString& text);

    QByteArray m_bom;  // a leading UTF-8 byte-order mark, kept as it was
    QList<Line> m_lines;
};

}  // namespace telvora
