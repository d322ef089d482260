// Typing into widgets in tests. ASCII goes through key events; Chinese text arrives the way an input
// method delivers it (QTest::keyClicks cannot send characters outside Latin-1).
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace telvora::test {

inline void typeText(QWidget* w, const QString& text) {
    w->setFocus();
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(w, QString(c));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(w, &event);
        }
    }
}

}  // namespace telvora::test
