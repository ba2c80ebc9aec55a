// A search for one picture by belief propagation and decimation: each row and column tells each of its
// cells how likely it is filled given what the crossing lines tell it; the most certain open cells are
// fixed, line logic follows, and on a contradiction the last choice is taken back and the other value
// tried. Every second choice, CaDiCaL is given a few conflicts to complete the choices so far or to show
// which of them cannot stand together; the search then goes straight back to the latest of those. It finds
// pictures, and proves there is none only when every choice was tried both ways (within one start) or
// CaDiCaL shows the clues have none; it never proves a picture is the only one.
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
    // CaDiCaL's conflicts for each ask (0: never asked). On random 40 % 50 × 50 boards a first picture came
    // in 0.3–0.8 s with 50, in 1.3–2.3 s with 100 and 500, and in 1–10 s or not within 20 s with none.
    int satConflicts = 50;
    // Choices taken back before CaDiCaL is asked: at the restart after them the search starts again
    // without noise, asking from then on (by default after the first start). On random 40 % 40 × 40 boards
    // the messages alone met a picture in 30–60 ms, with an ask every second choice in 200–300 ms.
    int backtracksBeforeAsking = 25;
};

struct BeliefEffort {
    std::uint64_t sweeps = 0;     // passes of messages over every line
    std::uint64_t decisions = 0;  // cell groups fixed by their beliefs
    std::uint64_t backtracks = 0; // choices taken back
    std::uint64_t restarts = 0;
    std::uint64_t satChecks = 0;  // asks of CaDiCaL
    std::uint64_t refuted = 0;    // asks that showed some of the choices cannot stand together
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
