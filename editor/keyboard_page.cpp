/*
 * Builds the on-screen phonetic keyboard tab: initials and tones on top, seven tabbed pages of
 * finals, and three lines where key presses compose text. Each key button is made from a KeyButton
 * entry of keyboardButtons() and registered in keyButtons by its widget name. A click appends
 * keyPiece's Zhuyin and Tâi-lô strings to their lines and remembers the piece, so the delete key
 * can take it back. The transfer button hands the three lines to the editing page's setLines and
 * shows the editing tab. Hints for the finals are filled once, after the window's dictionary
 * dataset is open.
 */
#include "keyboard_page.h"

#include "design_units.h"
#include "editing_page.h"
#include "fonts.h"
#include "keyboard.h"
#include "main_unit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace telvora {
namespace {

// Two minutes in milliseconds, used for every hint set here.
constexpr int kHintMs = 120000;

// Captions such as "聲\n母" put one character on each line, so the label reads top to bottom.
QLabel* vertical(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

KeyboardPage::KeyboardPage(MainUnit& window) : m_window(window) {
    const DesignUnits& u = window.units();
    m_keyFont = QFont(QString::fromLatin1(kAnnotationFamily));
    m_keyFont.setPixelSize(u(20));
    m_keyFont.setBold(true);
    // The initials are many to a row: a smaller face and a narrow margin keep their captions whole.
    m_initialFont = m_keyFont;
    m_initialFont.setPixelSize(u(17));

    // Initials on the first row, tones and entering tones on the second, the finals below, the composed
    // lines at the bottom.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* middle = new QHBoxLayout;
    layout->addLayout(top);
    layout->addLayout(middle);
    top->addLayout(buildInitials());
    top->addStretch();
    middle->addLayout(buildTones());
    middle->addStretch();
    // Stretch factor 1 gives the finals tab all the spare height.
    layout->addWidget(buildFinals(), 1);
    layout->addLayout(buildComposedLines());
}

QPushButton* KeyboardPage::makeKeyButton(const KeyButton& b) {
    const DesignUnits& u = m_window.units();
    auto* button = new QPushButton(b.caption);
    button->setObjectName(b.widget);
    // Initial keys get the smaller face and a narrow padding, since many of them share a row.
    button->setFont(b.page == u"initial" ? m_initialFont : m_keyFont);
    if (b.page == u"initial") button->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 3px; }"));
    // Never narrower than its caption: "ㄐㄧ tsi" and the like must read whole.
    button->setMinimumWidth(std::max(u(46), button->sizeHint().width()));
    if (!b.hint.isEmpty()) {
        button->setToolTip(b.hint);
        button->setToolTipDuration(kHintMs);
    }
    const QString key = b.key;
    // The key is captured by value because b is only a reference for the duration of this call.
    connect(button, &QPushButton::clicked, this, [this, key] { KeyButtonClick(key); });
    // fillRhymeHints later finds the button through this entry by its widget name.
    keyButtons.insert(b.widget, button);
    return button;
}

// Initials by place of articulation, two rows in each place's box.
QGridLayout* KeyboardPage::buildInitials() {
    const DesignUnits& u = m_window.units();
    auto* initials = new QGridLayout;
    initials->addWidget(vertical("聲\n母"), 0, 0, 2, 1);
    QStringList places;
    // Places are gathered in order of first appearance, each only once.
    for (const KeyButton& b : keyboardButtons())
        if (b.page == u"initial" && !places.contains(b.group)) places << b.group;
    for (int p = 0; p < places.size(); ++p) {
        auto* box = new QGroupBox(places[p]);
        auto* grid = new QGridLayout(box);
        grid->setSpacing(u(3));
        int count = 0;
        for (const KeyButton& b : keyboardButtons()) count += b.page == u"initial" && b.group == places[p];
        // For example, 5 keys give 3 per row: keys 0–2 go on row 0 and keys 3–4 on row 1. A place
        // exists only if it has a key, so perRow is never zero.
        const int perRow = (count + 1) / 2;  // two rows
        int n = 0;
        for (const KeyButton& b : keyboardButtons())
            if (b.page == u"initial" && b.group == places[p]) grid->addWidget(makeKeyButton(b), n / perRow, n % perRow), ++n;
        if (places[p] == u"喉音") {
            // The place 喉音 also gets a label at column 1 that spans both of its rows.
            auto* none = new QLabel(QStringLiteral("無聲母 台羅開頭\na,e,i,o,u\nㄚ,ㄧ,ㄨ,ㆤ,ㄜ"));
            QFont small = none->font();
            small.setPixelSize(u(16));
            none->setFont(small);
            none->setMinimumSize(none->sizeHint());
            none->setToolTip(QStringLiteral("例字: 翁(ㆲ ong1)，羊(ㄧㆲˊ iong5)，英(ㄧㄥ ing1) 唉(ㄞai1)，臾(ㄨˊu5)，揹(ㆮ├ ainn7)"));
            none->setToolTipDuration(kHintMs);
            grid->addWidget(none, 0, 1, 2, 1);
        }
        initials->addWidget(box, 0, p + 1);
    }
    return initials;
}

// Tones, entering tones of the three notations, the sandhi box and the separator.
QGridLayout* KeyboardPage::buildTones() {
    auto* tones = new QGridLayout;
    tones->addWidget(vertical("韻\n母"), 0, 0, 2, 1);
    tones->addWidget(vertical("聲\n調"), 2, 0);
    tones->addWidget(new QLabel(QStringLiteral("  平   上         去")), 0, 1, 1, 8);
    tones->addWidget(new QLabel(QStringLiteral(" 1/5 2/6 [2][近7] 3/7")), 1, 1, 1, 8);
    int column = 1;
    for (const KeyButton& b : keyboardButtons())
        if (b.page == u"tone") tones->addWidget(makeKeyButton(b), 2, column++);
    tones->addWidget(vertical("入\n聲"), 3, 0, 3, 1);
    tones->addWidget(new QLabel(QStringLiteral("  p     t     k    h   ")), 3, 1, 1, 8);
    // The entering tones of the three notations, each a row in the table's order.
    const struct {
        const char* label;
        const char* keys;  // the key prefix
        int firstColumn;
    } rows[] = {{"漢\n文", "entering.han.", 2}, {"吳", "entering.wu.", 8 /* the h pair stands under h */},
                {"楊", "entering.yang.", 2}};
    for (int r = 0; r < 3; ++r) {
        tones->addWidget(vertical(rows[r].label), 4 + r, 1);
        int c = rows[r].firstColumn;
        for (const KeyButton& b : keyboardButtons())
            if (b.key.startsWith(QLatin1String(rows[r].keys))) tones->addWidget(makeKeyButton(b), 4 + r, c++);
    }
    TntCheckBox_trans_tone = new QCheckBox;
    tones->addWidget(new QLabel(QStringLiteral("轉")), 7, 1);
    tones->addWidget(TntCheckBox_trans_tone, 7, 2);
    tones->addWidget(new QLabel(QStringLiteral("調")), 7, 3);
    tones->addWidget(vertical("分隔\n符號"), 7, 5);
    tones->addWidget(makeKeyButton(*keyButton(QStringLiteral("separator.comma"))), 7, 6);
    return tones;
}

// The finals, seven pages.
QTabWidget* KeyboardPage::buildFinals() {
    TntPageControl2 = new QTabWidget;
    for (int page = 0; page <= 6; ++page) {
        auto* sheet = new QWidget;
        // The sheets are named TntTabSheet4 to TntTabSheet10.
        sheet->setObjectName(QStringLiteral("TntTabSheet%1").arg(page + 4));
        auto* grid = new QGridLayout(sheet);
        int n = 0;
        const QString pageName = QStringLiteral("page%1").arg(page);
        if (page == 0) {
            // The standard finals stand in their series columns, each under its label, with the notes
            // under the buttons they speak of.
            QStringList series;
            // depth holds the next free row of each series column; it starts at 1 because row 0
            // holds the column's label.
            std::vector<int> depth;
            for (const KeyButton& b : keyboardButtons()) {
                if (b.page != pageName) continue;
                qsizetype column = series.indexOf(b.group);
                if (column < 0) {
                    column = series.size();
                    series << b.group;
                    depth.push_back(1);
                    auto* header = new QLabel(b.group);
                    header->setAlignment(Qt::AlignCenter);
                    grid->addWidget(header, 0, int(column));
                }
                // A button takes the next row of its column, and its note, if any, takes the row
                // below it.
                grid->addWidget(makeKeyButton(b), depth[column]++, int(column));
                if (!b.note.isEmpty()) {
                    auto* note = new QLabel(b.note.join(u'\n'));
                    note->setAlignment(Qt::AlignCenter);
                    grid->addWidget(note, depth[column]++, int(column));
                }
            }
            // n becomes 6 times the deepest column, so n / 6 is the row just below the tallest
            // column; for example, depth 9 gives n = 54, and the hint goes on row 10.
            n = 6 * *std::max_element(depth.begin(), depth.end());
        } else {
            for (const KeyButton& b : keyboardButtons())
                if (b.page == pageName) grid->addWidget(makeKeyButton(b), n / 6, n % 6), ++n;
        }
        if (page >= 1)
            grid->addWidget(new QLabel(QStringLiteral("\"老鼠指標停置\"按鈕\"上3~5秒有說明")), n / 6 + 1, 0, 1, 6);
        if (page == 3) grid->addWidget(new QLabel(QStringLiteral("Ik ㆤㆶ查閱 'ㄝe系列'")), n / 6 + 2, 0, 1, 6);
        // The stretch on the row after the content keeps the keys packed at the top.
        grid->setRowStretch(n / 6 + 3, 1);
        // Tabs are added without captions; showCaptions sets them by index, so it must run after
        // buildFinals has created all seven.
        TntPageControl2->addTab(sheet, QString());
    }
    return TntPageControl2;
}

// The composed lines, the key that takes back a symbol and the two command buttons.
QGridLayout* KeyboardPage::buildComposedLines() {
    auto* helps = new QGridLayout;
    TntEdit_HanWord_Help2 = new QLineEdit;
    TntEdit_Spell_P_Help2 = new QLineEdit;
    TntEdit_TaiLo_Help2 = new QLineEdit;
    const char* labels[] = {"漢字行:", "注音:", "台羅:"};
    QLineEdit* edits[] = {TntEdit_HanWord_Help2, TntEdit_Spell_P_Help2, TntEdit_TaiLo_Help2};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setFont(m_keyFont);
        // All three lines share one change handler.
        connect(edits[i], &QLineEdit::textChanged, this, &KeyboardPage::TntEdit_Spell_P_Help2Change);
        helps->addWidget(new QLabel(QString::fromUtf8(labels[i])), i, 0);
        helps->addWidget(edits[i], i, 1);
    }
    // The caption holds two unit separators between its words; they are shown as the line break they make.
    const QString transferCaption = QStringLiteral("轉歸行") + QChar(0x1F) + QChar(0x1F) + QStringLiteral("輸入區");
    // Each pair of unit separators is shown as a line break, while the accessible name keeps the
    // caption as it is.
    TntBitBtn74 = new QPushButton(QString(transferCaption).replace(QString(2, QChar(0x1F)), QStringLiteral("\n")));
    TntBitBtn74->setAccessibleName(transferCaption);
    TntBitBtn100 = new QPushButton(QStringLiteral("返文稿編輯"));
    connect(TntBitBtn74, &QPushButton::clicked, this, &KeyboardPage::TntBitBtn74Click);
    connect(TntBitBtn100, &QPushButton::clicked, this, &KeyboardPage::TntBitBtn100Click);
    deleteLastKeyButton = new QPushButton(QStringLiteral("⌫ 刪除"));
    deleteLastKeyButton->setToolTip(QStringLiteral("刪除最後一個符號"));
    connect(deleteLastKeyButton, &QPushButton::clicked, this, &KeyboardPage::deleteLastKey);
    helps->addWidget(deleteLastKeyButton, 0, 2);
    helps->addWidget(TntBitBtn74, 1, 2);
    helps->addWidget(TntBitBtn100, 2, 2);
    return helps;
}

