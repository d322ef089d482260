/*
 * Builds the main window as a tab control of nine pages and runs the start-up sequence. In that
 * sequence each step either ends the program, opens the window as far as it got, or goes on to the
 * next: the handshake check, the dictionary connection, the four queries, the release and upgrade
 * folders, the launcher hand-off, the annotation font and the release check. The release check
 * fills the version page and stores download URLs and flags in the public GLOBAL_ members, which
 * the download handler later reads. TntTabControl1Change runs only for switches the user makes,
 * because showPage raises m_pageFromCode around switches made by the program. Activation brings
 * the remembered tab forward. Closing removes the handshake file and hands off the launcher,
 * unless a complete download has already ended the program.
 */
#include "main_form.h"

#include "conversion_page.h"
#include "editor_launch_page.h"
#include "elastic_geometry.h"
#include "fanqie_page.h"
#include "fonts.h"
#include "handshake.h"
#include "lookup_page.h"
#include "platform.h"
#include "release_check.h"
#include "resource_pages.h"
#include "update_install.h"
#include "user_messages.h"
#include "user_texts.h"
#include "version_page.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringDecoder>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvora {
namespace {

using family::kMing;

// Shown when the handshake file is missing; FormCreate then returns false and main exits without
// showing the window.
constexpr auto kNoHandshakeText = "請改執行 Telvora_Start 應用程式 來 啟動 [Telvora]";
// Shown for DbError::Engine, which also ends start-up.
constexpr auto kNoEngineText = "請安裝 ACCESS DATABASE 2010 RUNTIME ENGINE 後才可正常運作此系統! ";

// Captions as designed; FormCreate sets the final ones of sheets 2 and 4 to 9.
constexpr const char* kDesignCaptions[9] = {"查漢字",   "TntTabSheet2", "文章轉拼音", "TntTabSheet4", "TntTabSheet5",
                                            "TntTabSheet6", "TntTabSheet7", "TntTabSheet8", "TntTabSheet9"};

// The window's size in design units: the initial and minimum size, and the base against which
// resizeEvent measures growth.
constexpr int kDesignWidth = 1165, kDesignHeight = 647;

}  // namespace

// Builds every page and button but opens nothing. Tab captions, queries and release state are set
// later by FormCreate, which main calls before showing the window.
MainForm::MainForm(InstallDir dir, UserMessages& messages, QWidget* parent)
    : QWidget(parent), m_dir(std::move(dir)), m_messages(messages), m_units(DesignUnits::forScreen()) {
    const DesignUnits& u = m_units;
    setWindowTitle(QStringLiteral("Telvora"));
    setFont(u.font(kMing, 13));
    resize(u.size(kDesignWidth, kDesignHeight));
    // Never smaller than designed (nothing is clipped); larger gives the pages' boxes the room.
    setMinimumSize(u.size(kDesignWidth, kDesignHeight));
    move(0, 0);

    TntTabControl1 = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);  // the page control fills the window inside its border
    layout->setContentsMargins(u(3), u(3), u(3), u(3));
    layout->addWidget(TntTabControl1);
    TntTabControl1->tabBar()->setFont(u.font(kMing, 20, true));
    TntTabControl1->setObjectName(QStringLiteral("TntTabControl1"));
    lookupPage = new LookupPage(u, m_messages);
    editorLaunchPage = new EditorLaunchPage(u, m_dir, m_messages);
    conversionPage = new ConversionPage(u);
    versionPage = new VersionPage(u);
    fanqiePage = new FanqiePage(u);
    // One row per resource tab: an object name, a point passed to ResourcePage and the page file.
    // The rows go in order to sheets 6 to 9.
    const struct {
        const char* view;
        QPoint place;
        const char* file;
    } pages[] = {{"A_WebBrowser", {0, 16}, "TelvoraBasic.html"},
                 {"B_WebBrowser", {8, 24}, "MediaLink.html"},
                 {"C_WebBrowser", {16, 32}, "ToolAndResource.html"},
                 {"D_WebBrowser", {24, 40}, "About.html"}};
    for (int k = 0; k < 4; ++k)
        resourcePages[k] = new ResourcePage(u, QString::fromLatin1(pages[k].view), pages[k].place, QString::fromLatin1(pages[k].file));
    // Sheet i gets the object name TntTabSheet<i+1>, the form GLOBAL_Control_page_ActivePage uses.
    // For example, i = 6 takes resourcePages[1] and becomes TntTabSheet7.
    for (int i = 0; i < 9; ++i) {
        // The casts give the conditional chain the common type QWidget*, since each page has its
        // own class.
        QWidget* sheet = i == 0   ? static_cast<QWidget*>(lookupPage)
                         : i == 1 ? editorLaunchPage
                         : i == 2 ? conversionPage
                         : i == 3 ? versionPage
                         : i == 4 ? static_cast<QWidget*>(fanqiePage)
                                  : resourcePages[i - 5];
        sheet->setObjectName(QStringLiteral("TntTabSheet%1").arg(i + 1));
        sheets[i] = sheet;
        TntTabControl1->addTab(sheet, QString::fromUtf8(kDesignCaptions[i]));
    }
    // The currentChanged connection is made after all tabs are added, so building the tabs runs no
    // change handler.
    TntTabControl1->setCurrentIndex(0);
    // Only switches made by the user run TntTabControl1Change; showPage sets m_pageFromCode to
    // suppress it.
    connect(TntTabControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_pageFromCode) TntTabControl1Change();
    });

    DL_TntButton = new QPushButton(QStringLiteral("下載(download)安裝"), this);
    DL_NEXTTIME_TntButton = new QPushButton(QStringLiteral("稍後更新"), this);
    // Both buttons are children of the window, not of a tab, so TntTabControl1Change must hide
    // them when another tab is current. They stay hidden until releaseCheck announces an update.
    DL_TntButton->setGeometry(u.rect(746, 329, 145, 34));
    DL_NEXTTIME_TntButton->setGeometry(u.rect(920, 329, 89, 34));
    DL_TntButton->hide();
    DL_NEXTTIME_TntButton->hide();
    connect(DL_TntButton, &QPushButton::clicked, this, &MainForm::DL_TntButtonClick);
    connect(DL_NEXTTIME_TntButton, &QPushButton::clicked, this, &MainForm::DL_NEXTTIME_TntButtonClick);
    // DL_TntButtonClick calls this after a complete download.
    endApplication = [] { QCoreApplication::quit(); };
    // Enter on a focused button presses it, as on Windows.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);
    // Any state other than active marks m_cameFromOutside. changeEvent reads the flag to skip
    // FormActivate when the user returns from another program.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) m_cameFromOutside = true;
    });
}

