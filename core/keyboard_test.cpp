#include "keyboard.h"

#include "qt_printers.h"

#include <gtest/gtest.h>
#include <set>

using namespace telvora;

TEST(Keyboard, EveryToneButtonWithAndWithoutTheSandhiBox) {
    const auto pua = [](char16_t c) { return QString(QChar(c)); };
    const struct {
        const char* button;
        QString zhuyin, tailo, zhuyinBox, tailoBox;
    } cases[] = {
        {"TntBitBtn42", " ", "1", "├", "1.7 "},
        {"TntBitBtn35", "ˊ", "5 ", "├", "5.7 "},
        {"TntBitBtn36", "ˋ", "2 ", " ", "2.1 "},
        {"TntBitBtn37", pua(0xF701), "6 ", pua(0xF701), "6 "},
        {"TntBitBtn38", pua(0xF702), "6 ", " ", "6.1 "},
        {"TntBitBtn39", pua(0xF705), "6 ", "└", "6.3 "},
        {"TntBitBtn40", "└", "3 ", "ˋ", "3.2 "},
        {"TntBitBtn41", "├", "7 ", "└", "7.3 "},
        {"TntBitBtn77", "ㆴ", "p4 ", pua(0xF6F0), "p4.8 "},
        {"TntBitBtn52", pua(0xF6F0), "p8 ", "ㆴ", "p8.4 "},
        {"TntBitBtn83", "ㆵ", "t4 ", pua(0xF6F1), "t4.8 "},
        {"TntBitBtn54", pua(0xF6F1), "t8 ", "ㆵ", "t8.4 "},
        {"TntBitBtn89", "ㆶ", "k4 ", pua(0xF6F2), "k4.8 "},
        {"TntBitBtn56", pua(0xF6F2), "k8 ", "ㆶ", "k8.4 "},
        {"TntBitBtn57", "ㆷ", "h4 ", "ˋ", "h4.2 "},
        {"TntBitBtn58", pua(0xF6F3), "h8 ", "└", "h8.3 "},
        {"TntBitBtn59", pua(0xF6F4), "p4 ", pua(0xF6F8), "p4.8 "},
        {"TntBitBtn60", pua(0xF6F8), "p8 ", pua(0xF6F4), "p8.4 "},
        {"TntBitBtn61", pua(0xF6F5), "t4 ", pua(0xF6F9), "t4.8 "},
        {"TntBitBtn62", pua(0xF6F9), "t8 ", pua(0xF6F5), "t8.4 "},
        {"TntBitBtn63", pua(0xF6F6), "k4 ", pua(0xF6FA), "k4.8 "},
        {"TntBitBtn64", pua(0xF6FA), "k8 ", pua(0xF6F6), "k8.4 "},
        {"TntBitBtn91", "ㆷ", "h4 ", "ˋ", "h4.2 "},
        {"TntBitBtn66", pua(0xF6FB), "h8 ", "└", "h8.3 "},
    };
    for (const auto& c : cases) {
        const KeyButton* b = keyButton(QString::fromLatin1(c.button));
        ASSERT_TRUE(b) << c.button;
        EXPECT_EQ(keyPiece(*b, false), (KeyPiece{c.zhuyin, c.tailo})) << c.button;
        EXPECT_EQ(keyPiece(*b, true), (KeyPiece{c.zhuyinBox, c.tailoBox})) << c.button;
    }
}

TEST(Keyboard, SymbolButtonsIgnoreTheBoxAndSharedHandlersGiveTheirPieces) {
    const struct {
        const char* button;
        QString zhuyin, tailo;
    } cases[] = {
        {"TntBitBtn49", ",", ", "},
        {"TntBitBtn190", "ㄧㄛ", "io"},
        {"TntBitBtn85", "ㄧㄡ", "io"},
        {"TntBitBtn29", "ㄐㄧ", "tsi"},
        {"TntBitBtn34", "ㆡ", "j"},  // shares TntBitBtn20's handler
        {"TntBitBtn121", "ㄧ" + QString(QChar(0xF6CD)), "iong"},
        {"TntBitBtn94", QString(QChar(0xF6B9)) + "ㄥ", "ong"},
    };
    for (const auto& c : cases) {
        const KeyButton* b = keyButton(QString::fromLatin1(c.button));
        ASSERT_TRUE(b) << c.button;
        EXPECT_EQ(keyPiece(*b, true), (KeyPiece{c.zhuyin, c.tailo})) << c.button;
        EXPECT_EQ(keyPiece(*b, false), (KeyPiece{c.zhuyin, c.tailo})) << c.button;
    }
    std::set<QString> names;
    for (const KeyButton& b : keyboardButtons()) {
        EXPECT_TRUE(names.insert(b.name).second) << b.name.toStdString();
        if (!b.shares.isEmpty()) EXPECT_TRUE(keyButton(b.shares)) << b.name.toStdString();
    }
    EXPECT_GT(keyboardButtons().size(), 180u);
    EXPECT_TRUE(keyButton("TntBitBtn94")->hint.startsWith(u"東系韻：上平一東/上聲一董/去聲一送  ["));
}

TEST(Keyboard, ComposingTaiGi) {
    QString zhuyin, tailo;
    for (const char* name : {"TntBitBtn17", "TntBitBtn55", "TntBitBtn35", "TntBitBtn49",  // ㄉ ㄞ ˊ ,
                             "TntBitBtn24", "TntBitBtn71", "TntBitBtn36", "TntBitBtn49"}) { // ㆣ ㄧ ˋ ,
        const KeyPiece p = keyPiece(*keyButton(QString::fromLatin1(name)), false);
        zhuyin += p.zhuyin;
        tailo += p.tailo;
    }
    EXPECT_EQ(zhuyin, u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(tailo, u"tai5 , gi2 , ");
}
