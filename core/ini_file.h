// IniFile: reads and edits the INI files the programs share (FDConnectionDefs.ini, the hand-shake file).
// An edit changes only the line of the key it sets: every other line, comment, blank line, key spelling,
// line ending and byte-order mark stays as it was. Section and key names compare without regard to case;
// values are plain text (no quoting, no escapes). Does not lock files; callers decide when to save.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace telvora {

class IniFile {
public:
    IniFile() = default;

    // Loads a file; a missing file gives an empty document. Returns false only when an existing file
    // cannot be read.
    bool load(const QString& path);
    bool save(const QString& path) const;

    static IniFile fromText(const QString& text);
    QString toText() const;

    std::optional<QString> value(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString& fallback) const;
    // Reads an integer the way Windows profile readers do: leading blanks, an optional sign and digits;
    // anything else gives the fallback.
    int intValue(QStringView section, QStringView key, int fallback) const;

    void setValue(QStringView section, QStringView key, const QString& value);

private:
    // Index of the section header line, or -1.
    int findSection(QStringView section) const;
    // Index of the key line in the section whose header is at `sectionLine`, or -1.
    int findKey(int sectionLine, QStringView key) const;
    int sectionEnd(int sectionLine) const;

    QStringList m_lines;
    bool m_bom = false;
    bool m_crlf = false;
    bool m_finalNewline = true;
};

}  // namespace telvora
