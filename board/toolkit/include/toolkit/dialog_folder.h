// The file dialogs' start folder: the one last used, remembered between runs, else a default.
#pragma once

#include "toolkit/prompter.h"

namespace board {

// Passes every question and dialog on to another prompter, starting each file dialog in the folder
// of the last file chosen (kept in the program's settings store, QSettings), else in the first
// folder set, else in the user's documents folder, else at home. A folder this process cannot read
// and search counts as missing.
class DialogFolder final : public Prompter {
public:
    explicit DialogFolder(Prompter& inner) : inner_(inner) {}

    void setFirstFolder(const QString& dir) { first_ = dir; }
    // Where the next file dialog starts.
    QString startFolder() const;

    Reply ask(QWidget* parent, const QString& text, const QString& title, Buttons b, Icon i) override
    {
        return inner_.ask(parent, text, title, b, i);
    }
    Reply askBeside(QWidget* parent, const QRect& keepClear, const QString& text, const QString& title, Buttons b,
                    Icon i) override
    {
        return inner_.askBeside(parent, keepClear, text, title, b, i);
    }
    std::optional<QString> showOpen(QWidget* parent, const FileDialogSettings& s) override
    {
        return remember(inner_.showOpen(parent, startingHere(s)));
    }
    std::optional<QString> showSave(QWidget* parent, const FileDialogSettings& s) override
    {
        return remember(inner_.showSave(parent, startingHere(s)));
    }

private:
    FileDialogSettings startingHere(FileDialogSettings s) const;
    std::optional<QString> remember(std::optional<QString> path);

    Prompter& inner_;
    QString first_;
};

} // namespace board
