// Fair random puzzles: pictures whose clues line logic alone solves, with one solution.
#pragma once

#include "solve/puzzle.h"

#include <cstdint>

namespace solve {

inline constexpr int MinGeneratedSide = 2;
inline constexpr int MaxGeneratedSide = 60;

// A size × size picture whose clues have exactly one solution, reached by line logic alone
// (iterating the exact line solver over rows and columns, no guessing). Neither empty nor full;
// from 5 × 5 up, between 30 % and 75 % of its cells are filled. The same size and seed give the
// same picture on every run and machine. Throws std::invalid_argument for a size outside
// MinGeneratedSide … MaxGeneratedSide. About 0.1 ms at 25 × 25, a few ms at 40 × 40.
Picture generatePuzzle(int size, std::uint64_t seed);

} // namespace solve