void KeyboardPage::showCaptions() {
    QFont subTabFont = TntPageControl2->font();
    subTabFont.setPointSize(12);
    TntPageControl2->setFont(subTabFont);
    const char* captions[] = {"【韻母】標準台文注音", "漢文平水韻(衍生符)注音-ㄥng系列", "ㄚa系列", "ㄧi系列",
                              "ㄨu系列", "ㄝe系列", "ㄛo系列"};
    for (int i = 0; i < 7; ++i) TntPageControl2->setTabText(i, QString::fromUtf8(captions[i]));
}

void KeyboardPage::fillRhymeHints() {
    // The flag is set only once the dataset is open, so an earlier call does nothing and can be
    // repeated later.
    if (m_rhymeHintsFilled || !m_window.FDQueryTelvoraTable.isOpen()) return;
    m_rhymeHintsFilled = true;
    // A dataset of its own: the reading list's filter stays as the user left it.
    Dataset all = m_window.FDQueryTelvoraTable;
    all.clearFilter();
    for (const KeyButton& b : keyboardButtons()) {
        // Hints are filled only for final keys off page0 that have no hint of their own and do
        // have a group.
        if (!b.page.startsWith(u"page") || b.page == u"page0" || !b.hint.isEmpty() || b.group.isEmpty()) continue;
        if (QPushButton* button = keyButtons.value(b.widget)) {
            button->setToolTip(rhymeHint(b, all));
            button->setToolTipDuration(kHintMs);
        }
    }
}

