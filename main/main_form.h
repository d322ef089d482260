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
#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;

namespace telvora {

class ConversionPage;
class EditorLaunchPage;
class FanqiePage;
class LookupPage;
class PageLoader;
class ResourcePage;
class UserMessages;
class VersionPage;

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
    void DL_TntButtonClick();
    void DL_NEXTTIME_TntButtonClick();
    // The progress of a package transfer: the bar, the announced size and the status line.
    void IdHTTPProgressChange(int percent, qint64 announced);

    // Brings a tab forward from the program; this does not run TntTabControl1Change.
    void showPage(QWidget* sheet);

    // Run-time state.
    QString GLOBAL_Control_page_ActivePage;
    QString GLOBAL_DL_status;
    QString GLOBAL_XMLpath;  // the release folder setting read at start-up
    QString GLOBAL_HOST_XML_Path;  // address of the release-information folder; empty without a server
    QString GLOBAL_sys_DLURL, GLOBAL_db_DLURL;
    int GLOBAL_sys_DL = 0, GLOBAL_db_DL = 0;
    qint64 GLOBAL_DL_size = 0;  // the size the server announced for the latest transfer (64-bit)

    // How the program ends after a complete download (replaceable in tests).
    std::function<void()> endApplication;

    // Window parts, named as the window names them.
    QTabWidget* TntTabControl1;
    std::array<QWidget*, 9> sheets{};  // TntTabSheet1 … TntTabSheet9
    QWidget* TntTabSheet(int number) const { return sheets[number - 1]; }
    LookupPage* lookupPage;          // on TntTabSheet1
    EditorLaunchPage* editorLaunchPage;  // on TntTabSheet2
    ConversionPage* conversionPage;  // on TntTabSheet3
    VersionPage* versionPage;        // on TntTabSheet4
    FanqiePage* fanqiePage;          // on TntTabSheet5
    std::array<ResourcePage*, 4> resourcePages{};  // on TntTabSheet6 … TntTabSheet9
    std::unique_ptr<PageLoader> fWBW;  // the page loader of the resource tab shown last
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
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A newer launcher that an installed update left in upgrade_zip replaces Telvora_Start, at start
    // (with a notice) and at close.
    void launcherHandOff(bool withNotice);
    // The release folder's address, the notice for a test folder, then the release check.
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
    bool m_endingAfterDownload = false;
    bool m_activatedOnce = false;
    bool m_cameFromOutside = false;  // the application was inactive since the window was last activated
};

}  // namespace telvora
