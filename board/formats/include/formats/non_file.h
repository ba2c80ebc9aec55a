// The .non text format of nonogram programs: reading with errors that name their line, and writing.
#pragma once

#include "core/puzzle_types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace solve {

// The puzzle types are the core's; the .non format, like the solver, knows them by these names.
using board::MaxSide;
using board::Clue;
using board::Puzzle;
using board::Picture;

// A 200 × 200 puzzle with its goal is well under this; anything longer is not a puzzle.
inline constexpr std::size_t MaxNonBytes = 1 << 20;

struct NonPuzzle {
    Puzzle puzzle;
    std::string title;
    std::string author;
    std::string copyright;
    std::optional<Picture> goal; // from a goal line, when present (not yet checked against the clues)
};

// What kind of fault, for a program that words its own message (the GUI's Japanese one).
enum class NonFault {
    None,
    TooLarge,       // more than MaxNonBytes
    UnexpectedLine, // a line that is neither a keyword nor inside a rows or columns block
    BadValue,       // a keyword's value: a missing or malformed number, an unclosed quote
    SizeOutOfRange, // width or height outside 1 … MaxSide
    Repeated,       // width, height, rows, columns or goal given twice
    Missing,        // no width, height, rows or columns
    ClueCount,      // a rows or columns block with too few or too many lines
    BadClue,        // a clue line that is not numbers separated by commas or blanks
    BadGoal,        // a goal of the wrong length or with cells other than 0 and 1
};

struct NonError {
    int line = 0;      // 1-based line of the fault; 0 for the file as a whole
    std::string what;  // English, e.g. "expected a number after 'width'"
    NonFault fault = NonFault::None;
};

// Either the puzzle or the first fault. Sizes beyond MaxSide are refused before anything is allocated.
struct NonParse {
    std::optional<NonPuzzle> puzzle;
    NonError error;
};
NonParse parseNon(std::string_view text);

// Writes width, height, rows, columns (an empty line as 0), the named fields that are not empty,
// and a goal line when one is given.
std::string formatNon(const NonPuzzle& puzzle);

} // namespace solve
