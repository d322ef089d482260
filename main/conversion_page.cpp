/*
 * Builds the conversion tab: an input box, an output box, option check boxes, three buttons and a
 * progress bar, placed at design coordinates and then resized by ElasticGeometry. Nothing converts
 * until bindQuery gives a dataset. The conversion index and the verse index are each built from
 * that dataset on first use and dropped when another dataset is bound. Conversion takes the input
 * as the lines it shows on screen, wraps included, and the output box's context menu can copy the
 * result in standard forms.
 */
#include "conversion_page.h"

#include "elastic_geometry.h"
#include "standard_forms.h"
#include "fonts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

#include <initializer_list>

namespace telvora {

ConversionPage::ConversionPage(const DesignUnits& u, QWidget* parent) : QWidget(parent) {
    setFont(u.font(family::kMing, 20, true));
    const auto place = [&](QWidget* w, int l, int t, int width, int h) { w->setGeometry(u.rect(l, t, width, h)); };

    TntMemo3 = new QPlainTextEdit(this);
    TntMemo3->setTabChangesFocus(true);  // Tab moves on to the buttons, as in the other boxes
    place(TntMemo3, 16, 16, 1089, 209);
    TntMemo4 = new QPlainTextEdit(this);
    place(TntMemo4, 16, 280, 1089, 193);
    for (QPlainTextEdit* memo : {TntMemo3, TntMemo4}) memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the input wraps at the widget's width; shownInputLines splits each paragraph at that
    // width too.
    TntMemo3->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    TntButton5 = new QPushButton(QStringLiteral("例文說明"), this);
    place(TntButton5, 16, 231, 113, 28);
    TntCheckBox2 = new QCheckBox(QStringLiteral("轉古音"), this);
    place(TntCheckBox2, 368, 231, 97, 27);
    TntCheckBox3 = new QCheckBox(QStringLiteral("轉白話音"), this);
    place(TntCheckBox3, 471, 231, 122, 23);
    TntCheckBox4 = new QCheckBox(QStringLiteral("音類標註"), this);
    place(TntCheckBox4, 625, 227, 113, 34);
    TntCheckBox4->setChecked(true);
    TntCheckBox1 = new QCheckBox(QStringLiteral("換字 with 。"), this);
    place(TntCheckBox1, 744, 231, 161, 28);
    TntCheckBox1->setChecked(true);
    TntButton1 = new QPushButton(QStringLiteral("開始轉拼音"), this);
    place(TntButton1, 942, 231, 139, 28);
    // The output's context menu copies in the standard forms too, for any document.
    TntMemo4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TntMemo4, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = TntMemo4->createStandardContextMenu(at);
        menu->addSeparator();
        menu->addAction(QStringLiteral("複製（標準寫法） Copy in standard forms"), this, &ConversionPage::copyOutputInStandardForms);
        menu->exec(TntMemo4->viewport()->mapToGlobal(at));
        // The menu is created for each request and deleted after exec returns, so menus do not
        // pile up.
        delete menu;
    });
    verseButton = new QPushButton(QStringLiteral("平仄格律檢查"), this);
    place(verseButton, 137, 231, 190, 28);
    verseButton->setToolTip(QStringLiteral("絕句、律詩的平仄、粘對、押韻與孤平、三平尾（依平水韻）"));
    TntProgressBar1 = new QProgressBar(this);
    place(TntProgressBar1, 16, 496, 1049, 21);
    TntProgressBar1->setTextVisible(false);
    TntProgressBar1->hide();

    // Both boxes grow in both directions, the buttons and check boxes keep their size, and the bar
    // stretches only in width.
    auto* elastic = new ElasticGeometry(this);
    elastic->add(TntMemo3, Stretch::Both);
    elastic->add(TntMemo4, Stretch::Both);
    for (QWidget* w : std::initializer_list<QWidget*>{TntButton5, verseButton, TntCheckBox2, TntCheckBox3, TntCheckBox4,
                                                      TntCheckBox1, TntButton1})
        elastic->add(w, Stretch::None);
    elastic->add(TntProgressBar1, Stretch::Horizontal);

    connect(TntButton1, &QPushButton::clicked, this, &ConversionPage::TntButton1Click);
    connect(TntButton5, &QPushButton::clicked, this, &ConversionPage::TntButton5Click);
    connect(verseButton, &QPushButton::clicked, this, &ConversionPage::verseButtonClick);
}

