// A prompter for benchmarks: every question gets Yes or OK, every file dialog the one path it holds.
#pragma once

#include "toolkit/prompter.h"

#include <QString>

#include <optional>

class BenchPrompter : public board::Prompter {
public:
    QString path;

    board::Reply ask(QWidget*, const QString&, const QString&, board::Buttons b, board::Icon) override
    {
        return b == board::Buttons::YesNo ? board::Reply::Yes : board::Reply::Ok;
    }
    std::optional<QString> showOpen(QWidget*, const board::FileDialogSettings&) override { return path; }
    std::optional<QString> showSave(QWidget*, const board::FileDialogSettings&) override { return path; }
};
