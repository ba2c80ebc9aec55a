// Verdicts on the shared corpus agree with its independent SAT counts, within ten seconds each.
#include "solve/solver.h"

#include "corpus_non.h"

#include <gtest/gtest.h>

#include <string>

TEST(SharedCorpus, EveryVerdictAgreesWithTheManifest)
{
    const std::string dir = TESELKA_CORPUS_DIR;
    const auto entries = corpus::readManifest(dir + "/manifest.csv");
    ASSERT_FALSE(entries.empty()) << "no manifest in " << dir;
    for (const auto& e : entries) {
        const auto puzzle = corpus::readNon(dir + "/non/" + e.name + ".non");
        ASSERT_TRUE(puzzle) << e.name;
        ASSERT_EQ(puzzle->width, e.width) << e.name;
        ASSERT_EQ(puzzle->height, e.height) << e.name;
        solve::Limits limits;
        limits.seconds = 10;
        const solve::Result r = solve::solvePuzzle(*puzzle, limits);
        EXPECT_STREQ(solve::verdictName(r.verdict), e.unique ? "unique" : "multiple") << e.name;
        EXPECT_EQ(r.lineSolved, e.lineSolvable) << e.name;
        for (const auto& s : r.solutions)
            EXPECT_TRUE(solve::satisfies(*puzzle, s)) << e.name;
        std::printf("%-28s %-9s %10.3f ms  lines %llu probes %llu nodes %llu conflicts %llu\n", e.name.c_str(),
                    solve::verdictName(r.verdict), r.milliseconds, (unsigned long long)r.effort.lines,
                    (unsigned long long)r.effort.probes, (unsigned long long)r.effort.nodes,
                    (unsigned long long)r.effort.conflicts);
    }
}
