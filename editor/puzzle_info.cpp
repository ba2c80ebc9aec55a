#include "puzzle_info.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace editor {

namespace {

// A .non field holds one line; longer than a title or a name needs is a paste gone wrong.
constexpr int MaxFieldLength = 200;

} // namespace

PuzzleInfoDialog::PuzzleInfoDialog(const QString& title, const QString& author, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("問題の情報"));
    auto* form = new QFormLayout(this);
    TitleEdit = new QLineEdit(title, this);
    AuthorEdit = new QLineEdit(author, this);
    for (QLineEdit* e : {TitleEdit, AuthorEdit}) {
        e->setMaxLength(MaxFieldLength);
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    }
    form->addRow(QStringLiteral("題名(&T):"), TitleEdit);
    form->addRow(QStringLiteral("作者(&A):"), AuthorEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Japanese whether or not Qt's translation was found.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

PuzzleInfo::PuzzleInfo(QWidget* window) : QObject(window), window_(window) {}

QAction* PuzzleInfo::addItem(QMenu* menu)
{
    Item = menu->addAction(QStringLiteral("問題の情報(&N)..."));
    connect(Item, &QAction::triggered, this, &PuzzleInfo::edit);
    return Item;
}

void PuzzleInfo::set(const QString& title, const QString& author)
{
    // What a .non field can keep: one line.
    auto oneLine = [](QString s) {
        s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s.trimmed();
    };
    title_ = oneLine(title);
    author_ = oneLine(author);
}

void PuzzleInfo::edit()
{
    PuzzleInfoDialog dialog(title_, author_, window_);
    if (dialog.exec() == QDialog::Accepted)
        set(dialog.TitleEdit->text(), dialog.AuthorEdit->text());
}

} // namespace editor
