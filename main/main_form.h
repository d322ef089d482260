// MainForm: the main window of Telvora, a page control with nine tabs. Owns the start-up sequence
// (FormCreate), the dictionary connection and its four queries, activation, tab changes and close.
// The features behind the tabs live in their own page classes.
#pragma once

#include "dataset.h"
#include "design_units.h"
#include "dictionary.h"
#include "install_dir.h"

#include <QWidget>
#include <array>

class QPushButton;
class QTabWidget;

namespace telvora {

class ConversionPage;
class EditorLaunchPage;
class FanqiePage;
class LookupPage;
class UserMessages;

class MainForm : public QWidget {
    Q_OBJECT
public:
    MainForm(InstallDir dir, UserMessages& messages, QWidget* parent = nullptr);
    ~MainForm() override;

    // The start-up sequence. Returns false when the program must end without showing the window.
    bool FormCreate();
    void FormActivate();
    void TntTabControl1Change();
    void FormClose();

    // Brings a tab forward from the program; this does not run TntTabControl1Change.
    void showPage(QWidget* sheet);

    // Run-time state.
    QString GLOBAL_Control_page_ActivePage;
    QString GLOBAL_DL_status;
    QString GLOBAL_XMLpath;  // the release folder setting read at start-up

    // Window parts, named as the window names them.
    QTabWidget* TntTabControl1;
    std::array<QWidget*, 9> sheets{};  // TntTabSheet1 … TntTabSheet9
    QWidget* TntTabSheet(int number) const { return sheets[number - 1]; }
    LookupPage* lookupPage;          // on TntTabSheet1
    EditorLaunchPage* editorLaunchPage;  // on TntTabSheet2
    ConversionPage* conversionPage;  // on TntTabSheet3
    FanqiePage* fanqiePage;          // on TntTabSheet5
    QPushButton* DL_TntButton;
    QPushButton* DL_NEXTTIME_TntButton;

    // The dictionary and its queries.
    DictionaryConnection FDConnection1;
    Dataset FDQueryTelvoraTable;
    Dataset FDQueryBaseWords;
    Dataset FDQueryBaseWordsPlus;
    Dataset FDQuerySQLTelvoraTable;

    const InstallDir& installDir() const { return m_dir; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Steps that belong to the update and release features: the update downloader (step 1), the
    // waiting-launcher hand-off (step 10 and at close) and the release check (step 12).
    void createUpdateClient();
    void launcherHandOff(bool withNotice);
    void releaseCheck();

    enum class Step { Go, Stop, Skip };
    Step openDictionary();
    bool openQueries();
    void bindOpenQueries();
    bool ensureFolders();

    InstallDir m_dir;
    UserMessages& m_messages;
    DesignUnits m_units;
    bool m_pageFromCode = false;
};

}  // namespace telvora
