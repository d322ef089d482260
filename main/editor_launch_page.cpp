/*
 * Builds the editor tab's guide picture, rendered sample and button, and runs the button's one
 * action in a fixed order: the example drafts are ensured first (fetching through FetchToFile when
 * needed), then the hand-shake is claimed, and only then is the usage notice shown and the editor
 * started through the replaceable startProgram. A failed fetch stops before the claim, so the
 * hand-shake is left as it was. While the handler runs, m_busy is set and the button is disabled;
 * a scope guard undoes both on every return path.
 */
#include "editor_launch_page.h"

#include "dictionary.h"
#include "fetch.h"
#include "fonts.h"
#include "handshake.h"
#include "ini_file.h"
#include "platform.h"
#include "release_check.h"
#include "user_messages.h"
#include "user_texts.h"
#include "zip_extract.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace telvora {
namespace {

constexpr int kNoticeMs = 8000;
constexpr int kGuideGap = 12;  // design pixels between the guide picture and the button

// Paths are relative to the install directory's pictures folder; a file that is missing or
// unreadable gives a null pixmap.
QPixmap picture(const InstallDir& dir, const char* name) { return QPixmap(dir.path(QStringLiteral("pictures/") + name)); }

}  // namespace

EditorLaunchPage::EditorLaunchPage(const DesignUnits& u, InstallDir dir, UserMessages& messages, QWidget* parent)
    : QWidget(parent), startProgram(platform::startDetached), m_dir(std::move(dir)), m_messages(messages) {
    TntImage1 = new QLabel(this);
    TntImage1->setGeometry(u.rect(802, 276, 156, 301));
    TntImage1->setScaledContents(true);
    TntImage1->setPixmap(picture(m_dir, "sample_column.png"));
    TntBitBtn_Telvora_Spell = new QPushButton(QStringLiteral("啟動注音編稿程式"), this);
    TntBitBtn_Telvora_Spell->setGeometry(u.rect(773, 104, 185, 166));
    // The button and the sample lie over the guide's right end: the guide, in proportion, fills the room
    // left of them from the top left corner, so that none of it is hidden.
    Image1 = new QLabel(this);
    Image1->setGeometry(u.rect(16, 96, 961, 505));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap guide = picture(m_dir, "editor_guide.png");
    // The room runs from the guide's left edge to one gap before the button. With units that map
    // one to one, it is 773 - 12 - 16 = 745 pixels wide and 505 high.
    const QSize room(TntBitBtn_Telvora_Spell->x() - u(kGuideGap) - Image1->x(), Image1->height());
    // KeepAspectRatio fits the picture inside the room: a 1100 x 700 guide becomes 745 x 474,
    // because 505 is not the limit. A null guide leaves the label empty.
    if (!guide.isNull()) Image1->setPixmap(guide.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The label's own rectangle reaches under the button and the sample, so it goes to the bottom
    // of the stacking order to stay beneath them.
    Image1->lower();
    TntBitBtn_Telvora_Spell->setFont(u.font(family::kMing, 20, true));
    connect(TntBitBtn_Telvora_Spell, &QPushButton::clicked, this, &EditorLaunchPage::TntBitBtn_Telvora_Spell_Click);
}

void EditorLaunchPage::TntBitBtn_Telvora_Spell_Click() {
    // Events can still be handled while the examples download, so a second press that arrives
    // meanwhile returns here at once.
    if (m_busy) return;
    m_busy = true;
    TntBitBtn_Telvora_Spell->setEnabled(false);
    const auto done = qScopeGuard([this] {
        TntBitBtn_Telvora_Spell->setEnabled(true);
        m_busy = false;
    });
    const FetchFile fetch = [](const QString& address, const QString& target) { return FetchToFile(address, target); };
    // Any error here reports and returns before claimEditor, so the editor is neither claimed nor
    // started.
    if (const std::optional<QString> error = ensureExampleDrafts(m_dir, releaseServerBase(m_dir), fetch)) {
        m_messages.errorReport(*error);
        return;
    }
    // When the hand-shake shows the editor is already claimed, only the notice is given and
    // startProgram is not called.
    if (claimEditor(m_dir) == EditorClaim::AlreadyRunning) {
        m_messages.timedNotice(QStringLiteral("(((文稿注音 程式已開啟 !!)))\n請由Windows下方 Tray Icon 紅字 \"編稿注音\"圖鈕點選開啟..."),
                               QStringLiteral("Telvora - 訊息通知"), kNoticeMs);
        return;
    }
    m_messages.timedNotice(QStringLiteral("(((文稿注音 Example TBG files 使用說明!!)))\n"
                                          "進入 “編稿注音” 程式畫面, 滑鼠於 “load 文稿載入 (*.tgb) “ 按鈕上\n"
                                          "有 Example TGB files 目錄Hint提醒 , 載入各Example files 可以繪圖試試,\n"
                                          "多玩玩 Example TGB files 可以更快學會“編稿注音”功能"),
                           QStringLiteral("Telvora - 訊息通知"), kNoticeMs);
    // The editor's platform-specific executable name, inside the install directory, is started
    // with the install root as its working directory.
    startProgram(m_dir.path(platform::executableName(QString::fromLatin1(kEditorProgram))), m_dir.root());
}

}  // namespace telvora
