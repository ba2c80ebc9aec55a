// Clues of pictures, and whether a picture solves a puzzle.
#include "solve/puzzle.h"

namespace solve {

namespace {

// The runs of `count` cells read `step` apart from `first`.
Clue runsOf(const std::uint8_t* first, int count, std::size_t step)
{
    Clue runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        if (first[i * step]) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    return runs;
}

} // namespace

Puzzle cluesOf(const Picture& picture)
{
    Puzzle puzzle;
    puzzle.width = picture.width;
    puzzle.height = picture.height;
    puzzle.rows.reserve(picture.height);
    puzzle.columns.reserve(picture.width);
    const std::uint8_t* cells = picture.cells.data();
    const std::size_t w = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y)
        puzzle.rows.push_back(runsOf(cells + y * w, picture.width, 1));
    for (int x = 0; x < picture.width; ++x)
        puzzle.columns.push_back(runsOf(cells + x, picture.height, w));
    return puzzle;
}

bool satisfies(const Puzzle& puzzle, const Picture& picture)
{
    if (picture.width != puzzle.width || picture.height != puzzle.height
        || picture.cells.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    const Puzzle own = cluesOf(picture);
    return own.rows == puzzle.rows && own.columns == puzzle.columns;
}

bool wellFormed(const Puzzle& puzzle)
{
    if (puzzle.width < 1 || puzzle.width > MaxSide || puzzle.height < 1 || puzzle.height > MaxSide)
        return false;
    if (static_cast<int>(puzzle.rows.size()) != puzzle.height
        || static_cast<int>(puzzle.columns.size()) != puzzle.width)
        return false;
    for (const auto* lines : {&puzzle.rows, &puzzle.columns})
        for (const Clue& clue : *lines)
            for (int run : clue)
                if (run < 1)
                    return false;
    return true;
}

} // namespace solve
