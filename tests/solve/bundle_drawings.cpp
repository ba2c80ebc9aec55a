// Writes each drawing of the bundled set (rows of '#' and '.') as the puzzle file a save writes:
//   bundle_drawings data/drawings data/puzzles
// Run it after changing a drawing and commit both; bundled_puzzles_test checks that they agree. The
// drawings stay out of data/puzzles, which is installed and where the player's file dialog opens: they
// are the answers. A new drawing takes the next neutral name of its size and a line in index.txt.
#include "formats/puzzle_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " DRAWINGS_DIR OUT_DIR\n";
        return 2;
    }
    int written = 0;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream in(entry.path());
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                rows.push_back(line);
        const int n = int(rows.size());
        bool square = n >= board::MinPuzzleSize && n <= board::MaxPuzzleSize;
        for (const auto& row : rows)
            square = square && int(row.size()) == n && row.find_first_not_of("#.") == std::string::npos;
        if (!square) {
            std::cerr << entry.path() << ": not a square of '#' and '.'\n";
            return 1;
        }
        board::Grid grid(static_cast<board::Int16>(n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                grid(x, y) = rows[y][x] == '#' ? board::Filled : board::Empty;
        const fs::path out = fs::path(argv[2]) / (entry.path().stem().string() + ".dat");
        std::ofstream(out, std::ios::binary) << board::formatPuzzle(grid);
        std::cout << out.string() << "\n";
        ++written;
    }
    return written ? 0 : 1;
}