// Growth beyond the design size goes to every ElasticGeometry descendant. expandedTo clamps
// negative parts to zero: a window 300 wider and 20 shorter passes (300, 0).
void MainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize extra = size() - m_units.size(kDesignWidth, kDesignHeight);
    for (ElasticGeometry* page : findChildren<ElasticGeometry*>()) page->growBy(extra.expandedTo(QSize(0, 0)));
}

// Defined here, where PageLoader is a complete type, because std::unique_ptr must be able to
// destroy fWBW.
MainForm::~MainForm() = default;  // FormDestroy: the last page loader goes with the window

// Returns false only for a missing handshake or a Stop from openDictionary. Every later failure is
// reported and still returns true, so the window opens with whatever was bound.
bool MainForm::FormCreate() {
    // Tab captions: the version tab says "版本資訊" until an update is announced.
    const struct {
        int sheet;
        const char* caption;
    } captions[] = {{4, "版本資訊"}, {2, "編稿注音"}, {5, "切音輔助"}, {6, "切韻基礎"},
                    {7, "影音資源"}, {8, "工具資源"}, {9, "關於(About)"}};
    // Sheet numbers are 1-based, hence c.sheet - 1; sheets 1 and 3 keep their design captions.
    for (const auto& c : captions) TntTabControl1->setTabText(c.sheet - 1, QString::fromUtf8(c.caption));

    // FormActivate brings this tab forward; releaseCheck changes it to TntTabSheet4 when an update
    // is announced.
    GLOBAL_Control_page_ActivePage = QStringLiteral("TntTabSheet1");
    // The status takes the values none, ok and downloading; only downloading forces the version
    // tab on later tab changes.
    GLOBAL_DL_status = QStringLiteral("none");

    lookupPage->fillSelectors();

    // Only a start through the launcher, which installs waiting updates first, opens the window.
    if (!Handshake(m_dir).exists()) {
        m_messages.message(QString::fromUtf8(kNoHandshakeText));
        return false;
    }

    // Stop ends the program, Skip opens the window without queries, and Go continues.
    switch (openDictionary()) {
    case Step::Stop: return false;
    case Step::Skip: return true;
    case Step::Go: break;
    }
    if (!openQueries()) return true;  // the window opens with what was prepared
    if (!ensureFolders()) return true;

    // The release folder setting that releaseCheck turns into an address.
    GLOBAL_XMLpath = readConnectionSettings(m_dir).xmlPath;

    // Run with a notice here; FormClose repeats it without one.
    launcherHandOff(true);
    ensureAnnotationFont(m_dir.path(kFontFile));  // without it the annotations show as boxes; not fatal
    releaseCheck();
    return true;
}

