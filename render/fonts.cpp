#include "fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace telvora {
namespace {

// Windows font name -> installed families in order of preference. The Ming (serif) and Kai (brush)
// styles keep their look where Debian has a matching Traditional Chinese font.
struct Substitute {
    const char* name;
    const char* families;
};
constexpr Substitute kSubstitutes[] = {
    {"細明體", "Noto Serif CJK TC|AR PL UMing TW|Noto Sans CJK TC"},
    {"新細明體", "Noto Serif CJK TC|AR PL UMing TW|Noto Sans CJK TC"},
    {"細明體-ExtB", "Noto Serif CJK TC|AR PL UMing TW|Noto Sans CJK TC"},
    {"標楷體", "AR PL UKai TW|Noto Serif CJK TC|Noto Sans CJK TC"},
    {"台灣楷體", "AR PL UKai TW|Noto Serif CJK TC|Noto Sans CJK TC"},
    {"Tahoma", "DejaVu Sans|Noto Sans CJK TC"},
    {"TelvoraZhuyin", "Noto Sans CJK TC"},
};

}  // namespace

void installFontSubstitutions() {
    for (const Substitute& s : kSubstitutes)
        QFont::insertSubstitutions(QString::fromUtf8(s.name), QString::fromUtf8(s.families).split(u'|'));
    // Any family without a glyph for a Chinese character falls back to Traditional Chinese shapes.
    QFont::insertSubstitutions(QStringLiteral("Sans Serif"),
                               {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")});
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
