// A UserMessages that records what would have been shown, for window tests.
#pragma once

#include "user_messages.h"

#include <QStringList>

namespace telvora::test {

class RecordingMessages : public UserMessages {
public:
    void message(const QString& text) override { messages << text; }
    void errorReport(const QString& text) override { errors << text; }
    QStringList messages;
    QStringList errors;
};

}  // namespace telvora::test
