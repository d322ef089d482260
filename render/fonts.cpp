#include "fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace telvora {
namespace {

// Windows font name -> installed families in order of preference. The Ming (serif) and Kai (brush)
// styles keep their look where Debian has a matching Traditional Chinese font; HanaMin covers the
// characters of the extension planes that the others lack.
struct Substitute {
    const char* name;
    const char* families;
};
constexpr Substitute kSubstitutes[] = {
    {"細明體", "Noto Serif CJK TC|AR PL UMing TW|HanaMinA|HanaMinB"},
    {"新細明體", "Noto Serif CJK TC|AR PL UMing TW|HanaMinA|HanaMinB"},
    {"細明體-ExtB", "Noto Serif CJK TC|HanaMinB|HanaMinA|AR PL UMing TW"},
    {"標楷體", "AR PL UKai TW|Noto Serif CJK TC|HanaMinA|HanaMinB"},
    {"台灣楷體", "AR PL UKai TW|Noto Serif CJK TC|HanaMinA|HanaMinB"},
    {"Tahoma", "DejaVu Sans|Noto Sans CJK TC"},
    {"TelvoraZhuyin", "Noto Sans CJK TC"},
};

}  // namespace

void installFontSubstitutions() {
    for (const Substitute& s : kSubstitutes)
        QFont::insertSubstitutions(QString::fromUtf8(s.name), QString::fromUtf8(s.families).split(u'|'));
    // Any family without a glyph for a Chinese character falls back to Traditional Chinese shapes.
    QFont::insertSubstitutions(QStringLiteral("Sans Serif"), {QStringLiteral("Noto Sans CJK TC"),
                                                              QStringLiteral("HanaMinA"), QStringLiteral("HanaMinB")});
}

QStringList installedFamilies() {
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (!names.isEmpty() && names.back().compare(family, Qt::CaseInsensitive) == 0) continue;
        names << family;
    }
    return names;
}

bool ensureAnnotationFont(const QString& fontFile) {
    for (const QString& family : installedFamilies())
        if (family.contains(QStringLiteral("Telvora"))) return false;
    return QFontDatabase::addApplicationFont(fontFile) >= 0;
}

}  // namespace telvora
