#include "view/board_window.h"

#include "view/cell_overlay.h"
#include "view/colours.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>

#include <exception>

namespace board {

namespace {

QtPrompter& realPrompter()
{
    static QtPrompter prompter;
    return prompter;
}

// A guarded pointer handler ends silently at its first failure.
template <typename F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

BoardWindow::BoardWindow(Prompter* prompter, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      prompter_(prompter ? prompter : &realPrompter()), folders_(*prompter_), stroke_(state_, *this), painter_(state_)
{
    // Ctrl+Q closes the window the way its close button does, with the same question.
    quit_ = new QAction(QStringLiteral("終了(&X)"), this);
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)); // spelled out: not every platform theme binds Quit
    connect(quit_, &QAction::triggered, this, &QWidget::close);
    addAction(quit_);

    // The surface stops a few pixels short of the client area's right edge; those show the band colour.
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, colours::Background);
    client->setPalette(pal);
    setCentralWidget(client);

    Picture1 = new Surface(client);
    painter_.setSurface(Picture1);
    Picture1->onPointerDown = [this](short b, float x, float y, short held) {
        guarded([&] { stroke_.pointerDown(b, x, y, held); });
    };
    Picture1->onPointerMove = [this](short b, float x, float y) { guarded([&] { stroke_.pointerMove(b, x, y); }); };
    Picture1->onPointerUp = [this] { guarded([&] { stroke_.pointerUp(); }); };
    Picture1->onKeyDown = [this](short key) { stroke_.keyDown(key); };
    Picture1->setFocus();
}

void BoardWindow::startBoard()
{
    Picture1->setBackColor(colours::Background);
    state_.GridSize = 15;
    TwipsX = qMax(1, 1440 / qMax(1, logicalDpiX()));
    TwipsY = qMax(1, 1440 / qMax(1, logicalDpiY()));
    Mgamen();
    Syoki1();
    Syoki2();
    Sen();
    Syoki3();
}

void BoardWindow::Mgamen()
{
    const Layout l = layoutFor(state_.GridSize);
    painter_.setLayout(l);
    ClueMargin = l.clueMargin;
    SideMargin = l.sideMargin;
    ClientSide = l.clientSide;
    // The outer size is the window's own geometry: the client area plus the menu bar.
    int menuHeight = menuBar()->heightForWidth(ClientSide);
    if (menuHeight < 0)
        menuHeight = menuBar()->sizeHint().height();
    setFixedSize(ClientSide, ClientSide + menuHeight);
    // Without a window manager nobody enforces the fixed size on a resize from outside: undo it here.
    if (size() != QSize(ClientSide, ClientSide + menuHeight))
        resize(ClientSide, ClientSide + menuHeight);
}

void BoardWindow::Syoki1()
{
    state_.rebuild();
    // The stroke points into the grids just replaced: a fresh board starts with none.
    stroke_.reset();
    centre();
    Picture1->resize(width(), height());
    PicWidth = width() * TwipsX;
    PicHeight = height() * TwipsY;
    Picture1->move(qRound(-100.0 / TwipsX), qRound(-100.0 / TwipsY));
    const double far = layout().scaleFar(state_.GridSize);
    Picture1->setScale(-ClueMargin, -ClueMargin, far, far);
    painter_.whiteGrid();
}

void BoardWindow::centre()
{
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        // Centred with the window manager's frame, once it is known (after the first show).
        const QSize outer = frameGeometry().size();
        framed_ = outer != size();
        move(g.x() + (g.width() - outer.width()) / 2, g.y() + (g.height() - outer.height()) / 2);
    }
}

void BoardWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    // The frame becomes known as the window manager takes the window, at its first show: centred
    // without it the window would stand half a title bar low until the first rebuild moved it.
    if (!framed_ && isVisible() && frameGeometry().size() != size())
        centre();
}

void BoardWindow::showOutline(const std::vector<std::pair<int, int>>& cells, QColor colour)
{
    if (!overlay_)
        overlay_ = new CellOverlay(Picture1);
    overlay_->setCells(cells, colour);
}

void BoardWindow::clearOutline()
{
    if (overlay_)
        overlay_->clear();
}

FileDialogSettings BoardWindow::dialogSettings() const
{
    return FileDialogSettings{true, 4, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat")};
}

void BoardWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The window keeps the size of its board.
    guarded([&] { Mgamen(); });
}

void BoardWindow::closeEvent(QCloseEvent* e)
{
    if (prompter_->ask(this, QStringLiteral("終了しますか？"), QStringLiteral("終了"), Buttons::YesNo, Icon::Question) ==
        Reply::Yes)
        e->accept();
    else
        e->ignore();
}

} // namespace board
