// Reading and writing the .non format: keywords one to a line, clue blocks after `rows` and `columns`.
#include "formats/non_file.h"

#include "formats/printable.h"

#include <string>
#include <utility>
#include <vector>

namespace solve {

namespace {

// A run longer than any line cannot fit; larger numbers are kept at this, so the puzzle still has no
// solution and nothing overflows.
constexpr int TooLongRun = MaxSide + 1;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isWordChar(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '-'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A keyword of this reader, or a part of the file: at most `characters` of it, nothing a terminal obeys.
std::string quoted(std::string_view s, std::size_t characters = board::QuotedCharacters)
{
    std::string out(1, '\'');
    out += board::printable(s, characters);
    out += '\'';
    return out;
}

struct Fault {
    NonError error;
};

[[noreturn]] void fail(int line, NonFault fault, std::string what) { throw Fault{NonError{line, std::move(what), fault}}; }

struct ClueLine {
    int number;
    std::string_view text; // trimmed; empty for a blank line
};

struct Block {
    int keywordLine = 0; // 0 while no block was given
    std::vector<ClueLine> lines;
};

struct Size {
    int value = 0;
    int line = 0; // 0 while not given
    const char* keyword = "";
};

// A decimal number filling all of `text`, or -1. Values beyond `cap` read as `cap`.
long long readNumber(std::string_view text, long long cap)
{
    if (text.empty())
        return -1;
    long long v = 0;
    for (char c : text) {
        if (!isDigit(c))
            return -1;
        v = v * 10 + (c - '0');
        if (v > cap)
            v = cap;
    }
    return v;
}

void readSize(Size& size, const char* keyword, std::string_view value, int line)
{
    if (size.line != 0)
        fail(line, NonFault::Repeated,
             std::string("the ") + keyword + " is given twice (first on line " + std::to_string(size.line) + ")");
    const long long cap = 1'000'000'000;
    const long long v = readNumber(value, cap);
    if (v < 0)
        fail(line, NonFault::BadValue,
             value.empty() ? "expected a number after " + quoted(keyword)
                           : "expected a number after " + quoted(keyword) + ", found " + quoted(value));
    if (v < 1 || v > MaxSide)
        fail(line, NonFault::SizeOutOfRange,
             std::string(keyword) + " " + (v >= cap ? std::string("of that many digits") : std::to_string(v)) + " is outside 1 to "
                 + std::to_string(MaxSide));
    size.value = static_cast<int>(v);
    size.line = line;
    size.keyword = keyword;
}

// A string value: between double quotes when it starts with one, else the rest of the line.
std::string readString(std::string_view value, const std::string& keyword, int line)
{
    if (value.empty() || value.front() != '"')
        return std::string(value);
    const std::size_t close = value.find('"', 1);
    if (close == std::string_view::npos)
        fail(line, NonFault::BadValue, "expected a closing quote after " + quoted(keyword));
    return std::string(value.substr(1, close - 1));
}

Clue readClue(const ClueLine& line, const char* what)
{
    std::string_view text = line.text;
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
        text = trim(text.substr(0, hash));
    Clue clue;
    if (text.empty())
        return clue;
    bool sawZero = false;
    std::size_t i = 0;
    while (true) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == start)
            fail(line.number, NonFault::BadClue,
                 std::string("expected the numbers of a ") + what + "'s clue separated by commas or blanks, found " + quoted(line.text));
        const long long v = readNumber(text.substr(start, i - start), TooLongRun);
        if (v == 0)
            sawZero = true;
        else
            clue.push_back(static_cast<int>(v));
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        if (text[i] == ',') {
            ++i;
            while (i < text.size() && isBlank(text[i]))
                ++i;
        }
    }
    if (sawZero && !clue.empty())
        fail(line.number, NonFault::BadClue, std::string("a 0 stands alone, for an empty ") + what + ", found " + quoted(line.text));
    return clue;
}

std::vector<Clue> readBlock(Block& block, const Size& size, const char* keyword, const char* what)
{
    if (block.keywordLine == 0)
        fail(0, NonFault::Missing, std::string("expected a ") + quoted(keyword) + " line followed by its clues");
    const std::size_t need = static_cast<std::size_t>(size.value);
    auto& lines = block.lines;
    // Blank lines around a block separate it from its neighbours; inside it they are empty lines.
    std::size_t first = 0, last = lines.size();
    while (last - first > need && lines[last - 1].text.empty())
        --last;
    while (last - first > need && lines[first].text.empty())
        ++first;
    if (last - first > need) {
        // The first line too many that holds something, not a blank one before it.
        std::size_t extra = first + need;
        while (lines[extra].text.empty())
            ++extra;
        fail(lines[extra].number, NonFault::ClueCount,
             "expected " + std::to_string(need) + " clue lines after " + quoted(keyword) + " on line " + std::to_string(block.keywordLine)
                 + " (the " + size.keyword + " on line " + std::to_string(size.line) + "), found more");
    }
    if (last - first < need)
        fail(block.keywordLine, NonFault::ClueCount,
             "expected " + std::to_string(need) + " clue lines after " + quoted(keyword) + " (the " + size.keyword + " on line "
                 + std::to_string(size.line) + "), found " + std::to_string(last - first));
    std::vector<Clue> clues;
    clues.reserve(need);
    for (std::size_t k = first; k < last; ++k)
        clues.push_back(readClue(lines[k], what));
    return clues;
}

Picture readGoal(std::string_view cells, int line, int width, int height)
{
    const std::size_t need = static_cast<std::size_t>(width) * height;
    if (cells.size() != need)
        fail(line, NonFault::BadGoal,
             "expected " + std::to_string(width) + "×" + std::to_string(height) + " = " + std::to_string(need)
                 + " cells of 0 and 1 in the goal, found " + std::to_string(cells.size()));
    Picture goal(width, height);
    for (std::size_t k = 0; k < need; ++k) {
        if (cells[k] != '0' && cells[k] != '1')
            fail(line, NonFault::BadGoal, "expected only 0 and 1 in the goal, found " + quoted(cells.substr(k), 1));
        goal.cells[k] = cells[k] == '1' ? 1 : 0;
    }
    return goal;
}

NonPuzzle parse(std::string_view text)
{
    if (text.size() > MaxNonBytes)
        fail(0, NonFault::TooLarge, "larger than " + std::to_string(MaxNonBytes / 1024) + " KiB, too large for a puzzle");
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    Size width, height;
    Block rows, columns;
    Block* open = nullptr; // the block that blank and clue lines belong to
    int goalLine = 0;
    std::string goalCells;
    NonPuzzle out;
    // A bare unknown word since the last keyword: a misspelt `rows` or `columns` leaves its clues stray.
    int unknownLine = 0;
    std::string_view unknown;

    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF, LF or CR, each one ending, as editors count them.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++number;

        if (!line.empty() && line.front() == '#')
            continue;
        if (line.empty() || !isLetter(line.front())) {
            if (open)
                open->lines.push_back({number, line});
            else if (!line.empty() && unknownLine != 0)
                fail(unknownLine, NonFault::UnexpectedLine,
                     "expected 'rows' or 'columns' before the clue lines from line " + std::to_string(number) + ", found "
                         + quoted(unknown));
            else if (!line.empty())
                fail(number, NonFault::UnexpectedLine, "expected a keyword such as 'width', 'rows' or 'columns', found " + quoted(line));
            continue;
        }

        open = nullptr;
        std::size_t w = 0;
        while (w < line.size() && isWordChar(line[w]))
            ++w;
        const std::string keyword = lower(line.substr(0, w));
        const std::string_view value = trim(line.substr(w));
        unknownLine = 0;

        if (keyword == "width") {
            readSize(width, "width", value, number);
        } else if (keyword == "height") {
            readSize(height, "height", value, number);
        } else if (keyword == "rows" || keyword == "columns") {
            const bool isRows = keyword == "rows";
            if (!value.empty()) {
                // The older form `rows 5` gives the height, `columns 5` the width.
                readSize(isRows ? height : width, isRows ? "height" : "width", value, number);
                continue;
            }
            Block& block = isRows ? rows : columns;
            if (block.keywordLine != 0)
                fail(number, NonFault::Repeated,
                     "the " + keyword + " are given twice (first on line " + std::to_string(block.keywordLine) + ")");
            block.keywordLine = number;
            open = &block;
        } else if (keyword == "title") {
            out.title = readString(value, keyword, number);
        } else if (keyword == "by" || keyword == "author") {
            out.author = readString(value, keyword, number);
        } else if (keyword == "copyright") {
            out.copyright = readString(value, keyword, number);
        } else if (keyword == "goal") {
            if (goalLine != 0)
                fail(number, NonFault::Repeated, "the goal is given twice (first on line " + std::to_string(goalLine) + ")");
            goalLine = number;
            if (!value.empty() && value.front() == '"')
                goalCells = readString(value, keyword, number);
            else
                goalCells = std::string(value);
        } else if (value.empty()) {
            // A bare word, as `rows` and `columns` are; any other keyword (catalogue, license, color, …)
            // is a property this program has no use for.
            unknownLine = number;
            unknown = line;
        }
    }

