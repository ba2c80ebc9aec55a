// Writes the large-board scaling set as .non files, the same ones on every run: for each side of 80,
// 100, 150 and 200 and each fill of 60, 65, 68 and 70 %, the first random picture from a fixed seed whose
// clues line logic alone solves (at 60 % none is found past 80 × 80). No goal line: one peer cannot
// read it.
// usage: make_large DIR
#include "formats/non_file.h"
#include "solve/puzzle.h"
#include "solve/solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_large DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int side : {80, 100, 150, 200})
        for (unsigned percent : {60u, 65u, 68u, 70u}) {
            // mt19937's output is fixed by the standard, so the pictures are too.
            std::mt19937 rng(static_cast<std::uint32_t>(side * 1000 + percent));
            for (int attempt = 0;; ++attempt) {
                solve::Picture p(side, side);
                for (auto& c : p.cells)
                    c = rng() % 100 < percent;
                solve::NonPuzzle non;
                non.puzzle = solve::cluesOf(p);
                std::vector<solve::Cell> grid(p.cells.size(), solve::Cell::Unknown);
                const bool lineSolved = solve::propagateLines(non.puzzle, grid)
                                        && std::find(grid.begin(), grid.end(), solve::Cell::Unknown) == grid.end();
                if (!lineSolved) {
                    if (attempt == 200) {
                        std::fprintf(stderr, "no line-solvable %dx%d at %u %%\n", side, side, percent);
                        break;
                    }
                    continue;
                }
                const std::string name = "line" + std::to_string(percent) + "_" + std::to_string(side) + "x"
                                         + std::to_string(side);
                non.title = name;
                std::ofstream(dir + "/" + name + ".non", std::ios::binary) << solve::formatNon(non);
                std::printf("%s (attempt %d)\n", name.c_str(), attempt);
                break;
            }
        }
    return 0;
}