// Maps each DbError kind to a step. Cancelled, Engine and NotConfigured stop the program, the last
// two with a message. Authorization and ConnectionLost go on. Other is reported and skips the rest
// of start-up.
MainForm::Step MainForm::openDictionary() {
    const std::optional<DbError> error = FDConnection1.open(readConnectionSettings(m_dir));
    if (!error) return Step::Go;
    switch (error->kind) {
    case DbError::Cancelled: return Step::Stop;
    case DbError::Engine: m_messages.message(QString::fromUtf8(kNoEngineText)); return Step::Stop;
    case DbError::NotConfigured: m_messages.message(error->text); return Step::Stop;
    case DbError::Authorization:
    case DbError::ConnectionLost: return Step::Go;  // opening the queries tries the connection again
    case DbError::Other: m_messages.errorReport(error->text); return Step::Skip;
    }
    // Reached only for a kind outside the listed cases.
    return Step::Go;
}

bool MainForm::openQueries() {
    // The same SQL opens two separate datasets, one for the lookup page and one for the conversion
    // page.
    const std::optional<DbError> error =
        telvora::openQueries(FDConnection1, readConnectionSettings(m_dir),
                             {{kSqlTelvoraTable, &FDQueryTelvoraTable},
                              {kSqlBaseWords, &FDQueryBaseWords},
                              {kSqlBaseWordsPlus, &FDQueryBaseWordsPlus},
                              {kSqlTelvoraTable, &FDQuerySQLTelvoraTable}});
    bindOpenQueries();  // the window opens as far as it was prepared
    if (error) m_messages.errorReport(error->text);
    return !error;
}

// Each page is bound only to open datasets. The speller page needs both base tables, so if either
// failed, that page stays unbound.
void MainForm::bindOpenQueries() {
    if (FDQueryTelvoraTable.isOpen()) lookupPage->bindQuery(&FDQueryTelvoraTable);
    if (FDQuerySQLTelvoraTable.isOpen()) conversionPage->bindQuery(&FDQuerySQLTelvoraTable);
    if (FDQueryBaseWords.isOpen() && FDQueryBaseWordsPlus.isOpen())
        fanqiePage->bindTables(&FDQueryBaseWords, &FDQueryBaseWordsPlus);
}

// Creates the release and upgrade folders if missing; mkpath also creates missing parents. The
// first failure is reported and stops the loop, so a later folder is not attempted.
bool MainForm::ensureFolders() {
    for (const char* folder : {kLastReleaseFolder, kUpgradeFolder}) {
        const QString path = m_dir.path(QString::fromLatin1(folder));
        if (!QDir(path).exists() && !QDir().mkpath(path)) {
            m_messages.errorReport(texts::cannotCreateFolder(path));
            return false;
        }
    }
    return true;
}

