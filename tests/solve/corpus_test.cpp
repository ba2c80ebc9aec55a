// Verdicts on the shared corpus agree with its independent SAT counts, one test per puzzle. Each puzzle
// gets two minutes: verdicts are checked here, speed in the benchmarks, so a loaded machine must not
// turn a slow answer into an undecided one.
#include "solve/solver.h"

#include "corpus_non.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace corpus {
void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }
} // namespace corpus

namespace {

const std::string dir = TESELKA_CORPUS_DIR;

const std::vector<corpus::Entry>& entries()
{
    static const std::vector<corpus::Entry> all = corpus::readManifest(dir + "/manifest.csv");
    return all;
}

TEST(SharedCorpusManifest, ListsPuzzles)
{
    EXPECT_FALSE(entries().empty()) << "no manifest in " << dir;
}

class SharedCorpus : public ::testing::TestWithParam<corpus::Entry> {};

TEST_P(SharedCorpus, VerdictAgreesWithTheManifest)
{
    const corpus::Entry& e = GetParam();
    const auto puzzle = corpus::readNon(dir + "/non/" + e.name + ".non");
    ASSERT_TRUE(puzzle) << e.name;
    ASSERT_EQ(puzzle->width, e.width);
    ASSERT_EQ(puzzle->height, e.height);
    solve::Limits limits;
    limits.seconds = 120;
    const solve::Result r = solve::solvePuzzle(*puzzle, limits);
    EXPECT_STREQ(solve::verdictName(r.verdict), e.unique ? "unique" : "multiple");
    EXPECT_EQ(r.lineSolved, e.lineSolvable);
    for (const auto& s : r.solutions)
        EXPECT_TRUE(solve::satisfies(*puzzle, s));
    EXPECT_EQ(r.solutions.size(), e.unique ? 1u : 2u);
    std::printf("%-28s %-9s %10.3f ms  lines %llu probes %llu nodes %llu conflicts %llu\n", e.name.c_str(),
                solve::verdictName(r.verdict), r.milliseconds, (unsigned long long)r.effort.lines,
                (unsigned long long)r.effort.probes, (unsigned long long)r.effort.nodes,
                (unsigned long long)r.effort.conflicts);
}

INSTANTIATE_TEST_SUITE_P(Manifest, SharedCorpus, ::testing::ValuesIn(entries()),
                         [](const ::testing::TestParamInfo<corpus::Entry>& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SharedCorpus);

} // namespace