    if (width.line == 0)
        fail(0, NonFault::Missing, "expected a 'width' line");
    if (height.line == 0)
        fail(0, NonFault::Missing, "expected a 'height' line");
    out.puzzle.width = width.value;
    out.puzzle.height = height.value;
    out.puzzle.rows = readBlock(rows, height, "rows", "row");
    out.puzzle.columns = readBlock(columns, width, "columns", "column");
    if (goalLine != 0)
        out.goal = readGoal(goalCells, goalLine, width.value, height.value);
    return out;
}

// A string value as a quoted field: it cannot hold a double quote or a line break.
std::string field(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s)
        out += c == '"' ? '\'' : (c == '\n' || c == '\r') ? ' ' : c;
    out += '"';
    return out;
}

void writeClues(std::string& out, const std::vector<Clue>& clues)
{
    for (const Clue& clue : clues) {
        if (clue.empty())
            out += '0';
        for (std::size_t k = 0; k < clue.size(); ++k) {
            if (k)
                out += ',';
            out += std::to_string(clue[k]);
        }
        out += '\n';
    }
}

} // namespace

NonParse parseNon(std::string_view text)
{
    try {
        return NonParse{parse(text), {}};
    } catch (Fault& f) {
        return NonParse{std::nullopt, std::move(f.error)};
    }
}

std::string formatNon(const NonPuzzle& puzzle)
{
    std::string out;
    if (!puzzle.title.empty())
        out += "title " + field(puzzle.title) + "\n";
    if (!puzzle.author.empty())
        out += "by " + field(puzzle.author) + "\n";
    if (!puzzle.copyright.empty())
        out += "copyright " + field(puzzle.copyright) + "\n";
    out += "width " + std::to_string(puzzle.puzzle.width) + "\n";
    out += "height " + std::to_string(puzzle.puzzle.height) + "\n";
    out += "\nrows\n";
    writeClues(out, puzzle.puzzle.rows);
    out += "\ncolumns\n";
    writeClues(out, puzzle.puzzle.columns);
    if (puzzle.goal) {
        out += "\ngoal \"";
        for (std::uint8_t c : puzzle.goal->cells)
            out += c ? '1' : '0';
        out += "\"\n";
    }
    return out;
}

} // namespace solve
