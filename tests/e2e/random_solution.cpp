// Prints the solver's solution of the random puzzle of a size and seed, a row a line ('#' filled,
// '.' empty): what the player end-to-end test plays cell by cell.
#include "solve/generator.h"
#include "solve/solver.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: random_solution SIZE SEED\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const auto seed = std::strtoull(argv[2], nullptr, 10);
    // The solver works from the clues alone, never from the generator's picture.
    const solve::Result r = solve::solvePuzzle(solve::cluesOf(solve::generatePuzzle(size, seed)));
    if (r.verdict != solve::Verdict::Unique || r.solutions.empty()) {
        std::fprintf(stderr, "random_solution: the puzzle is %s\n", solve::verdictName(r.verdict));
        return 1;
    }
    const solve::Picture& p = r.solutions.front();
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x)
            std::putchar(p.at(x, y) ? '#' : '.');
        std::putchar('\n');
    }
    return 0;
}
