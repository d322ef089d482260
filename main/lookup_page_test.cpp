/*
 * Drives the lookup tab of a fully started main window on its test dictionary. It checks the
 * columns and selectors after start-up, narrowing by each of the three searches as keys are typed,
 * how the type choice interacts with them, copying rows, and column widths. Results are compared
 * as "character spelling" lines read from the grid's columns 0 and 2, against the window query's
 * unfiltered row count.
 */
#include "lookup_page.h"

#include "main_form.h"
#include "recording_messages.h"
#include "started_window.h"
#include "test_support.h"
#include "widget_input.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// The fixture starts the main window with recording messages, so errors can be checked to be
// absent.
class LookupPageTest : public test::StartedWindow<MainForm, test::RecordingMessages> {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        page = window->lookupPage;
    }

    // "HanWord HanSpell" of every row the grid shows, in order.
    QStringList shown() const {
        QStringList rows;
        auto* model = page->TntDBGrid2->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + u' ' + model->index(r, 2).data().toString();
        return rows;
    }
    // The count of all rows, whatever the present filter.
    int total() const { return window->FDQueryTelvoraTable.totalRows(); }

    LookupPage* page = nullptr;
};

}  // namespace

TEST_F(LookupPageTest, GridHasTheTenColumnsWithTheirTitles) {
    QStringList titles;
    auto* model = page->TntDBGrid2->model();
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"漢字", "文/白(古/今)", "台羅", "吳守禮注音", "平水韻注音", "聲母次濁", "平水韻", "等.洪細",
                                   "反切下字韻", "古音出處"}));
    // The Wu Shouli column's cells use the annotation font family, which the test expects to be
    // TelvoraZhuyin.
    EXPECT_EQ(model->index(0, 3).data(Qt::FontRole).value<QFont>().family(), u"TelvoraZhuyin");
    // The rhyme selector holds the 106 rhyme names and shows its prompt; the type choice starts at
    // "全".
    EXPECT_EQ(page->ComboBox1->count(), 106);
    EXPECT_EQ(page->ComboBox1->currentText(), u"平水韻查詢");
    EXPECT_EQ(page->ComboBox2->currentText(), u"全");
    // Before any search, the grid lists every row.
    EXPECT_EQ(shown().size(), total());
}

