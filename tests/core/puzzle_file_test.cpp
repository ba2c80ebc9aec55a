// The puzzle file's bytes: what the reader accepts or rejects, and what the writer produces.
#include "formats/puzzle_file.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace board {
namespace {

using namespace std::string_literals;

std::string zeros(std::size_t n) { return std::string(n, '0'); }
std::string line(const std::string& size, const std::string& cells, const std::string& ending = "\r\n")
{
    return size + ",\"" + cells + "\"" + ending;
}

struct CellIs {
    Int16 x;
    Int16 y;
    Int16 value;
};

struct FileCase {
    const char* name;
    std::string bytes;
    Int16 size; // 0: rejected
    std::vector<CellIs> cells = {};
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const std::string empty15 = zeros(225);

const FileCase fileCases[] = {
    {"EmptyFile", "", 0},
    {"OnlyALineEnding", "\r\n", 0},
    {"SizeZero", line("0", ""), 0},
    {"SizeOne", line("1", "1"), 1, {{0, 0, 1}}},
    {"SizeFifteen", line("15", empty15), 15, {{0, 0, 0}, {14, 14, 0}}},
    {"SizeTwentyFive", line("25", zeros(625)), 25},
    {"SizeTwentySixIsTheLargest", line("26", zeros(675) + "1"), 26, {{25, 25, 1}, {25, 24, 0}}},
    {"SizeTwentySeven", line("27", zeros(729)), 0},
    {"NegativeSize", line("-1", "0"), 0},
    {"SignedSize", line("+15", empty15), 0},
    {"FractionalSize", line("1.5", "0"), 0},
    {"HexSize", line("0xF", empty15), 0},
    {"SizeWithLeadingZerosReadsAsItsValue", line("015", empty15), 15},
    {"SizeTooLargeForAnyInteger", line("99999999999999999999", "0"), 0},
    // Blanks (spaces or tabs) around the size and around the comma are read past.
    {"BlanksAroundTheSize", line(" 15 ", empty15), 15},
    {"TabsAroundTheComma", "15\t,\t\"" + empty15 + "\"\r\n", 15},
    {"BlanksAfterTheClosingQuote", line("15", empty15, "  \r\n"), 15},
    {"BlankInsideTheSize", line("1 5", empty15), 0},
    {"NoSize", line("", empty15), 0},
    {"MissingComma", "15\"" + empty15 + "\"\r\n", 0},
    {"SemicolonInsteadOfComma", "15;\"" + empty15 + "\"\r\n", 0},
    {"MissingQuotes", "15," + empty15 + "\r\n", 0},
    {"MissingClosingQuote", "15,\"" + empty15 + "\r\n", 0},
    {"MissingOpeningQuote", "15," + empty15 + "\"\r\n", 0},
    {"SingleQuotes", "15,'" + empty15 + "'\r\n", 0},
    {"SizeOnly", "15\r\n", 0},
    {"EmptyCellStringReadsAllEmpty", line("15", ""), 15, {{0, 0, 0}, {14, 14, 0}}},
    {"ShortCellStringReadsMissingCellsAsEmpty", line("15", "0101"), 15,
     {{0, 0, 0}, {0, 1, 1}, {0, 2, 0}, {0, 3, 1}, {0, 4, 0}, {14, 14, 0}}},
    {"LettersReadAsEmpty", line("15", "a1Bx#1"), 15,
     {{0, 0, 0}, {0, 1, 1}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 1}}},
    {"DigitsTwoToNineAreKept", line("3", "234567891"), 3,
     {{0, 0, 2}, {0, 1, 3}, {0, 2, 4}, {1, 0, 5}, {1, 1, 6}, {1, 2, 7}, {2, 0, 8}, {2, 1, 9}, {2, 2, 1}}},
    {"CellsBeyondTheGridAreIgnored", line("2", "0110" + std::string(500, '1')), 2,
     {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
    {"LfOnly", line("15", empty15, "\n"), 15},
    {"NoLineEnding", line("15", empty15, ""), 15},
    // The two fields are all that is read; after a line ending or a comma anything may follow.
    {"CrOnly", line("15", empty15, "\r"), 15},
    {"LfCr", line("15", empty15, "\n\r"), 15},
    {"AnEmptyLineAfterTheLineEnding", line("15", empty15, "\r\n\r\n"), 15},
    {"SecondLine", line("15", "1") + line("15", empty15), 15, {{0, 0, 1}}},
    {"CrOnlyThenASecondLine", line("2", "0110", "\r") + "junk", 2, {{0, 1, 1}, {1, 0, 1}}},
    {"ThirdField", line("15", empty15, ",1\r\n"), 15},
    {"ThirdFieldAfterBlanks", line("15", empty15, " ,\"x\"\r\n"), 15},
    {"JunkAfterTheLineEnding", line("15", empty15, "\r\nx"), 15},
    {"JunkAfterTheClosingQuote", line("15", empty15, "x\r\n"), 0},
    {"ControlByteInTheSecondLine", line("15", empty15) + "\x01", 0},
    {"QuoteInsideTheCells", line("15", "01\"10"), 0},
    {"LineEndingInsideTheCells", line("15", "01\r\n10"), 0},
    {"NulByte", line("15", "01"s + '\0' + "10"), 0},
    // A character above ASCII is one cell and reads as 0, whatever its encoding's length.
    {"HighByteReadsAsEmpty", line("3", "01\xff" "1"), 3, {{0, 1, 1}, {0, 2, 0}, {1, 0, 1}}},
    {"Utf8CharactersAreOneCellEach", line("2", "\xe2\x96\xa0" "1" "\xc3\xa9" "1"), 2, {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 1}}},
    {"FullWidthDigitReadsAsEmpty", line("2", "\xef\xbc\x91" "111"), 2, {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}}},
    {"DeleteByte", line("15", "01\x7f"), 0},
    // A UTF-8 byte-order mark before the line is read past; the limit still counts the file's bytes.
    {"Utf8ByteOrderMark", "\xef\xbb\xbf" + line("15", empty15), 15},
    {"Utf8ByteOrderMarkCellsCountFromTheQuote", "\xef\xbb\xbf" + line("2", "0110", "\n"), 2, {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
    {"Utf8ByteOrderMarkThenBlanks", "\xef\xbb\xbf \t" + line("3", "1", ""), 3, {{0, 0, 1}}},
    {"Utf8ByteOrderMarkFileOfExactlyOneKiB", "\xef\xbb\xbf" + line("15", std::string(1024 - 10, '0')), 15},
    {"Utf8ByteOrderMarkFileOneByteOverOneKiB", "\xef\xbb\xbf" + line("15", std::string(1024 - 9, '0')), 0},
    {"Utf8ByteOrderMarkAlone", "\xef\xbb\xbf", 0},
    {"Utf8ByteOrderMarkTwice", "\xef\xbb\xbf\xef\xbb\xbf" + line("15", empty15), 0},
    {"Utf8ByteOrderMarkAfterABlank", " \xef\xbb\xbf" + line("15", empty15), 0},
    {"HalfAByteOrderMark", "\xef\xbb" + line("15", empty15), 0},
    {"Utf8ByteOrderMarkBeforeAControlByte", "\xef\xbb\xbf" + line("15", empty15) + "\x01", 0},
    {"Utf16", "1\0" "5\0" ",\0"s, 0},
    {"ExactlyOneKiB", line("15", std::string(1024 - 7, '0')), 15},
    {"OneByteOverOneKiB", line("15", std::string(1024 - 6, '0')), 0},
    {"ManyKiB", line("15", std::string(70000, '1')), 0},
};

class PuzzleFileBytes : public ::testing::TestWithParam<FileCase> {};

TEST_P(PuzzleFileBytes, AreAcceptedWithTheirSizeOrRejected)
{
    const FileCase& c = GetParam();
    const auto data = parsePuzzle(c.bytes);
    if (c.size == 0) {
        EXPECT_FALSE(data.has_value()) << "accepted with size " << data->size;
        return;
    }
    ASSERT_TRUE(data.has_value()) << "rejected";
    EXPECT_EQ(data->size, c.size);
    for (const CellIs& want : c.cells)
        EXPECT_EQ(cellValue(*data, want.x, want.y), want.value) << "cell " << want.x << "," << want.y;
}

INSTANTIATE_TEST_SUITE_P(PuzzleFile, PuzzleFileBytes, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleFile, AnEmptyFifteenBoardIsWrittenAs232Bytes)
{
    const std::string bytes = formatPuzzle(Grid(15));
    EXPECT_EQ(bytes, "15,\"" + zeros(225) + "\"\r\n");
    EXPECT_EQ(bytes.size(), 232u);
}

TEST(PuzzleFile, AnEmptyTwentyFiveBoardIsWrittenAs632Bytes)
{
    const std::string bytes = formatPuzzle(Grid(25));
    EXPECT_EQ(bytes, "25,\"" + zeros(625) + "\"\r\n");
    EXPECT_EQ(bytes.size(), 632u);
}

// Columns outer, rows inner: cell (x, y) is character k = x * size + y + 1 of the cell string.
TEST(PuzzleFile, EachCellIsWrittenAtItsColumnMajorPosition)
{
    struct Case {
        Int16 size;
        Int16 x;
        Int16 y;
        std::size_t k;
    };
    for (const Case c : {Case{15, 1, 0, 16}, Case{15, 0, 1, 2}, Case{15, 14, 14, 225}, Case{15, 3, 7, 53},
                         Case{25, 1, 0, 26}, Case{25, 24, 0, 601}, Case{25, 0, 24, 25}}) {
        Grid g(c.size);
        g(c.x, c.y) = Filled;
        const std::string cells = cellString(g);
        std::string want = zeros(std::size_t(c.size) * c.size);
        want[c.k - 1] = '1';
        EXPECT_EQ(cells, want) << "cell " << c.x << "," << c.y << " on " << c.size;
        const std::string bytes = formatPuzzle(g);
        EXPECT_EQ(bytes.find('1', 4), 3 + c.k) << "byte offset of cell " << c.x << "," << c.y;
    }
}

TEST(PuzzleFile, OtherDigitsAreWrittenAsThemselves)
{
    const Grid g = test::picture({"2#", ".9"});
    EXPECT_EQ(formatPuzzle(g), "2,\"2019\"\r\n");
}

// A picture drawn with every digit at irregular places, so a swapped x and y shows.
Grid patterned(Int16 n)
{
    Grid g(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            g(x, y) = Int16((x * 7 + y * y + x * y) % 3 == 0 ? 1 : (x + 2 * y) % 11 == 0 ? (x % 8) + 2 : 0);
    return g;
}

class PuzzleRoundTrip : public ::testing::TestWithParam<Int16> {};

TEST_P(PuzzleRoundTrip, WhatIsWrittenReadsBackAsTheSamePicture)
{
    const Int16 n = GetParam();
    const Grid g = patterned(n);
    const auto data = parsePuzzle(formatPuzzle(g));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size, n);
    Grid back(n);
    for (Int16 x = 0; x < n; ++x)
        for (Int16 y = 0; y < n; ++y)
            back(x, y) = cellValue(*data, x, y);
    EXPECT_EQ(test::drawing(back), test::drawing(g));
}

INSTANTIATE_TEST_SUITE_P(PuzzleFile, PuzzleRoundTrip, ::testing::Values(Int16{1}, Int16{15}, Int16{25}, Int16{26}));

} // namespace
} // namespace board
