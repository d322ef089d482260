#include "main_unit.h"

#include "design_units.h"
#include "handshake.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace telvora {

MainUnit::MainUnit(InstallDir dir, EditorMessages& messages, QWidget* parent)
    : QWidget(parent), m_dir(std::move(dir)), m_messages(messages) {
    const DesignUnits u = DesignUnits::forScreen();
    setWindowTitle(QStringLiteral("Telvora注音-編稿"));
    resize(u.size(1209, 679));
    setMinimumWidth(u(315));
    tntPageControl1 = new QTabWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tntPageControl1);
    TntTabSheet2 = new QWidget;
    TntTabSheet1 = new QWidget;
    TntTabSheet3 = new QWidget;
    TntTabSheet11 = new QWidget;
    for (QWidget* page : {TntTabSheet2, TntTabSheet1, TntTabSheet3, TntTabSheet11}) tntPageControl1->addTab(page, QString());
}

bool MainUnit::FormCreate() {
    QFont tabFont = tntPageControl1->font();
    tabFont.setPointSize(12);
    tntPageControl1->setFont(tabFont);
    const char* captions[] = {"注音圖檔輸出", "注音文稿編輯", "輔助輸入", "輸出設定"};
    for (int i = 0; i < 4; ++i) tntPageControl1->setTabText(i, QString::fromUtf8(captions[i]));
    tntPageControl1->setCurrentIndex(1);

    Handshake handshake(m_dir);
    if (!handshake.exists()) {
        m_messages.message(QStringLiteral("此 [注音圖檔編輯程式] 需由[Telvora] Telvora_Start.exe -> Telvora.exe 啟動 "));
        return false;
    }
    handshake.setLauncherId(kEditorRunning);
    return true;
}

void MainUnit::FormClose() { Handshake(m_dir).setLauncherId(kLauncherRan); }

void MainUnit::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace telvora
