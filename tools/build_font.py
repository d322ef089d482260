#!/usr/bin/python3
"""Builds the annotation font TelvoraZhuyin ("TSU.ttf").

    build_font.py SOURCE.ttc OUT.ttf

The Bopomofo, Bopomofo Extended letters, tone marks and the blank come from Noto Sans CJK TC (SIL Open
Font License 1.1, shipped beside the font). The private-use symbols of the system are derived from those
letters: a tone-8 entering final is its tone-4 letter with a dot above its right shoulder, a merged final
is its two symbols side by side in one glyph, a derived vowel is its base letter with a mark (dot, bar or
ring) that tells it from the base and from every other derived glyph. Debian's fontTools; the output is
the same for the same input.
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection

FAMILY = "TelvoraZhuyin"

# Characters taken as they are.
PLAIN = ([0x20, 0x2C, 0x02C7, 0x02C9, 0x02CA, 0x02CB, 0x02D9, 0x2514, 0x251C]
         + list(range(0x3105, 0x3130)) + list(range(0x31A0, 0x31BB)))

P4, T4, K4, H4 = 0x31B4, 0x31B5, 0x31B6, 0x31B7
O, I, U, E = 0x311B, 0x3127, 0x3128, 0x31A4

# Derived symbols: code point -> (base letters, mark). A mark is a list of (shape, x, y) in em units of
# 1000 on the glyph's own box; shapes: dot, bar (horizontal), vbar, ring.
DOT_HIGH = [("dot", 860, 820)]
DERIVED = {
    # Entering finals in tone 8 (first set): the tone-4 letter with a dot.
    0xF6F0: ([P4], DOT_HIGH), 0xF6F1: ([T4], DOT_HIGH), 0xF6F2: ([K4], DOT_HIGH), 0xF6F3: ([H4], DOT_HIGH),
    # Second set (row 楊): tone 4 with a bar below, tone 8 with the bar and the dot.
    0xF6F4: ([P4], [("bar", 500, 40)]), 0xF6F5: ([T4], [("bar", 500, 40)]), 0xF6F6: ([K4], [("bar", 500, 40)]),
    0xF6F8: ([P4], [("bar", 500, 40)] + DOT_HIGH), 0xF6F9: ([T4], [("bar", 500, 40)] + DOT_HIGH),
    0xF6FA: ([K4], [("bar", 500, 40)] + DOT_HIGH), 0xF6FB: ([H4], [("bar", 500, 40)] + DOT_HIGH),
    # Tone 6 and its two readings.
    0xF701: ([0x02C7], []), 0xF702: ([0x02C7], [("dot", 500, 150)]), 0xF705: ([0x02C7], [("bar", 500, 120)]),
    # Derived letters of the Pingshui notation.
    0xF6C4: ([0x310F], [("dot", 880, 860)]),            # h that stands for p (h<p>)
    0xF6B9: ([O], [("ring", 860, 840)]),                # rounded o of 東
    0xF6BA: ([O], [("bar", 500, 60)]),                  # o of 十藥
    0xF6BE: ([0x31B1], [("dot", 880, 860)]),            # oom
    0xF6C9: ([O], [("bar", 500, 930)]),                 # nasal-leaning o of 江
    0xF6CA: ([0x31A7], [("dot", 880, 860)]),            # onn
    0xF6CC: ([O, 0x31AD], []),                          # merged o + ng of 陽
    0xF6CD: ([0xF6B9, 0x3125], []),                     # merged rounded o + ng of 東
    0xF6D0: ([0xF6C9, 0x31AD], []),                     # merged o + ng of 江
    0xF6D3: ([I], [("dot", 500, 120)]),                 # flat i
    0xF6D5: ([I], [("dot", 350, 120), ("dot", 650, 120)]),  # i of 先
    0xF6D6: ([I], [("dot", 500, 860)]),                 # i of 元, 青, 蕭
    0xF6D7: ([U], [("dot", 880, 860)]),                 # u of 微
    0xF6D9: ([U], [("bar", 500, 60)]),                  # u of 真
    0xF6DA: ([U], [("dot", 350, 60), ("dot", 650, 60)]),    # u of 九屑
    0xF6DB: ([U], [("ring", 880, 840)]),                # u of 元
    0xF6DE: ([0x31B0], [("dot", 880, 860)]),            # am of 咸
    0xF6DF: ([0x3120], [("dot", 880, 860)]),            # au of 肴
    0xF6E0: ([0x3122], [("dot", 880, 860)]),            # an of 寒
    0xF6E1: ([0x311E], [("dot", 880, 860)]),            # ai of 佳
    0xF6E2: ([0x311E], [("bar", 500, 60)]),             # ai of 隊
    0xF718: ([K4], [("dot", 860, 820), ("vbar", 120, 500)]),  # tone-8 k of the example passage
}
# The other code points of the tone-mark range: stop finals with a count of dots below that no other
# glyph has, so each is distinct and legible as a variant of its final.
_finals = [P4, T4, K4, H4]
for n, cp in enumerate(cp for cp in range(0xF6F0, 0xF71A) if cp not in DERIVED):
    dots = [("dot", 150 + 140 * k, 60) for k in range(1 + n // 4)]
    DERIVED[cp] = ([_finals[n % 4]], DOT_HIGH + dots if n % 2 else dots)


def source_font(path):
    collection = TTCollection(path)
    for font in collection.fonts:
        if font["name"].getDebugName(1) == "Noto Sans CJK TC":
            return font
    return collection.fonts[0]


def mark_contours(pen, shape, x, y, scale):
    """Draws a mark centred at (x, y) of a 1000-unit box scaled by `scale`."""
    def poly(points):
        pen.moveTo(points[0])
        for p in points[1:]:
            pen.lineTo(p)
        pen.closePath()

    sx, sy = x * scale[0] + scale[2], y * scale[1] + scale[3]
    if shape == "dot":
        r = 55
        poly([(sx - r, sy - r / 2), (sx - r / 2, sy - r), (sx + r / 2, sy - r), (sx + r, sy - r / 2),
              (sx + r, sy + r / 2), (sx + r / 2, sy + r), (sx - r / 2, sy + r), (sx - r, sy + r / 2)])
    elif shape == "bar":
        poly([(sx - 300, sy - 28), (sx + 300, sy - 28), (sx + 300, sy + 28), (sx - 300, sy + 28)])
    elif shape == "vbar":
        poly([(sx - 28, sy - 300), (sx + 28, sy - 300), (sx + 28, sy + 300), (sx - 28, sy + 300)])
    elif shape == "ring":
        outer, inner = 70, 35
        poly([(sx - outer, sy), (sx, sy - outer), (sx + outer, sy), (sx, sy + outer)])
        pen.moveTo((sx - inner, sy))  # the hole, drawn the other way round
        pen.lineTo((sx, sy + inner))
        pen.lineTo((sx + inner, sy))
        pen.lineTo((sx, sy - inner))
        pen.closePath()


def main(argv):
    source, out = argv[1], argv[2]
    font = source_font(source)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    upm = font["head"].unitsPerEm
    advance = upm

    # Quadratic outlines of a source character, recorded once.
    recorded = {}

    def record(cp):
        if cp not in recorded:
            pen = DecomposingRecordingPen(glyphs)
            glyphs[cmap[cp]].draw(pen)
            recorded[cp] = pen
        return recorded[cp]

    def draw_char(pen, cp, transform):
        if cp in DERIVED:
            draw_derived(pen, cp, transform)
        else:
            record(cp).replay(TransformPen(pen, transform))

    def draw_derived(pen, cp, transform):
        bases, marks = DERIVED[cp]
        if len(bases) == 1:
            draw_char(pen, bases[0], transform)
        else:  # two symbols side by side, each narrowed to half the width
            a, b, c, d, e, f = transform
            for k, base in enumerate(bases):
                draw_char(pen, base, (a * 0.55, b, c, d, e + a * (-30 + 470 * k), f))
        for shape, x, y in marks:
            mark_contours(pen, shape, x, y, (transform[0], transform[3], transform[4], transform[5]))

    identity = (1, 0, 0, 1, 0, 0)
    names, metrics, outlines, cmap_out = [".notdef"], {".notdef": (advance, 0)}, {}, {}
    outlines[".notdef"] = TTGlyphPen(None).glyph()
    for cp in sorted(set(PLAIN) | set(DERIVED)):
        if cp not in DERIVED and cp not in cmap:
            continue
        name = "uni%04X" % cp
        tt = TTGlyphPen(None)
        pen = Cu2QuPen(tt, max_err=1.0, reverse_direction=True)
        if cp in DERIVED:
            draw_derived(pen, cp, identity)
        else:
            draw_char(pen, cp, identity)
        glyph = tt.glyph()
        names.append(name)
        outlines[name] = glyph
        width = font["hmtx"][cmap[cp]][0] if cp in cmap else advance
        metrics[name] = (width, 0)
        cmap_out[cp] = name

    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap_out)
    fb.setupGlyf(outlines)
    for name in names:
        glyph = outlines[name]
        glyph.recalcBounds(fb.font["glyf"])
        metrics[name] = (metrics[name][0], getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    ascent, descent = font["hhea"].ascent, font["hhea"].descent
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular",
        "fullName": FAMILY + " Regular",
        "psName": FAMILY + "-Regular",
        "copyright": "Derived from Noto Sans CJK TC, Copyright 2014-2021 Adobe (http://www.adobe.com/)",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "licenseInfoURL": "https://scripts.sil.org/OFL",
    })
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, usWinAscent=ascent, usWinDescent=-descent,
                achVendID="TLVR", fsType=0)
    fb.setupPost()
    fb.setupHead(unitsPerEm=upm, created=0, modified=0)  # fixed dates: the same bytes for the same input
    fb.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
