// Contradiction and settled runs against brute force: every line up to 10 cells, every mark pattern,
// every clue such a line can have.
#include "play/line_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using board::Int16;

std::vector<Int16> runsOf(unsigned picture, int n, std::vector<int>* starts = nullptr)
{
    std::vector<Int16> runs;
    for (int i = 0; i < n;) {
        if (!(picture >> i & 1u)) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && (picture >> j & 1u))
            ++j;
        runs.push_back(Int16(j - i));
        if (starts)
            starts->push_back(i);
        i = j;
    }
    return runs;
}

std::string show(const std::vector<Int16>& clue, const std::vector<Int16>& cells)
{
    std::string s;
    for (Int16 c : clue)
        s += std::to_string(c) + ' ';
    s += "| ";
    for (Int16 c : cells)
        s += c == board::Filled ? '#' : c == board::Crossed ? 'x' : '.';
    return s;
}

TEST(LineMarks, AgreeWithEveryPlacementOfEveryClueOnEveryMarkedLineUpToTenCells)
{
    long checked = 0;
    for (int n = 1; n <= 10; ++n) {
        // The oracle: every picture of the line, its runs and where each run starts.
        const unsigned pictures = 1u << n;
        std::map<std::vector<Int16>, int> clueIndex;
        std::vector<std::vector<Int16>> clues;
        std::vector<int> pictureClue(pictures);
        std::vector<std::vector<int>> pictureStarts(pictures);
        for (unsigned p = 0; p < pictures; ++p) {
            const auto runs = runsOf(p, n, &pictureStarts[p]);
            auto [it, fresh] = clueIndex.emplace(runs, int(clues.size()));
            if (fresh)
                clues.push_back(runs);
            pictureClue[p] = it->second;
        }
        int marksCount = 1;
        for (int i = 0; i < n; ++i)
            marksCount *= 3;
        auto cells = std::vector<Int16>(std::size_t(n));
        // Per clue: placements seen, and per run its one start (-1 none yet, -2 several).
        std::vector<int> placements(clues.size());
        std::vector<std::vector<int>> start(clues.size());
        for (int m = 0; m < marksCount; ++m) {
            unsigned filled = 0, crossed = 0;
            for (int i = 0, v = m; i < n; ++i, v /= 3) {
                cells[std::size_t(i)] = Int16(v % 3 == 1 ? board::Filled : v % 3 == 2 ? board::Crossed : board::Empty);
                if (v % 3 == 1)
                    filled |= 1u << i;
                if (v % 3 == 2)
                    crossed |= 1u << i;
            }
            for (std::size_t c = 0; c < clues.size(); ++c) {
                placements[c] = 0;
                start[c].assign(clues[c].size(), -1);
            }
            const unsigned free = (pictures - 1) & ~filled & ~crossed;
            // Every picture with the filled cells filled, the crossed ones empty, the rest either way.
            for (unsigned sub = free;; sub = (sub - 1) & free) {
                const unsigned p = filled | sub;
                const int c = pictureClue[p];
                ++placements[std::size_t(c)];
                for (std::size_t k = 0; k < pictureStarts[p].size(); ++k) {
                    int& s = start[std::size_t(c)][k];
                    s = s == -1 ? pictureStarts[p][k] : s == pictureStarts[p][k] ? s : -2;
                }
                if (sub == 0)
                    break;
            }
            for (std::size_t c = 0; c < clues.size(); ++c) {
                const auto& clue = clues[c];
                const int count = int(clue.size());
                const bool contradicts = placements[c] == 0;
                ASSERT_EQ(board::lineContradicts(clue.data(), count, cells.data(), n), contradicts) << show(clue, cells);
                const std::vector<char> got = board::settledRuns(clue.data(), count, cells.data(), n);
                ASSERT_EQ(got.size(), clue.size());
                for (int k = 0; k < count; ++k) {
                    bool settled = !contradicts && start[c][std::size_t(k)] >= 0;
                    for (int i = 0; settled && i < clue[std::size_t(k)]; ++i)
                        settled = filled >> (start[c][std::size_t(k)] + i) & 1u;
                    ASSERT_EQ(bool(got[std::size_t(k)]), settled) << show(clue, cells) << " run " << k;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 8'000'000);
}

// The rule as a player reads it, on a few lines: '#' filled, 'x' crossed, '.' unmarked.
TEST(LineMarks, SettleARunClosedAtBothEndsThatOnlyThatRunCanBe)
{
    struct Case {
        std::vector<Int16> clue;
        const char* line;
        std::string settled; // one digit per run
        bool contradicts;
    };
    const Case cases[] = {
        {{2, 1}, "##x......", "10", false},  // closed by the edge and a cross, only run 0 fits before it
        {{2, 1}, ".##......", "10", false},  // only run 0 is long enough: it must stand there, closed or not yet
        {{2, 1}, "..#......", "00", false},  // run 0 or run 1 could cover it
        {{1, 1}, "...x#x...", "00", false},  // a closed 1, but either run could be it
        {{1, 2}, "#x.......", "10", false},  // counted from the left edge
        {{1, 1}, "....#....", "00", false},  // either run
        {{2, 1}, ".......x#", "01", false},  // counted from the right edge
        {{3}, "###", "1", false},            // the whole line
        {{3}, "...", "0", false},            // placed, but not marked by the user
        {{2}, "#.#", "0", true},             // no placement: nothing settled, the line contradicts
        {{}, "..#", "", true},
        {{1}, "xxx", "0", true},
    };
    for (const Case& c : cases) {
        std::vector<Int16> cells;
        for (const char* p = c.line; *p; ++p)
            cells.push_back(Int16(*p == '#' ? board::Filled : *p == 'x' ? board::Crossed : board::Empty));
        const auto got = board::settledRuns(c.clue.data(), int(c.clue.size()), cells.data(), int(cells.size()));
        std::string s;
        for (char g : got)
            s += g ? '1' : '0';
        EXPECT_EQ(s, c.settled) << c.line;
        EXPECT_EQ(board::lineContradicts(c.clue.data(), int(c.clue.size()), cells.data(), int(cells.size())), c.contradicts)
            << c.line;
    }
}

} // namespace
