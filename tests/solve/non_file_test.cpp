// The .non reader and writer: the files it accepts and what it reads from them, the faults it names, and
// the bytes it writes.
#include "formats/non_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace solve {
namespace {

using Clues = std::vector<Clue>;
using namespace std::string_literals;

// The 4 × 3 picture  #..# / .##. / ####  in its own text.
const std::string smallFile = "width 4\nheight 3\n\nrows\n1,1\n2\n4\n\ncolumns\n1,1\n2\n2\n1,1\n";
// The fields are width, height, rows, columns, rows from the top and columns from the left. Column
// 0 is filled in the first and third row, hence {1, 1}.
const Puzzle smallPuzzle{4, 3, Clues{{1, 1}, {2}, {4}}, Clues{{1, 1}, {2}, {2}, {1, 1}}};

// One file that must be accepted. The text is kept as raw bytes, so line endings and a byte order
// mark reach the parser as they are.
struct ReadCase {
    const char* name;
    std::string text;
    Puzzle puzzle;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of dumping
// the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase readCases[] = {
    {"plain", smallFile, smallPuzzle},
    {"crlf line endings and a byte order mark",
     "\xEF\xBB\xBFwidth 4\r\nheight 3\r\nrows\r\n1,1\r\n2\r\n4\r\ncolumns\r\n1,1\r\n2\r\n2\r\n1,1\r\n", smallPuzzle},
    {"cr line endings, as old Mac editors write", "width 4\rheight 3\rrows\r1,1\r2\r4\rcolumns\r1,1\r2\r2\r1,1\r", smallPuzzle},
    {"cr, lf and cr lf endings mixed, with empty lines of each",
     "width 4\r\nheight 3\r\rrows\n1,1\r2\r\n4\n\n\r\ncolumns\r1,1\n2\r\n2\r1,1", smallPuzzle},
    {"blanks instead of commas, and blanks around the numbers",
     "width 4\nheight 3\nrows\n 1 1 \n2\n4\ncolumns\n1 ,  1\n2\n2\n1\t1\n", smallPuzzle},
    {"columns before rows, sizes after the blocks",
     "columns\n1,1\n2\n2\n1,1\nrows\n1,1\n2\n4\nwidth 4\nheight 3\n", smallPuzzle},
    {"the older sizes `columns 4` and `rows 3`",
     "columns 4\nrows 3\nrows\n1,1\n2\n4\ncolumns\n1,1\n2\n2\n1,1\n", smallPuzzle},
    {"comments, unknown keywords and upper case keywords",
     "# made by hand\ncatalogue \"x-1\"\nlicense CC-BY-4.0\nWIDTH 4\nHeight 3\nrows\n# first row\n1,1\n2 # second\n4\ncolor a #ff0000\n"
     "columns\n1,1\n2\n2\n1,1\n",
     smallPuzzle},
    {"an empty line as 0 and as a blank line, both inside a block",
     "width 3\nheight 3\nrows\n0\n\n3\ncolumns\n1\n1\n1\n", Puzzle{3, 3, Clues{{}, {}, {3}}, Clues{{1}, {1}, {1}}}},
    {"blank lines around a block separate it and are not its lines",
     "width 2\nheight 2\nrows\n\n\n1\n1\n\n\ncolumns\n\n2\n0\n\n", Puzzle{2, 2, Clues{{1}, {1}}, Clues{{2}, {}}}},
    {"an empty last row is the block's last line, not a separator",
     "width 2\nheight 2\nrows\n2\n\ncolumns\n1\n1\n", Puzzle{2, 2, Clues{{2}, {}}, Clues{{1}, {1}}}},
    {"no line ending at the end", "width 1\nheight 1\nrows\n1\ncolumns\n1", Puzzle{1, 1, Clues{{1}}, Clues{{1}}}},
    {"a run too long for its line is kept, so the puzzle has no solution",
     "width 2\nheight 1\nrows\n7\ncolumns\n1\n1\n", Puzzle{2, 1, Clues{{7}}, Clues{{1}, {1}}}},
    {"a run of a thousand digits reads as one longer than any line",
     "width 1\nheight 1\nrows\n" + std::string(1000, '9') + "\ncolumns\n1\n", Puzzle{1, 1, Clues{{MaxSide + 1}}, Clues{{1}}}},
    {"the largest size", "width 200\nheight 1\nrows\n200\ncolumns\n" + [] {
         // One clue of 1 for each of the 200 columns, since the single row is filled from end to
         // end. The expected value needs round brackets in Clues(200, ...) to mean 200 copies.
         std::string s;
         for (int k = 0; k < 200; ++k)
             s += "1\n";
         return s;
     }(),
     Puzzle{200, 1, Clues{{200}}, Clues(200, Clue{1})}},
};

class NonReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NonReading, ReadsTheCluesAsWritten)
{
    const NonParse parsed = parseNon(GetParam().text);
    // Stops the test here on a fault, because the lines below dereference the puzzle.
    ASSERT_TRUE(parsed.puzzle) << "line " << parsed.error.line << ": " << parsed.error.what;
    EXPECT_EQ(parsed.puzzle->puzzle, GetParam().puzzle);
    // No text in the table has a goal line, so the goal must be absent, not an empty picture.
    EXPECT_FALSE(parsed.puzzle->goal);
}

