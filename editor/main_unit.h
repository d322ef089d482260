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
#include "keyboard.h"
#include "draft_history.h"
#include "render_layout.h"
#include "sandhi.h"

#include <QHash>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace telvora {

class ColourBox;
class DatasetGridModel;
class DraftGridModel;
class ImageView;

class EditorMessages {
public:
    virtual ~EditorMessages() = default;
    // A message box titled Telvora_Spell.
    virtual void message(const QString& text) = 0;
    // Save and open dialogs for files with `extension` ("tgb", "jpg"), starting in `folder`; an empty
    // result means the user cancelled.
    virtual QString saveFileName(const QString& suggested, const QString& folder, const QString& extension) = 0;
    virtual QString openFileName(const QString& folder, const QString& extension) = 0;
    // A yes/no question; true to go on (the programs' tools that never ask answer yes).
    virtual bool confirm(const QString& text) { Q_UNUSED(text); return true; }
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

    // Drawing, draft files and image export.
    void Button1Click();  // draw, then show the output tab (also Button2)
    bool Draw();  // false when a setting stopped the drawing (its message was shown)
    void SBTextOutClick(int level);
    void TntBitBtn5Click();  // save the draft
    void TntBitBtn6Click();  // load a draft
    void TntBitBtn2Click();  // export the image as JPEG
    void TntBitBtn1Click();  // back to the editing tab

    // The settings tab as a value, and back.
    RenderSettings renderSettings() const;
    void showRenderSettings(const RenderSettings& settings);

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
    QPushButton* Button1;  // 繪漢字佮注音, editing tab

    // Output tab.
    ImageView* Image;
    QPushButton* TntBitBtn2;
    QComboBox* exportScale;        // 1×, 2×, 3× for the JPG export
    std::vector<QComboBox*> fontPickers;  // beside Edit0, Edit1, Edit2: the installed families
    QPushButton* exportPdfButton;  // the drawn page as a PDF for print
    void exportPdf();

    // Undo and redo of every change of the draft (Ctrl+Z, Ctrl+Y).
    void undoDraft();
    void redoDraft();
    bool isModified() const { return m_modified; }
    QLabel* statusLine;  // what the last save or export did
    QPushButton* TntBitBtn1;

    // Settings tab.
    QLineEdit *Edit0, *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Spell_P_Mode;
    ColourBox *HanWord_ColorBox, *Spell_P_ColorBox, *TaiLo_ColorBox, *BGROUND_ColorBox;
    QCheckBox* CheckBox1;
    QPushButton* Button2;
    QList<QAbstractButton*> levelButtons;  // SBClearType, SBTextOut, SBAntialias1 … 4

    // Keyboard tab.
    QTabWidget* TntPageControl2;
    QLineEdit* TntEdit_HanWord_Help2;
    QLineEdit* TntEdit_Spell_P_Help2;
    QLineEdit* TntEdit_TaiLo_Help2;
    QCheckBox* TntCheckBox_trans_tone;
    QPushButton* TntBitBtn74;   // transfer to the line edits
    QPushButton* TntBitBtn100;  // back to the editing tab
    QHash<QString, QPushButton*> keyButtons;  // the symbol and tone buttons by name
    void KeyButtonClick(const QString& name);
    // Takes back the last symbol: the pieces the last key press appended, or the last character of
    // each line when they were edited by hand since.
    void deleteLastKey();
    QPushButton* deleteLastKeyButton;
    void TntBitBtn74Click();
    void TntBitBtn100Click();
    void TntEdit_Spell_P_Help2Change() {}

    DictionaryConnection FDConnection1;
    Dataset FDQueryTelvoraTable;
    DraftTable FDMemTable1;
    int AALevel = 0;
    QString TBG_filename;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildEditingTab();
    void buildOutputTab();
    void buildSettingsTab();
    void buildKeyboardTab();
    void fillRhymeHints();
    bool m_rhymeHintsFilled = false;
    QString articleFolder() const;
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
    bool m_drawn = false;  // a drawing succeeded: the view holds its image (possibly an empty one)
    std::optional<PageLayout> m_lastLayout;  // the page of the last drawing
    // A change of the draft by an operation: the table as it was is kept for undo when it changed.
    class DraftChange {
    public:
        explicit DraftChange(MainUnit& window) : m_window(window), m_before(window.FDMemTable1) {}
        ~DraftChange() { m_window.draftChanged(std::move(m_before)); }
    private:
        MainUnit& m_window;
        DraftTable m_before;
    };
    void draftChanged(DraftTable before);
    void restoreDraft(std::optional<DraftTable> table);  // what undo or redo gave, when anything
    // True when there is nothing unsaved, or the user agrees to lose it.
    bool mayDiscardDraft();
    void updateTitle();
    QString dialogFolder() const;
    void rememberFolder(const QString& file);
    DraftHistory m_history;
    bool m_modified = false;
    QString m_lastFolder;
    std::vector<KeyPiece> m_pressedKeys;  // what each key press appended, the last one last
};

}  // namespace telvora
