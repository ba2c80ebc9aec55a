// Whole-puzzle solving: propagation over lines, probing, then a complete search stopping at two
// solutions, under a budget and a cancel flag.
#pragma once

#include "solve/line_solver.h"
#include "solve/puzzle.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace solve {

enum class Verdict { None, Unique, Multiple, Undecided };

// Lower-case words: "none", "unique", "multiple", "undecided".
const char* verdictName(Verdict verdict);

// What runs after propagation; the defaults are the fastest measured (bench/solve_bench.cpp).
enum class Backend {
    Sat,    // CaDiCaL over the cells line logic and probing leave
    Search, // depth-first branch and propagate, on an explicit stack
};
enum class SecondSolution {
    Blocking, // SAT: one clause forbidding the first solution
    PerCell,  // SAT: under an assumption, a solution differing from the first in one cell at a time
};

struct Limits {
    double seconds = 10.0;                      // wall-clock budget; <= 0 means none
    const std::atomic<bool>* cancel = nullptr;  // set from another thread to stop at once
    Backend backend = Backend::Sat;
    SecondSolution second = SecondSolution::Blocking;
    bool probing = true;                        // probe undecided cells before the back end
    // A depth-first search this long first, where line logic stalls: on boards with several solutions
    // it meets the second one long before CaDiCaL is set up. 0: none.
    double searchFirstMs = 2.0;
    // A picture the caller knows has these clues (the file's own, the drawn one): the search then only
    // looks for another. One that breaks the clues, or of another size, is ignored.
    const Picture* answer = nullptr;
};

struct Effort {
    std::uint64_t lines = 0;     // line solver calls
    std::uint64_t probes = 0;    // probed cells
    std::uint64_t nodes = 0;     // search branches
    std::uint64_t conflicts = 0; // SAT conflicts, when the SAT back end ran
};

struct Result {
    Verdict verdict = Verdict::Undecided;
    std::vector<Picture> solutions;  // up to two; each satisfies the puzzle
    bool lineSolved = false;         // line logic alone reached the unique solution
    std::vector<Cell> lineLogic;     // row-major: what line logic alone decided (Unknown where it stalled)
    Effort effort;
    double milliseconds = 0;
    bool cancelled = false;          // the cancel flag stopped it (verdict Undecided)
};

// Precondition: wellFormed(puzzle). Never recurses deeply; safe to call from a worker thread.
Result solvePuzzle(const Puzzle& puzzle, const Limits& limits = {});

// Line logic alone from what is already known (row-major, width × height cells, Unknown where
// nothing is known). Returns false on a contradiction; otherwise `grid` holds every cell that
// iterating the exact line solver over rows and columns decides.
bool propagateLines(const Puzzle& puzzle, std::vector<Cell>& grid);

// A large board's search state is freed on a background thread after its verdict; this waits until all of
// it is back (solvePuzzle waits too, before it starts). Out of memory, solvePuzzle throws std::bad_alloc
// and can be called again.
void awaitFreed();

} // namespace solve
