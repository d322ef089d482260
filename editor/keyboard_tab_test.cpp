// The keyboard tab through its widgets: composing 台語, the transfer, the import.
#include "main_unit.h"
#include "recording_dialogs.h"
#include "test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

TEST(KeyboardTab, ComposingTransferringAndImportingTaiGi) {
    test::TempInstall install;
    test::RecordingDialogs dialogs;
    // install and dialogs are declared before window and outlive it, because the window keeps
    // references to them.
    MainUnit window(InstallDir(install.root()), dialogs);
    ASSERT_TRUE(window.FormCreate());
    window.show();
    EXPECT_EQ(window.TntPageControl2->tabText(1), u"漢文平水韻(衍生符)注音-ㄥng系列");
    EXPECT_EQ(window.TntPageControl2->count(), 7);

    window.TntEdit_HanWord_Help2->setText(QStringLiteral("台語"));
    // Two syllables: initial, final, tone, then the separator TntBitBtn49 after each, giving a
    // comma after both 台 and 語.
    for (const char* name : {"TntBitBtn17", "TntBitBtn55", "TntBitBtn35", "TntBitBtn49", "TntBitBtn24", "TntBitBtn71",
                             "TntBitBtn36", "TntBitBtn49"})
        window.keyButtons.value(QString::fromLatin1(name))->click();
    EXPECT_EQ(window.TntEdit_Spell_P_Help2->text(), u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(window.TntEdit_TaiLo_Help2->text(), u"tai5 , gi2 , ");
    EXPECT_EQ(window.TntEdit_HanWord_Help2->text(), u"台語");  // no button writes the Han line

    // With the tone-change box checked, TntBitBtn42 appends "├" and "1.7 "; the lines are then
    // reset by hand so that only 台語 is transferred.
    window.TntCheckBox_trans_tone->setChecked(true);
    window.keyButtons.value("TntBitBtn42")->click();
    EXPECT_TRUE(window.TntEdit_Spell_P_Help2->text().endsWith(u"├"));
    EXPECT_TRUE(window.TntEdit_TaiLo_Help2->text().endsWith(u"1.7 "));
    window.TntEdit_Spell_P_Help2->setText(QStringLiteral("ㄉㄞˊ,ㆣㄧˋ,"));
    window.TntEdit_TaiLo_Help2->setText(QStringLiteral("tai5 , gi2 , "));

    window.TntEdit_Line_No->setText(QStringLiteral("4"));
    // Starting from the keyboard tab lets the check after the click prove that the transfer
    // switched to the editing tab.
    window.tntPageControl1->setCurrentIndex(2);
    QTest::mouseClick(window.TntBitBtn74, Qt::LeftButton);
    EXPECT_EQ(window.tntPageControl1->currentIndex(), 1);
    EXPECT_EQ(window.TntEdit_HanWord_line->text(), u"台語");
    EXPECT_EQ(window.TntEdit_Spell_P_line->text(), u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(window.TntEdit_Line_No->text(), u"4");
    EXPECT_TRUE(window.FDMemTable1.isEmpty());  // nothing imported yet

    // The import splits the transferred lines at the commas, one draft row per syllable.
    window.TntButton2Click();
    ASSERT_EQ(window.FDMemTable1.size(), 2);
    EXPECT_EQ(window.FDMemTable1.at(0).Spell_P, u"ㄉㄞˊ");
    EXPECT_EQ(window.FDMemTable1.at(0).TaiLo, u"tai5");
    EXPECT_EQ(window.FDMemTable1.at(1).Spell_P, u"ㆣㄧˋ");
    EXPECT_EQ(window.FDMemTable1.at(1).TaiLo, u"gi2");

    // Rhyme hints from the dictionary once the tab is shown; the two written ones stay.
    window.tntPageControl1->setCurrentIndex(2);
    EXPECT_TRUE(window.keyButtons.value("TntBitBtn94")->toolTip().startsWith(u"東系韻："));
    EXPECT_TRUE(window.keyButtons.value("TntBitBtn96")->toolTip().contains(u"上平二冬/上聲二腫/去聲二宋"));
    window.TntBitBtn100Click();
    EXPECT_EQ(window.tntPageControl1->currentIndex(), 1);
}
