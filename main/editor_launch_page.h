// EditorLaunchPage: the tab "編稿注音". Its button makes sure the example drafts are there (fetching
// the examples package from the release server when none is), then starts the annotation editor,
// one at a time, through the hand-shake file.
#pragma once

#include "design_units.h"
#include "editor_launch.h"
#include "install_dir.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace telvora {

class UserMessages;

class EditorLaunchPage : public QWidget {
    Q_OBJECT
public:
    EditorLaunchPage(const DesignUnits& units, InstallDir dir, UserMessages& messages, QWidget* parent = nullptr);

    QLabel* Image1;     // usage guide of the editor
    QLabel* TntImage1;  // a sample of rendered output
    QPushButton* TntBitBtn_Telvora_Spell;

    void TntBitBtn_Telvora_Spell_Click();
    // True while the button's handler runs (the examples package may be downloading): the button is
    // disabled and the main window does not close.
    bool isBusy() const { return m_busy; }

    // How the editor is started (replaceable in tests): program path, working directory.
    std::function<bool(const QString&, const QString&)> startProgram;

private:
    InstallDir m_dir;
    UserMessages& m_messages;
    bool m_busy = false;
};

}  // namespace telvora
