// Where everything of a printed puzzle sheet goes: the grid, each clue number's box, the title lines.
#pragma once

#include "core/grid.h"

#include <vector>

namespace play {

// A rectangle in the device's own units (points, pixels), y downwards.
struct SheetRect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool operator==(const SheetRect&) const = default;
};

// One clue number and the cell-sized box it is printed in.
struct ClueBox {
    SheetRect box;
    int number = 0;
    bool column = false; // a column's clue (above the grid) or a row's (left of it)
    int line = 0;        // the column or row it belongs to
};

struct SheetLayout {
    int size = 0;          // cells per side
    double cell = 0;       // a cell's side
    double thinLine = 0;   // the line between two cells
    double heavyLine = 0;  // every fifth line and the grid's border
    SheetRect grid;        // the cells alone, without the clue bands
    SheetRect sheet;       // everything printed: header, clue bands and grid, centred in the page
    std::vector<SheetRect> headerLines; // one box per header line, above the clue bands
    std::vector<ClueBox> clues;          // every number of every column and row
};

// The sheet of `answer`'s clues centred in the page rectangle `page` (already without its margins),
// cells as large as fit, with `headerLines` lines of text above (0 for none). Every line's clues are
// printed nearest run next to the grid, an empty line as 0.
SheetLayout layOutSheet(const board::Grid& answer, SheetRect page, int headerLines);

// The same for an image `width` wide: the height is what the sheet needs at that width, `margin` on
// every side.
SheetLayout layOutImage(const board::Grid& answer, double width, double margin, int headerLines);

} // namespace play