void KeyboardPage::KeyButtonClick(const QString& key) {
    const KeyButton* b = keyButton(key);
    if (!b) return;
    // The state of the sandhi box decides which piece keyPiece returns.
    const KeyPiece piece = keyPiece(*b, TntCheckBox_trans_tone->isChecked());
    TntEdit_Spell_P_Help2->setText(TntEdit_Spell_P_Help2->text() + piece.zhuyin);
    TntEdit_TaiLo_Help2->setText(TntEdit_TaiLo_Help2->text() + piece.tailo);
    m_pressedKeys.push_back(piece);
}

void KeyboardPage::deleteLastKey() {
    QString zhuyin = TntEdit_Spell_P_Help2->text(), tailo = TntEdit_TaiLo_Help2->text();
    // The last piece is removed only if both lines still end with its strings. Otherwise the lines
    // were edited by hand, so the history is dropped and one character is removed from each line.
    if (!m_pressedKeys.empty() && zhuyin.endsWith(m_pressedKeys.back().zhuyin) && tailo.endsWith(m_pressedKeys.back().tailo)) {
        zhuyin.chop(m_pressedKeys.back().zhuyin.size());
        tailo.chop(m_pressedKeys.back().tailo.size());
        m_pressedKeys.pop_back();
    } else {  // edited by hand: one character of each line
        m_pressedKeys.clear();
        zhuyin.chop(1);
        tailo.chop(1);
    }
    TntEdit_Spell_P_Help2->setText(zhuyin);
    TntEdit_TaiLo_Help2->setText(tailo);
}

void KeyboardPage::TntBitBtn74Click() {
    // The lines are set before switching tabs, so the editing tab opens already filled.
    m_window.editingPage->setLines(TntEdit_HanWord_Help2->text(), TntEdit_Spell_P_Help2->text(), TntEdit_TaiLo_Help2->text());
    m_window.showEditingTab();
}

void KeyboardPage::TntBitBtn100Click() { m_window.showEditingTab(); }

}  // namespace telvora
