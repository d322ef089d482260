// The editing tab through its widgets, offscreen, on the test dictionary.
#include "editing_page.h"
#include "main_unit.h"
#include "recording_dialogs.h"
#include "settings_page.h"
#include "user_texts.h"

#include "handshake.h"
#include "started_window.h"
#include "test_support.h"
#include "widget_input.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

using Recorder = test::RecordingDialogs;

// The helpers drive the editing page through its widgets and read back the window's draft table
// (FDMemTable1) and the reading list's model.
class EditingTab : public test::StartedWindow<MainUnit, Recorder> {
protected:

    // Imports one line through the line edits and the import button.
    void importLine(const QString& number, const QString& han, const QString& zhuyin, const QString& tailo) {
        // The line number is set explicitly, so the import goes to this line rather than to the
        // one the page advanced to.
        window->editingPage->TntEdit_Line_No->setText(number);
        window->editingPage->TntEdit_HanWord_line->setText(han);
        window->editingPage->TntEdit_Spell_P_line->setText(zhuyin);
        window->editingPage->TntEdit_TaiLo_line->setText(tailo);
        // Clicking the button, rather than calling TntButton2Click, also exercises the signal
        // connection.
        QTest::mouseClick(window->editingPage->TntButton2, Qt::LeftButton);
    }
    QStringList rows() const {
        QStringList out;
        // Each row reads "line/number han tailo", for example "3/1 東 tong1"; an empty Tâi-lô
        // leaves a trailing blank, as in "3/2 八 ".
        for (const DraftRecord& r : window->FDMemTable1.rows())
            out << QStringLiteral("%1/%2 %3 %4").arg(*r.LineNo).arg(*r.No).arg(r.HanWord, r.TaiLo);
        return out;
    }
    void clickCell(QTableView* view, int row, int column = 2, bool twice = false) {
        // The rectangle is invalid when the index has no visible cell; the ASSERT then returns
        // from this helper only, not from the test.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        ASSERT_TRUE(cell.isValid()) << "row " << row << " is not on screen";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        // The double click follows a single click, as a real one does, so the cell-click handler
        // has already run for the row.
        if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList readingList() const {
        QStringList out;
        auto* model = window->editingPage->TntDBGrid2->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString() + u' ' + model->index(r, 1).data().toString();
        return out;
    }
};

}  // namespace

TEST_F(EditingTab, StartUpSetsHintsAndAnEmptyDraft) {
    EXPECT_EQ(Handshake(InstallDir(install.root())).launcherId(), 2);
    EXPECT_EQ(window->settingsPage->AALevel, 2);
    EXPECT_EQ(window->editingPage->TntBitBtn6->toolTip(),
              QStringLiteral("範例Example *.TBG files 請至 ") + install.root() + QStringLiteral("/Article_Spell  目錄"));
    EXPECT_EQ(window->editingPage->TntBitBtn6->toolTipDuration(), 120000);
    EXPECT_TRUE(window->FDMemTable1.isEmpty());
    EXPECT_TRUE(window->editingPage->CheckBox4->isChecked());
    EXPECT_FALSE(window->editingPage->CheckBox2->isChecked());
    EXPECT_EQ(window->editingPage->TntEdit_Line_No->text(), u"0");
    // The first typed character moves the line number from 0 to 1, while a number the user set,
    // such as 5, is kept.
    test::typeText(window->editingPage->TntEdit_HanWord_line, QStringLiteral("台"));
    EXPECT_EQ(window->editingPage->TntEdit_Line_No->text(), u"1");
    window->editingPage->TntEdit_Line_No->setText(QStringLiteral("5"));
    test::typeText(window->editingPage->TntEdit_HanWord_line, QStringLiteral("語"));
    EXPECT_EQ(window->editingPage->TntEdit_Line_No->text(), u"5");
}

