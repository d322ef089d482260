// FanqiePage: the tab "切音輔助". Lists the two spellers of every fanqie spelling in the entry typed
// into the upper box, each with the reading it lends (core: fanqie).
#pragma once

#include "design_units.h"
#include "fanqie.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace telvora {

class FanqiePage : public QWidget {
    Q_OBJECT
public:
    explicit FanqiePage(const DesignUnits& units, QWidget* parent = nullptr);

    // The speller tables (bound once the dictionary's queries are open at start-up).
    void bindTables(const Dataset* FDQueryBaseWords, const Dataset* FDQueryBaseWordsPlus);

    QLabel* TntLabel2;
    QPlainTextEdit* TntMemo1;
    QPushButton* TntButton4;
    QPushButton* TntButton3;
    QPushButton* TntButton2;
    QPlainTextEdit* TntMemo2;
    QStatusBar* TntStatusBar1;

    void TntButton2Click();
    void TntButton3Click();
    void TntButton4Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const Dataset* m_baseWords = nullptr;
    const Dataset* m_baseWordsPlus = nullptr;
    std::optional<SpellerTable> m_base, m_plus;  // built at the first extraction
};

}  // namespace telvora
