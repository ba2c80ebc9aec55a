#include "toolkit/prompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace board {

Reply QtPrompter::ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == Icon::Question      ? QMessageBox::Question
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::Warning);
    switch (buttons) {
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Reply::Yes;
    case QMessageBox::Ok: return Reply::Ok;
    case QMessageBox::Cancel: return Reply::Cancel;
    default: return buttons == Buttons::YesNo ? Reply::No : buttons == Buttons::Ok ? Reply::Ok : Reply::Cancel;
    }
}

QString qtFilter(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString inBrackets = QLatin1Char('(') + patterns + QLatin1Char(')');
        // Qt reads the patterns from the brackets that end the text: a description that already
        // ends with them is shown just as it stands.
        out << (parts[i].endsWith(inBrackets) ? parts[i] : parts[i] + QLatin1Char(' ') + inBrackets);
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

std::optional<QString> run(QWidget* parent, const FileDialogSettings& s, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // A typed name that names no file closes the dialog too: the command then ends silently.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtFilter(s.MoreFilters.isEmpty() ? s.Filter : s.Filter + QLatin1Char('|') + s.MoreFilters));
    // An existing file is replaced without a question; Qt's dialog has no read-only box to hide.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtPrompter::showOpen(QWidget* parent, const FileDialogSettings& s)
{
    return run(parent, s, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompter::showSave(QWidget* parent, const FileDialogSettings& s)
{
    return run(parent, s, QFileDialog::AcceptSave);
}

} // namespace board
