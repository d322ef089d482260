// The annotation editor's window "Telvora注音-編稿": four tabs (output, editing, keyboard, settings).
// Start-up follows the hand-shake rules: the editor runs only when the hand-shake file exists, marks
// itself as running (Luncher_ID = 2) and marks itself closed (1) when its window closes. The editing tab
// holds the draft grid, the line import, the reading list from the dictionary and the sandhi options.
#pragma once

#include "dataset.h"
#include "design_units.h"
#include "dictionary.h"
#include "draft_table.h"
#include "install_dir.h"
#include "sandhi.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace telvora {

class DatasetGridModel;
class DraftGridModel;

class EditorMessages {
public:
    virtual ~EditorMessages() = default;
    // A message box titled Telvora_Spell.
    virtual void message(const QString& text) = 0;
};

class MainUnit : public QWidget {
    Q_OBJECT
public:
    MainUnit(InstallDir dir, EditorMessages& messages, QWidget* parent = nullptr);
    ~MainUnit() override;

    // Start-up; false when the program must end without showing the window.
    bool FormCreate();
    void FormClose();

    // Editing tab.
    void TntButton1Click();  // clear the line
    void TntButton2Click();  // clear the line and import it
    void TntButton3Click();  // example line into the line edits
    void TntEdit_HanWord_lineChange();
    void TntBitBtn3Click();  // empty the draft table
    void TntBitBtn4Click();  // example passage
    void CheckBox3Click();
    void TntDBGrid1CellClick();  // readings of the current character
    void TntDBGrid1DblClick();   // sandhi toggle of the current row
    void TntDBGrid2DblClick();   // reading choice
    void Button3Click();         // output refresh

    // The draft grid's current row, or -1.
    int currentDraftRow() const;
    void setCurrentDraftRow(int row);

    QTabWidget* tntPageControl1;
    QWidget* TntTabSheet2;   // 注音圖檔輸出
    QWidget* TntTabSheet1;   // 注音文稿編輯
    QWidget* TntTabSheet3;   // 輔助輸入
    QWidget* TntTabSheet11;  // 輸出設定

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

    DictionaryConnection FDConnection1;
    Dataset FDQueryTelvoraTable;
    DraftTable FDMemTable1;
    int AALevel = 0;
    QString TBG_filename;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildEditingTab();
    void setHint(QWidget* widget, const QString& text);
    // The line number of the line edit, or nothing after reporting that it is not a whole number.
    std::optional<int> lineNumber();
    // The output annotation of a row from its citation fields and the current options.
    Annotation outputOf(const DraftRecord& r) const;

    InstallDir m_dir;
    EditorMessages& m_messages;
    DesignUnits m_units;
    std::optional<DbError> m_dictionaryError;
    DraftGridModel* m_draftModel = nullptr;
    DatasetGridModel* m_readingModel = nullptr;
    QString m_draftGridHint, m_readingListHint;
};

}  // namespace telvora
