// The keyboard tab through its widgets: composing 台語, the transfer, the import.
#include "editing_page.h"
#include "keyboard_page.h"
#include "main_unit.h"
#include "recording_dialogs.h"
#include "test_support.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// The editor started and shown, its keyboard tab at hand.
class KeyboardTab : public ::testing::Test {
protected:
    // FormCreate returns false, after showing a message, when the dictionary could not be opened
    // or the hand-shake file is missing, so every test stops here unless the temporary
    // installation provides both.
    void SetUp() override {
        ASSERT_TRUE(window.FormCreate());
        window.show();
    }
    // The members are built in declaration order, so the installation and the recording dialogs
    // exist before the window that takes references to them, and they are destroyed after it.
    test::TempInstall install;
    test::RecordingDialogs dialogs;
    MainUnit window{InstallDir(install.root()), dialogs};
};

}  // namespace

TEST_F(KeyboardTab, ComposingTransferringAndImportingTaiGi) {
    EXPECT_EQ(window.keyboardPage->TntPageControl2->tabText(1), u"漢文平水韻(衍生符)注音-ㄥng系列");
    EXPECT_EQ(window.keyboardPage->TntPageControl2->count(), 7);

    window.keyboardPage->TntEdit_HanWord_Help2->setText(QStringLiteral("台語"));
    // Eight presses compose two syllables: initial, final, tone, then the separator button
    // TntBitBtn49, pressed once after each syllable, which is why each line holds a comma after
    // both 台 and 語.
    for (const char* name : {"TntBitBtn17", "TntBitBtn55", "TntBitBtn35", "TntBitBtn49", "TntBitBtn24", "TntBitBtn71",
                             "TntBitBtn36", "TntBitBtn49"})
        window.keyboardPage->keyButtons.value(QString::fromLatin1(name))->click();
    EXPECT_EQ(window.keyboardPage->TntEdit_Spell_P_Help2->text(), u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(window.keyboardPage->TntEdit_TaiLo_Help2->text(), u"tai5 , gi2 , ");
    EXPECT_EQ(window.keyboardPage->TntEdit_HanWord_Help2->text(), u"台語");  // no button writes the Han line

    // The delete key takes back whole key presses: the separator, then the tone of 語.
    window.keyboardPage->deleteLastKeyButton->click();
    window.keyboardPage->deleteLastKeyButton->click();
    EXPECT_EQ(window.keyboardPage->TntEdit_Spell_P_Help2->text(), u"ㄉㄞˊ,ㆣㄧ");
    EXPECT_EQ(window.keyboardPage->TntEdit_TaiLo_Help2->text(), u"tai5 , gi");
    // Pressing the tone and the separator again restores both lines to the text composed above.
    window.keyboardPage->keyButtons.value("TntBitBtn36")->click();
    window.keyboardPage->keyButtons.value("TntBitBtn49")->click();

    // With the tone-change box checked, TntBitBtn42 appends "├" to the Zhuyin line and "1.7 " to
    // the Tâi-lô line.
    window.keyboardPage->TntCheckBox_trans_tone->setChecked(true);
    window.keyboardPage->keyButtons.value("TntBitBtn42")->click();
    EXPECT_TRUE(window.keyboardPage->TntEdit_Spell_P_Help2->text().endsWith(u"├"));
    EXPECT_TRUE(window.keyboardPage->TntEdit_TaiLo_Help2->text().endsWith(u"1.7 "));
    // Both lines are reset by hand so that the transfer below carries only the two syllables of
    // 台語.
    window.keyboardPage->TntEdit_Spell_P_Help2->setText(QStringLiteral("ㄉㄞˊ,ㆣㄧˋ,"));
    window.keyboardPage->TntEdit_TaiLo_Help2->setText(QStringLiteral("tai5 , gi2 , "));

    window.editingPage->TntEdit_Line_No->setText(QStringLiteral("4"));
    // The keyboard tab is selected first, so the index check after the click shows that the
    // transfer itself switched to the editing tab.
    window.tntPageControl1->setCurrentIndex(2);
    // The click goes through QTest rather than click(), so the button's mouse handling is
    // exercised.
    QTest::mouseClick(window.keyboardPage->TntBitBtn74, Qt::LeftButton);
    EXPECT_EQ(window.tntPageControl1->currentIndex(), 1);
    EXPECT_EQ(window.editingPage->TntEdit_HanWord_line->text(), u"台語");
    EXPECT_EQ(window.editingPage->TntEdit_Spell_P_line->text(), u"ㄉㄞˊ,ㆣㄧˋ,");
    EXPECT_EQ(window.editingPage->TntEdit_Line_No->text(), u"4");
    // The transfer only fills the editing tab's lines; the draft table stays empty until the
    // import.
    EXPECT_TRUE(window.FDMemTable1.isEmpty());  // nothing imported yet

    // The import splits the transferred lines at the commas, giving one row per syllable: two rows
    // here.
    window.editingPage->TntButton2Click();
    ASSERT_EQ(window.FDMemTable1.size(), 2);
    EXPECT_EQ(window.FDMemTable1.at(0).Spell_P, u"ㄉㄞˊ");
    EXPECT_EQ(window.FDMemTable1.at(0).TaiLo, u"tai5");
    EXPECT_EQ(window.FDMemTable1.at(1).Spell_P, u"ㆣㄧˋ");
    EXPECT_EQ(window.FDMemTable1.at(1).TaiLo, u"gi2");

    // Rhyme hints from the dictionary once the tab is shown; the two written ones stay.
    window.tntPageControl1->setCurrentIndex(2);
    EXPECT_TRUE(window.keyboardPage->keyButtons.value("TntBitBtn94")->toolTip().startsWith(u"東系韻："));
    EXPECT_TRUE(window.keyboardPage->keyButtons.value("TntBitBtn96")->toolTip().contains(u"上平二冬/上聲二腫/去聲二宋"));
    // TntBitBtn100Click is called directly here; the transfer button above was clicked.
    window.keyboardPage->TntBitBtn100Click();
    EXPECT_EQ(window.tntPageControl1->currentIndex(), 1);
}

// Page 0 stands in its series columns, with their labels and notes; no caption is cut.
TEST_F(KeyboardTab, TheStandardFinalsByTheirSeriesAndCaptionsReadWhole) {
    window.tntPageControl1->setCurrentIndex(2);
    QWidget* page0 = window.keyboardPage->TntPageControl2->widget(0);
    // ASSERT stops the test if page 0 has no grid layout, because columnOf below uses grid without
    // a null check.
    auto* grid = qobject_cast<QGridLayout*>(page0->layout());
    ASSERT_NE(grid, nullptr);
    const auto columnOf = [&](QWidget* w) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return column;
    };
    QMap<QString, int> series;  // label -> column
    QStringList notes;
    for (QLabel* label : page0->findChildren<QLabel*>()) {
        // A series label ends in 系列 and has no space. "ik 查ㆤ系列" also ends in 系列, but its space
        // sends it to the notes. Multi-line notes are split, so each of their lines can be matched
        // alone.
        if (label->text().endsWith(u"系列") && !label->text().contains(u' ')) series.insert(label->text(), columnOf(label));
        else notes << label->text().split(u'\n');
    }
    // QMap keys come out in sorted order, not in the order of the columns on screen.
    EXPECT_EQ(series.keys(), (QList<QString>{"ㄚa系列", "ㄜo系列", "ㄥng系列", "ㄧi系列", "ㄨu系列", "ㆤe(ik)系列"}));
    for (const char* note : {"鼻腔音濃", "鼻腔音", "ㄜㄥ複合音", "文音專用尤韻", "ㄡ->ㄛㄨ複合音", "ik 查ㆤ系列"})
        EXPECT_TRUE(notes.contains(QString::fromUtf8(note))) << note;
    const struct {
        const char* button;
        const char* series;
    } placed[] = {{"TntBitBtn12", "ㄥng系列"}, {"TntBitBtn87", "ㄥng系列"}, {"TntBitBtn189", "ㄚa系列"},
                  {"TntBitBtn84", "ㄧi系列"},  {"TntBitBtn88", "ㄨu系列"},  {"TntBitBtn75", "ㆤe(ik)系列"},
                  {"TntBitBtn90", "ㄜo系列"}};
    // Each listed button has to share a grid column with the label of its series.
    for (const auto& p : placed)
        EXPECT_EQ(columnOf(window.keyboardPage->keyButtons.value(p.button)), series.value(QString::fromUtf8(p.series))) << p.button;

    // Every button is at least as wide as its caption needs.
    for (QPushButton* b : window.keyboardPage->keyButtons)
        EXPECT_GE(b->minimumWidth(), b->fontMetrics().horizontalAdvance(b->text())) << b->objectName().toStdString();
}
