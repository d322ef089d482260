// The conversion and fanqie tabs through their handlers, on the test dictionary.
#include "conversion_page.h"
#include "dictionary.h"
#include "fanqie_page.h"
#include "main_form.h"
#include "recording_messages.h"
#include "started_window.h"
#include "test_support.h"
#include "verse_check.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

using TextTools = test::StartedWindow<MainForm, test::RecordingMessages>;

}  // namespace

TEST_F(TextTools, ConversionFillsTheOutputBoxLineByLine) {
    ConversionPage& page = *window->conversionPage;
    window->TntTabControl1->setCurrentWidget(&page);
    // Each input line is followed by its converted line: the blank input line yields two empty
    // lines, and the trailing newline adds nothing.
    page.TntMemo3->setPlainText(QStringLiteral("東八，\n\n安\n"));
    page.TntButton1Click();
    EXPECT_EQ(page.TntMemo4->toPlainText(),
              QStringLiteral("東八，\n通 tong1  。 (文 pat4)  。 ， 。 \n\n\n安\n(文 an1)  。 "));
    EXPECT_FALSE(page.TntProgressBar1->isVisible());

    page.TntCheckBox3->setChecked(true);  // 轉白話音
    page.TntCheckBox4->setChecked(false);  // no type labels
    page.TntCheckBox1->setChecked(false);  // no separator
    page.TntMemo3->setPlainText(QStringLiteral("東"));
    page.TntButton1Click();
    // With vernacular on and labels and separators off, 東 gives the literary tong1 and the
    // vernacular tang1 in angle brackets.
    EXPECT_EQ(page.TntMemo4->toPlainText(), QStringLiteral("東\n tong1 < tang1> "));

    page.TntMemo3->clear();
    page.TntButton1Click();
    EXPECT_TRUE(page.TntMemo4->toPlainText().isEmpty());
}

TEST_F(TextTools, ALineTheInputBoxWrapsIsConvertedAsTheLinesItShows) {
    ConversionPage& page = *window->conversionPage;
    window->TntTabControl1->setCurrentWidget(&page);
    // One 200-character paragraph wraps in the box. shownInputLines splits it as displayed, and
    // the pieces joined give the text back.
    page.TntMemo3->setPlainText(QString(200, u'東'));
    const QStringList shown = page.shownInputLines();
    ASSERT_GT(shown.size(), 1);
    EXPECT_EQ(shown.join(QString()), QString(200, u'東'));
    page.TntButton1Click();
    // Each shown line gives an input line and an output line, so the output's line count (newlines
    // + 1) is twice the shown count.
    EXPECT_EQ(page.TntMemo4->toPlainText().count(u'\n') + 1, 2 * shown.size());
}

TEST_F(TextTools, TheExampleVerseConverts) {
    ConversionPage& page = *window->conversionPage;
    page.TntMemo4->setPlainText(QStringLiteral("kept"));
    // Button 5 fills only the input box with the example; the output keeps "kept" until a
    // conversion runs.
    page.TntButton5Click();
    EXPECT_EQ(page.TntMemo3->toPlainText(), conversionExample());
    EXPECT_EQ(page.TntMemo4->toPlainText(), u"kept");
    page.TntButton1Click();
    EXPECT_TRUE(page.TntMemo4->toPlainText().contains(u"通 thian1  。 "));  // 天 of 天高
}

TEST_F(TextTools, FanqieExtractionAndClearing) {
    FanqiePage& page = *window->fanqiePage;
    page.TntButton4Click();
    page.TntButton2Click();
    EXPECT_EQ(page.TntMemo2->toPlainText(), QStringLiteral("則(tsik4)旰(kan3)\n租(tsoo1)全(tsuan5)\n則(tsik4)縣(hian7)\n"));
    // Button 3 clears only the input; the earlier extraction stays in the output box.
    page.TntButton3Click();
    EXPECT_TRUE(page.TntMemo1->toPlainText().isEmpty());
    EXPECT_FALSE(page.TntMemo2->toPlainText().isEmpty());  // the output stays until the next extraction
    // Extracting from the now-empty input empties the output.
    page.TntButton2Click();
    EXPECT_TRUE(page.TntMemo2->toPlainText().isEmpty());
}

// The verse button puts the check of the passage in the output box: the same report as telvora-cli verse.
TEST_F(TextTools, TheVerseButtonShowsTheVerseReport) {
    window->TntTabControl1->setCurrentWidget(window->conversionPage);
    const QString poem = QStringLiteral("東風，通紅。\n八月。");
    window->conversionPage->TntMemo3->setPlainText(poem);
    QTest::mouseClick(window->conversionPage->verseButton, Qt::LeftButton);
    // The expectation comes from checkVerse and verseReportText on the same test dataset, so the
    // button must match the library's report; the next check pins one concrete piece: 八月 with ●●
    // and 入入.
    EXPECT_EQ(window->conversionPage->TntMemo4->toPlainText(),
              verseReportText(checkVerse(poem, VerseIndex::fromDataset(test::testQuery(kSqlTelvoraTable)))));
    EXPECT_TRUE(window->conversionPage->TntMemo4->toPlainText().contains(u"\n八月\n●●\n入入\n"));
}

// The conversion's output copies in the standard forms: Tâi-lô with its tone marks.
TEST_F(TextTools, TheOutputCopiesInStandardForms) {
    window->conversionPage->TntMemo3->setPlainText(QStringLiteral("台"));
    window->conversionPage->TntButton1Click();
    window->conversionPage->copyOutputInStandardForms();
    // The clipboard gets tone-marked Tâi-lô (thâi, î, tâi), not the numbered syllables the output
    // box shows.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"台\n通 thâi (文 thai î) {今 tâi}  。 ");
}
