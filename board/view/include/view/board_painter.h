// Draws the board on Picture1 from the state: grid lines, cursor, cell looks and clue numbers.
#pragma once

#include "core/board_state.h"
#include "core/layout.h"
#include "toolkit/surface.h"

namespace board {

// Every routine draws into the surface it was given and reads the state it was given; none
// changes the state. Preconditions: a surface is set and its scale is that of the layout.
class BoardPainter {
public:
    explicit BoardPainter(const BoardState& state) : state_(state) {}

    void setSurface(Surface* surface) { surface_ = surface; }
    void setLayout(const Layout& layout) { layout_ = layout; }
    const Layout& layout() const { return layout_; }

    // Sen: the grid lines over the board and through both clue bands, every fifth one thick.
    void Sen();
    // Syoki2: both clue bands wiped and every clue of Answer drawn in them.
    void Syoki2();
    // Syoki3: the cyan outline of the cursor cell.
    void Syoki3();
    // Hyouji1: a column clue (or, in the editor, a row clue) at clue cell (X, Y).
    void Hyouji1(Int16 X, Int16 Y, Int16 Suu);
    // Hyouji2: a row clue at clue cell (X, Y); two digits stand a little further left.
    void Hyouji2(Int16 X, Int16 Y, Int16 Suu);

    // The three cell looks, each over the cell's whole box, grid lines included.
    void paintFilled(Int16 x, Int16 y);
    void paintEmpty(Int16 x, Int16 y);
    void paintCrossed(Int16 x, Int16 y);
    // The two black diagonals of a cross, drawn over whatever the cell shows.
    void paintCrossLines(Int16 x, Int16 y);
    // The look of a cell value: filled, crossed, or (any other value) empty; no grid lines.
    void paintLook(Int16 x, Int16 y, Int16 value);

    // The cell (x, y) as Board holds it, then the grid lines and the cursor over it.
    void paintCell(Int16 x, Int16 y);
    // Every cell as Board holds it, the clues of Answer, the grid lines and the cursor.
    void paintBoard();

    // The whole surface in the background colour, with the scale reset to twips.
    void wipe(int widthTwips, int heightTwips);

private:
    void drawClue(Int16 X, Int16 Y, Int16 Suu, double wideShift);

    const BoardState& state_;
    Surface* surface_ = nullptr;
    Layout layout_ = layoutFor(15);
};

} // namespace board
