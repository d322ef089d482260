// The annotation editor's window "Telvora注音-編稿": a thin window over its four tab pages (output,
// editing, keyboard, settings). The window owns what the pages share: the hand-shake (the editor runs
// only when the hand-shake file exists, marks itself running, Luncher_ID = 2, and closed, 1, when its
// window closes), the dictionary and its reading-list query, the draft with its undo history, file name
// and unsaved mark, and the flows that span pages (drawing, saving and loading a draft).
#pragma once

#include "dataset.h"
#include "design_units.h"
#include "dictionary.h"
#include "draft_history.h"
#include "draft_table.h"
#include "install_dir.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTabWidget;

namespace telvora {

class EditingPage;
class KeyboardPage;
class OutputPage;
class SettingsPage;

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

    // Draw the draft, then show the output tab (the editing tab's and the settings tab's buttons).
    void Button1Click();
    bool Draw();  // false when a setting stopped the drawing (its message was shown)
    // The draft files: save under a chosen name, load after asking about unsaved work.
    void saveDraft();
    void loadDraft();
    void showEditingTab();

    // Undo and redo of every change of the draft (Ctrl+Z, Ctrl+Y).
    void undoDraft();
    void redoDraft();
    bool isModified() const { return m_modified; }
    // True when there is nothing unsaved, or the user agrees to lose it.
    bool mayDiscardDraft();

    // A change of the draft by an operation: the table as it was is kept for undo when it changed.
    class DraftChange {
    public:
        explicit DraftChange(MainUnit& window) : m_window(window), m_before(window.FDMemTable1) {}
        ~DraftChange() { m_window.draftChanged(std::move(m_before)); }
        DraftChange(const DraftChange&) = delete;
        DraftChange& operator=(const DraftChange&) = delete;

    private:
        MainUnit& m_window;
        DraftTable m_before;
    };
    void draftChanged(DraftTable before);

    // What the pages use of the window.
    EditorMessages& messages() { return m_messages; }
    const DesignUnits& units() const { return m_units; }
    const InstallDir& installDir() const { return m_dir; }
    // The folder the file dialogs start in: the last one used, else the example drafts'.
    QString dialogFolder() const;
    void rememberFolder(const QString& file);
    void showStatus(const QString& text);
    void updateTitle();

    QTabWidget* tntPageControl1;
    // The tab pages, in tab order; each carries its tab sheet's name (TntTabSheet2, 1, 3, 11).
    OutputPage* outputPage;      // 注音圖檔輸出
    EditingPage* editingPage;    // 注音文稿編輯
    KeyboardPage* keyboardPage;  // 輔助輸入
    SettingsPage* settingsPage;  // 輸出設定
    QLabel* statusLine;           // what the last save or export did

    DictionaryConnection FDConnection1;
    Dataset FDQueryTelvoraTable;
    DraftTable FDMemTable1;
    QString TBG_filename;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreDraft(std::optional<DraftTable> table);  // what undo or redo gave, when anything

    InstallDir m_dir;
    EditorMessages& m_messages;
    DesignUnits m_units;
    std::optional<DbError> m_dictionaryError;
    DraftHistory m_history;
    bool m_modified = false;
    QString m_lastFolder;
};

}  // namespace telvora
