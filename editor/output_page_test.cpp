// Drawing, draft files and export through the editor's widgets, offscreen.
#include "colour_box.h"
#include "draft_file.h"
#include "editing_page.h"
#include "image_view.h"
#include "main_unit.h"
#include "output_page.h"
#include "recording_dialogs.h"
#include "settings_page.h"
#include "started_window.h"
#include "test_support.h"
#include "user_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvora;

namespace {

// Each test gets a started MainUnit whose dialogs are a RecordingDialogs; dialogs is only a second
// name for the fixture's messages.
class RenderTabs : public test::StartedWindow<MainUnit, test::RecordingDialogs> {
protected:
    test::RecordingDialogs& dialogs = messages;
};

}  // namespace

TEST_F(RenderTabs, DrawingTheExamplePassage) {
    // The sizes checked below hold only for a settings tab that is still equal to a default
    // RenderSettings.
    EXPECT_EQ(window->settingsPage->renderSettings(), RenderSettings{});  // every default
    window->editingPage->TntBitBtn4Click();
    // Clicking the editing page's Button1 draws the draft and, when the drawing succeeds, switches
    // to tab 0, the output tab.
    QTest::mouseClick(window->editingPage->Button1, Qt::LeftButton);
    EXPECT_EQ(window->tntPageControl1->currentIndex(), 0);
    EXPECT_EQ(window->outputPage->Image->image().size(), QSize(129 * 9 + 50, 105 * 8 + 40));
    EXPECT_EQ(window->outputPage->Image->mode(), ImageView::Mode::Fit);
    const DraftRecord& first = window->FDMemTable1.at(0);
    // Draw writes each row's cell origin back into the table. The first cell's x is the image
    // width less 129 and 15, and its y is 20.
    EXPECT_EQ(std::pair(*first.rander_x, *first.rander_y), std::pair(129.0f * 9 + 50 - 129 - 15, 20.0f));

    window->settingsPage->CheckBox1->setChecked(false);  // horizontal
    // A non-integer in Edit6 makes the layout fail: exactly one message is shown, the old image
    // stays, and the tab does not change.
    window->settingsPage->Edit6->setText(QStringLiteral("abc"));
    // Button2 is clicked from the settings tab so that an unchanged current index proves the
    // failed drawing did not switch tabs.
    window->tntPageControl1->setCurrentIndex(2);  // the settings tab, where Button2 is
    window->settingsPage->Button2->click();
    EXPECT_EQ(dialogs.messages, QStringList{texts::notAnInteger("abc")});
    EXPECT_EQ(window->outputPage->Image->image().size(), QSize(129 * 9 + 50, 105 * 8 + 40));  // unchanged
    EXPECT_EQ(window->tntPageControl1->currentIndex(), 2);  // the failed drawing stops where it was
    // With 0 the horizontal drawing succeeds and the image takes the horizontal layout's own size.
    window->settingsPage->Edit6->setText(QStringLiteral("0"));
    window->settingsPage->Button2->click();
    EXPECT_EQ(window->outputPage->Image->image().size(), QSize(126 * 8, 144 * 9));

    // A level button is found by its text, which is its level number. The click reaches AALevel
    // through the button group's id.
    for (QAbstractButton* b : window->settingsPage->levelButtons)
        if (b->text() == u"1") b->click();
    EXPECT_EQ(window->settingsPage->AALevel, 1);
}

