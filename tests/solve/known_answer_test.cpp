// A solve told one picture that has the clues (a file's own, the drawn one) only looks for another: its
// verdict is brute force's and the one it gives without the picture, and a picture that does not have the
// clues changes nothing.
#include "solve/known_solve.h"
#include "solve/solver.h"

#include "brute_force.h"
#include "picture_bits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace solve;

namespace {

bool bit(const oracle::Bits& b, int x, int y) { return b.rows[y] >> x & 1u; }
void setBit(oracle::Bits& b, int x, int y, bool v)
{
    b.rows[y] = (b.rows[y] & ~(1u << x)) | (std::uint32_t(v) << x);
}

// Where the picture, mirrored left to right, top to bottom, turned half way or about the main diagonal
// (kind 0 to 3), takes cell (x, y)'s value from.
std::pair<int, int> mirrored(int side, int kind, int x, int y)
{
    switch (kind) {
    case 0: return {side - 1 - x, y};
    case 1: return {x, side - 1 - y};
    case 2: return {side - 1 - x, side - 1 - y};
    default: return {y, x};
    }
}

bool keptBy(const oracle::Bits& b, int kind)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const auto [fx, fy] = mirrored(b.width, kind, x, y);
            if (bit(b, x, y) != bit(b, fx, fy))
                return false;
        }
    return true;
}

// A random square picture made symmetric by `kind`.
oracle::Bits symmetricBits(std::mt19937& rng, int side, int kind, double density)
{
    oracle::Bits b = oracle::randomBits(rng, side, side, density);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const auto [fx, fy] = mirrored(side, kind, x, y);
            if (fy * side + fx < y * side + x)
                setBit(b, x, y, bit(b, fx, fy));
        }
    return b;
}

struct Case {
    std::string what;
    oracle::Bits bits;
    int symmetry = -1; // the kind of symmetricBits that made it, if any
};

// The table: random 5 × 5 and 6 × 6 at three densities, symmetric ones, boards with exactly two
// solutions and unique boards that line logic leaves open.
std::vector<Case> cases()
{
    std::vector<Case> out;
    std::mt19937 rng(20261226);
    for (int side : {5, 6})
        for (double density : {0.3, 0.5, 0.7})
            for (int i = 0; i < 30; ++i)
                out.push_back({"random " + std::to_string(side) + " " + std::to_string(density) + " #" + std::to_string(i),
                               oracle::randomBits(rng, side, side, density)});
    for (int side : {5, 6})
        for (int kind = 0; kind < 4; ++kind)
            for (int i = 0; i < 15; ++i)
                out.push_back({"symmetric " + std::to_string(side) + " kind " + std::to_string(kind) + " #" + std::to_string(i),
                               symmetricBits(rng, side, kind, 0.35 + 0.05 * (i % 6)), kind});
    int two = 0, searched = 0;
    for (int round = 0; round < 20000 && (two < 25 || searched < 15); ++round) {
        const int side = 5 + round % 3;
        const oracle::Bits b = oracle::randomBits(rng, side, side, 0.5);
        const Puzzle p = puzzleOf(b);
        const std::size_t count = oracle::Enumerator(side, side, oracle::cluesOfBits(b), 3).found().size();
        if (count == 2 && two < 25) {
            out.push_back({"two solutions #" + std::to_string(two++), b});
        } else if (count == 1 && searched < 15 && !solvePuzzle(p).lineSolved) {
            out.push_back({"unique after search #" + std::to_string(searched++), b});
        }
    }
    EXPECT_EQ(two, 25);
    EXPECT_EQ(searched, 15);
    return out;
}

const std::vector<Case>& table()
{
    static const std::vector<Case> all = cases();
    return all;
}

Verdict verdictOfCount(std::size_t count)
{
    return count == 0 ? Verdict::None : count == 1 ? Verdict::Unique : Verdict::Multiple;
}

struct Config {
    const char* name;
    Limits limits;
};

Limits satAlone(SecondSolution second, bool probing)
{
    Limits l;
    l.seconds = 60;
    l.searchFirstMs = 0;
    l.probing = probing;
    l.second = second;
    return l;
}

Limits ownSearch()
{
    Limits l;
    l.seconds = 60;
    l.backend = Backend::Search;
    return l;
}

const Config configs[] = {
    {"Default", Limits{60.0}},
    {"SatAlone", satAlone(SecondSolution::Blocking, false)},
    {"SatAfterProbing", satAlone(SecondSolution::Blocking, true)},
    {"SatPerCell", satAlone(SecondSolution::PerCell, false)},
    {"OwnSearch", ownSearch()},
};

void PrintTo(const Config& config, std::ostream* os) { *os << config.name; }

class KnownAnswer : public ::testing::TestWithParam<Config> {};

// What a user gets: the verdict, and with several solutions two different pictures that both have the clues;
// with one, that picture.
void expectAnswer(const Result& r, const oracle::Clues& clues, const std::vector<oracle::Bits>& all, const std::string& what)
{
    ASSERT_EQ(r.verdict, verdictOfCount(all.size())) << what;
    if (r.verdict == Verdict::Multiple) {
        ASSERT_EQ(r.solutions.size(), 2u) << what;
        EXPECT_NE(r.solutions[0], r.solutions[1]) << what;
    }
    if (r.verdict == Verdict::Unique) {
        ASSERT_EQ(r.solutions.size(), 1u) << what;
        EXPECT_EQ(bitsOf(r.solutions[0]).rows, all[0].rows) << what;
    }
    for (const Picture& s : r.solutions)
        EXPECT_TRUE(oracle::cluesOfBits(bitsOf(s)) == clues) << what;
}

} // namespace

