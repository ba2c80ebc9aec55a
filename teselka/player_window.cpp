#include "player_window.h"

#include "core/marking.h"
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
    if (!leftButton(Program::Player, state_.Board.at(X, Y)).acts)
        return; // a cross is safe from the left button
    paintFilled(X, Y);
    Sen();
    state_.Board.set(X, Y, Filled);
}

void PlayerWindow::Kurosu(Int16 X, Int16 Y)
{
    const RightStep step = rightButton(state_.Board.at(X, Y), static_cast<board::CrossMode>(CrossMode));
    if (!step.mark.acts)
        return;
    if (step.mark.value == Crossed) {
        // The cell is white already: only the diagonals, so its grid lines stay.
        paintCrossLines(X, Y);
    } else {
        paintEmpty(X, Y);
        Sen();
    }
    state_.Board.set(X, Y, step.mark.value);
    CrossMode = static_cast<Int16>(step.mode);
}

void PlayerWindow::Press(Int16 KeyCode)
{
    const Int16 x = state_.CurX, y = state_.CurY;
    const Int16 cell = state_.Board(x, y);
    if (!keyRunsSolveTest(KeyCode, cell))
        return; // C on a cross: no solve check either
    const Mark mark = letterKey(Program::Player, KeyCode, cell);
    if (mark.acts) {
        // Emptying leaves the grid lines as they are; the other two draw them again.
        painter().paintLook(x, y, mark.value);
        if (mark.value != Empty)
            Sen();
        Syoki3();
        state_.Board(x, y) = mark.value;
    }
    Owari();
}

bool PlayerWindow::solved() const { return board::solved(state_.Board, state_.Answer); }

void PlayerWindow::Owari()
{
    if (!solved())
        return;
    // Locked before the reveal lets events run: input that still reaches the board (posted events
    // pass the pump's filter) would otherwise act on cells and start a second reveal and message.
    Locked = true;
    const Int16 n = state_.GridSize;
    for (Int16 x = 0; x < n; ++x) {
        for (Int16 y = 0; y < n; ++y) // the crosses go: the picture shows alone
            painter().paintLook(x, y, state_.Board(x, y) == Filled ? Filled : Empty);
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
    Syoki1(); // which ends any stroke: a solve in the middle of one swallowed its release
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
