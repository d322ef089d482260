#include "main_form.h"

#include "conversion_page.h"
#include "editor_launch_page.h"
#include "fanqie_page.h"
#include "fonts.h"
#include "handshake.h"
#include "ini_file.h"
#include "lookup_page.h"
#include "user_messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvora {
namespace {

const QString kMing = QStringLiteral("細明體");

constexpr auto kNoHandshakeText = "請改執行 Telvora_Start 應用程式 來 啟動 [Telvora]";
constexpr auto kNoEngineText = "請安裝 ACCESS DATABASE 2010 RUNTIME ENGINE 後才可正常運作此系統! ";

// Captions as designed; FormCreate sets the final ones of sheets 2 and 4 to 9.
constexpr const char* kDesignCaptions[9] = {"查漢字",   "TntTabSheet2", "文章轉拼音", "TntTabSheet4", "TntTabSheet5",
                                            "TntTabSheet6", "TntTabSheet7", "TntTabSheet8", "TntTabSheet9"};

}  // namespace

MainForm::MainForm(InstallDir dir, UserMessages& messages, QWidget* parent)
    : QWidget(parent), m_dir(std::move(dir)), m_messages(messages), m_units(DesignUnits::forScreen()) {
    const DesignUnits& u = m_units;
    setWindowTitle(QStringLiteral("Telvora"));
    setFont(u.font(kMing, 13));
    resize(u.size(1165, 647));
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
    fanqiePage = new FanqiePage(u);
    for (int i = 0; i < 9; ++i) {
        QWidget* sheet = i == 0   ? static_cast<QWidget*>(lookupPage)
                         : i == 1 ? editorLaunchPage
                         : i == 2 ? conversionPage
                         : i == 4 ? fanqiePage
                                  : new QWidget;
        sheet->setObjectName(QStringLiteral("TntTabSheet%1").arg(i + 1));
        sheets[i] = sheet;
        TntTabControl1->addTab(sheet, QString::fromUtf8(kDesignCaptions[i]));
    }
    TntTabControl1->setCurrentIndex(0);
    connect(TntTabControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_pageFromCode) TntTabControl1Change();
    });

    DL_TntButton = new QPushButton(QStringLiteral("下載(download)安裝"), this);
    DL_NEXTTIME_TntButton = new QPushButton(QStringLiteral("稍後更新"), this);
    DL_TntButton->hide();
    DL_NEXTTIME_TntButton->hide();
}

MainForm::~MainForm() = default;  // FormDestroy: nothing is held beyond the window's own children yet

bool MainForm::FormCreate() {
    createUpdateClient();  // 1

    const struct {  // 2
        int sheet;
        const char* caption;
    } captions[] = {{4, "版本資訊"}, {2, "編稿注音"}, {5, "切音輔助"}, {6, "切韻基礎"},
                    {7, "影音資源"}, {8, "工具資源"}, {9, "關於(About)"}};
    for (const auto& c : captions) TntTabControl1->setTabText(c.sheet - 1, QString::fromUtf8(c.caption));

    GLOBAL_Control_page_ActivePage = QStringLiteral("TntTabSheet1");  // 3
    GLOBAL_DL_status = QStringLiteral("none");

    lookupPage->fillSelectors();  // 4

    if (!Handshake(m_dir).exists()) {  // 5
        m_messages.message(QString::fromUtf8(kNoHandshakeText));
        return false;
    }

    switch (openDictionary()) {  // 6
    case Step::Stop: return false;
    case Step::Skip: return true;
    case Step::Go: break;
    }
    if (!openQueries()) return true;  // 7
    if (!ensureFolders()) return true;  // 8

    IniFile config;  // 9
    config.load(m_dir.configFile());
    GLOBAL_XMLpath = config.value(kXmlSection, u"XMLpath", QStringLiteral("last_release_XML"));

    launcherHandOff(true);  // 10
    ensureAnnotationFont(m_dir.path(kFontFile));  // 11, outcome ignored
    releaseCheck();  // 12
    return true;
}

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
    return Step::Go;
}

bool MainForm::openQueries() {
    const struct {
        Dataset* query;
        const char* sql;
    } queries[] = {{&FDQueryTelvoraTable, kSqlTelvoraTable},
                   {&FDQueryBaseWords, kSqlBaseWords},
                   {&FDQueryBaseWordsPlus, kSqlBaseWordsPlus},
                   {&FDQuerySQLTelvoraTable, kSqlTelvoraTable}};
    for (const auto& q : queries) {
        DbResult<Dataset> result = FDConnection1.openQuery(QString::fromLatin1(q.sql));
        if (const DbError* e = std::get_if<DbError>(&result)) {
            bindOpenQueries();  // the window opens as far as it was prepared
            m_messages.errorReport(e->text);
            return false;
        }
        *q.query = std::get<Dataset>(std::move(result));
    }
    bindOpenQueries();
    return true;
}

void MainForm::bindOpenQueries() {
    if (FDQueryTelvoraTable.isOpen()) lookupPage->bindQuery(&FDQueryTelvoraTable);
    if (FDQuerySQLTelvoraTable.isOpen()) conversionPage->bindQuery(&FDQuerySQLTelvoraTable);
    if (FDQueryBaseWords.isOpen() && FDQueryBaseWordsPlus.isOpen())
        fanqiePage->bindTables(&FDQueryBaseWords, &FDQueryBaseWordsPlus);
}

bool MainForm::ensureFolders() {
    for (const char* folder : {kLastReleaseFolder, kUpgradeFolder}) {
        const QString path = m_dir.path(QString::fromLatin1(folder));
        if (!QDir(path).exists() && !QDir().mkpath(path)) {
            m_messages.errorReport(QStringLiteral("Cannot create directory \"%1\".").arg(path));
            return false;
        }
    }
    return true;
}

void MainForm::createUpdateClient() {}

void MainForm::launcherHandOff(bool /*withNotice*/) {}

void MainForm::releaseCheck() {}

void MainForm::showPage(QWidget* sheet) {
    m_pageFromCode = true;
    TntTabControl1->setCurrentWidget(sheet);
    m_pageFromCode = false;
}

void MainForm::FormActivate() {
    for (int n = 1; n <= 4; ++n) {
        if (GLOBAL_Control_page_ActivePage == QStringLiteral("TntTabSheet%1").arg(n)) {
            showPage(TntTabSheet(n));
            return;
        }
    }
}

void MainForm::TntTabControl1Change() {
    // The download guard and the resource pages hook in here.
}

void MainForm::FormClose() {
    Handshake(m_dir).remove();
    launcherHandOff(false);
}

void MainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QWidget::changeEvent(event);
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (editorLaunchPage->isBusy()) {  // the examples package is being fetched: the window waits for it
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

}  // namespace telvora
