// A search for one picture by belief propagation and decimation: each row and column tells each of its
// cells how likely it is filled given what the crossing lines tell it; the most certain open cells are
// fixed, line logic follows, and on a contradiction the last choice is taken back and the other value
// tried. It finds pictures, and proves there is none only when every choice was tried both ways (within
// one start); it never proves a picture is the only one.
#pragma once

#include "solve/budget.h"
#include "solve/puzzle.h"
#include "solve/solver.h"

#include <cstdint>
#include <vector>

namespace solve {

struct BeliefLimits {
    double seconds = 10.0; // wall clock; <= 0 means none
    const std::atomic<bool>* cancel = nullptr;
    std::uint64_t seed = 1;         // the noise of each restart
    int backtracksPerRestart = 25;  // wrong choices taken back before the messages start again with noise
};

struct BeliefEffort {
    std::uint64_t sweeps = 0;     // passes of messages over every line
    std::uint64_t decisions = 0;  // cell groups fixed by their beliefs
    std::uint64_t backtracks = 0; // choices taken back
    std::uint64_t restarts = 0;
};

enum class BeliefOutcome {
    Found,     // `picture` satisfies every clue and agrees with the known cells
    NoPicture, // line logic contradicts the known cells, or every choice of one start was tried both ways
    GaveUp,    // the time or the cancel flag ran out first, or a side is over 64 cells
};

struct BeliefResult {
    BeliefOutcome outcome = BeliefOutcome::GaveUp;
    Picture picture;
    BeliefEffort effort;
};

// Precondition: wellFormed(puzzle); `known` row-major width × height, or empty for a blank board.
BeliefResult beliefSearch(const Puzzle& puzzle, const std::vector<Cell>& known = {}, const BeliefLimits& limits = {});

} // namespace solve
