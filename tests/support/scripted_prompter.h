// A prompter that answers from a script and records every question and dialog.
#pragma once

#include "toolkit/prompter.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

struct AskedQuestion {
    QString text;
    QString title;
    board::Buttons buttons;
    board::Icon icon;
};

struct ShownDialog {
    bool save;
    board::FileDialogSettings settings;
};

class ScriptedPrompter : public board::Prompter {
public:
    // Answers for the next questions, in order. A question with no answer left fails the test
    // (and is answered No / Cancel), so an unexpected box cannot pass unnoticed.
    std::deque<board::Reply> answers;
    // Paths for the next file dialogs; std::nullopt is a Cancel.
    std::deque<std::optional<QString>> paths;

    std::vector<AskedQuestion> asked;
    std::vector<ShownDialog> dialogs;

    board::Reply ask(QWidget*, const QString& text, const QString& title, board::Buttons b, board::Icon i) override
    {
        asked.push_back({text, title, b, i});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return b == board::Buttons::YesNo ? board::Reply::No
                   : b == board::Buttons::Ok  ? board::Reply::Ok
                                              : board::Reply::Cancel;
        }
        const board::Reply a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> showOpen(QWidget*, const board::FileDialogSettings& s) override { return next(false, s); }
    std::optional<QString> showSave(QWidget*, const board::FileDialogSettings& s) override { return next(true, s); }

private:
    std::optional<QString> next(bool save, const board::FileDialogSettings& s)
    {
        dialogs.push_back({save, s});
        if (paths.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        auto p = paths.front();
        paths.pop_front();
        return p;
    }
};
