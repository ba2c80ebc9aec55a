// The line status: which lines' filled runs equal their clues, and the solved test made of it.
#include "play/line_status.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board::test::picture;

// The runs of '#' in a line of text, the oracle's own count.
std::vector<int> runs(const std::string& line)
{
    std::vector<int> r;
    int run = 0;
    for (char c : line + ".") {
        if (c == '#') {
            ++run;
        } else if (run > 0) {
            r.push_back(run);
            run = 0;
        }
    }
    return r;
}

std::string column(const std::vector<std::string>& rows, std::size_t x)
{
    std::string s;
    for (const std::string& r : rows)
        s += r[x];
    return s;
}

// '1' where the oracle finds the board's runs equal to the answer's, for columns then rows.
std::string expected(const std::vector<std::string>& board, const std::vector<std::string>& answer)
{
    std::string s;
    for (std::size_t x = 0; x < board.size(); ++x)
        s += runs(column(board, x)) == runs(column(answer, x)) ? '1' : '0';
    s += '|';
    for (std::size_t y = 0; y < board.size(); ++y)
        s += runs(board[y]) == runs(answer[y]) ? '1' : '0';
    return s;
}

std::string got(const board::LineStatus& st)
{
    std::string s;
    for (char c : st.columns)
        s += c ? '1' : '0';
    s += '|';
    for (char c : st.rows)
        s += c ? '1' : '0';
    return s;
}

struct Case {
    const char* what;
    std::vector<std::string> board, answer; // '2' is a cross: not filled
    const char* lines;                      // written out by hand: columns | rows
    bool solved;
};

const Case cases[] = {
    {"an empty board finishes exactly the empty lines", {"...", "...", "..."}, {"#..", "...", "..#"}, "010|010", false},
    {"the answer itself finishes every line", {"#.#", ".#.", "##."}, {"#.#", ".#.", "##."}, "111|111", true},
    {"a run in the wrong place still meets its own line", {".#.", "...", "..."}, {"#..", "...", "..."}, "001|111", false},
    {"crosses count as empty", {"2#2", "222", "..."}, {".#.", "...", "..."}, "111|111", true},
    {"two runs where one is wanted do not", {"#.#", "...", "..."}, {"##.", "...", "..."}, "100|011", false},
    {"another picture of the same clues solves it", {".#", "#."}, {"#.", ".#"}, "11|11", true},
    {"a line one cell short is not finished", {"#...", "#...", "#...", "...."}, {"#...", "#...", "#...", "#..."}, "0111|1110", false},
};

TEST(LineStatus, FinishedLinesAreThoseWhoseRunsEqualTheirClues)
{
    for (const Case& c : cases) {
        const board::Grid b = picture(c.board), a = picture(c.answer);
        EXPECT_EQ(got(board::lineStatus(b, a)), c.lines) << c.what;
        EXPECT_EQ(expected(c.board, c.answer), c.lines) << c.what << " (the table itself)";
        EXPECT_EQ(board::allLinesFinished(b, a), c.solved) << c.what;
        for (board::Int16 i = 0; i < b.size(); ++i) {
            EXPECT_EQ(board::lineFinished(b, a, true, i), c.lines[i] == '1') << c.what << " column " << i;
            EXPECT_EQ(board::lineFinished(b, a, false, i), c.lines[b.size() + 1 + i] == '1') << c.what << " row " << i;
        }
    }
}

TEST(LineStatus, BoardsOfAnotherSizeAreNeverSolved)
{
    EXPECT_FALSE(board::allLinesFinished(board::Grid(2), board::Grid(3)));
}

} // namespace