// Without a waiting launcher in the upgrade folder this returns at once, with no notice.
void MainForm::launcherHandOff(bool withNotice) {
    const QString launcher = platform::executableName(QString::fromLatin1(kLauncherProgram));
    const QString waiting = m_dir.path(QString::fromLatin1(kUpgradeFolder)) + u'/' + launcher;
    if (!QFile::exists(waiting)) return;
    // Written beside and swapped in, so a launcher is never half written; a failure leaves the waiting
    // one for the next attempt.
    const QString target = m_dir.path(launcher), part = target + QStringLiteral(".part");
    // Clears a .part file left by an interrupted attempt, since QFile::copy fails when the
    // destination exists.
    QFile::remove(part);
    if (QFile::copy(waiting, part)) {
        // Keeps the waiting file's permissions and adds execute for owner, group and others.
        QFile::setPermissions(part, QFile::permissions(waiting) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        // QFile::rename fails onto an existing file, so the old launcher is removed first. If the
        // rename still fails, the part file is dropped and the waiting copy stays for the next
        // hand-off.
        QFile::remove(target);
        if (QFile::rename(part, target)) QFile::remove(waiting);
        else QFile::remove(part);
    }
    if (withNotice)
        m_messages.timedNotice(QStringLiteral("Telvora Start_Telvora.exe 有UPGRADE Version, \n"
                                              "稍後關閉系統時自動安裝, 再點選Telvora_Start.exe即可使用新Telvora_Start.exe \n"
                                              "(感謝使用!)"),
                               QStringLiteral("Telvora - 訊息通知"), 3000);
}

void MainForm::releaseCheck() {
    GLOBAL_HOST_XML_Path = releaseFolderAddress(releaseServerBase(m_dir), GLOBAL_XMLpath);
    // The test notice appears only for a release folder other than last_release_XML, and only when
    // an address was built.
    if (GLOBAL_XMLpath != u"last_release_XML" && !GLOBAL_HOST_XML_Path.isEmpty())
        m_messages.timedNotice(QStringLiteral("測試測試.... get XML files from : ") + GLOBAL_HOST_XML_Path,
                               QStringLiteral("Telvora - 測試專用"), 5000);

    VersionPage& v = *versionPage;
    // The release notes start hidden and disabled; only the branch without an update shows them.
    v.ReleaseNote_TntMemo->hide();
    v.ReleaseNote_TntMemo->setEnabled(false);
    // A fetch failure only adds a notice and the check goes on. An error returns before any label,
    // URL or download flag is set, so those keep their earlier values.
    const ReleaseCheckResult r = runReleaseCheck(m_dir, GLOBAL_HOST_XML_Path);
    if (r.fetchFailed)
        m_messages.timedNotice(QStringLiteral("(((下載網站Server最新版本資訊失敗!!)))\n"
                                              "開啟程式前, 請保持網路連線.....  \n"
                                              "系統會自動通知資料庫和程式更新, 及update最新訊息.\n"
                                              "(網路沒連線也可操作此系統, 但無最新訊息和訊息交流!)"),
                               QStringLiteral("Telvora - 訊息通知"), 5000);
    if (r.error) {
        m_messages.errorReport(*r.error);
        return;
    }
    v.system_ver->setText(r.installed.sysVersion);
    v.database_ver->setText(r.installed.dbVersion);
    for (QLabel* l : {v.system_ver, v.database_ver}) l->adjustSize();
    // Each memo line of the latest release becomes its own line in the upgrade memo.
    for (const QString& line : r.latest.memoLines) v.upgrade_ver_TntMemo->appendPlainText(line);
    GLOBAL_sys_DLURL = r.decision.sysUrl;
    GLOBAL_db_DLURL = r.decision.dbUrl;
    // An update renames the fourth tab, which TntTabControl1Change reads to tell that an update is
    // pending. The version tab is also remembered as the one FormActivate brings forward.
    if (r.decision.updateAvailable) {
        m_messages.timedNotice(QStringLiteral("有新UPDATE 程式或資料庫Database  點選 [進版下載安裝] 分頁(TabPage) 可下載(download) 安裝"),
                               QStringLiteral("Telvora - 進版 通知"), 6000);
        GLOBAL_Control_page_ActivePage = QStringLiteral("TntTabSheet4");
        v.TntLabel3->setText(QStringLiteral("有新UPDATE程式或資料庫Database 請按 [下載(download)安裝] 按鈕 進行更新 "));
        v.TntLabel4->setText(QStringLiteral("(下載到安裝完成,大約需3~10分鐘左右, 依網路下載速度而定...)"));
        for (QLabel* l : {v.TntLabel3, v.TntLabel4}) {
            l->adjustSize();
            l->show();
        }
        TntTabControl1->setTabText(3, QStringLiteral("進版下載安裝"));
        v.upgrade_ver_TntMemo->show();
        v.DL_upgrade_TntProgressBar->show();
        DL_TntButton->show();
        DL_NEXTTIME_TntButton->show();
    } else {
        v.ReleaseNote_TntMemo->show();
        v.ReleaseNote_TntMemo->setEnabled(true);
        QFile notes(m_dir.path(QStringLiteral("ReleaseNote.txt")));
        if (!notes.open(QIODevice::ReadOnly)) {
            m_messages.errorReport(texts::cannotOpenFile(notes.fileName(), notes.errorString()));
        } else {
            // At most kMaxReleaseFileBytes are read; a longer file is cut off there.
            const QByteArray bytes = notes.read(kMaxReleaseFileBytes);
            // A byte-order mark decides the encoding, else the system's code page.
            const auto encoding = QStringConverter::encodingForData(bytes);
            v.ReleaseNote_TntMemo->setPlainText(encoding ? QStringDecoder(*encoding)(bytes) : QString::fromLocal8Bit(bytes));
        }
    }
    // Set after the visible state, on both branches; DL_TntButtonClick copies these flags into the
    // decision it downloads.
    GLOBAL_sys_DL = r.decision.sysDL;
    GLOBAL_db_DL = r.decision.dbDL;
}

// An announced size of 0 or less keeps the last known size, so the status line still shows the
// earlier figure.
void MainForm::IdHTTPProgressChange(int percent, qint64 announced) {
    VersionPage& v = *versionPage;
    v.DL_upgrade_TntProgressBar->setValue(percent);
    if (announced > 0) GLOBAL_DL_size = announced;
    v.DL_Status->setText(QStringLiteral(" Download Status :") + megabytesText(GLOBAL_DL_size) + QStringLiteral("Mbytes ") +
                         QString::number(percent) + u'%');
    v.DL_Status->adjustSize();
}

// Both buttons are disabled during the transfer. They are re-enabled on no network, on a second
// failure, on a transfer error and on an incomplete download. ProgramFailed returns with them
// still disabled.
void MainForm::DL_TntButtonClick() {
    VersionPage& v = *versionPage;
    DL_TntButton->setEnabled(false);
    DL_NEXTTIME_TntButton->setEnabled(false);
    v.DL_Status->show();
    const auto enableButtons = [this] {
        DL_TntButton->setEnabled(true);
        DL_NEXTTIME_TntButton->setEnabled(true);
    };
    if (!networkCheck(m_dir, GLOBAL_HOST_XML_Path)) {
        m_messages.captionedMessage(QStringLiteral("          (((網路未連線...下載失敗!!)))    "), QStringLiteral("Telvora - 網路錯誤訊息"));
        enableButtons();
        return;
    }
    const QString failedTwice = QStringLiteral("          (((網路連線品質太差...下載失敗!! 請過一段時間再下載更新!!)))    ");
    DownloadEvents events;
    events.progress = [this](int percent, qint64 announced) { IdHTTPProgressChange(percent, announced); };
    events.retrying = [this](const QString& target) {
        m_messages.timedNotice(QDir::toNativeSeparators(target) + QStringLiteral(" 下載失敗!  稍後自動再重下載一次..."),
                               QStringLiteral("Telvora - 網路連線品質差"), 5000);
    };
    events.failedTwice = [&](bool) {
        m_messages.captionedMessage(failedTwice, QStringLiteral("Telvora - 網路錯誤訊息"));
        enableButtons();
    };
    events.packageDone = [&](bool database) {
        // The names read as they always have ("ugrade"): users know these lines.
        const QString line = database ? QStringLiteral("Telvora_db_ugrade.zip 已下載到 {系統目錄}\\upgrade_zip\\Telvora_db_ugrade.zip 完成")
                                      : QStringLiteral("Telvora_sys_ugrade.zip 已下載到 {系統目錄}\\upgrade_zip\\Telvora_sys_ugrade.zip 完成");
        // The database line goes to the second label only when a system package is also being
        // fetched, so both lines show; otherwise it takes the first label.
        QLabel* label = database && GLOBAL_sys_DL == 1 ? v.TntLabel6 : v.TntLabel5;
        label->setText(line);
        label->adjustSize();
        label->show();
    };
    // The decision is rebuilt from the globals releaseCheck stored, so a repeated click fetches
    // the same packages.
    ReleaseDecision decision;
    decision.sysDL = GLOBAL_sys_DL;
    decision.dbDL = GLOBAL_db_DL;
    decision.sysUrl = GLOBAL_sys_DLURL;
    decision.dbUrl = GLOBAL_db_DLURL;
    const DownloadResult r = downloadUpdate(m_dir, decision, events);
    if (r.outcome == DownloadOutcome::TransferError) {
        enableButtons();
        m_messages.errorReport(r.error);
        return;
    }
    if (r.outcome == DownloadOutcome::ProgramFailed) return;
    // Any outcome other than Complete counts as cut off. Status downloading then sends every tab
    // change back to the version tab.
    GLOBAL_DL_status = r.outcome == DownloadOutcome::Complete ? QStringLiteral("ok") : QStringLiteral("downloading");
    if (GLOBAL_DL_status == u"ok") {
        m_messages.message(QStringLiteral("系統下載完畢, 按[OK]後將自動關閉Telvora.exe!  請關閉後再執行 Telvora_Start 應用程式 來安裝更新系統 及 啟動 [Telvora Telvora.exe]"));
        m_endingAfterDownload = true;  // the window's close handling does not run on this path
        Handshake(m_dir).remove();
        hide();
        if (endApplication) endApplication();
        return;
    }
    m_messages.message(QStringLiteral("更新系統 ZIP Files下載 出問題, 請確認網路連線後再 按[下載(download)安裝] 鈕重新下載"));
    // The later-update choice is withdrawn because a cut-off download must be finished.
    DL_NEXTTIME_TntButton->hide();
    v.TntLabel5->setText(QStringLiteral("ERROR -> 更新系統 ZIP Files下載 出問題....."));
    v.TntLabel6->setText(QStringLiteral(" "));
    for (QLabel* l : {v.TntLabel5, v.TntLabel6}) l->adjustSize();
    enableButtons();
}

void MainForm::DL_NEXTTIME_TntButtonClick() {
    DL_TntButton->hide();
    DL_NEXTTIME_TntButton->hide();
    // Returns to the lookup tab without running the tab-change handler.
    showPage(TntTabSheet(1));
}

void MainForm::showPage(QWidget* sheet) {
    // The flag is raised only around setCurrentWidget, which emits currentChanged synchronously; a
    // tab that is already current emits nothing.
    m_pageFromCode = true;
    TntTabControl1->setCurrentWidget(sheet);
    m_pageFromCode = false;
}

void MainForm::FormActivate() {
    // Only sheets 1 to 4 can be brought forward; any other remembered name leaves the current tab
    // as it is.
    for (int n = 1; n <= 4; ++n) {
        if (GLOBAL_Control_page_ActivePage == QStringLiteral("TntTabSheet%1").arg(n)) {
            showPage(TntTabSheet(n));
            return;
        }
    }
}

void MainForm::TntTabControl1Change() {
    // A download cut off half-way must be finished before anything else.
    if (GLOBAL_DL_status == u"downloading") {
        m_messages.message(QStringLiteral("更新系統 ZIP Files曾下載到一半 出問題必須下載完畢, 請確認網路連線後再 按[下載(download)安裝] 鈕重新下載"));
        DL_NEXTTIME_TntButton->hide();
        // This does not re-enter the handler, since showPage raises m_pageFromCode.
        showPage(TntTabSheet(4));
    }
    if (TntTabControl1->currentIndex() == 3) {
        // The caption differs from 版本資訊 only after releaseCheck has announced an update.
        if (TntTabControl1->tabText(3) != u"版本資訊") {  // an update is pending
            DL_TntButton->show();
            // During a cut-off download only the download button appears.
            DL_NEXTTIME_TntButton->setVisible(GLOBAL_DL_status != u"downloading");
        }
    } else {
        DL_TntButton->hide();
        DL_NEXTTIME_TntButton->hide();
        versionPage->DL_Status->hide();
    }
    // A resource tab shows its page as it is now on disk: loaded again at every visit.
    const int index = TntTabControl1->currentIndex();
    // Indexes 5 to 8 are the resource tabs. Replacing fWBW destroys the loader of the tab shown
    // before.
    if (index >= 5) {
        fWBW = std::make_unique<PageLoader>(*resourcePages[index - 5], m_dir.path(QString::fromLatin1(kLastReleaseFolder)),
                                            platform::pagePicturesFolder(m_dir.root()));
        if (const auto error = fWBW->load()) m_messages.errorReport(*error);
    }
}

void MainForm::FormClose() {
    // Removing the handshake means the next start must again come through the launcher; FormCreate
    // refuses to open without the file.
    Handshake(m_dir).remove();
    launcherHandOff(false);
}

// The window's activation runs FormActivate as the original platform does: when activation moves to it
// from another window of this program (a message box closing) and when it is first shown, not when the
// user comes back from another program (the application was inactive meanwhile).
void MainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // m_activatedOnce makes the first activation run FormActivate even if the application was
        // inactive before it.
        if (!m_activatedOnce || !m_cameFromOutside) FormActivate();
        m_activatedOnce = true;
        m_cameFromOutside = false;
    }
    QWidget::changeEvent(event);
}

void MainForm::closeEvent(QCloseEvent* event) {
    // The program is already ending after a download, so FormClose is skipped.
    if (m_endingAfterDownload) {
        event->accept();
        return;
    }
    if (editorLaunchPage->isBusy()) {  // the examples package is being fetched: the window waits for it
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

}  // namespace telvora
