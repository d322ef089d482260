/*
 * Builds the output tab and exports what the window drew. showDrawing shows the drawn image and
 * keeps its page layout. The JPEG export saves the shown image, or repaints that layout at the
 * chosen scale. The PDF export needs the layout. The HTML export works from the draft table and
 * the settings alone, so it needs no drawing. Each export asks for a name through the window's
 * dialogs, remembers the folder, and reports a failure in a message box and a success on the
 * status line.
 */
#include "output_page.h"

#include "draft_file.h"
#include "draft_html.h"
#include "image_view.h"
#include "main_unit.h"
#include "page_painter.h"
#include "settings_page.h"
#include "user_texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace telvora {

// The image takes all spare height, and the buttons sit in one row below it in the order they are
// added. Each button is connected to this page's own slot, which reaches the window only through
// m_window.
OutputPage::OutputPage(MainUnit& window) : m_window(window) {
    auto* layout = new QVBoxLayout(this);
    Image = new ImageView;
    layout->addWidget(Image, 1);
    auto* buttons = new QHBoxLayout;
    TntBitBtn2 = new QPushButton(QStringLiteral("儲存成 JPG (*.jpg) 圖檔"));
    TntBitBtn1 = new QPushButton(QStringLiteral("返回 注音文稿編輯"));
    // For print: the picture drawn two or three times larger, or a PDF of an A4 page with vector text.
    exportScale = new QComboBox;
    exportScale->addItems({QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("3×")});
    exportScale->setToolTip(QStringLiteral("JPG 圖檔放大倍率（列印用）"));
    exportPdfButton = new QPushButton(QStringLiteral("儲存成 PDF (*.pdf) 列印用"));
    exportHtmlButton = new QPushButton(QStringLiteral("儲存成網頁 (*.html)"));
    exportHtmlButton->setToolTip(QStringLiteral("漢字及標準注音、台羅聲調符號的網頁（ruby），任何瀏覽器皆可觀看"));
    buttons->addWidget(TntBitBtn2);
    buttons->addWidget(exportScale);
    buttons->addWidget(exportPdfButton);
    buttons->addWidget(exportHtmlButton);
    buttons->addWidget(TntBitBtn1);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(TntBitBtn2, &QPushButton::clicked, this, &OutputPage::TntBitBtn2Click);
    connect(exportPdfButton, &QPushButton::clicked, this, &OutputPage::exportPdf);
    connect(exportHtmlButton, &QPushButton::clicked, this, &OutputPage::exportHtml);
    connect(TntBitBtn1, &QPushButton::clicked, this, &OutputPage::TntBitBtn1Click);
}

// Fit is set again on every drawing because the JPEG export leaves the view in Stretch mode.
void OutputPage::showDrawing(const QImage& image, const PageLayout& page) {
    Image->setImage(image);
    Image->setMode(ImageView::Mode::Fit);
    m_lastLayout = page;
}

void OutputPage::TntBitBtn2Click() {
    const QString name =
        m_window.messages().saveFileName(suggestedImageName(m_window.TBG_filename), m_window.dialogFolder(), QStringLiteral("jpg"));
    if (name.isEmpty()) return;
    // The JPEG name becomes the draft's current file name, so the title and the next draft-save
    // suggestion follow it: after exporting poem.jpg, saving the draft suggests poem.tgb.
    m_window.TBG_filename = name;
    m_window.rememberFolder(name);
    m_window.updateTitle();
    // The view switches to Stretch before the save is tried, so it stays in Stretch even when the
    // save fails.
    Image->setMode(ImageView::Mode::Stretch);
    QImage image = Image->image();
    if (!m_lastLayout) {  // nothing drawn yet: a blank surface of the view's size
        image = QImage(Image->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    } else if (const int scale = exportScale->currentIndex() + 1; scale > 1) {
        image = paintPage(scaledLayout(*m_lastLayout, scale), m_window.settingsPage->AALevel);
    }
    // saveImage returns an error text or nothing. A picture of an empty horizontal draft comes
    // back as an error, and no file is written.
    if (const auto error = saveImage(image, name)) m_window.messages().message(*error);
    else m_window.showStatus(QStringLiteral("已匯出圖檔 ") + QDir::toNativeSeparators(name));
}

// Only a trailing .jpg is swapped for the new extension, so poem.jpg becomes poem.pdf; any other
// suggestion is passed on unchanged.
QString OutputPage::askExportName(const QString& extension) {
    QString suggestion = suggestedImageName(m_window.TBG_filename);
    if (suggestion.endsWith(QLatin1String(".jpg"))) suggestion = suggestion.chopped(4) + u'.' + extension;
    return m_window.messages().saveFileName(suggestion, m_window.dialogFolder(), extension);
}

void OutputPage::exportPdf() {
    // The PDF is made from the kept layout rather than from the pixels, so it cannot exist before
    // a drawing.
    if (!m_lastLayout) {
        m_window.messages().message(QStringLiteral("請先按「繪漢字佮注音」繪圖，再儲存 PDF。"));
        return;
    }
    const QString name = askExportName(QStringLiteral("pdf"));
    if (name.isEmpty()) return;
    // Unlike the JPEG export, the PDF and HTML exports leave TBG_filename and the title unchanged.
    m_window.rememberFolder(name);
    if (const auto error = savePdf(*m_lastLayout, name)) m_window.messages().message(*error);
    else m_window.showStatus(QStringLiteral("已匯出 PDF ") + QDir::toNativeSeparators(name));
}

void OutputPage::exportHtml() {
    const QString name = askExportName(QStringLiteral("html"));
    if (name.isEmpty()) return;
    m_window.rememberFolder(name);
    // The page title is the draft's name without its last suffix (poem.tgb gives poem), or Telvora
    // when no file name is set.
    const QString title = m_window.TBG_filename.isEmpty() ? QStringLiteral("Telvora") : QFileInfo(m_window.TBG_filename).completeBaseName();
    // QSaveFile replaces the target only on commit. A failed open, a negative write count or a
    // failed commit all end in the same single message with the file's error string.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(draftHtml(m_window.FDMemTable1.rows(), m_window.settingsPage->renderSettings(), title).toUtf8()) < 0 ||
        !file.commit()) {
        m_window.messages().message(texts::cannotCreateFile(name, file.errorString()));
        return;
    }
    m_window.showStatus(QStringLiteral("已匯出網頁 ") + QDir::toNativeSeparators(name));
}

// The tab widget belongs to the window, so the page asks the window to switch tabs.
void OutputPage::TntBitBtn1Click() { m_window.showEditingTab(); }

}  // namespace telvora