// A new dataset voids both indexes; each is built again from it on its next use.
void ConversionPage::bindQuery(const Dataset* query) {
    m_query = query;
    m_index.reset();
    m_verseIndex.reset();
}

// Each paragraph is laid out with the document's font and breaks at word boundaries or anywhere,
// over the viewport width less both document margins, and each resulting line becomes one entry.
// An empty paragraph gives one empty entry.
QStringList ConversionPage::shownInputLines() const {
    QStringList lines;
    const QFont font = TntMemo3->document()->defaultFont();
    const qreal width = TntMemo3->viewport()->width() - 2 * TntMemo3->document()->documentMargin();
    const QTextDocument* doc = TntMemo3->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A last empty block, as left by a final newline, is dropped unless it is the only block.
        if (!block.next().isValid() && text.isEmpty() && block != doc->begin()) break;  // empty last line
        if (text.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(text, font);
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    // An empty document has one empty block, which the loop kept as one empty line; this turns it
    // into no lines.
    if (lines.size() == 1 && lines.front().isEmpty() && doc->isEmpty()) lines.clear();
    return lines;
}

void ConversionPage::TntButton1Click() {
    TntMemo4->clear();
    // Without a bound dataset the click only empties the output.
    if (!m_query) return;
    // The index is built on the first conversion after bindQuery and reused after that.
    if (!m_index) m_index.emplace(*m_query);
    // Aggregate initialisation ties the options to the boxes by order: 轉古音, 轉白話音, 音類標註, then 換字.
    const ConversionOptions options{TntCheckBox2->isChecked(), TntCheckBox3->isChecked(), TntCheckBox4->isChecked(),
                                    TntCheckBox1->isChecked()};
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const QStringList out = convertPassage(shownInputLines(), *m_index, options, [&](ConversionProgress p) {
        if (p.done == 0) {  // a new line: the bar counts its characters
            TntProgressBar1->setRange(0, p.total);
            TntProgressBar1->show();
        }
        TntProgressBar1->setValue(p.done);
        // Redraw often enough to be seen moving, not per character of a long passage.
        if (sinceRepaint.elapsed() >= 30) {
            // repaint draws at once, while the conversion still blocks the event loop; update
            // would wait until it ends.
            TntProgressBar1->repaint();
            sinceRepaint.restart();
        }
    });
    // Output lines are joined with newlines, one per converted line.
    TntMemo4->setPlainText(out.join(u'\n'));
    TntProgressBar1->hide();
}

void ConversionPage::copyOutputInStandardForms() {
    // selectedText marks line breaks with the paragraph separator, which is turned back into
    // newlines. With no selection, the whole output is copied.
    const QString selected = TntMemo4->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    QGuiApplication::clipboard()->setText(standardForms(selected.isEmpty() ? TntMemo4->toPlainText() : selected));
}

void ConversionPage::verseButtonClick() {
    TntMemo4->clear();
    if (!m_query) return;
    // Built on first use after bindQuery, like the conversion index.
    if (!m_verseIndex) m_verseIndex = VerseIndex::fromDataset(*m_query);
    // Unlike conversion, the verse check takes the input as typed, by paragraph, not as wrapped
    // screen lines.
    TntMemo4->setPlainText(verseReportText(checkVerse(TntMemo3->toPlainText(), *m_verseIndex)));
}

// Replaces the input with the example text and leaves the output as it is.
void ConversionPage::TntButton5Click() { TntMemo3->setPlainText(conversionExample()); }

}  // namespace telvora