TEST_F(LookupPageTest, CharacterSearchNarrowsOnEveryKeystrokeAndResetsTheTypeChoice) {
    // The type choice is set to 白 first, so that the reset to "全" by the character search can be
    // seen.
    page->ComboBox2->setCurrentText(QStringLiteral("白"));
    test::typeText(page->TntEdit2, QStringLiteral("東"));
    EXPECT_EQ(shown(), (QStringList{"東 tong1", "東 tang1"}));
    EXPECT_EQ(page->ComboBox2->currentText(), u"全");
    // The memos follow the current row.
    EXPECT_TRUE(page->TntDBMemo1->toPlainText().contains(u"德紅切"));
    page->TntDBGrid2->setCurrentIndex(page->TntDBGrid2->model()->index(1, 0));
    EXPECT_TRUE(page->TntDBMemo1->toPlainText().contains(u"上平一東"));

    page->TntEdit2->clear();
    EXPECT_EQ(shown().size(), total());
    // An empty search lists every row again, with the vertical scroll bar forced on.
    EXPECT_EQ(page->TntDBGrid2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    test::typeText(page->TntEdit2, QStringLiteral(" 東"));  // spaces are kept: nothing begins with " 東"
    EXPECT_TRUE(shown().isEmpty());
    // With no rows left there is no current row, so both memos are empty.
    EXPECT_TRUE(page->TntDBMemo1->toPlainText().isEmpty());
    EXPECT_TRUE(page->TntDBMemo2->toPlainText().isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(LookupPageTest, SpellingSearchByBeginningOrEndingAndReadingType) {
    // Plain text matches the beginning of a spelling and a trailing "*" matches its ending, with
    // surrounding spaces dropped. 白 or 文 narrows the result: "an" with 白 keeps 紅 ang5 and 安 an3
    // but drops 安 an1. An apostrophe matches nothing and raises no error.
    const struct {
        const char* typed;
        const char* choice;
        QStringList expected;
    } cases[] = {
        {"an", "全", {"紅 ang5", "安 an1", "安 an3"}},
        {"an", "白", {"紅 ang5", "安 an3"}},
        {"  an1*  ", "全", {"安 an1", "山 san1", "山 sian1", "天 thian1"}},
        {"an1*", "白", {"山 sian1", "天 thian1"}},
        {"an1*", "文", {"安 an1", "山 san1", "天 thian1"}},
        {"hong", "文", {"風 hong2", "風 hong3", "紅 hong5"}},
        {"o'", "全", {}},
    };
    for (const auto& c : cases) {
        page->ComboBox2->setCurrentText(QString::fromUtf8(c.choice));
        page->TntEdit1_spell_Search->clear();
        test::typeText(page->TntEdit1_spell_Search, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(), c.expected) << c.typed << " / " << c.choice;
    }
    EXPECT_TRUE(messages.errors.isEmpty());

    // "*" alone: every row, narrowed by the type choice.
    page->TntEdit1_spell_Search->clear();
    page->ComboBox2->setCurrentText(QStringLiteral("全"));
    // With "*" alone and the type choice "全", every row is listed.
    test::typeText(page->TntEdit1_spell_Search, QStringLiteral("*"));
    EXPECT_EQ(shown().size(), total());
}

TEST_F(LookupPageTest, ChoosingAReadingTypeReappliesTheSpellingSearch) {
    test::typeText(page->TntEdit1_spell_Search, QStringLiteral("hong"));
    // After 八 is typed, the grid shows 八's three readings; the spelling box still holds "hong".
    test::typeText(page->TntEdit2, QStringLiteral("八"));  // the last filter now comes from the character box
    EXPECT_EQ(shown().size(), 3);
    // Choosing 文 reapplies the spelling search from the spelling box and drops the character
    // search.
    page->ComboBox2->setCurrentText(QStringLiteral("文"));
    EXPECT_EQ(shown(), (QStringList{"風 hong2", "風 hong3", "紅 hong5"}));
    // A type text that is neither 白 nor 文 adds no type condition, so 風 hong1 returns.
    page->ComboBox2->setCurrentText(QStringLiteral("白話"));  // neither 白 nor 文: no type condition
    EXPECT_EQ(shown(), (QStringList{"風 hong1", "風 hong2", "風 hong3", "紅 hong5"}));
}

TEST_F(LookupPageTest, RhymeSearchByPickOrTyping) {
    page->ComboBox2->setCurrentText(QStringLiteral("白"));
    // Picking 上平一東 lists twelve rows starting with 東 tong1 and resets the type choice from 白 to
    // "全".
    page->ComboBox1->setCurrentIndex(page->ComboBox1->findText(QStringLiteral("上平一東")));
    EXPECT_EQ(shown().size(), 12);
    EXPECT_EQ(shown().front(), u"東 tong1");
    EXPECT_EQ(page->ComboBox2->currentText(), u"全");

    // Typed text filters as typed: no rhyme name is filled in. The counts are those of a plain scan of
    // the dictionary, as the command-line tool's rhyme lookup gives them.
    for (const char* typed : {"上平", "去聲二", "入聲", "下平一先"}) {
        const QString prefix = QString::fromUtf8(typed);
        Dataset& all = window->FDQueryTelvoraTable;
        // The shared query is unfiltered before the scan so that every row is counted; typing then
        // sets the rhyme filter again.
        all.clearFilter();
        int expected = 0;
        for (int r = 0; r < all.size(); ++r)
            if (all.value(r, u"PoemRhyme").startsWith(prefix)) ++expected;
        page->ComboBox1->clearEditText();
        // Typed keys reach the combo box's line edit only while the window is active.
        QApplication::setActiveWindow(window.get());
        test::typeText(page->ComboBox1->lineEdit(), prefix);
        EXPECT_EQ(page->ComboBox1->currentText(), prefix);
        EXPECT_EQ(shown().size(), expected) << typed;
        for (const QString& row : shown()) EXPECT_FALSE(row.isEmpty());
    }
    // The last prefix, 下平一先, leaves five rows.
    EXPECT_EQ(shown().size(), 5);
}

TEST_F(LookupPageTest, SelectedRowsCopyAsCellsUnderTheirTitlesAndTheCountShows) {
    test::typeText(page->TntEdit2, QStringLiteral("安"));
    EXPECT_EQ(page->rowCountLabel->text(), QStringLiteral("共 %1 筆讀音").arg(shown().size()));
    ASSERT_GE(shown().size(), 3);
    auto* grid = page->TntDBGrid2;
    // Rows 0 and 2 are selected, and the copy shortcut is sent while the grid has focus, which its
    // shortcut context requires.
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::setActiveWindow(window.get());
    grid->setFocus();
    QTest::keySequence(grid, QKeySequence::Copy);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One line of titles and one line per selected row.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("漢字\t文/白(古/今)\t台羅\t吳守禮注音\t平水韻注音\t聲母次濁\t平水韻\t等.洪細\t反切下字韻\t古音出處"));
    // The first copied row starts with row 0's character, and the second row's third cell is row
    // 2's spelling.
    EXPECT_TRUE(lines[1].startsWith(shown()[0].section(u' ', 0, 0) + u'\t'));
    EXPECT_EQ(lines[2].section(u'\t', 2, 2), shown()[2].section(u' ', 1, 1));
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(grid->actions().value(0)->text(), u"複製 Copy");

    // The same rows in the standard forms, from the second entry of the menu: 照 tsiau3 ㄐㄧㄠ└.
    page->TntEdit2->clear();
    test::typeText(page->TntEdit2, QStringLiteral("照"));
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The second action copies in the standard forms: Tâi-lô with a tone mark and standard
    // Bopomofo.
    grid->actions().value(1)->trigger();
    const QStringList standard = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(standard.size(), 2) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(standard[1].startsWith(u"照\t文\ttsiàu\tㄐㄧㄠ˪\t")) << standard[1].toStdString();
}

// Columns are as wide as the titles and the readings on screen need: nothing ends in "…".
TEST_F(LookupPageTest, ColumnsFitTheirTitlesAndCells) {
    test::typeText(page->TntEdit2, QStringLiteral("照"));
    auto* grid = page->TntDBGrid2;
    ASSERT_GT(shown().size(), 0);
    // Every column must be at least as wide as its title in the title font and as each cell's text
    // in its own font, or in the grid's font when the cell sets none.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        const QFont titleFont = grid->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_GE(grid->columnWidth(c), QFontMetrics(titleFont).horizontalAdvance(title)) << title.toStdString();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex i = grid->model()->index(r, c);
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(i.data().toString())) << title.toStdString();
        }
    }
}
