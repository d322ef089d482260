/*
 * Shows a modal box that closes when the user closes it or when a single-shot timer ends it. The
 * timer is tied to that box only. The timedOut flag, set only by the timer's slot, reports which
 * of the two happened.
 */
#include "timed_notice.h"

#include <QMessageBox>
#include <QTimer>

namespace telvora {

bool ShowTimedNotice(QWidget* parent, const QString& text, const QString& caption, int durationMs) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &box, [&] {
        timedOut = true;
        box.done(QMessageBox::Ok);
    });
    timer.start(durationMs);
    box.exec();
    timer.stop();
    return timedOut;
}

}  // namespace telvora
