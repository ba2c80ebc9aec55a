// The puzzle's title and author (問題の情報): kept for the .non export, filled from a .non import.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;

namespace editor {

// The small dialog: 題名 and 作者, OK and キャンセル.
class PuzzleInfoDialog : public QDialog {
    Q_OBJECT
public:
    PuzzleInfoDialog(const QString& title, const QString& author, QWidget* parent = nullptr);
    QLineEdit* TitleEdit = nullptr;
    QLineEdit* AuthorEdit = nullptr;
};

class PuzzleInfo : public QObject {
    Q_OBJECT
public:
    explicit PuzzleInfo(QWidget* window);

    // 問題の情報(&N)... at the end of `menu`.
    QAction* addItem(QMenu* menu);
    QAction* Item = nullptr;

    QString title() const { return title_; }
    QString author() const { return author_; }
    void set(const QString& title, const QString& author);
    // A new picture or a .dat file has neither.
    void clear() { set(QString(), QString()); }

    // The dialog; OK keeps what it holds.
    void edit();

private:
    QWidget* window_;
    QString title_;
    QString author_;
};

} // namespace editor
