// The editor's editing tab (注音文稿編輯): the draft grid, the line import, the reading list of the
// current character from the dictionary with its explanation, and the notation and sandhi options.
// The rules (line import, reading choice, sandhi) are the core's; this page reads its widgets and shows
// the draft the window owns.
#pragma once

#include "draft_readings.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace telvora {

class DatasetGridModel;
class DraftGridModel;
class MainUnit;

class EditingPage : public QWidget {
    Q_OBJECT
public:
    explicit EditingPage(MainUnit& window);

    void TntButton1Click();  // clear the line
    void TntButton2Click();  // clear the line and import it
    void TntButton3Click();  // example line into the line edits
    void TntEdit_HanWord_lineChange();
    void TntBitBtn3Click();  // empty the draft table
    void TntBitBtn4Click();  // example passage
    void TntBitBtn5Click();  // save the draft
    void TntBitBtn6Click();  // load a draft
    void CheckBox3Click();
    void TntDBGrid1CellClick();  // readings of the current character
    void TntDBGrid1DblClick();   // sandhi toggle of the current row
    void TntDBGrid2DblClick();   // reading choice
    void Button3Click();         // output refresh

    // The draft grid's current row, or -1.
    int currentDraftRow() const;
    void setCurrentDraftRow(int row);
    // The draft table changed outside the grid: show it anew.
    void reloadDraft();
    // The three line edits at once (the keyboard tab's transfer).
    void setLines(const QString& han, const QString& zhuyin, const QString& tailo);
    AnnotationOptions annotationOptions() const;
    DraftGridModel* draftModel() const { return m_draftModel; }

    QTableView* TntDBGrid1;
    QTableView* TntDBGrid2;
    QPlainTextEdit* TntDBMemo1;
    QLineEdit* TntEdit_Line_No;
    QLineEdit* TntEdit_HanWord_line;
    QLineEdit* TntEdit_Spell_P_line;
    QLineEdit* TntEdit_TaiLo_line;
    QLabel* Label2;
    QPushButton* TntButton1;
    QPushButton* TntButton2;
    QPushButton* TntButton3;
    QPushButton* TntBitBtn3;
    QPushButton* TntBitBtn4;
    QPushButton* TntBitBtn5;  // save (draft files)
    QPushButton* TntBitBtn6;  // load (draft files)
    QCheckBox* CheckBox2;     // 輸出平水韻注音
    QCheckBox* CheckBox3;     // 關操作提醒
    QCheckBox* CheckBox4;     // 偏泉轉調
    QPushButton* Button3;
    QLineEdit* TntDBEdit_remark;
    QPushButton* Button1;  // 繪漢字佮注音

private:
    void buildDraftGrid(const QFont& zhuyin);
    void buildReadingList(const QFont& zhuyin);
    QGridLayout* buildLineEdits(const QFont& zhuyin);
    void buildOperations();
    // The line number of the line edit, or nothing after reporting that it is not a whole number.
    std::optional<int> lineNumber();

    MainUnit& m_window;
    DraftGridModel* m_draftModel = nullptr;
    DatasetGridModel* m_readingModel = nullptr;
    QString m_draftGridHint, m_readingListHint;
};

// A hint shown for two minutes, as all the editor's hints.
void setEditorHint(QWidget* widget, const QString& text);

}  // namespace telvora
