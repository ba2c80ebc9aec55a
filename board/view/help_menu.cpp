#include "view/help_menu.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace board {

HelpDialog::HelpDialog(QWidget* parent, const QString& title, const QString& html) : QDialog(parent)
{
    setWindowTitle(title);
    Page = new QLabel(html);
    Page->setTextFormat(Qt::RichText);
    Page->setWordWrap(true);
    Page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Page->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Page->setContentsMargins(8, 8, 8, 8);
    auto* scroll = new QScrollArea;
    scroll->setWidget(Page);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // Within the screen at any scale factor: the page scrolls.
    const QScreen* screen = parent ? parent->screen() : nullptr;
    resize(480, screen ? std::min(520, screen->availableGeometry().height() * 4 / 5) : 520);
}

QString HelpDialog::plainText() const
{
    QTextDocument doc;
    doc.setHtml(Page->text());
    return doc.toPlainText();
}

QString shortcutRows(const QWidget* window, const QList<ShortcutLine>& lines)
{
    QList<QKeySequence> present;
    for (const QAction* a : window->findChildren<QAction*>())
        present += a->shortcuts();
    QString rows;
    for (const ShortcutLine& line : lines)
        if (present.contains(line.key))
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                        .arg(line.key.toString(QKeySequence::NativeText).toHtmlEscaped(), line.what);
    return rows;
}

QString aboutText(const QString& programName)
{
    return QStringLiteral("%1\nバージョン %2\n\n白黒のお絵かきロジック（ノノグラム）\nライセンス: MIT")
        .arg(programName, QStringLiteral(TESELKA_VERSION));
}

HelpMenu::HelpMenu(QMainWindow* window, const QString& menuTitle, const QString& usageTitle,
                   std::function<QString()> usageText, std::function<void()> about)
    : QObject(window), window_(window), usageTitle_(usageTitle), usageText_(std::move(usageText))
{
    Menu = window->menuBar()->addMenu(menuTitle);
    UsageItem = Menu->addAction(usageTitle + QStringLiteral("..."));
    UsageItem->setShortcut(QKeySequence(Qt::Key_F1));
    AboutItem = Menu->addAction(QStringLiteral("バージョン情報(&A)..."));
    connect(UsageItem, &QAction::triggered, this, &HelpMenu::showUsage);
    connect(AboutItem, &QAction::triggered, this, [about = std::move(about)] { about(); });
    window->menuBar()->installEventFilter(this);
}

void HelpMenu::showUsage()
{
    // The item's name without its access key is the page's title.
    const QString title = QString(usageTitle_).remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    if (!dialog_)
        dialog_ = new HelpDialog(window_, title, usageText_());
    else
        dialog_->Page->setText(usageText_());
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

bool HelpMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (!moving_ && e->type() == QEvent::ActionAdded) {
        QMenuBar* bar = window_->menuBar();
        if (watched == bar && bar->actions().last() != Menu->menuAction()) {
            moving_ = true;
            bar->removeAction(Menu->menuAction());
            bar->addAction(Menu->menuAction());
            moving_ = false;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace board
