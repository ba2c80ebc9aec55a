#include "view/board_window.h"

#include "core/clues.h"
#include "view/colours.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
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
      prompter_(prompter ? prompter : &realPrompter()), folders_(*prompter_), stroke_(state_, *this)
{
    // Ctrl+Q closes the window the way its close button does, with the same question.
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)); // spelled out: not every platform theme binds Quit
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);

    // The surface stops a few pixels short of the client area's right edge; those show the band colour.
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, colours::Background);
    client->setPalette(pal);
    setCentralWidget(client);

    Picture1 = new Surface(client);
    Picture1->onPointerDown = [this](short b, float x, float y) { guarded([&] { stroke_.pointerDown(b, x, y); }); };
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
    const bool small = state_.GridSize == 15;
    ClueMargin = small ? 9 : 14;
    SideMargin = 6;
    ClientSide = small ? 450 : 600;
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
    if (const QScreen* s = screen()) {
        const QRect g = s->geometry();
        // Centred with the window manager's frame, once it is known (after the first show).
        const QSize outer = frameGeometry().size();
        move(g.x() + (g.width() - outer.width()) / 2, g.y() + (g.height() - outer.height()) / 2);
    }
    Picture1->resize(width(), height());
    PicWidth = width() * TwipsX;
    PicHeight = height() * TwipsY;
    Picture1->move(qRound(-100.0 / TwipsX), qRound(-100.0 / TwipsY));
    const double far = state_.GridSize + SideMargin + 0.1;
    Picture1->setScale(-ClueMargin, -ClueMargin, far, far);
    Picture1->fillBox(0, 0, state_.GridSize, state_.GridSize, colours::EmptyCell);
}

void BoardWindow::Sen()
{
    const Int16 n = state_.GridSize;
    Picture1->setLineWidth(2);
    Picture1->outlineBox(0, 0, n, n, colours::GridLine);
    for (Int16 i = 0; i <= n; ++i) {
        Picture1->setLineWidth(i % 5 == 0 ? 2 : 1);
        Picture1->line(-ClueMargin, i, n, i, colours::GridLine);
        Picture1->line(i, -ClueMargin, i, n, colours::GridLine);
    }
    Picture1->setLineWidth(1);
}

void BoardWindow::Syoki3()
{
    Picture1->setLineWidth(1);
    Picture1->outlineBox(state_.CurX, state_.CurY, state_.CurX + 1, state_.CurY + 1, colours::Cursor);
}

void BoardWindow::drawClue(Int16 X, Int16 Y, Int16 Suu, double wideShift)
{
    // A number prints as a blank where its sign would stand, then the digits.
    const QString text = (Suu < 0 ? QString() : QStringLiteral(" ")) + QString::number(Suu);
    const double left = (Suu >= 0 && Suu <= 9) ? X + 0.1 : X - wideShift;
    Picture1->text(left, Y + 0.1, text, clueFontSize());
}

void BoardWindow::Hyouji1(Int16 X, Int16 Y, Int16 Suu) { drawClue(X, Y, Suu, 0.1); }

void BoardWindow::Hyouji2(Int16 X, Int16 Y, Int16 Suu) { drawClue(X, Y, Suu, 0.2); }

void BoardWindow::Syoki2()
{
    const Int16 n = state_.GridSize;
    Picture1->fillBox(-ClueMargin, -ClueMargin, n, 0, colours::Background);
    Picture1->fillBox(-ClueMargin, -ClueMargin, 0, n, colours::Background);
    Int16 clues[MaxClueCount];
    for (Int16 x = 0; x < n; ++x) {
        const int count = columnClues(state_.Answer, x, clues);
        for (int k = 0; k < count; ++k)
            Hyouji1(x, static_cast<Int16>(-(k + 1)), clues[k]);
    }
    for (Int16 y = 0; y < n; ++y) {
        const int count = rowClues(state_.Answer, y, clues);
        for (int k = 0; k < count; ++k)
            Hyouji2(static_cast<Int16>(-(k + 1)), y, clues[k]);
    }
}

void BoardWindow::paintFilled(Int16 x, Int16 y) { Picture1->fillBox(x, y, x + 1, y + 1, colours::Ink); }

void BoardWindow::paintEmpty(Int16 x, Int16 y) { Picture1->fillBox(x, y, x + 1, y + 1, colours::EmptyCell); }

void BoardWindow::paintCrossed(Int16 x, Int16 y)
{
    paintEmpty(x, y);
    paintCrossLines(x, y);
}

void BoardWindow::paintCrossLines(Int16 x, Int16 y)
{
    Picture1->setLineWidth(1);
    Picture1->line(x, y, x + 1, y + 1, colours::Ink);
    Picture1->line(x + 1, y, x, y + 1, colours::Ink);
}

void BoardWindow::wipeSurface()
{
    Picture1->setScale(0, 0, PicWidth, PicHeight);
    Picture1->clear();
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
        Answer::Yes)
        e->accept();
    else
        e->ignore();
}

} // namespace board
