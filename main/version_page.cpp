/*
 * Builds the version tab's widgets at design positions scaled by DesignUnits. It creates the
 * version labels, two read-only memos for the release and update notes, and the download's labels
 * and progress bar. The memos and all the download widgets start hidden. Only the memos are
 * registered with ElasticGeometry, so they alone grow with the page. The constructor sets no
 * version or status texts; other code fills and shows them.
 */
#include "version_page.h"

#include "elastic_geometry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace telvora {

VersionPage::VersionPage(const DesignUnits& u, QWidget* parent) : QWidget(parent) {
    // The rectangle has zero size and is used only for its scaled top-left; adjustSize then sizes
    // the label to the text it was given.
    const auto label = [&](const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->move(u.rect(left, top, 0, 0).topLeft());
        l->adjustSize();
        return l;
    };
    TntStaticSYS_Ver0 = label(QStringLiteral("System Version :   "), 64, 40);
    system_ver = label(QString(), 256, 44);
    TntStaticBD_Ver = label(QStringLiteral("DataBase Version :    "), 40, 70);
    database_ver = label(QString(), 283, 70);

    ReleaseNote_TntMemo = new QPlainTextEdit(this);
    ReleaseNote_TntMemo->setGeometry(u.rect(16, 205, 1073, 380));
    ReleaseNote_TntMemo->hide();
    // The release-notes memo is disabled as well as read-only; the update memo stays enabled.
    ReleaseNote_TntMemo->setEnabled(false);
    upgrade_ver_TntMemo = new QPlainTextEdit(this);
    upgrade_ver_TntMemo->setGeometry(u.rect(16, 394, 1089, 192));
    upgrade_ver_TntMemo->hide();
    for (QPlainTextEdit* memo : {ReleaseNote_TntMemo, upgrade_ver_TntMemo}) {
        memo->setReadOnly(true);
        // Read-only memos can still be scrolled, and their scroll bar is always shown.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    // Only the two memos grow: the download's labels and progress bar keep their design places.
    auto* elastic = new ElasticGeometry(this);
    elastic->add(ReleaseNote_TntMemo, Stretch::Both);
    elastic->add(upgrade_ver_TntMemo, Stretch::Both);

    TntLabel3 = label(QString(), 27, 224);
    TntLabel3->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    TntLabel4 = label(QString(), 27, 246);
    DL_upgrade_TntProgressBar = new QProgressBar(this);
    DL_upgrade_TntProgressBar->setGeometry(u.rect(29, 272, 1044, 21));
    // The range 0–100 makes the bar's value a percentage.
    DL_upgrade_TntProgressBar->setRange(0, 100);
    DL_Status = label(QStringLiteral(" Download Status :"), 32, 296);
    TntLabel5 = label(QString(), 29, 339);
    TntLabel6 = label(QString(), 32, 368);
    // The static_casts give the initializer list a single element type, since the widgets have
    // different classes.
    for (QWidget* w : {static_cast<QWidget*>(TntLabel3), static_cast<QWidget*>(TntLabel4),
                       static_cast<QWidget*>(DL_upgrade_TntProgressBar), static_cast<QWidget*>(DL_Status),
                       static_cast<QWidget*>(TntLabel5), static_cast<QWidget*>(TntLabel6)})
        w->hide();
}

}  // namespace telvora
