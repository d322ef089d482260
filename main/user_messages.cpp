/*
 * MessageBoxes turns the UserMessages calls into real Qt message boxes parented to m_parent, which
 * stays null until setParent. message and errorReport use the fixed title; the captioned and timed
 * boxes take their caption per call, and ShowTimedNotice's result is dropped.
 */
#include "user_messages.h"

#include "timed_notice.h"

#include <QMessageBox>

namespace telvora {

void MessageBoxes::message(const QString& text) { QMessageBox::information(m_parent, m_title, text); }

void MessageBoxes::errorReport(const QString& text) { QMessageBox::critical(m_parent, m_title, text); }

void MessageBoxes::captionedMessage(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void MessageBoxes::timedNotice(const QString& text, const QString& caption, int durationMs) {
    ShowTimedNotice(m_parent, text, caption, durationMs);
}

}  // namespace telvora
