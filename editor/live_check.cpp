#include "live_check.h"

#include "editor_window.h"
#include "other_solution.h"
#include "play/grid_picture.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace editor {

using namespace board;

LiveCheck::LiveCheck(EditorWindow& window) : window_(window)
{
    label_ = new QLabel(window.Picture1);
    window.CheckLabel = label_;
    label_->setAttribute(Qt::WA_TransparentForMouseEvents); // a click there is a click on the board
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label_->font();
    font.setPointSize(9);
    label_->setFont(font);
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(pal);
    label_->hide();

    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(100);
    connect(&busyTimer_, &QTimer::timeout, this, [this] {
        if (checker_.busy())
            setText(QStringLiteral("検査中…"));
    });
    connect(&checker_, &SolutionCheck::finished, this, &LiveCheck::finished);
    connect(window.ShowOtherItem, &QAction::triggered, this, &LiveCheck::showOtherClicked);
}

void LiveCheck::restore()
{
    const bool on = QSettings().value(setting(), false).toBool();
    window_.CheckItem->setChecked(on); // before the signal is connected: nothing is written back
    connect(window_.CheckItem, &QAction::toggled, this, &LiveCheck::toggled);
    if (on) {
        label_->show();
        start();
    }
}

void LiveCheck::toggled(bool on)
{
    QSettings().setValue(setting(), on);
    if (on) {
        label_->show();
        start();
        return;
    }
    checker_.cancel();
    busyTimer_.stop();
    stale_ = false;
    setText(QString());
    label_->hide();
    other_.reset();
    window_.clearOutline();
    window_.ShowOtherItem->setEnabled(false);
    showOther();
}

void LiveCheck::pictureChanged()
{
    if (!window_.CheckItem->isChecked() || stale_)
        return;
    stale_ = true;
    checker_.cancel();
    busyTimer_.stop();
    setText(QString());
    if (other_) {
        other_.reset();
        window_.clearOutline();
        window_.ShowOtherItem->setEnabled(false);
        showOther();
    }
}

void LiveCheck::settle()
{
    if (stale_ && !held_ && window_.CheckItem->isChecked() && !window_.dragging())
        start();
}

void LiveCheck::start()
{
    stale_ = false;
    checker_.start(solve::pictureOf(window_.state().Answer));
    busyTimer_.start();
}

void LiveCheck::finished(const CheckOutcome& outcome)
{
    busyTimer_.stop();
    if (!window_.CheckItem->isChecked())
        return;
    switch (outcome.verdict) {
    case solve::Verdict::Unique:
        setText(outcome.lineSolved ? QStringLiteral("唯一解（論理で解けます）") : QStringLiteral("唯一解（推測が必要です）"));
        break;
    case solve::Verdict::Multiple:
        setText(QStringLiteral("別解があります"));
        break;
    default:
        setText(QStringLiteral("判定できません"));
        break;
    }
    other_ = outcome.other;
    if (other_) {
        std::vector<std::pair<int, int>> cells;
        const solve::Picture mine = solve::pictureOf(window_.state().Answer);
        for (int y = 0; y < other_->height; ++y)
            for (int x = 0; x < other_->width; ++x)
                if (other_->at(x, y) != mine.at(x, y))
                    cells.emplace_back(x, y);
        window_.showOutline(cells, outlineColour());
    }
    window_.ShowOtherItem->setEnabled(other_.has_value());
    showOther();
}

// Line breaks where the words part, so that each line fits the spare band of either size.
static const QStringList& checkWords()
{
    static const QStringList parts = {QStringLiteral("唯一解\n（論理で\n解けます）"), QStringLiteral("唯一解\n（推測が\n必要です）"),
                                      QStringLiteral("別解が\nあります"), QStringLiteral("判定\nできません")};
    return parts;
}

void LiveCheck::setText(const QString& text)
{
    QString shown = text;
    for (const QString& p : checkWords())
        if (QString(p).remove(QLatin1Char('\n')) == text)
            shown = p;
    label_->setText(shown);
}

QString LiveCheck::text() const
{
    return window_.CheckItem->isChecked() ? label_->text().remove(QLatin1Char('\n')) : QString();
}

// Below the buttons, from their left edge to the client area's right edge; three lines high, the most any
// of the words take.
void LiveCheck::placeLabel()
{
    const Layout l = layoutFor(window_.state().GridSize);
    Surface* surface = window_.Picture1;
    const QPointF corner = surface->toPixels(l.command2Left, 0) / surface->devicePixelRatioF();
    // The client area's far edges, in the surface's own pixels.
    const int right = l.clientSide - surface->x() - 3, bottom = l.clientSide - surface->y() - 2;
    // Measured as laid out: the Japanese lines come from a fallback face taller than the label's own.
    int height = 0;
    for (const QString& p : checkWords())
        height = std::max(height, label_->fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, p).height());
    height += 4;
    const QRect first = window_.Command1->geometry(), second = window_.Command2->geometry();
    const int below = second.bottom() + 10;
    if (below + height <= bottom) {
        label_->setGeometry(qRound(corner.x()), below, right - qRound(corner.x()), bottom - below);
        return;
    }
    // A board of a few cells leaves no room below the buttons, but some beside them.
    const int left = second.right() + 8;
    label_->setGeometry(left, first.top(), right - left, std::max(height, bottom - first.top()));
}

void LiveCheck::showOtherClicked()
{
    if (!other_)
        return;
    otherWanted_ = true;
    showOther();
}

// The other solution's window shows while the user wants it and there is one for the picture on screen.
void LiveCheck::showOther()
{
    if (!otherWanted_ || !other_) {
        if (otherView_)
            otherView_->hide();
        return;
    }
    if (!otherView_) {
        otherView_ = new OtherSolutionView(&window_);
        // Closing it by its frame is the user saying they are done with it.
        otherView_->installEventFilter(this);
    }
    otherView_->setPicture(*other_);
    if (!otherView_->isVisible()) {
        const QRect frame = window_.frameGeometry();
        QPoint at(frame.right() + 12, frame.top());
        if (const QScreen* s = window_.screen(); s && at.x() + otherView_->width() > s->availableGeometry().right())
            at.setX(frame.left() - otherView_->frameGeometry().width() - 12);
        otherView_->move(at);
        otherView_->show();
        window_.activateWindow(); // the keys stay with the board, whatever the platform made of the new window
    }
}

bool LiveCheck::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == otherView_ && e->type() == QEvent::Close)
        otherWanted_ = false;
    return QObject::eventFilter(watched, e);
}

} // namespace editor
