/*
 * Builds the fanqie tab: an entry box, three buttons and a result box that stretch through
 * ElasticGeometry, plus a status bar that resizeEvent keeps along the bottom edge. The extraction
 * button fills the result box with extractFanqie's lines, computed from the entry and two
 * SpellerTables. These tables are built from the bound datasets on the first extraction and
 * rebuilt after a new bindTables.
 */
#include "fanqie_page.h"

#include "elastic_geometry.h"
#include "fonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

namespace telvora {

FanqiePage::FanqiePage(const DesignUnits& u, QWidget* parent) : QWidget(parent) {
    setFont(u.font(family::kMing, 20, true));
    TntLabel2 = new QLabel(QStringLiteral("請輸入有 [反]或者[切] 並其前有二字漢字之文字, 此功能將輔助汝切音。"), this);
    TntLabel2->setGeometry(u.rect(16, 13, 697, 20));
    TntMemo1 = new QPlainTextEdit(this);
    TntMemo1->setGeometry(u.rect(16, 39, 1049, 225));
    TntMemo1->setFont(u.font(family::kMingExtB, 23));
    TntMemo1->setToolTip(QStringLiteral("資料輸入欄"));
    TntButton4 = new QPushButton(QStringLiteral("使用範例說明"), this);
    TntButton4->setGeometry(u.rect(568, 263, 135, 25));
    TntButton3 = new QPushButton(QStringLiteral("頂面欄清空"), this);
    TntButton3->setGeometry(u.rect(789, 263, 115, 25));
    TntButton2 = new QPushButton(QStringLiteral("反.切音粹取"), this);
    TntButton2->setGeometry(u.rect(910, 263, 155, 25));
    TntMemo2 = new QPlainTextEdit(this);
    TntMemo2->setGeometry(u.rect(16, 302, 473, 275));
    TntMemo2->setFont(u.font(family::kMing, 23));
    // Both memos always show a vertical scroll bar, so their text area keeps one width as lines
    // are added.
    for (QPlainTextEdit* memo : {TntMemo1, TntMemo2}) memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memos take the window's extra room in both directions, and the buttons are registered
    // with no stretch. The status bar is not registered, because resizeEvent places it.
    auto* elastic = new ElasticGeometry(this);
    elastic->add(TntMemo1, Stretch::Both);
    for (QWidget* button : {TntButton4, TntButton3, TntButton2}) elastic->add(button, Stretch::None);
    elastic->add(TntMemo2, Stretch::Both);
    TntStatusBar1 = new QStatusBar(this);
    TntStatusBar1->setSizeGripEnabled(false);
    TntStatusBar1->setFixedHeight(u(40));

    connect(TntButton2, &QPushButton::clicked, this, &FanqiePage::TntButton2Click);
    connect(TntButton3, &QPushButton::clicked, this, &FanqiePage::TntButton3Click);
    connect(TntButton4, &QPushButton::clicked, this, &FanqiePage::TntButton4Click);
}

// The status bar keeps to the bottom of the tab, whatever its size.
void FanqiePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TntStatusBar1->setGeometry(0, height() - TntStatusBar1->height(), width(), TntStatusBar1->height());
}

void FanqiePage::bindTables(const Dataset* baseWords, const Dataset* baseWordsPlus) {
    m_baseWords = baseWords;
    m_baseWordsPlus = baseWordsPlus;
    // Tables built from the previous datasets are dropped, so the next extraction builds them from
    // the new ones.
    m_base.reset();
    m_plus.reset();
}

void FanqiePage::TntButton2Click() {
    // The result box is cleared first, so an extraction before any tables are bound leaves it
    // empty.
    TntMemo2->clear();
    if (!m_baseWords || !m_baseWordsPlus) return;
    if (!m_base) m_base.emplace(*m_baseWords);
    if (!m_plus) m_plus.emplace(*m_baseWordsPlus);
    QString out;
    // Every line gets its own trailing line break, so a non-empty result ends with '\n' and an
    // empty one leaves the box empty.
    for (const QString& line : extractFanqie(TntMemo1->toPlainText(), *m_base, *m_plus)) out += line + u'\n';
    TntMemo2->setPlainText(out);
}

void FanqiePage::TntButton3Click() { TntMemo1->clear(); }

void FanqiePage::TntButton4Click() { TntMemo1->setPlainText(fanqieExample()); }

}  // namespace telvora
