/*
 * Checks the loaded button table against expected pieces, key by key. The tone cases give each
 * button's Zhuyin and Tâi-lô pieces with the sandhi box off and on. The symbol cases check that
 * other buttons return the same pieces in both states, and that a button with a shares key returns
 * its handler's pieces. A final test composes two syllables by appending the pieces of a sequence
 * of buttons.
 */
#include "keyboard.h"

#include "qt_printers.h"

#include <gtest/gtest.h>
#include <set>

using namespace telvora;

TEST(Keyboard, EveryToneButtonWithAndWithoutTheSandhiBox) {
    // pua turns a code point into a one-character string, for pieces that are given by number
    // rather than written out.
    const auto pua = [](char16_t c) { return QString(QChar(c)); };
    const struct {
        const char* key;
        QString zhuyin, tailo, zhuyinBox, tailoBox;
    } cases[] = {
        {"tone.1", " ", "1", "├", "1.7 "},
        {"tone.5", "ˊ", "5 ", "├", "5.7 "},
        {"tone.2", "ˋ", "2 ", " ", "2.1 "},
        {"tone.6", pua(0xF701), "6 ", pua(0xF701), "6 "},
        {"tone.6-as-2", pua(0xF702), "6 ", " ", "6.1 "},
        {"tone.6-near-7", pua(0xF705), "6 ", "└", "6.3 "},
        {"tone.3", "└", "3 ", "ˋ", "3.2 "},
        {"tone.7", "├", "7 ", "└", "7.3 "},
        {"entering.han.p4", "ㆴ", "p4 ", pua(0xF6F0), "p4.8 "},
        {"entering.han.p8", pua(0xF6F0), "p8 ", "ㆴ", "p8.4 "},
        {"entering.han.t4", "ㆵ", "t4 ", pua(0xF6F1), "t4.8 "},
        {"entering.han.t8", pua(0xF6F1), "t8 ", "ㆵ", "t8.4 "},
        {"entering.han.k4", "ㆶ", "k4 ", pua(0xF6F2), "k4.8 "},
        {"entering.han.k8", pua(0xF6F2), "k8 ", "ㆶ", "k8.4 "},
        {"entering.wu.h4", "ㆷ", "h4 ", "ˋ", "h4.2 "},
        {"entering.wu.h8", pua(0xF6F3), "h8 ", "└", "h8.3 "},
        {"entering.yang.p4", pua(0xF6F4), "p4 ", pua(0xF6F8), "p4.8 "},
        {"entering.yang.p8", pua(0xF6F8), "p8 ", pua(0xF6F4), "p8.4 "},
        {"entering.yang.t4", pua(0xF6F5), "t4 ", pua(0xF6F9), "t4.8 "},
        {"entering.yang.t8", pua(0xF6F9), "t8 ", pua(0xF6F5), "t8.4 "},
        {"entering.yang.k4", pua(0xF6F6), "k4 ", pua(0xF6FA), "k4.8 "},
        {"entering.yang.k8", pua(0xF6FA), "k8 ", pua(0xF6F6), "k8.4 "},
        {"entering.yang.h4", "ㆷ", "h4 ", "ˋ", "h4.2 "},
        {"entering.yang.h8", pua(0xF6FB), "h8 ", "└", "h8.3 "},
    };
    // With the box ticked, a tone button gives its sandhi pair; for example, tone.3 gives └ and "3
    // " with the box off, and ˋ and "3.2 " with it on.
    for (const auto& c : cases) {
        const KeyButton* b = keyButton(QString::fromLatin1(c.key));
        ASSERT_TRUE(b) << c.key;
        EXPECT_EQ(keyPiece(*b, false), (KeyPiece{c.zhuyin, c.tailo})) << c.key;
        EXPECT_EQ(keyPiece(*b, true), (KeyPiece{c.zhuyinBox, c.tailoBox})) << c.key;
    }
}

TEST(Keyboard, SymbolButtonsIgnoreTheBoxAndSharedHandlersGiveTheirPieces) {
    const struct {
        const char* key;
        QString zhuyin, tailo;
    } cases[] = {
        {"separator.comma", ",", ", "},
        {"final.io", "ㄧㄛ", "io"},
        {"final.io.2", "ㄧㄡ", "io"},
        {"initial.tsi", "ㄐㄧ", "tsi"},
        {"initial.j.2", "ㆡ", "j"},  // shares initial.j's handler
        {"final.iong", "ㄧ" + QString(QChar(0xF6CD)), "iong"},
        {"final.ong.4", QString(QChar(0xF6B9)) + "ㄥ", "ong"},
    };
    for (const auto& c : cases) {
        const KeyButton* b = keyButton(QString::fromLatin1(c.key));
        ASSERT_TRUE(b) << c.key;
        // Both box states must give the same pair here, since keyPiece uses the sandhi pair only
        // when the handler is a tone button.
        EXPECT_EQ(keyPiece(*b, true), (KeyPiece{c.zhuyin, c.tailo})) << c.key;
        EXPECT_EQ(keyPiece(*b, false), (KeyPiece{c.zhuyin, c.tailo})) << c.key;
    }
    // Every key and every widget name must be unique, and every shares key must name an existing
    // button, so keyPiece's fallback to the button itself never applies to this data.
    std::set<QString> keys, widgets;
    for (const KeyButton& b : keyboardButtons()) {
        EXPECT_TRUE(keys.insert(b.key).second) << b.key.toStdString();
        EXPECT_TRUE(widgets.insert(b.widget).second) << b.widget.toStdString();
        if (!b.shares.isEmpty()) EXPECT_TRUE(keyButton(b.shares)) << b.key.toStdString();
    }
    EXPECT_GT(keyboardButtons().size(), 180u);
    EXPECT_TRUE(keyButton("final.ong.4")->hint.startsWith(u"東系韻：上平一東/上聲一董/去聲一送  ["));
}

TEST(Keyboard, ComposingTaiGi) {
    QString zhuyin, tailo;
    for (const char* name : {"initial.t", "final.ai", "tone.5", "separator.comma",  // ㄉ ㄞ ˊ ,
                             "initial.g", "final.i", "tone.2", "separator.comma"}) { // ㆣ ㄧ ˋ ,
        // Tone pieces end in a space and the comma gives ", ", so the Tâi-lô reads "tai5 , gi2 , "
        // while the Zhuyin pieces carry no spaces.
        const KeyPiece p = keyPiece(*keyButton(QString::fromLatin1(name)), false);
        zhuyin += p.zhuyin;
        tailo += p.tailo;
    }
    EXPECT_EQ(zhuyin, u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(tailo, u"tai5 , gi2 , ");
}
