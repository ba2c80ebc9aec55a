// The one seam for message boxes and file dialogs: the real Qt ones, or a test's script.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace board {

enum class Buttons { YesNo, OkCancel, Ok };
enum class Icon { Question, Information, Warning };
// The button a message box was closed with (not to be confused with the solution grid, Answer).
enum class Reply { Yes, No, Ok, Cancel };

// Dialog1's settings: CancelError makes a cancelled dialog a failure the handler ends on (without
// it a Cancel gives an empty path).
struct FileDialogSettings {
    bool CancelError = true;
    int Flags = 4; // hide the read-only check box
    QString Filter;  // in the "description|pattern" form
    QString InitDir; // the folder the dialog starts in; empty for the toolkit's choice
    QString MoreFilters; // offered after Filter's, in the same form; Filter's stays the one chosen at first
    QString* SelectedFilter = nullptr; // when given, receives the filter the user chose (Qt's form)
};

// The common dialog's flag bits that the Qt dialog can follow.
namespace dialog_flags {
constexpr int OverwritePrompt = 0x2; // ask before a save replaces a file
constexpr int HideReadOnly = 0x4;    // Qt's dialog has no read-only check box: always hidden
constexpr int FileMustExist = 0x1000;
} // namespace dialog_flags

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Reply ask(QWidget* parent, const QString& text, const QString& title, Buttons, Icon) = 0;
    // The same box, placed so that it leaves `keepClear` (global coordinates) in view, within the screen.
    virtual Reply askBeside(QWidget* parent, const QRect& keepClear, const QString& text, const QString& title,
                            Buttons b, Icon i)
    {
        (void)keepClear;
        return ask(parent, text, title, b, i);
    }
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> showOpen(QWidget* parent, const FileDialogSettings&) = 0;
    virtual std::optional<QString> showSave(QWidget* parent, const FileDialogSettings&) = 0;
};

// QMessageBox and QFileDialog.
class QtPrompter : public Prompter {
public:
    Reply ask(QWidget* parent, const QString& text, const QString& title, Buttons, Icon) override;
    Reply askBeside(QWidget* parent, const QRect& keepClear, const QString& text, const QString& title, Buttons,
                    Icon) override;
    std::optional<QString> showOpen(QWidget* parent, const FileDialogSettings&) override;
    std::optional<QString> showSave(QWidget* parent, const FileDialogSettings&) override;

private:
    Reply askAt(QWidget* parent, const QRect* keepClear, const QString& text, const QString& title, Buttons, Icon);
};

// "desc|*.a;*.b" pairs become Qt's "desc (*.a *.b)"; "ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat" stays "ｾｰﾌﾞﾃﾞｰﾀ(*.dat)", its patterns already in brackets.
QString qtFilter(const QString& filter);

} // namespace board
