// A nonogram as clues, and pictures that may solve it: any width and height from 1 to MaxSide.
#pragma once

#include "core/puzzle_types.h"

namespace solve {

// The puzzle types are the core's; the solver knows them by these names.
using board::MaxSide;
using board::Clue;
using board::Puzzle;
using board::Picture;

// The clues a picture gives.
Puzzle cluesOf(const Picture& picture);

// Whether the picture has exactly these clues (and the puzzle's size).
bool satisfies(const Puzzle& puzzle, const Picture& picture);

// Width and height in 1 … MaxSide, one clue per line, positive runs (a run longer than its line is
// well formed: such a puzzle has no solution).
bool wellFormed(const Puzzle& puzzle);

} // namespace solve
