// The exact line solver: for one line, its runs and what is known of its cells, every cell
// that all consistent placements agree on. Bit-parallel: a line of up to 62 cells in one machine
// word, longer ones (up to MaxLineLength) in two to four words.
#pragma once

#include <cstdint>

namespace solve {

enum class Cell : std::uint8_t { Unknown = 0, Filled = 1, Empty = 2 };

// Reused buffers, so a solve allocates nothing per line.
struct LineScratch;

class LineSolver {
public:
    // The longest line the word forms take: its positions 0 … length fit in four words.
    static constexpr int MaxLineLength = 255;
    // The longest line one word holds (bits 0 … length, with one to spare).
    static constexpr int MaxBitsLength = 62;
    static constexpr int MaxWords = 4;
    // The words a line of `length` cells takes as masks (bit i of word i / 64 is cell i).
    static constexpr int wordsFor(int length) { return length <= MaxBitsLength ? 1 : (length + 64) / 64 < 2 ? 2 : (length + 64) / 64; }

    LineSolver();
    ~LineSolver();
    LineSolver(const LineSolver&) = delete;
    LineSolver& operator=(const LineSolver&) = delete;

    // On return, every Unknown cell that all placements of `runs` consistent with `line` agree on
    // is set. Returns false, leaving `line` unspecified, when no placement is consistent.
    // Precondition: 0 < length <= MaxLineLength.
    bool solve(const int* runs, int runCount, Cell* line, int length);

    // The same on masks of wordsFor(length) words each: `filled` and `empty` (disjoint, inside the
    // line) grow by what the placements agree on. False on a contradiction, the masks then unspecified.
    bool solveMasks(const int* runs, int runCount, int length, std::uint64_t* filled, std::uint64_t* empty);
    // The same, given that the runs with their gaps fit in `length` cells.
    bool solveFittingMasks(const int* runs, int runCount, int length, std::uint64_t* filled, std::uint64_t* empty);

    // The one-word form, for lines of at most MaxBitsLength cells.
    bool solveBits(const int* runs, int runCount, int length, std::uint64_t& filled, std::uint64_t& empty);
    bool solveFittingBits(const int* runs, int runCount, int length, std::uint64_t& filled, std::uint64_t& empty);

private:
    template <int W>
    bool solveWide(const int* runs, int runCount, int length, std::uint64_t* filled, std::uint64_t* empty);

    LineScratch* scratch_;
};

// Whether the runs with one cell between each fit in `length` cells.
bool runsFit(const int* runs, int runCount, int length);

} // namespace solve
