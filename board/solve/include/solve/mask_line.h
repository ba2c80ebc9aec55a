// The exact line solver on bit masks: one line of up to MaskLineMax cells in a few hundred
// machine operations, for the generator and the hint, which solve many lines per puzzle.
#pragma once

#include <cstdint>

namespace solve {

using LineMask = std::uint64_t;

// Two virtual empty cells frame the line inside 64 bits, with a bit to spare for the carry.
inline constexpr int MaskLineMax = 61;

// What is known of one line: bit i of `filled` (of `empty`) is set when cell i is known filled
// (known empty). Preconditions: 0 < length <= MaskLineMax, runs positive, the two masks disjoint
// and inside the line. On return every cell that all placements of `runs` consistent with what
// was known agree on is added to its mask. Returns false, leaving the masks as they were, when no
// placement is consistent.
bool solveMaskLine(const int* runs, int runCount, int length, LineMask& filled, LineMask& empty);

} // namespace solve
