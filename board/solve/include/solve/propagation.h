// Line propagation: the exact line solver over a board's rows and columns, from a queue of lines
// whose cells changed, to a fixpoint or a contradiction. The one propagator of the solver, the
// generator and the hint.
#pragma once

#include "solve/budget.h"
#include "solve/line_solver.h"
#include "solve/puzzle.h"
#include "solve/solver.h"

#include <cstdint>
#include <vector>

namespace solve {

enum class Outcome { Fixpoint, Contradiction, Spent };

// The puzzle's lines flattened: line l < height is row l, else column l − height. A grid is
// row-major, width × height cells.
class Propagator {
public:
    Propagator() = default;
    explicit Propagator(const Puzzle& p) { load(p); }

    // Takes a puzzle, keeping the buffers' memory from the last one.
    void load(const Puzzle& p);
    // A board of this size whose lines have no runs yet (see setClue); at most `maxRuns` runs a line.
    void load(int width, int height, int maxRuns);
    // Replaces one line's runs; at most the capacity load gave.
    void setClue(int l, const int* runs, int runCount);

    int width = 0;
    int height = 0;
    int lineCount = 0;

    int cells() const { return width * height; }
    const int* runsOf(int l) const { return runs_.data() + static_cast<std::size_t>(l) * capacity_; }
    int runCount(int l) const { return count_[l]; }
    int lengthOf(int l) const { return l < height ? width : height; }
    int cellOf(int l, int i) const { return l < height ? l * width + i : i * width + (l - height); }
    // Every line's runs fit it, and rows and columns fill as many cells: a quick test before any solve.
    bool fits() const;

    // Clears the queue, then adds every line.
    void seedAll();
    // The same, when the grid is known to be all unknown.
    void seedBlank();
    // Clears the queue, then adds the row and column through one cell.
    void seedCell(int cell);
    void pushCell(int cell)
    {
        push(cell / width);
        push(height + cell % width);
    }
    void pushLine(int l) { push(l); }

    // Solves queued lines until none is left; every line whose cells change queues its crossings.
    // The queue is swept in line order (rows, then columns, then rows again), so a line that many
    // crossings changed is solved once for all of them.
    Outcome propagate(Cell* grid, Budget& budget, Effort& effort);

    // For a caller whose grid changes only through propagate (after seedBlank): each line's masks
    // then stay current from one propagation to the next, and knownIn reads them.
    void keepMasks(bool keep) { keepMasks_ = keep; }
    // With keepMasks: how many of a line's cells are decided, and the index of its n-th undecided one.
    int decidedIn(int l) const;
    int nthUndecidedIn(int l, int n) const;

    // What line l alone decides from `grid`, as masks of LineSolver::wordsFor(lengthOf(l)) words
    // (bit i of word i / 64 is the line's cell i): what is known there and what the line adds. False
    // when no placement of its runs fits.
    bool solveAlone(const Cell* grid, int l, std::uint64_t* filled, std::uint64_t* empty);

private:
    void clearQueue();
    void push(int l) { pending_[l >> 6] |= std::uint64_t(1) << (l & 63); }
    void pushMask(std::uint64_t lines, int from);
    int next(int from) const;
    void readLine(const Cell* grid, int l, std::uint64_t* filled, std::uint64_t* empty) const;
    void gather(const Cell* grid, int l);
    bool matches(int l) const;
    template <int W>
    Outcome solveLine(Cell* grid, int l);
    std::uint64_t* filledOf(int l) { return filled_.data() + static_cast<std::size_t>(l) * stride_; }
    std::uint64_t* emptyOf(int l) { return empty_.data() + static_cast<std::size_t>(l) * stride_; }
    const std::uint64_t* filledOf(int l) const { return filled_.data() + static_cast<std::size_t>(l) * stride_; }
    const std::uint64_t* emptyOf(int l) const { return empty_.data() + static_cast<std::size_t>(l) * stride_; }
    void resizeBuffers();
    // A one-word line's decided ends, kept between its solves while its masks are current: cells
    // [from, to) are solved alone, with runs [first, end). Known cells only grow there, and a solve that
    // succeeded showed the ends' runs to be the clue's, so the cut stays exact.
    struct Ends {
        std::uint8_t from, to, first, end;
    };
    void forgetEnds(int l) { ends_[l] = Ends{0, static_cast<std::uint8_t>(lengthOf(l)), 0, static_cast<std::uint8_t>(count_[l])}; }
    void forgetAllEnds();

    LineSolver solver_;
    std::vector<int> runs_;                     // capacity_ slots a line
    std::vector<int> count_;
    int capacity_ = 0;
    int stride_ = 1;                            // mask words a line
    std::vector<std::uint64_t> pending_;        // queued lines, one bit each
    std::vector<std::uint64_t> filled_, empty_; // each line's cells as masks, when current
    std::vector<std::uint64_t> maskEpoch_;      // the propagation the masks belong to
    std::vector<Ends> ends_;                    // one-word lines only
    std::uint64_t epoch_ = 0;
    bool blank_ = false;
    bool keepMasks_ = false;
};

} // namespace solve