// A new entry in the table becomes a test of its own without further registration.
INSTANTIATE_TEST_SUITE_P(Files, NonReading, testing::ValuesIn(readCases));

// One file that must be refused, with the place, the kind and a part of the message of its fault.
struct FaultCase {
    const char* name;
    std::string text;
    // Counted from 1. It is 0 where the fault belongs to no single line: something missing from
    // the whole file, or a file that is too large.
    int line;
    NonFault fault;
    const char* says; // a part of the message
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const std::string tail = "rows\n1\ncolumns\n1\n";

const FaultCase faultCases[] = {
    {"empty file", "", 0, NonFault::Missing, "expected a 'width' line"},
    {"no height", "width 1\n" + tail, 0, NonFault::Missing, "expected a 'height' line"},
    {"no columns block", "width 1\nheight 1\nrows\n1\n", 0, NonFault::Missing, "'columns' line"},
    {"width without a number", "width\nheight 1\n" + tail, 1, NonFault::BadValue, "expected a number after 'width'"},
    {"width not a number", "width five\nheight 1\n" + tail, 1, NonFault::BadValue, "found 'five'"},
    {"negative height", "width 1\nheight -3\n" + tail, 2, NonFault::BadValue, "after 'height'"},
    {"width 0", "width 0\nheight 1\n" + tail, 1, NonFault::SizeOutOfRange, "width 0 is outside 1 to 200"},
    {"width beyond the limit", "width 201\nheight 1\n" + tail, 1, NonFault::SizeOutOfRange, "outside 1 to 200"},
    {"a height of twenty digits", "width 1\nheight 99999999999999999999\n" + tail, 2, NonFault::SizeOutOfRange, "outside"},
    {"width twice", "width 1\nheight 1\nwidth 1\n" + tail, 3, NonFault::Repeated, "first on line 1"},
    {"`rows 2` after a height", "height 1\nwidth 1\nrows 2\n" + tail, 3, NonFault::Repeated, "height is given twice"},
    {"rows block twice", "width 1\nheight 1\n" + tail + "rows\n1\n", 7, NonFault::Repeated, "first on line 3"},
    {"a number where a keyword belongs", "width 1\nheight 1\n1,2\n" + tail, 3, NonFault::UnexpectedLine, "found '1,2'"},
    {"too few rows", "width 1\nheight 3\nrows\n1\n1\ncolumns\n1\n", 3, NonFault::ClueCount, "expected 3 clue lines after 'rows'"},
    {"too many columns", "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\n1\n", 8, NonFault::ClueCount, "found more"},
    {"a letter in a clue", "width 1\nheight 1\nrows\n1x\ncolumns\n1\n", 4, NonFault::BadClue, "found '1x'"},
    {"two commas", "width 3\nheight 1\nrows\n1,,1\ncolumns\n1\n0\n1\n", 4, NonFault::BadClue, "'1,,1'"},
    {"a trailing comma", "width 1\nheight 1\nrows\n1,\ncolumns\n1\n", 4, NonFault::BadClue, "'1,'"},
    {"a negative run", "width 1\nheight 1\nrows\n1\ncolumns\n-1\n", 6, NonFault::BadClue, "column's clue"},
    {"a 0 among runs", "width 3\nheight 1\nrows\n1,0,1\ncolumns\n1\n0\n1\n", 4, NonFault::BadClue, "a 0 stands alone"},
    {"unclosed title", "title \"abc\nwidth 1\nheight 1\n" + tail, 1, NonFault::BadValue, "closing quote after 'title'"},
    {"goal too short", "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal \"1\"\n", 8, NonFault::BadGoal, "2×1 = 2 cells"},
    {"goal with other cells", "width 1\nheight 1\n" + tail + "goal \"x\"\n", 7, NonFault::BadGoal, "found 'x'"},
    {"goal twice", "width 1\nheight 1\n" + tail + "goal 1\ngoal 1\n", 8, NonFault::Repeated, "goal is given twice"},
    // A misspelt keyword is the line at fault, not the first clue line after it.
    {"a misspelt columns", "width 1\nheight 1\nrows\n1\ncolums\n1\n", 5, NonFault::UnexpectedLine,
     "expected 'rows' or 'columns' before the clue lines from line 6, found 'colums'"},
    {"a misspelt rows, blank lines before its clues", "width 1\nheight 1\nrwos\n\n\n1\ncolumns\n1\n", 3, NonFault::UnexpectedLine,
     "found 'rwos'"},
    {"a stray line after an unknown keyword with a value, which no block keyword has",
     "width 1\nheight 1\n" + tail + "color a #ff0000\n1\n", 8, NonFault::UnexpectedLine, "found '1'"},
    // Past a block's count, the first line too many that holds a clue, not the blank line before it.
    {"a clue too many after blank lines", "width 1\nheight 2\nrows\n1\n1\n\n\n7\ncolumns\n2\n", 8, NonFault::ClueCount, "found more"},
    {"a blank row then a clue too many", "width 1\nheight 2\nrows\n1\n\n1\ncolumns\n1\n", 6, NonFault::ClueCount, "found more"},
    // Each line ending counts once, so the line named is the one an editor shows.
    {"cr endings: a bad clue on line 5", "width 1\rheight 2\rrows\r1\r1x\rcolumns\r1\r", 5, NonFault::BadClue, "found '1x'"},
    {"mixed endings: a bad clue on line 7", "width 1\r\nheight 1\n\rrows\r\n1\rcolumns\n1 x\r\n", 7, NonFault::BadClue,
     "found '1 x'"},
    {"lf cr endings are two each", "width 1\n\rheight x\n\r", 3, NonFault::BadValue, "found 'x'"},
    {"more than a puzzle's worth of bytes", "width 1\nheight 1\n" + tail + "#" + std::string(MaxNonBytes, ' '), 0, NonFault::TooLarge,
     "too large"},
};

class NonFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(NonFaults, NameTheLineAndWhatWasExpected)
{
    const NonParse parsed = parseNon(GetParam().text);
    // A faulty file must give no puzzle at all, not the part read before the fault.
    ASSERT_FALSE(parsed.puzzle);
    EXPECT_EQ(parsed.error.line, GetParam().line) << parsed.error.what;
    EXPECT_EQ(parsed.error.fault, GetParam().fault) << parsed.error.what;
    // Only a part of the message is looked for, so the wording around it may change without
    // touching this table; the table of quotes below compares whole messages.
    EXPECT_NE(parsed.error.what.find(GetParam().says), std::string::npos) << parsed.error.what;
}

INSTANTIATE_TEST_SUITE_P(Files, NonFaults, testing::ValuesIn(faultCases));

// What a fault quotes of the file, whole: printable text as it is, every other byte as \xHH, at most 40
// characters of it, and of a file with CR endings its own line only.
struct QuoteCase {
    const char* name;
    std::string text;
    int line;
    // The complete message, compared for equality.
    std::string what;
};
// Here the name also keeps the raw escape sequences in the text out of the test's own output.
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

// The fixed beginnings of two messages, so that an entry below spells out only the quoted part. A
// change of wording in the parser has to be repeated here.
const std::string stray = "expected a keyword such as 'width', 'rows' or 'columns', found ";
const std::string badRow = "expected the numbers of a row's clue separated by commas or blanks, found ";

// In the texts \x1b is one raw byte, while \\x1b in the expected messages is the four characters
// that stand for it. The entry with a nul byte needs the s suffix: converted from a plain literal,
// the string would end at the nul and lose the rest of the file. High bytes that form a UTF-8
// character are quoted unchanged, a lone one is escaped.
const QuoteCase quoteCases[] = {
    {"escape sequences that set a terminal's title and clear it", "width 1\nheight 1\n\x1b]0;owned\x07\x1b[2J\n" + tail, 3,
     stray + "'\\x1b]0;owned\\x07\\x1b[2J'"},
    {"an escape sequence in a clue", "width 1\nheight 1\nrows\n1\x1b[31m\ncolumns\n1\n", 4, badRow + "'1\\x1b[31m'"},
    {"an escape sequence after a width", "width \x1b[2J\nheight 1\n" + tail, 1, "expected a number after 'width', found '\\x1b[2J'"},
    {"a nul byte and a lone high byte", "width 1\nheight 1\nrows\n1\0\xff\ncolumns\n1\n"s, 4, badRow + "'1\\x00\\xff'"},
    {"utf-8 stands as it is", "width 1\nheight 1\n\xe5\xb9\x85 1\n" + tail, 3, stray + "'\xe5\xb9\x85 1'"},
    {"a long line cut at 40 characters", "width 1\nheight 1\nrows\n1 " + std::string(100, '\x1b') + "\ncolumns\n1\n", 4, [] {
         // The limit counts characters of the line, not of the message: the 1, the blank and 38
         // escape bytes make 40. Each escape byte is written as four characters, so the quote is 2
         // + 38 × 4 = 154 characters long before the mark for the cut.
         std::string s = badRow + "'1 ";
         for (int k = 0; k < 38; ++k)
             s += "\\x1b";
         return s + "\xe2\x80\xa6'";
     }()},
    {"a file with cr endings, quoted by its first line", "1,2\rwidth 1\rheight 1\r" + tail, 1, stray + "'1,2'"},
    {"a long file with cr endings, quoted by its line", "1\r" + std::string(100000, '2') + "\rwidth 1\r", 1, stray + "'1'"},
    {"a goal cell of escape", "width 1\nheight 1\n" + tail + "goal \"\x1b\"\n", 7, "expected only 0 and 1 in the goal, found '\\x1b'"},
    {"a goal cell of a utf-8 character, whole", "width 3\nheight 1\nrows\n1\ncolumns\n1\n0\n0\ngoal \"\xe2\x96\xa0\"\n", 9,
     "expected only 0 and 1 in the goal, found '\xe2\x96\xa0'"},
};

class NonQuotes : public testing::TestWithParam<QuoteCase> {};

TEST_P(NonQuotes, ShowTheFilesBytesAsPrintableText)
{
    const NonParse parsed = parseNon(GetParam().text);
    ASSERT_FALSE(parsed.puzzle);
    EXPECT_EQ(parsed.error.line, GetParam().line) << parsed.error.what;
    EXPECT_EQ(parsed.error.what, GetParam().what);
    // The loop variable is unsigned because plain char may be signed, and the bytes of a UTF-8
    // character would then be negative and fail the lower bound. Bytes from 0x80 up are allowed;
    // only control characters and 0x7f are refused.
    for (unsigned char c : parsed.error.what)
        EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "a raw byte " << int(c) << " in " << parsed.error.what;
}

INSTANTIATE_TEST_SUITE_P(Files, NonQuotes, testing::ValuesIn(quoteCases));

TEST(NonFields, TitleAuthorCopyrightAndGoalAreRead)
{
    const NonParse parsed = parseNon("title \"A heart\"\nby \"Anna\"\ncopyright Public domain\n" + smallFile
                                     + "goal \"100101101111\"\n");
    ASSERT_TRUE(parsed.puzzle) << parsed.error.what;
    EXPECT_EQ(parsed.puzzle->title, "A heart");
    EXPECT_EQ(parsed.puzzle->author, "Anna");
    EXPECT_EQ(parsed.puzzle->copyright, "Public domain");
    // The goal is optional, so its presence is settled before its fields are read.
    ASSERT_TRUE(parsed.puzzle->goal);
    const std::vector<std::uint8_t> cells{1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1};
    EXPECT_EQ(parsed.puzzle->goal->width, 4);
    EXPECT_EQ(parsed.puzzle->goal->height, 3);
    EXPECT_EQ(parsed.puzzle->goal->cells, cells);
}

TEST(NonFields, AuthorKeywordAndAGoalWithoutQuotesAreRead)
{
    const NonParse parsed = parseNon("author Bo\n" + smallFile + "goal 100101101111\n");
    ASSERT_TRUE(parsed.puzzle) << parsed.error.what;
    EXPECT_EQ(parsed.puzzle->author, "Bo");
    ASSERT_TRUE(parsed.puzzle->goal);
    // The column comes first in at(x, y), so (3, 2) is the last of the 12 cells. Cell (1, 0) is a
    // 0 in the goal, which shows that not everything reads as filled.
    EXPECT_TRUE(parsed.puzzle->goal->at(0, 0));
    EXPECT_FALSE(parsed.puzzle->goal->at(1, 0));
    EXPECT_TRUE(parsed.puzzle->goal->at(3, 2));
}

TEST(NonWriting, WritesTheFieldsSizesCluesWithZerosAndGoal)
{
    NonPuzzle p;
    // Both directions have an empty clue, which must be written as 0 and not as a blank line.
    p.puzzle = Puzzle{3, 2, Clues{{1, 1}, {}}, Clues{{1}, {}, {1}}};
    // A quoted value has no way to hold a double quote, so the writer turns it into a single one.
    // Such a title does not read back unchanged, and the round trip below uses one without quotes.
    p.title = "Two \"dots\"";
    p.author = "Me";
    Picture goal(3, 2);
    goal.set(0, 0, true);
    goal.set(2, 0, true);
    p.goal = goal;
    EXPECT_EQ(formatNon(p), "title \"Two 'dots'\"\nby \"Me\"\nwidth 3\nheight 2\n\nrows\n1,1\n0\n\ncolumns\n1\n0\n1\n\ngoal \"101000\"\n");
}

TEST(NonWriting, WhatIsWrittenReadsBackTheSame)
{
    NonPuzzle p;
    // The clues of a real 5×4 picture, with an empty row between filled ones: if that row were
    // dropped or taken for a separator, the rows after it would move up and the comparison would
    // fail.
    p.puzzle = Puzzle{5, 4, Clues{{5}, {}, {1, 1, 1}, {2, 2}}, Clues{{1, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 2}}};
    p.title = "round";
    p.copyright = "none";
    const NonParse back = parseNon(formatNon(p));
    ASSERT_TRUE(back.puzzle) << back.error.what;
    EXPECT_EQ(back.puzzle->puzzle, p.puzzle);
    EXPECT_EQ(back.puzzle->title, "round");
    // Fields that were not set come back as unset: an empty author, and below no goal at all.
    EXPECT_EQ(back.puzzle->author, "");
    EXPECT_EQ(back.puzzle->copyright, "none");
    EXPECT_FALSE(back.puzzle->goal);
}

} // namespace
} // namespace solve
