// The bit-mask line solver against every line of up to 16 cells, enumerated, and against the
// solver layer's exact line solver on longer ones.
#include "solve/mask_line.h"

#include "solve/line_solver.h"
#include "enumerated_lines.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using solve::LineMask;

using solve::test::runsOf;

// Every line of `length` cells, grouped by its runs.
std::map<std::vector<int>, std::vector<LineMask>> linesByRuns(int length)
{
    // Each value from 0 to 2^length - 1 is one line, so 16 cells give 65,536 masks. A group comes
    // into being only when a line is put in it, so none is empty and an index modulo its size is
    // valid.
    std::map<std::vector<int>, std::vector<LineMask>> groups;
    for (LineMask line = 0; line < (LineMask{1} << length); ++line)
        groups[runsOf(line, length)].push_back(line);
    return groups;
}

struct Expected {
    bool fits = false;
    LineMask filled = 0, empty = 0;
};

Expected bruteForce(const std::vector<LineMask>& lines, int length, LineMask filled, LineMask empty)
{
    const LineMask all = (LineMask{1} << length) - 1;
    Expected e{false, all, all};
    for (LineMask line : lines) {
        if ((line & filled) != filled || (line & empty) != 0)
            continue;
        e.fits = true;
        e.filled &= line;
        e.empty &= ~line & all;
    }
    return e;
}

void expectSame(const std::vector<int>& runs, int length, LineMask filled, LineMask empty, const Expected& e)
{
    // The solver works on its masks in place, so it gets copies; the originals serve the messages
    // and the check that a contradiction leaves both masks untouched.
    LineMask f = filled, g = empty;
    const bool fits = solve::solveMaskLine(runs.data(), int(runs.size()), length, f, g);
    ASSERT_EQ(fits, e.fits) << "length " << length << " known " << filled << "/" << empty;
    if (fits) {
        ASSERT_EQ(f, e.filled) << "length " << length << " known " << filled << "/" << empty;
        ASSERT_EQ(g, e.empty) << "length " << length << " known " << filled << "/" << empty;
    } else {
        ASSERT_EQ(f, filled);
        ASSERT_EQ(g, empty);
    }
}

TEST(MaskLine, AgreesWithEveryPlacementOnEveryShortLineAndEveryStateOfKnowledge)
{
    for (int length = 1; length <= 7; ++length) {
        const auto groups = linesByRuns(length);
        int states = 1;
        for (int i = 0; i < length; ++i)
            states *= 3;
        for (int s = 0; s < states; ++s) {
            LineMask filled = 0, empty = 0;
            // The base 3 digits of s are the cells: 0 unknown, 1 filled, 2 empty. With length 2, s
            // = 5 has digits 2 then 1, so cell 0 is empty and cell 1 filled.
            for (int i = 0, v = s; i < length; ++i, v /= 3) {
                if (v % 3 == 1)
                    filled |= LineMask{1} << i;
                if (v % 3 == 2)
                    empty |= LineMask{1} << i;
            }
            for (const auto& [runs, lines] : groups)
                expectSame(runs, length, filled, empty, bruteForce(lines, length, filled, empty));
        }
    }
}

TEST(MaskLine, AgreesWithEveryPlacementOnRandomKnowledgeOfLongerLines)
{
    std::mt19937_64 random(12);
    for (int length = 8; length <= 16; ++length) {
        const auto groups = linesByRuns(length);
        // A map has no access by index, so pointers to its entries are gathered for the random
        // pick; they hold because groups no longer changes.
        std::vector<const std::pair<const std::vector<int>, std::vector<LineMask>>*> all;
        for (const auto& g : groups)
            all.push_back(&g);
        for (int round = 0; round < 400; ++round) {
            const auto& [runs, lines] = *all[random() % all.size()];
            // Knowledge taken from one of the clue's own lines, or from any line (often contradictory).
            const LineMask source = round % 3 ? lines[random() % lines.size()] : random() & ((LineMask{1} << length) - 1);
            // The AND of two random words leaves a cell known about one time in four. Filled and
            // empty are then opposite halves of known, so they cannot overlap.
            const LineMask known = random() & random() & ((LineMask{1} << length) - 1);
            const LineMask filled = source & known, empty = ~source & known;
            expectSame(runs, length, filled, empty, bruteForce(lines, length, filled, empty));
        }
    }
}

TEST(MaskLine, AgreesWithTheExactLineSolverUpToTheLongestLines)
{
    std::mt19937_64 random(61);
    solve::LineSolver exact;
    int fitting = 0;
    for (int round = 0; round < 20000; ++round) {
        const int length = 17 + int(random() % (solve::MaskLineMax - 16));
        const LineMask all = (LineMask{1} << length) - 1;
        // Runs of a random line, dense or sparse; knowledge from that line or, a quarter of the time,
        // from another (often contradictory).
        LineMask source = random() & all;
        if (round % 2)
            source &= random();
        const std::vector<int> runs = runsOf(source, length);
        if (round % 4 == 0)
            source = random() & all;
        const LineMask known = random() & random() & all;
        // The cells below must be built from f and e before solveMaskLine overwrites both.
        LineMask f = source & known, e = ~source & known;
        std::vector<solve::Cell> line(length);
        for (int i = 0; i < length; ++i)
            line[i] = (f >> i & 1) ? solve::Cell::Filled : (e >> i & 1) ? solve::Cell::Empty : solve::Cell::Unknown;
        const bool fits = exact.solve(runs.data(), int(runs.size()), line.data(), length);
        ASSERT_EQ(solve::solveMaskLine(runs.data(), int(runs.size()), length, f, e), fits) << "round " << round;
        if (!fits)
            continue;
        ++fitting;
        for (int i = 0; i < length; ++i) {
            // Together the two checks cover unknown cells too, where neither bit may be set.
            ASSERT_EQ((f >> i) & 1, line[i] == solve::Cell::Filled) << "round " << round << " cell " << i;
            ASSERT_EQ((e >> i) & 1, line[i] == solve::Cell::Empty) << "round " << round << " cell " << i;
        }
    }
    // Three rounds in four take their knowledge from the clue's own line and so must fit, about
    // 15,000 of them; far fewer would leave the cell comparison nearly idle.
    EXPECT_GT(fitting, 10000);
}

TEST(MaskLine, HandlesTheLongestLines)
{
    const int n = solve::MaskLineMax;
    const LineMask all = (LineMask{1} << n) - 1;
    // With 61 cells, 30 + 1 + 30 leaves no slack, so the gap must be bit 30. A run of 31 can start
    // at bits 0 to 30, and bit 30 is the one cell all those placements share.
    struct Case {
        std::vector<int> runs;
        LineMask filled, empty;
    } cases[] = {
        {{61}, all, 0},
        {{30, 30}, all & ~(LineMask{1} << 30), LineMask{1} << 30},
        {{31}, LineMask{1} << 30, 0},
        {{}, 0, all},
    };
    for (const auto& c : cases) {
        LineMask f = 0, e = 0;
        ASSERT_TRUE(solve::solveMaskLine(c.runs.data(), int(c.runs.size()), n, f, e));
        EXPECT_EQ(f, c.filled);
        EXPECT_EQ(e, c.empty);
    }
    LineMask f = 0, e = 0;
    // 31 + 1 + 30 = 62, one cell more than the line has.
    const int tooLong[] = {31, 30};
    EXPECT_FALSE(solve::solveMaskLine(tooLong, 2, n, f, e));
}

} // namespace
