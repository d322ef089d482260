#include "user_messages.h"

#include <QMessageBox>

namespace telvora {

void MessageBoxes::message(const QString& text) { QMessageBox::information(m_parent, m_title, text); }

void MessageBoxes::errorReport(const QString& text) { QMessageBox::critical(m_parent, m_title, text); }

}  // namespace telvora
