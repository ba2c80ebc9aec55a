// A prompter that answers from a script and records every question and dialog.
#pragma once

#include "toolkit/prompter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <stdexcept>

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
    // loudly (it throws), so an unexpected box cannot pass unnoticed.
    std::deque<board::Answer> answers;
    // Paths for the next file dialogs; std::nullopt is a Cancel.
    std::deque<std::optional<QString>> paths;

    std::vector<AskedQuestion> asked;
    std::vector<ShownDialog> dialogs;

    board::Answer ask(QWidget*, const QString& text, const QString& title, board::Buttons b, board::Icon i) override
    {
        asked.push_back({text, title, b, i});
        if (answers.empty())
            throw std::logic_error("unexpected question: " + text.toStdString());
        const board::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> showOpen(QWidget*, const board::FileDialogSettings& s) override { return next(false, s); }
    std::optional<QString> showSave(QWidget*, const board::FileDialogSettings& s) override { return next(true, s); }

private:
    std::optional<QString> next(bool save, const board::FileDialogSettings& s)
    {
        dialogs.push_back({save, s});
        if (paths.empty())
            throw std::logic_error("unexpected file dialog");
        auto p = paths.front();
        paths.pop_front();
        return p;
    }
};
