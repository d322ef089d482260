// The annotation editor's window "Telvora注音-編稿": four tabs (output, editing, keyboard, settings).
// Start-up follows the hand-shake rules: the editor runs only when the hand-shake file exists, marks
// itself as running (Luncher_ID = 2) and marks itself closed (1) when its window closes.
#pragma once

#include "install_dir.h"

#include <QWidget>

class QTabWidget;

namespace telvora {

class EditorMessages {
public:
    virtual ~EditorMessages() = default;
    virtual void message(const QString& text) = 0;
};

class MainUnit : public QWidget {
    Q_OBJECT
public:
    MainUnit(InstallDir dir, EditorMessages& messages, QWidget* parent = nullptr);

    // Start-up; false when the program must end without showing the window.
    bool FormCreate();
    void FormClose();

    QTabWidget* tntPageControl1;
    QWidget* TntTabSheet2;   // 注音圖檔輸出
    QWidget* TntTabSheet1;   // 注音文稿編輯
    QWidget* TntTabSheet3;   // 輔助輸入
    QWidget* TntTabSheet11;  // 輸出設定

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    InstallDir m_dir;
    EditorMessages& m_messages;
};

}  // namespace telvora
