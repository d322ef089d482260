// VersionPage: the tab "版本資訊" / "進版下載安裝": the installed versions, the release notes or, when an
// update is due, the update memo with the download progress and its status lines. The download buttons
// belong to the main window, which also runs the release check and the download (net: release_check).
#pragma once

#include "design_units.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace telvora {

class VersionPage : public QWidget {
    Q_OBJECT
public:
    explicit VersionPage(const DesignUnits& units, QWidget* parent = nullptr);

    QLabel* TntStaticSYS_Ver0;
    QLabel* system_ver;
    QLabel* TntStaticBD_Ver;
    QLabel* database_ver;
    QPlainTextEdit* ReleaseNote_TntMemo;
    QPlainTextEdit* upgrade_ver_TntMemo;
    QLabel* TntLabel3;
    QLabel* TntLabel4;
    QProgressBar* DL_upgrade_TntProgressBar;
    QLabel* DL_Status;
    QLabel* TntLabel5;
    QLabel* TntLabel6;
};

}  // namespace telvora