TEST_F(EditingTab, ImportClearAndTheExamples) {
    // The example only fills the line edits; nothing reaches the draft until the import button is
    // pressed.
    QTest::mouseClick(window->editingPage->TntButton3, Qt::LeftButton);  // the example line
    EXPECT_TRUE(window->FDMemTable1.isEmpty());
    QTest::mouseClick(window->editingPage->TntButton2, Qt::LeftButton);
    EXPECT_EQ(window->FDMemTable1.size(), 8);
    EXPECT_EQ(window->editingPage->TntEdit_Line_No->text(), u"2");

    importLine("3", "台 語", "ㄉㄞˊ,ㆣㄧˋ", "tai5,gi2");
    importLine("3", "東八", "", "tong1");  // line 3 again: replaced; a short Tâi-lô list leaves the rest empty
    EXPECT_EQ(window->editingPage->TntEdit_Line_No->text(), u"4");
    EXPECT_EQ(rows().mid(8), (QStringList{"3/1 東 tong1", "3/2 八 "}));

    // A line number that is not a whole number is reported and nothing is cleared, so the table
    // keeps its 8 + 2 rows.
    window->editingPage->TntEdit_Line_No->setText(QStringLiteral("x"));
    QTest::mouseClick(window->editingPage->TntButton1, Qt::LeftButton);
    EXPECT_EQ(messages.messages, QStringList{texts::notAnInteger("x")});
    EXPECT_EQ(window->FDMemTable1.size(), 10);
    window->editingPage->TntEdit_Line_No->setText(QStringLiteral("7"));  // a line without rows
    QTest::mouseClick(window->editingPage->TntButton1, Qt::LeftButton);
    EXPECT_EQ(window->FDMemTable1.size(), 10);
    window->editingPage->TntEdit_Line_No->setText(QStringLiteral("1"));
    QTest::mouseClick(window->editingPage->TntButton1, Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{"3/1 東 tong1", "3/2 八 "}));

    QTest::mouseClick(window->editingPage->TntBitBtn4, Qt::LeftButton);
    EXPECT_EQ(window->FDMemTable1.size(), 72);
    QTest::mouseClick(window->editingPage->Button3, Qt::LeftButton);  // no citation fields: every output becomes empty
    for (const DraftRecord& r : window->FDMemTable1.rows()) EXPECT_TRUE(r.TaiLo.isEmpty() && r.Spell_P.isEmpty());
    // After the refresh the current row is the last one, index 71 of the 72 rows.
    EXPECT_EQ(window->editingPage->currentDraftRow(), 71);
    QTest::mouseClick(window->editingPage->TntBitBtn3, Qt::LeftButton);
    EXPECT_TRUE(window->FDMemTable1.isEmpty());
}

TEST_F(EditingTab, ChoosingAReadingWithAndWithoutSandhi) {
    importLine("1", "東風", "", "");
    // Clicking a Han cell lists every reading of that character from the dictionary and fills the
    // explanation memo.
    clickCell(window->editingPage->TntDBGrid1, 0);
    EXPECT_EQ(readingList(), (QStringList{"東 tong1", "東 tang1"}));
    EXPECT_FALSE(window->editingPage->TntDBMemo1->toPlainText().isEmpty());

    // With no sandhi mark, the chosen reading sets both the citation fields (TaiLo0, Spell_P0) and
    // the output fields, and it also copies the dictionary's rhyme fields.
    clickCell(window->editingPage->TntDBGrid2, 1, 1, /*twice=*/true);  // choose tang1
    const DraftRecord east = window->FDMemTable1.at(0);
    EXPECT_EQ(east.TaiLo0, u"tang1");
    EXPECT_EQ(east.TaiLo, u"tang1");
    EXPECT_EQ(east.Spell_P, u"ㄉㄤ ");  // the test dictionary writes tone 1 with a blank
    EXPECT_EQ(east.Spell_P0, u"ㄉㄤ ");
    EXPECT_EQ(east.Hong5Se3, 1);
    EXPECT_EQ(east.PoemRhyme2, u"上平一東");
    EXPECT_EQ(east.HanWord, u"東");

    clickCell(window->editingPage->TntDBGrid1, 1);  // 風, marked for sandhi before its reading is chosen
    EXPECT_EQ(readingList().first(), u"風 hong1");
    DraftRecord wind = window->FDMemTable1.at(1);
    // The mark is written straight into the table, so the reading chosen next is converted at
    // once: TaiLo0 keeps hong1 while the output becomes hong1.7.
    wind.Modified_tone = QStringLiteral("Y");
    window->FDMemTable1.replace(1, wind);
    clickCell(window->editingPage->TntDBGrid2, 0, 1, true);
    wind = window->FDMemTable1.at(1);
    EXPECT_EQ(wind.TaiLo0, u"hong1");
    EXPECT_EQ(wind.TaiLo, u"hong1.7");
    EXPECT_EQ(wind.Spell_P, QStringLiteral("ㄏㆲ├"));

    // Pingshui notation chosen, but this reading has none: empty until the refresh falls back to Wu's.
    window->editingPage->CheckBox2->setChecked(true);
    clickCell(window->editingPage->TntDBGrid1, 0);
    clickCell(window->editingPage->TntDBGrid2, 0, 1, true);
    EXPECT_TRUE(window->FDMemTable1.at(0).Spell_P.isEmpty());
    QTest::mouseClick(window->editingPage->Button3, Qt::LeftButton);
    EXPECT_EQ(window->FDMemTable1.at(0).Spell_P, u"ㄉㆲ ");
}

