// The .non text format of nonogram programs: reading with errors that name their line, and writing.
#pragma once

#include "solve/puzzle.h"

#include <optional>
#include <string>
#include <string_view>

namespace solve {

struct NonPuzzle {
    Puzzle puzzle;
    std::string title;
    std::string author;
    std::string copyright;
    std::optional<Picture> goal; // from a goal line, when present (not yet checked against the clues)
};

struct NonError {
    int line = 0;      // 1-based line of the fault; 0 for the file as a whole
    std::string what;  // English, e.g. "expected a number after 'width'"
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
