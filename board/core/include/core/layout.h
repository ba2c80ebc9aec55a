// Where everything sits for a board size: margins, client size, clue font, the editor's buttons.
#pragma once

#include "core/grid.h"

namespace board {

struct Layout {
    Int16 clueMargin;   // cells of clue band left of and above the grid
    Int16 sideMargin;   // cells right of and below the grid
    Int16 clientSide;   // the client area's width and height, pixels
    int clueFontSize;   // points
    int buttonWidth;    // the editor's two buttons, twips
    int buttonHeight;
    // The buttons' top-left corners, in cells: invert (Command1) and clear all (Command2).
    double command1Left, command1Top;
    double command2Left, command2Top;

    // The right and bottom edge of the surface's user coordinates (its left and top are -clueMargin).
    double scaleFar(Int16 gridSize) const { return gridSize + sideMargin + 0.1; }
};

// Any size but 15 takes the large layout; its buttons sit right of the grid, so a board of another
// size from a file keeps them in view.
constexpr Layout layoutFor(Int16 gridSize)
{
    const bool small = gridSize == 15;
    Layout l{};
    l.clueMargin = small ? 9 : 14;
    l.sideMargin = 6;
    l.clientSide = small ? 450 : 600;
    l.clueFontSize = small ? 10 : 8;
    l.buttonWidth = 855;
    l.buttonHeight = 615;
    if (small) {
        l.command1Left = l.command2Left = 16;
        l.command1Top = -5;
        l.command2Top = -2;
    } else {
        l.command1Left = l.command2Left = gridSize + 1;
        l.command1Top = 0;
        l.command2Top = 4;
    }
    return l;
}

} // namespace board