// Each solution brute force finds (up to four) given as the answer, symmetric ones and others on boards whose
// clues a symmetry keeps: the verdict is the count's, and the same as without an answer.
TEST_P(KnownAnswer, VerdictIsBruteForcesWhicheverSolutionIsGiven)
{
    const Config& config = GetParam();
    int searchedForAnother = 0, symmetricAnswers = 0, otherAnswers = 0;
    for (const Case& c : table()) {
        const oracle::Clues clues = oracle::cluesOfBits(c.bits);
        const auto all = oracle::Enumerator(c.bits.width, c.bits.height, clues, 4).found();
        const Puzzle p = puzzleOf(c.bits);
        const Result without = solvePuzzle(p, config.limits);
        expectAnswer(without, clues, all, c.what + " without an answer");
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Picture answer = pictureOf(all[i]);
            Limits limits = config.limits;
            limits.answer = &answer;
            const Result r = solvePuzzle(p, limits);
            const std::string what = c.what + " answer " + std::to_string(i);
            expectAnswer(r, clues, all, what);
            EXPECT_EQ(r.verdict, without.verdict) << what;
            EXPECT_EQ(r.lineSolved, without.lineSolved) << what;
            searchedForAnother += !r.lineSolved && all.size() > 1;
            if (c.symmetry >= 0 && all.size() > 1 && !r.lineSolved)
                ++(keptBy(all[i], c.symmetry) ? symmetricAnswers : otherAnswers);
        }
    }
    EXPECT_GT(searchedForAnother, 100);
    // Both kinds of answer on boards with a symmetry: one it keeps (the search for another must still
    // find one) and one it changes (its image is another).
    EXPECT_GT(symmetricAnswers, 10);
    EXPECT_GT(otherAnswers, 10);
}

// An answer that does not have the clues is ignored: one cell flipped, another size, cells missing, the
// empty picture. Trusted, it would be a second "solution".
TEST_P(KnownAnswer, AnAnswerWithoutTheCluesChangesNothing)
{
    const Config& config = GetParam();
    std::mt19937 rng(5);
    for (const Case& c : table()) {
        const oracle::Clues clues = oracle::cluesOfBits(c.bits);
        const auto all = oracle::Enumerator(c.bits.width, c.bits.height, clues, 2).found();
        const Puzzle p = puzzleOf(c.bits);
        const Picture right = pictureOf(c.bits);
        Picture flipped = right;
        flipped.cells[rng() % flipped.cells.size()] ^= 1;
        Picture wider(p.width + 1, p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                wider.set(x, y, right.at(x, y));
        Picture shorter = right;
        shorter.cells.pop_back();
        Picture loud = right; // the same picture, filled cells written as 255
        for (std::uint8_t& cell : loud.cells)
            cell *= 255;
        const std::pair<const char*, Picture> answers[] = {{"flipped", flipped}, {"wider", wider}, {"short", shorter},
                                                           {"empty", Picture{}}, {"loud", loud}};
        for (const auto& [name, answer] : answers) {
            Limits limits = config.limits;
            limits.answer = &answer;
            expectAnswer(solvePuzzle(p, limits), clues, all, c.what + " " + name);
        }
    }
}

// Known cells the answer breaks: the answer is not a solution of the puzzle with them, and is ignored.
TEST_P(KnownAnswer, AnAnswerThatBreaksTheKnownCellsIsIgnored)
{
    const Config& config = GetParam();
    int tried = 0;
    for (const Case& c : table()) {
        const oracle::Clues clues = oracle::cluesOfBits(c.bits);
        const auto all = oracle::Enumerator(c.bits.width, c.bits.height, clues, 3).found();
        if (all.size() != 2)
            continue;
        const Puzzle p = puzzleOf(c.bits);
        const Picture first = pictureOf(all[0]), second = pictureOf(all[1]);
        std::vector<Cell> known(first.cells.size(), Cell::Unknown);
        for (std::size_t i = 0; i < known.size(); ++i)
            if (first.cells[i] != second.cells[i]) {
                known[i] = second.cells[i] ? Cell::Filled : Cell::Empty;
                break;
            }
        Limits limits = config.limits;
        limits.answer = &first;
        const Result r = solveKnown(p, known, limits);
        ASSERT_EQ(r.verdict, Verdict::Unique) << c.what;
        EXPECT_EQ(r.solutions.front(), second) << c.what;
        // Stopping at the first solution: with the known cells left open, the answer is that one at once.
        const Result one = solveKnown(p, std::vector<Cell>(known.size(), Cell::Unknown), limits, true);
        ASSERT_EQ(one.verdict, Verdict::Unique) << c.what;
        EXPECT_TRUE(oracle::cluesOfBits(bitsOf(one.solutions.front())) == clues) << c.what;
        ++tried;
    }
    EXPECT_GE(tried, 25);
}

INSTANTIATE_TEST_SUITE_P(Configs, KnownAnswer, ::testing::ValuesIn(configs),
                         [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });
