// ShowTimedNotice: a modal message box with one OK button that closes itself after a duration, or
// when the user closes it first. The timer closes that box only, never whatever window happens to be
// active, and stops when the box closes.
#pragma once

#include <QString>

class QWidget;

namespace telvora {

// Returns after the box has closed: true when the time ran out, false when the user closed it.
// The shared operation's own name, kept (see FetchToFile).
bool ShowTimedNotice(QWidget* parent, const QString& text, const QString& caption, int durationMs);

}  // namespace telvora