TEST_F(EditingTab, DoubleClickingARowTogglesSandhi) {
    importLine("1", "台", "", "");
    // Citation fields are filled by hand so that the sandhi toggle has a reading to convert.
    DraftRecord r = window->FDMemTable1.at(0);
    r.TaiLo0 = QStringLiteral("tai5");
    r.Spell_P0 = QStringLiteral("ㄉㄞˊ");
    window->FDMemTable1.replace(0, r);
    // With CheckBox4 checked, the first toggle marks the row "Y" and turns tone 5 into tai5.3.
    clickCell(window->editingPage->TntDBGrid1, 0, 2, true);
    EXPECT_EQ(window->FDMemTable1.at(0).Modified_tone, u"Y");
    EXPECT_EQ(window->FDMemTable1.at(0).TaiLo, u"tai5.3");
    window->editingPage->CheckBox4->setChecked(false);  // the Zhangzhou-leaning accent from the next toggle on
    // The second toggle clears the mark and restores the citation reading.
    clickCell(window->editingPage->TntDBGrid1, 0, 2, true);
    EXPECT_EQ(window->FDMemTable1.at(0).Modified_tone, u"");
    EXPECT_EQ(window->FDMemTable1.at(0).TaiLo, u"tai5");
    // With CheckBox4 now off, the same toggle gives tone 7, both in Tâi-lô and in the Zhuyin tone
    // mark.
    clickCell(window->editingPage->TntDBGrid1, 0, 2, true);
    EXPECT_EQ(window->FDMemTable1.at(0).TaiLo, u"tai5.7");
    EXPECT_EQ(window->FDMemTable1.at(0).Spell_P, u"ㄉㄞ├");
}

TEST_F(EditingTab, EditedNumbersMoveTheRowAndHintsCanBeSwitchedOff) {
    importLine("1", "一二三四", "", "");
    auto* model = window->editingPage->TntDBGrid1->model();
    // Editing the number of the first row to 3.5 re-sorts the line by number, and the current row
    // follows the moved row to index 2.
    model->setData(model->index(0, 1), QStringLiteral("3.5"), Qt::EditRole);
    EXPECT_EQ(rows(), (QStringList{"1/2 二 ", "1/3 三 ", "1/3.5 一 ", "1/4 四 "}));
    EXPECT_EQ(window->editingPage->currentDraftRow(), 2);

    // CheckBox3 removes the hints of both grids; clicking it again restores them.
    window->editingPage->CheckBox3->click();
    EXPECT_TRUE(window->editingPage->TntDBGrid1->toolTip().isEmpty());
    EXPECT_TRUE(window->editingPage->TntDBGrid2->toolTip().isEmpty());
    window->editingPage->CheckBox3->click();
    EXPECT_TRUE(window->editingPage->TntDBGrid1->toolTip().startsWith(u"1.漢字行匯入後"));
}

