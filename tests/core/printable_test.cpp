// Bytes of a file as a message shows them: text as it is, everything a terminal could obey escaped, a cut.
#include "formats/printable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace board {
namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string bytes;
    std::string shown;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case cases[] = {
    {"PrintableAsciiAsItIs", "width 5, \"x\" #1 ~", "width 5, \"x\" #1 ~"},
    {"BackslashAsItIs", "a\\x1b", "a\\x1b"},
    {"EscapeSequences", "\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
    {"NulByte", "1\0"s "2", "1\\x002"},
    {"LineEndingsTabAndDelete", "a\rb\nc\td\x7f", "a\\x0db\\x0ac\\x09d\\x7f"},
    {"Utf8OfTwoThreeAndFourBytes", "\xc3\xa9\xe2\x96\xa0\xe5\xb9\x85\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x96\xa0\xe5\xb9\x85\xf0\x9f\x98\x80"},
    {"C1ControlCsi", "a\xc2\x9b" "2J", "a\\xc2\\x9b2J"},
    {"FirstCharacterAfterC1", "\xc2\xa0", "\xc2\xa0"},
    {"LoneContinuationByte", "\x80x", "\\x80x"},
    {"HighByteOfLatin1", "caf\xe9", "caf\\xe9"},
    {"SequenceCutByTheEnd", "a\xe2\x96", "a\\xe2\\x96"},
    {"SequenceCutByAnAsciiByte", "\xe2\x96z", "\\xe2\\x96z"},
    {"OverlongSlash", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"BeyondU10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"LastCodePoint", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"ExactlyFortyCharactersAreNotCut", std::string(40, 'a'), std::string(40, 'a')},
    {"FortyOneAreCutToForty", std::string(41, 'a'), std::string(40, 'a') + "\xe2\x80\xa6"},
    {"ACharacterOfThreeBytesCountsOnce", std::string(39, 'a') + "\xe2\x96\xa0" "b", std::string(39, 'a') + "\xe2\x96\xa0\xe2\x80\xa6"},
    {"AnEscapedByteCountsOnce", std::string(39, 'a') + "\x1b\x1b", std::string(39, 'a') + "\\x1b\xe2\x80\xa6"},
    {"AThousandEscapesShowForty", std::string(1000, '\x1b'), [] {
         std::string s;
         for (int k = 0; k < 40; ++k)
             s += "\\x1b";
         return s + "\xe2\x80\xa6";
     }()},
};

class Printable : public testing::TestWithParam<Case> {};

TEST_P(Printable, ShowsTextAndEscapesEveryOtherByte)
{
    const std::string shown = printable(GetParam().bytes);
    EXPECT_EQ(shown, GetParam().shown);
    // Nothing a terminal obeys is left, and shown text shows again as it is.
    for (unsigned char c : shown)
        EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "byte " << int(c);
    EXPECT_EQ(printable(shown, shown.size()), shown);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Printable, testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); });

TEST(Printable, TheCutIsTheCallersToChoose)
{
    EXPECT_EQ(printable("\xe2\x96\xa0\xe2\x96\xa0", 1), "\xe2\x96\xa0\xe2\x80\xa6");
    EXPECT_EQ(printable("\x1b", 1), "\\x1b");
    const std::string path(300, 'p');
    EXPECT_EQ(printable(path, path.size()), path);
}

} // namespace
} // namespace board