TEST_F(RenderTabs, SavingAndLoadingADraft) {
    window->editingPage->TntBitBtn4Click();
    window->settingsPage->Edit7->setText(QStringLiteral("5"));
    window->settingsPage->Edit0->setText(QStringLiteral("Noto Serif CJK TC"));
    window->settingsPage->HanWord_ColorBox->setColour(0xFF800000);
    window->editingPage->CheckBox2->setChecked(true);
    window->editingPage->TntDBEdit_remark->setText(QStringLiteral("李商隱〈無題〉"));
    const QString path = install.path("Article_Spell/wuti.tgb");
    QDir().mkpath(install.path("Article_Spell"));
    // Each queued answer is what the next file dialog returns.
    dialogs.answers << path;
    window->editingPage->TntBitBtn5Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    // With no folder used yet, the save dialog starts in the example drafts' folder.
    EXPECT_EQ(dialogs.folders.last(), install.path("Article_Spell"));
    EXPECT_EQ(window->TBG_filename, path);
    // The file starts with a UTF-8 byte order mark and a header line ended by CRLF.
    EXPECT_TRUE(test::readFile(path).startsWith("\xEF\xBB\xBF" "2015/12/12,1,FFFFFF,2,test.mp3\r\n"));

    // A second window loads it back: the same table and settings.
    test::RecordingDialogs otherDialogs;
    // A second window on the same install shows that the file alone carries the settings, the
    // check box, the remark and the table.
    MainUnit other(InstallDir(install.root()), otherDialogs);
    ASSERT_TRUE(other.FormCreate());
    otherDialogs.answers << path;
    other.editingPage->TntBitBtn6Click();
    EXPECT_TRUE(otherDialogs.messages.isEmpty());
    EXPECT_EQ(other.settingsPage->renderSettings(), window->settingsPage->renderSettings());
    EXPECT_TRUE(other.editingPage->CheckBox2->isChecked());
    EXPECT_EQ(other.editingPage->TntDBEdit_remark->text(), u"李商隱〈無題〉");
    ASSERT_EQ(other.FDMemTable1.size(), 72);
    for (int r = 0; r < 72; ++r) {
        EXPECT_EQ(other.FDMemTable1.at(r).HanWord,
                  window->FDMemTable1.at(r).HanWord.isEmpty() ? QStringLiteral("\u3000") : window->FDMemTable1.at(r).HanWord);
        EXPECT_EQ(other.FDMemTable1.at(r).Spell_P, window->FDMemTable1.at(r).Spell_P);
        EXPECT_EQ(other.FDMemTable1.at(r).TaiLo, window->FDMemTable1.at(r).TaiLo);
        EXPECT_EQ(other.FDMemTable1.at(r).Color, window->FDMemTable1.at(r).Color);
    }

    // A malformed file changes nothing but the current name.
    test::writeFile(install.path("bad.tgb"), "\xEF\xBB\xBF" "2016/01/01\r\n\r\n\r\n\r\n\r\n");
    otherDialogs.answers << install.path("bad.tgb");
    other.editingPage->TntBitBtn6Click();
    EXPECT_EQ(otherDialogs.messages, QStringList{"Load 錯誤檔案格式!!!"});
    EXPECT_EQ(other.FDMemTable1.size(), 72);
    EXPECT_EQ(other.TBG_filename, install.path("bad.tgb"));
    // No answers are left, so the open dialog returns empty, which counts as Cancel, and the name
    // stays.
    other.editingPage->TntBitBtn6Click();  // cancelled
    EXPECT_EQ(other.TBG_filename, install.path("bad.tgb"));
}

TEST_F(RenderTabs, ExportingTheImageAsJpeg) {
    for (int k = 1; k <= 5; ++k) {
        DraftRecord r;
        r.LineNo = 1;
        r.No = float(k);
        r.HanWord = QStringLiteral("東");
        window->FDMemTable1.insert(r);
    }
    // Draw is called directly here, so the tab does not switch.
    window->Draw();
    window->TBG_filename = install.path("poem.tgb");
    const QString jpg = install.path("poem.jpg");
    dialogs.answers << jpg;
    QTest::mouseClick(window->outputPage->TntBitBtn2, Qt::LeftButton);
    // The suggested JPEG name is the draft's name with .jpg in place of .tgb.
    EXPECT_EQ(dialogs.suggestions.last(), jpg);
    EXPECT_EQ(QImage(jpg).size(), QSize(179, 565));
    EXPECT_EQ(window->outputPage->Image->mode(), ImageView::Mode::Stretch);
    EXPECT_EQ(window->TBG_filename, jpg);
    // TBG_filename now holds the JPEG's name, yet the draft save suggests the .tgb of the same
    // base.
    window->editingPage->TntBitBtn5Click();  // the draft save now suggests the .tgb of that name
    EXPECT_EQ(dialogs.suggestions.last(), install.path("poem.tgb"));
    QTest::mouseClick(window->outputPage->TntBitBtn1, Qt::LeftButton);
    EXPECT_EQ(window->tntPageControl1->currentIndex(), 1);
}

