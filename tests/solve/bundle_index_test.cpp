// The index of the bundled puzzles' titles: what it keeps, what it drops, what it refuses.
#include "formats/bundle_index.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The entries as "file=title" lines, for comparing at a glance.
std::string shown(const std::optional<std::vector<board::BundleEntry>>& entries)
{
    if (!entries)
        return "refused";
    std::string s;
    for (const auto& e : *entries)
        s += e.file + "=" + e.title + ";";
    return s;
}

TEST(BundleIndex, KeepsGoodLinesInOrderAndDropsTheOthers)
{
    const struct {
        const char* name;
        std::string text;
        const char* want;
    } cases[] = {
        {"empty", "", ""},
        {"LF and CR LF, no final newline", "15-01.dat\tりんご\r\n15-02.dat\tふね", "15-01.dat=りんご;15-02.dat=ふね;"},
        {"order kept", "25-01.dat\tb\n15-01.dat\ta\n", "25-01.dat=b;15-01.dat=a;"},
        {"comments and blank lines", "# titles\n\n15-01.dat\ta\n\r\n", "15-01.dat=a;"},
        {"title with blanks and a tab", "15-01.dat\tthe big\tcat\n", "15-01.dat=the big\tcat;"},
        {"no tab", "15-01.dat apple\n15-02.dat\tb\n", "15-02.dat=b;"},
        {"empty title", "15-01.dat\t\n", ""},
        {"empty file", "\ttitle\n", ""},
        {"a path, not a plain name", "../x.dat\ta\nsub/x.dat\tb\n.hidden\tc\nc:\\x.dat\td\n", ""},
        {"control byte in the name", "15\x01.dat\ta\n", ""},
        {"named twice: the first stands", "15-01.dat\ta\n15-01.dat\tb\n", "15-01.dat=a;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(board::parseBundleIndex(c.text)), c.want) << c.name;
}

TEST(BundleIndex, RefusesBinaryAndOversizedText)
{
    EXPECT_EQ(shown(board::parseBundleIndex(std::string("15-01.dat\ta\0b\n", 14))), "refused");
    std::string big;
    while (big.size() <= board::MaxBundleIndexBytes)
        big += "15-01.dat\tapple\n";
    EXPECT_EQ(shown(board::parseBundleIndex(big)), "refused");
    EXPECT_NE(shown(board::parseBundleIndex(big.substr(0, board::MaxBundleIndexBytes))), "refused");
}

TEST(BundleIndex, TitleLooksAFileUp)
{
    const auto entries = board::parseBundleIndex("15-01.dat\tりんご\n15-02.dat\tふね\n");
    ASSERT_TRUE(entries);
    EXPECT_EQ(board::bundleTitle(*entries, "15-02.dat"), "ふね");
    EXPECT_EQ(board::bundleTitle(*entries, "15-03.dat"), "");
}

} // namespace
