// ConversionPage: the tab "文章轉拼音". The passage in the upper box becomes, line by line as the box
// shows them, the line and its readings grouped by type in the lower box (core: text_conversion); the
// verse button puts the tone pattern, rhyme and faults of the poem in the upper box there instead
// (core: verse_check).
#pragma once

#include "design_units.h"
#include "text_conversion.h"
#include "verse_check.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace telvora {

class ConversionPage : public QWidget {
    Q_OBJECT
public:
    explicit ConversionPage(const DesignUnits& units, QWidget* parent = nullptr);

    // The conversion's working query (bound once the dictionary's queries are open at start-up).
    void bindQuery(const Dataset* FDQuerySQLTelvoraTable);

    QPlainTextEdit* TntMemo3;
    QPlainTextEdit* TntMemo4;
    QPushButton* TntButton5;
    QCheckBox* TntCheckBox2;
    QCheckBox* TntCheckBox3;
    QCheckBox* TntCheckBox4;
    QCheckBox* TntCheckBox1;
    QPushButton* TntButton1;
    QProgressBar* TntProgressBar1;
    QPushButton* verseButton;  // 平仄格律檢查

    void TntButton1Click();
    void TntButton5Click();
    void verseButtonClick();
    // The output, or its selection, on the clipboard in the standard written forms.
    void copyOutputInStandardForms();

    // The input box's lines as it shows them: a long line it wraps counts as several, an empty last
    // line does not count.
    QStringList shownInputLines() const;

private:
    const Dataset* m_query = nullptr;
    std::optional<ReadingIndex> m_index;  // built at the first conversion
    std::optional<VerseIndex> m_verseIndex;  // built at the first verse check
};

}  // namespace telvora
