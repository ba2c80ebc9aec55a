// A solver's picture as the oracle's rows of bits and back, and a picture's puzzle, to hold the two side by side;
// and a picture made symmetric, so that its clues have a symmetry.
#pragma once

#include "brute_force.h"
#include "solve/puzzle.h"

inline oracle::Bits bitsOf(const solve::Picture& p)
{
    oracle::Bits b{p.width, p.height, std::vector<std::uint32_t>(std::size_t(p.height), 0)};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            b.rows[std::size_t(y)] |= std::uint32_t(p.at(x, y) != 0) << x;
    return b;
}

inline solve::Picture pictureOf(const oracle::Bits& b)
{
    solve::Picture p(b.width, b.height);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            p.set(x, y, (b.rows[std::size_t(y)] >> x & 1) != 0);
    return p;
}

inline solve::Puzzle puzzleOf(const oracle::Bits& b)
{
    const oracle::Clues clues = oracle::cluesOfBits(b);
    solve::Puzzle p;
    p.width = b.width;
    p.height = b.height;
    p.rows = clues.rows;
    p.columns = clues.columns;
    return p;
}

// The left half copied, mirrored, over the right half.
inline void mirrorLeftHalf(oracle::Bits& b)
{
    for (auto& row : b.rows)
        for (int x = 0; x < b.width / 2; ++x)
            row = (row & ~(1u << (b.width - 1 - x))) | ((row >> x & 1u) << (b.width - 1 - x));
}
