// The built annotation font draws every symbol of the system, each derived symbol its own way.
#include "font_inventory.h"

#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>
#include <map>

using namespace telvora;

namespace {

// Returns the outline of the first glyph the font maps the code point to, or an empty path when it
// maps none.
QPainterPath outline(const QRawFont& font, char32_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return glyphs.isEmpty() ? QPainterPath() : font.pathForGlyph(glyphs.front());
}

// Serializes every path element as its type and coordinates in tenths of a pixel, so equal strings
// mean outlines equal to that precision.
QString describe(const QPainterPath& p) {
    QString s;
    for (int i = 0; i < p.elementCount(); ++i)
        s += QStringLiteral("%1,%2,%3;").arg(p.elementAt(i).type).arg(qRound(p.elementAt(i).x * 10)).arg(qRound(p.elementAt(i).y * 10));
    return s;
}

}  // namespace

TEST(AnnotationFont, DrawsTheWholeInventory) {
    // Loads the built font file at pixel size 100; both tests compare outlines at that size.
    const QRawFont font(QStringLiteral(TELVORA_FONT_FILE), 100);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), u"TelvoraZhuyin");
    for (char32_t c : annotationInventory()) {
        EXPECT_TRUE(font.supportsCharacter(c)) << std::hex << uint32_t(c);
        // A space draws no ink, so only its support is checked.
        if (c != 0x20) EXPECT_FALSE(outline(font, c).isEmpty()) << std::hex << uint32_t(c);
    }
    EXPECT_GE(annotationInventory().size(), 90u);
}

TEST(AnnotationFont, NoTwoDerivedGlyphsAlike) {
    const QRawFont font(QStringLiteral(TELVORA_FONT_FILE), 100);
    std::map<QString, char32_t> seen;
    for (char32_t c : derivedInventory()) {
        // emplace leaves the map unchanged on a repeated outline; it->second then names the
        // earlier code point with the same shape.
        const auto [it, fresh] = seen.emplace(describe(outline(font, c)), c);
        EXPECT_TRUE(fresh) << std::hex << uint32_t(c) << " looks like " << uint32_t(it->second);
    }
    // Nor like the letter it comes from.
    EXPECT_NE(describe(outline(font, 0xF6F0)), describe(outline(font, 0x31B4)));
    EXPECT_NE(describe(outline(font, 0xF6D3)), describe(outline(font, 0x3127)));
}
