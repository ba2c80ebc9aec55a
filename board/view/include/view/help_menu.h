// ヘルプ: the last top-level menu of a program, with its usage text and バージョン情報.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QObject>

#include <functional>

class QLabel;
class QMainWindow;

namespace board {

// A readable page of rich text in a scroll area, closed by its 閉じる button or Esc.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    HelpDialog(QWidget* parent, const QString& title, const QString& html);
    // The page as plain text, what a reader sees.
    QString plainText() const;
    QLabel* Page = nullptr;
};

// One line of a usage page's shortcut table.
struct ShortcutLine {
    QKeySequence key;
    QString what;
};
// The lines whose key some action of `window` has, as rows of an HTML table: a page tells only of
// the shortcuts the program really has.
QString shortcutRows(const QWidget* window, const QList<ShortcutLine>& lines);

// What バージョン情報 says: the program's name, the version the build was made from, the licence.
QString aboutText(const QString& programName);

class HelpMenu : public QObject {
    Q_OBJECT
public:
    // `usageText` is asked each time the page opens (it may depend on the window's menus);
    // `about` shows the about box (through the window's prompter).
    HelpMenu(QMainWindow* window, const QString& menuTitle, const QString& usageTitle,
             std::function<QString()> usageText, std::function<void()> about);

    QMenu* Menu = nullptr;
    QAction* UsageItem = nullptr;
    QAction* AboutItem = nullptr;

    // Opens the usage page, or brings it to the front; nullptr until it was first opened.
    void showUsage();
    HelpDialog* usageDialog() const { return dialog_; }

protected:
    // Menus added to the bar later (by features built after this one) still come before ヘルプ.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QMainWindow* window_;
    QString usageTitle_;
    std::function<QString()> usageText_;
    HelpDialog* dialog_ = nullptr;
    bool moving_ = false;
};

} // namespace board
