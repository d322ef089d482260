#include "timed_notice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace telvora;

TEST(TimedNotice, ClosesItselfWhenTheTimeRunsOut) {
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(ShowTimedNotice(nullptr, QStringLiteral("text"), QStringLiteral("Telvora - 測試專用"), 200));
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(TimedNotice, ClosedByTheUserItsTimerReachesNoOtherWindow) {
    QWidget other;
    other.show();
    bool otherClosed = false;
    // The user presses OK as soon as the notice is up: the first thing its event loop does, long before
    // its second runs out, so the order never depends on the machine's load.
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            clicked = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    EXPECT_FALSE(ShowTimedNotice(&other, QStringLiteral("text"), QStringLiteral("caption"), 1000));
    EXPECT_TRUE(clicked);
    // After the notice's duration has passed, the other window is still open.
    QTimer::singleShot(1200, [&] { otherClosed = !other.isVisible(); qApp->exit(); });
    qApp->exec();
    EXPECT_FALSE(otherClosed);
    EXPECT_TRUE(other.isVisible());
}
