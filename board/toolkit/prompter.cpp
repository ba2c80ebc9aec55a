#include "toolkit/prompter.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace board {

namespace {

// Where a box of `size` goes so that it stays off `clear`: below it, else above, right, left, each
// centred on it and held within `screen`; the first place that leaves it clear.
QPoint placeBeside(const QSize& size, const QRect& clear, const QRect& screen)
{
    const int gap = 8;
    const QPoint centre = clear.center();
    const QPoint tries[] = {
        {centre.x() - size.width() / 2, clear.bottom() + 1 + gap},
        {centre.x() - size.width() / 2, clear.top() - gap - size.height()},
        {clear.right() + 1 + gap, centre.y() - size.height() / 2},
        {clear.left() - gap - size.width(), centre.y() - size.height() / 2},
    };
    auto within = [&](QPoint p) {
        p.setX(std::clamp(p.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
        p.setY(std::clamp(p.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
        return p;
    };
    for (const QPoint& p : tries)
        if (!QRect(within(p), size).intersects(clear))
            return within(p);
    return within(tries[0]);
}

} // namespace

Reply QtPrompter::askBeside(QWidget* parent, const QRect& keepClear, const QString& text, const QString& title,
                            Buttons buttons, Icon icon)
{
    return askAt(parent, &keepClear, text, title, buttons, icon);
}

Reply QtPrompter::ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    return askAt(parent, nullptr, text, title, buttons, icon);
}

Reply QtPrompter::askAt(QWidget* parent, const QRect* keepClear, const QString& text, const QString& title,
                        Buttons buttons, Icon icon)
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
    if (keepClear) {
        // The box's frame is the window manager's, a few pixels around it: kept clear as well.
        const QRect clear = keepClear->adjusted(-2, -2, 2, 2);
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(clear.center() - QPoint(400, 300), QSize(800, 600));
        box.ensurePolished();
        if (box.layout())
            box.layout()->activate();
        const QSize frame(8, 32); // room for a frame and title bar the box learns of only once shown
        box.move(placeBeside(box.sizeHint() + frame, clear, area));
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
    // Unless the flags want an existing file, a typed name that names none closes the dialog too: the
    // command then ends silently.
    const bool mustExist = mode == QFileDialog::AcceptOpen && (s.Flags & dialog_flags::FileMustExist);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtFilter(s.MoreFilters.isEmpty() ? s.Filter : s.Filter + QLatin1Char('|') + s.MoreFilters));
    // An existing file is replaced without a question unless the flags ask for one.
    if (!(s.Flags & dialog_flags::OverwritePrompt))
        dialog.setOptions(QFileDialog::DontConfirmOverwrite);
    if (!s.InitDir.isEmpty())
        dialog.setDirectory(s.InitDir);
    // Qt's default size cuts the name, size, type and date columns: show them whole, within the screen.
    QSize size(820, 520);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    // Qt sizes the size, type and date columns for English texts: widen them to their Japanese headings
    // and, once the folder is read, to what they hold; the name column takes the rest of the view.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        auto widen = [view] {
            QHeaderView* header = view->header();
            const QAbstractItemView* asView = view;
            int others = 0;
            for (int i = 1; i < header->count(); ++i) {
                header->resizeSection(
                    i, std::max({header->sectionSize(i), header->sectionSizeHint(i), asView->sizeHintForColumn(i)}));
                others += header->isSectionHidden(i) ? 0 : header->sectionSize(i);
            }
            if (header->count() > 0)
                header->resizeSection(0, std::max(view->viewport()->width() - others, header->sectionSizeHint(0)));
            // The name column follows the view's width from then on, so a vertical scroll bar that comes
            // with a long folder takes its room from the names, not from the date beyond the edge.
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        };
        QTimer::singleShot(0, view, widen); // once the dialog is laid out
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            QObject::connect(model, &QFileSystemModel::directoryLoaded, view, widen);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return s.CancelError ? std::nullopt : std::optional<QString>(QString());
    if (s.SelectedFilter)
        *s.SelectedFilter = dialog.selectedNameFilter();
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