// Exporting an empty horizontal draft writes nothing and says why, as telvora-cli render does.
TEST_F(RenderTabs, AnEmptyPictureIsNotExported) {
    window->settingsPage->CheckBox1->setChecked(false);
    // Drawing an empty horizontal draft succeeds; it is the image save that refuses the empty
    // picture.
    window->Draw();
    const QString jpg = install.path("empty.jpg");
    dialogs.answers << jpg;
    window->outputPage->TntBitBtn2Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(u"empty")) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(jpg));
}

// For print: the JPG two or three times larger, and a PDF whose text is text in embedded fonts.
TEST_F(RenderTabs, ExportsForPrint) {
    for (int k = 1; k <= 5; ++k) window->FDMemTable1.insert(test::draftRow(1, float(k), "東", "ㄉㆲ", "tong1"));
    window->Draw();
    // Index 1 is 2×, so the 179×565 picture is saved at twice each side.
    window->outputPage->exportScale->setCurrentIndex(1);
    const QString jpg = install.path("poem.jpg");
    dialogs.answers << jpg;
    window->outputPage->TntBitBtn2Click();
    EXPECT_EQ(QImage(jpg).size(), QSize(2 * 179, 2 * 565));

    const QString pdf = install.path("poem.pdf");
    dialogs.answers << pdf;
    window->outputPage->exportPdfButton->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    // pdftotext and pdffonts must be on the path. They check that the characters can be extracted
    // as text and that every font is embedded.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(extracted.count(u"東"), 5) << extracted.toStdString();
    EXPECT_TRUE(extracted.contains(u"tong1"));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(20000));
    // pdffonts prints two header lines before one row per font, and mid(2) drops them.
    const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString& row : rows) EXPECT_TRUE(row.contains(QStringLiteral(" yes "))) << row.toStdString();  // emb yes
}

// A web page of the draft, from the button beside the PDF export: every character with its readings.
TEST_F(RenderTabs, ExportsAWebPage) {
    window->FDMemTable1.insert(test::draftRow(1, 1, "東", "ㄉㆲ", "tong1"));
    window->FDMemTable1.insert(test::draftRow(1, 2, "風", "ㄏㆲ├", "hong1.7"));
    const QString html = install.path("poem.html");
    dialogs.answers << html;
    window->outputPage->exportHtmlButton->click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.extensions.last(), u"html");
    const QString page = QString::fromUtf8(test::readFile(html));
    // In this expected output the tone digit is dropped from tong1, colours are written as
    // #rrggbb, and the Tâi-lô ruby follows the closing tag of the zhuyin ruby.
    EXPECT_TRUE(page.contains(u">東</span><rt style=\"color:#000000\">ㄉㆲ</rt></ruby><rt style=\"color:#000000\">tong</rt>"))
        << page.toStdString();
    // The draft's hong1.7 appears on the page as hōng, and the ├ in its zhuyin appears as ˫.
    EXPECT_TRUE(page.contains(u">ㄏㆲ˫</rt>") && page.contains(u">hōng</rt>"));
    EXPECT_TRUE(window->statusLine->text().contains(u"poem.html"));
}

TEST_F(RenderTabs, FontPickersWriteTheNameAndTypedNamesStay) {
    // There is one picker per font row: Han, zhuyin and Tâi-lô.
    ASSERT_EQ(window->settingsPage->fontPickers.size(), 3u);
    EXPECT_EQ(window->settingsPage->Edit0->text(), u"標楷體");  // the typed (Windows) name stays until a family is picked
    QComboBox* picker = window->settingsPage->fontPickers[0];
    const int noto = picker->findText(QStringLiteral("Noto Serif CJK TC"));
    ASSERT_GE(noto, 0);
    picker->setCurrentIndex(noto);
    // setCurrentIndex alone does not emit textActivated, which Qt sends only on a user's choice,
    // so the test emits it itself.
    emit picker->textActivated(picker->currentText());
    EXPECT_EQ(window->settingsPage->Edit0->text(), u"Noto Serif CJK TC");
}

// Every tab scrolls rather than making the window taller than a 1366×768 screen.
TEST_F(RenderTabs, TheWindowFitsALaptopScreen) {
    // minimumSizeHint can be smaller than an explicit minimum size, so the larger of the two is
    // checked.
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(minimum.width(), 1366);
    EXPECT_LE(minimum.height(), 740);  // 768 less a task bar's worth
}
