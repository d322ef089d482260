// A UserMessages that records what would have been shown, for window tests.
#pragma once

#include "user_messages.h"

#include <QStringList>

namespace telvora::test {

class RecordingMessages : public UserMessages {
public:
    void message(const QString& text) override { messages << text; }
    void errorReport(const QString& text) override { errors << text; }
    void timedNotice(const QString& text, const QString& caption, int durationMs) override {
        notices << QStringLiteral("%1|%2|%3").arg(caption).arg(durationMs).arg(text);
    }
    void captionedMessage(const QString& text, const QString& caption) override { boxes << caption + u'|' + text; }
    QStringList messages;
    QStringList boxes;    // "caption|text"
    QStringList errors;
    QStringList notices;  // "caption|duration|text"
};

}  // namespace telvora::test
