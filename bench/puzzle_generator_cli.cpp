// Prints random puzzles as sgt-pattern's --generate does (one "WxH:clues" line each), so the two
// can be timed as whole processes side by side; --stats adds per-puzzle times to stderr.
#include "solve/generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void appendRuns(std::string& out, const solve::Picture& p, bool column, int index)
{
    const int length = column ? p.height : p.width;
    int run = 0, count = 0;
    for (int i = 0; i <= length; ++i) {
        const bool filled = i < length && (column ? p.at(index, i) : p.at(i, index));
        if (filled) {
            ++run;
        } else if (run) {
            if (count++)
                out += '.';
            out += std::to_string(run);
            run = 0;
        }
    }
    if (!count)
        out += '0';
}

} // namespace

int main(int argc, char** argv)
{
    bool stats = false;
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--stats") == 0)
            stats = true;
        else
            args.push_back(argv[i]);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s [--stats] SIZE COUNT [FIRST_SEED]\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(args[0]);
    const long count = std::atol(args[1]);
    const std::uint64_t first = args.size() > 2 ? std::strtoull(args[2], nullptr, 10) : 0;
    if (size < solve::MinGeneratedSide || size > solve::MaxGeneratedSide || count < 1) {
        std::fprintf(stderr, "size must be %d to %d and count at least 1\n", solve::MinGeneratedSide,
                     solve::MaxGeneratedSide);
        return 2;
    }
    std::vector<double> micros;
    std::string line;
    for (long k = 0; k < count; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const solve::Picture p = solve::generatePuzzle(size, first + std::uint64_t(k));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        line = std::to_string(size) + "x" + std::to_string(size) + ":";
        for (int x = 0; x < size; ++x) {
            appendRuns(line, p, true, x);
            line += '/';
        }
        for (int y = 0; y < size; ++y) {
            appendRuns(line, p, false, y);
            line += y + 1 < size ? "/" : "\n";
        }
        std::fputs(line.c_str(), stdout);
    }
    if (stats) {
        std::sort(micros.begin(), micros.end());
        double sum = 0;
        for (double m : micros)
            sum += m;
        std::fprintf(stderr, "%dx%d, %ld puzzles: median %.1f us, mean %.1f us, 90th %.1f us, max %.1f us\n", size,
                     size, count, micros[micros.size() / 2], sum / double(micros.size()),
                     micros[micros.size() * 9 / 10], micros.back());
    }
    return 0;
}