// Every kind of change undoes and redoes; the title marks unsaved work, which is not lost without asking.
TEST_F(EditingTab, UndoRedoAndUnsavedWork) {
    EXPECT_EQ(window->windowTitle(), u"Telvora注音-編稿");
    EXPECT_FALSE(window->isModified());
    importLine("1", "東風", "", "tong1,hong1");                     // an import
    // Any unsaved change appends " *" to the title.
    EXPECT_TRUE(window->windowTitle().endsWith(u" *"));
    clickCell(window->editingPage->TntDBGrid1, 0);
    clickCell(window->editingPage->TntDBGrid2, 1, 1, /*twice=*/true);          // a reading chosen: 東 tang1
    // The row is made current and the handler is called directly, which toggles sandhi without a
    // mouse.
    window->editingPage->setCurrentDraftRow(1);
    window->editingPage->TntDBGrid1DblClick();                                // sandhi on 風
    auto* grid = window->editingPage->TntDBGrid1->model();                    // a cell typed into
    int hanColumn = 0;
    while (hanColumn < grid->columnCount() && grid->headerData(hanColumn, Qt::Horizontal).toString() != u"漢字") ++hanColumn;
    ASSERT_TRUE(grid->setData(grid->index(0, hanColumn), QStringLiteral("凍"), Qt::EditRole));
    QTest::mouseClick(window->editingPage->Button3, Qt::LeftButton);           // the refresh
    window->editingPage->TntEdit_Line_No->setText(QStringLiteral("1"));
    QTest::mouseClick(window->editingPage->TntButton1, Qt::LeftButton);        // the line cleared
    EXPECT_TRUE(rows().isEmpty());

    // The draft after each change, the last one last (the refresh changed nothing here, so it left no step).
    const QStringList states[] = {
        {},
        {"1/1 東 tong1", "1/2 風 hong1"},
        {"1/1 東 tang1", "1/2 風 hong1"},
        {"1/1 東 tang1", "1/2 風 "},  // sandhi on a row without a chosen reading: no output yet
        {"1/1 凍 tang1", "1/2 風 "},
    };
    // Shortcuts are delivered only to the active window, so it is activated before the key
    // sequence is sent.
    QApplication::setActiveWindow(window.get());
    // The first undo, through the shortcut, brings back the draft as it was before the line was
    // cleared.
    QTest::keySequence(window.get(), QKeySequence::Undo);
    EXPECT_EQ(rows(), states[4]);
    for (int k = 3; k >= 0; --k) {
        // Each further undo steps back one change, down to the empty draft.
        window->undoDraft();
        EXPECT_EQ(rows(), states[k]) << k;
    }
    // Undoing with an empty history leaves the draft as it is.
    window->undoDraft();  // nothing more to undo
    EXPECT_TRUE(rows().isEmpty());
    // One redo through the method and one through the shortcut reach states[2].
    window->redoDraft();
    QTest::keySequence(window.get(), QKeySequence::Redo);
    EXPECT_EQ(rows(), states[2]);

    // Unsaved work: clearing, loading and closing ask first; "no" keeps everything.
    messages.confirmAnswers = {false, false, false};
    window->editingPage->TntBitBtn4Click();
    window->editingPage->TntBitBtn6Click();
    // A refused close returns false and leaves the window open.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.questions.size(), 3);
    EXPECT_EQ(rows(), states[2]);

    // Saved: no mark, a status line, and the next dialog starts where the draft went.
    QDir().mkpath(install.path("drafts"));
    // The queued answer is the file name that the save dialog returns.
    messages.answers << install.path("drafts/poem.tgb");
    window->editingPage->TntBitBtn5Click();
    // After saving, the title shows the file name without the unsaved mark.
    EXPECT_EQ(window->windowTitle(), u"Telvora注音-編稿 - poem.tgb");
    EXPECT_TRUE(window->statusLine->text().contains(u"poem.tgb"));
    // With nothing unsaved, loading asks no question; the file dialog has no queued answer left,
    // so it is cancelled.
    window->editingPage->TntBitBtn6Click();  // no question now; cancelled
    EXPECT_EQ(messages.questions.size(), 3);
    EXPECT_EQ(messages.folders.last(), install.path("drafts"));
}
