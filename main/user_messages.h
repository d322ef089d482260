// UserMessages: how the main window speaks to the user outside its own controls: plain message boxes
// with the program's fixed texts, and the general error report that shows an error's own text.
// Tests substitute a recorder for the real message boxes.
#pragma once

#include <QString>

class QWidget;

namespace telvora {

class UserMessages {
public:
    virtual ~UserMessages() = default;
    // A plain message box titled with the program's name.
    virtual void message(const QString& text) = 0;
    // The general error report: a message box showing the error's own text.
    virtual void errorReport(const QString& text) = 0;
    // A modal notice with an OK button that closes itself after `durationMs` (ShowTimedNotice).
    virtual void timedNotice(const QString& text, const QString& caption, int durationMs) = 0;
    // A modal message box with its own caption and an OK button, not timed.
    virtual void captionedMessage(const QString& text, const QString& caption) = 0;
};

class MessageBoxes : public UserMessages {
public:
    explicit MessageBoxes(QString title) : m_title(std::move(title)) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void message(const QString& text) override;
    void errorReport(const QString& text) override;
    void timedNotice(const QString& text, const QString& caption, int durationMs) override;
    void captionedMessage(const QString& text, const QString& caption) override;

private:
    QString m_title;
    QWidget* m_parent = nullptr;
};

}  // namespace telvora
