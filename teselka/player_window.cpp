#include "player_window.h"

#include "core/keys.h"
#include "toolkit/application.h"
#include "toolkit/puzzle_io.h"

#include <QMenuBar>

namespace teselka {

using namespace board;

PlayerWindow::PlayerWindow(Prompter* prompter, QWidget* parent) : BoardWindow(prompter, parent)
{
    setWindowTitle(QStringLiteral("Teselka"));
    Open = menuBar()->addAction(QStringLiteral("問題を開く(&O)"));
    Open->setShortcut(QKeySequence::Open);
    connect(Open, &QAction::triggered, this, &PlayerWindow::Open_Click);

    Locked = true;
    CrossMode = 0;
    setFirstDialogFolder(bundledPuzzleDir());
    startBoard();
}

void PlayerWindow::Block(Int16 X, Int16 Y)
{
    if (state_.Board.at(X, Y) == Crossed)
        return; // a cross is safe from the left button
    paintFilled(X, Y);
    Sen();
    state_.Board.set(X, Y, Filled);
}

void PlayerWindow::Kurosu(Int16 X, Int16 Y)
{
    const Int16 v = state_.Board.at(X, Y);
    if (v == Empty && (CrossMode == 0 || CrossMode == 1)) {
        // The cell is white already: only the diagonals, so its grid lines stay.
        paintCrossLines(X, Y);
        state_.Board.set(X, Y, Crossed);
        CrossMode = 1;
    } else if (v == Filled && (CrossMode == 0 || CrossMode == 2)) {
        paintEmpty(X, Y);
        Sen();
        state_.Board.set(X, Y, Empty);
        CrossMode = 2;
    } else if (v == Crossed && (CrossMode == 0 || CrossMode == 3)) {
        paintEmpty(X, Y);
        Sen();
        state_.Board.set(X, Y, Empty);
        CrossMode = 3;
    }
}

void PlayerWindow::Press(Int16 KeyCode)
{
    const Int16 x = state_.CurX, y = state_.CurY;
    switch (KeyCode) {
    case keys::C:
        if (state_.Board(x, y) == Crossed)
            return; // no solve check either
        paintFilled(x, y);
        Sen();
        Syoki3();
        state_.Board(x, y) = Filled;
        break;
    case keys::X:
        paintEmpty(x, y);
        Syoki3();
        state_.Board(x, y) = Empty;
        break;
    case keys::Z:
        paintCrossed(x, y);
        Sen();
        Syoki3();
        state_.Board(x, y) = Crossed;
        break;
    default: break;
    }
    Owari();
}

bool PlayerWindow::solved() const
{
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            if ((state_.Answer(x, y) == Filled) != (state_.Board(x, y) == Filled))
                return false;
    return true;
}

void PlayerWindow::Owari()
{
    if (!solved())
        return;
    // Locked before the reveal lets events run: input that still reaches the board (posted events
    // pass the pump's filter) would otherwise act on cells and start a second reveal and message.
    Locked = true;
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x) {
        for (Int16 y = 0; y < n; ++y) {
            if (state_.Board(x, y) == Filled)
                paintFilled(x, y);
            else
                paintEmpty(x, y);
        }
        pumpEvents();
    }
    prompter().ask(this, QStringLiteral("クリアです"), QStringLiteral("クリア"), Buttons::Ok, Icon::Information);
    state_.Board.fill(Empty);
}

void PlayerWindow::Open_Click()
{
    const auto path = prompter().showOpen(this, dialogSettings());
    if (!path)
        return;
    const auto data = readPuzzleFile(*path);
    if (!data)
        return;
    state_.GridSize = data->size;
    wipeSurface();
    Mgamen();
    Syoki1();
    // A solve in the middle of a stroke swallowed its release: the new puzzle starts with none.
    resetStroke();
    CrossMode = 0;
    Sen();
    Syoki3();
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            state_.Answer(x, y) = cellValue(*data, x, y);
    Syoki2();
    Locked = false;
}

} // namespace teselka
