// Editor tests: records messages and answers file dialogs with names queued by the test.
#pragma once

#include "main_unit.h"

#include <QStringList>

namespace telvora::test {

struct RecordingDialogs : EditorMessages {
    void message(const QString& text) override { messages << text; }
    QString saveFileName(const QString& suggested, const QString& folder, const QString& extension) override {
        suggestions << suggested;
        folders << folder;
        extensions << extension;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString openFileName(const QString& folder, const QString& extension) override {
        folders << folder;
        extensions << extension;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    bool confirm(const QString& text) override {
        questions << text;
        return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
    }
    QStringList messages, suggestions, folders, extensions, questions;
    QList<bool> confirmAnswers;  // answers to the questions, in turn; none left means yes
    QStringList answers;  // the names the dialogs return, in turn; none left means Cancel
};

}  // namespace telvora::test
