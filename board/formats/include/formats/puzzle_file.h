// The puzzle file: one line `size,"cells"` CR LF, cells in column-major order.
#pragma once

#include "core/grid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// A puzzle line is well under this; anything longer is not a puzzle.
inline constexpr std::size_t MaxPuzzleBytes = 1024;

struct PuzzleData {
    Int16 size = 0;
    std::string cells; // the characters between the double quotes, as they stand
    std::string characters; // the same, one byte a character: ASCII as it is, '?' for any other
};

// Parses a whole file's bytes: the size, a comma and the quoted cells, blanks allowed around the
// size and the comma, after a UTF-8 byte-order mark when there is one. After the closing quote comes
// the end, a line ending (CR LF, LF or CR) or a comma, and then anything. Rejects a file over
// MaxPuzzleBytes (the mark included), a control byte anywhere, and everything else that does not
// begin with that line.
std::optional<PuzzleData> parsePuzzle(std::string_view bytes);

// The value of cell (x, y), the character at x × size + y: its digit, or 0 for any other character
// (ASCII or not) or a missing one.
Int16 cellValue(const PuzzleData& data, Int16 x, Int16 y);

// The cell string of a picture: each cell's decimal value, columns outer, rows inner.
std::string cellString(const Grid& answer);

// The whole file for a picture, line ending included.
std::string formatPuzzle(const Grid& answer);

} // namespace board
