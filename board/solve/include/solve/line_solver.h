// The exact line solver: for one line, its runs and what is known of its cells, every cell
// that all consistent placements agree on, in O(length × runs).
#pragma once

#include <cstdint>
#include <vector>

namespace solve {

enum class Cell : std::uint8_t { Unknown = 0, Filled = 1, Empty = 2 };

// Reused buffers, so a solve allocates nothing per line.
struct LineScratch;

class LineSolver {
public:
    LineSolver();
    ~LineSolver();
    LineSolver(const LineSolver&) = delete;
    LineSolver& operator=(const LineSolver&) = delete;

    // On return, every Unknown cell that all placements of `runs` consistent with `line` agree on
    // is set. Returns false, leaving `line` unspecified, when no placement is consistent.
    bool solve(const int* runs, int runCount, Cell* line, int length);

    // The same on a line of at most MaxBitsLength cells held as bit masks (bit i is cell i):
    // `filled` and `empty` grow by what the placements agree on. False on a contradiction.
    static constexpr int MaxBitsLength = 62;
    bool solveBits(const int* runs, int runCount, int length, std::uint64_t& filled, std::uint64_t& empty);
    // The same, given that the runs with their gaps fit in `length` cells.
    bool solveFittingBits(const int* runs, int runCount, int length, std::uint64_t& filled, std::uint64_t& empty);

private:
    LineScratch* scratch_;
};

} // namespace solve
