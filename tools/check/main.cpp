// teselka-check: whether each puzzle file's clues have exactly one solution, and whether line logic finds it.
#include "core/grid.h"
#include "formats/non_file.h"
#include "formats/printable.h"
#include "formats/puzzle_file.h"
#include "play/grid_picture.h"
#include "solve/grade.h"
#include "solve/puzzle.h"
#include "solve/solver.h"
#include "solve/steps.h"

#include "memory_budget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Printed unchanged for --help. It restates values the code holds elsewhere, such as the 10 second
// default in Options::seconds, the exit codes in Status and the 1 to 1024 style of checks in
// main's option loop, so a change to one of those needs a change here too.
constexpr const char* helpText = R"(Usage: teselka-check [OPTIONS] FILE...

Checks nonogram puzzles: whether the clues have exactly one solution, and
whether line logic alone (one row or column at a time, no guessing) finds it.

Files
  NAME.dat   the programs' own puzzle file; its picture's clues are checked
  NAME.non   clues as text: width, height, rows, columns, and optionally
             title, by, copyright and goal
  Any other name is read as .dat if it is one, else as .non.
  -          one file read from standard input (.dat if it is one, else .non)
  A file's own picture (a .dat's, a .non's goal) is where the search starts.

Output
  One line per file, in the order given:
    PATH: VERDICT, HOW, GRADE, WIDTH×HEIGHT, TIME ms
  VERDICT is the first word:
    unique     exactly one picture has these clues
    multiple   two or more pictures have them
    none       no picture has them
    undecided  the time limit ran out first; undecided (memory) when the
               memory limit did
  HOW is "line logic" when line logic alone solves the puzzle; otherwise
  "needs search" with how many cells line logic leaves open and the work done
  (lines solved, cells probed, search nodes, SAT conflicts), or for clues no
  picture has, "line logic finds a contradiction" when it does, or the two
  totals when the row clues fill another number of cells than the column
  clues. GRADE, for a unique puzzle only, is its difficulty (see
  Difficulty): かんたん, ふつう, むずかしい, とてもむずかしい or 推測が必要.
  TIME is the solver's own (for a puzzle line logic solves, that of the
  solving path, which then decides it). For a .non file whose goal does not
  have its clues, the line ends with "goal breaks its clues": a fault of the
  puzzle, whatever its verdict.
  A file that cannot be read gets "PATH: error: WHY" on standard error; only
  regular files are read (a directory, FIFO or device is such an error).
  Bytes of a file or a name that are not printable text are shown as \xHH.

Options
  --show              after each line print the solution, or the first two
                      solutions, as rows of '#' (filled) and '.' (empty),
                      each followed by a blank line
  --json              print one JSON object per file and line instead:
                      path, verdict, width, height, line_logic, open_cells,
                      lines, probes, nodes, conflicts, ms, goal_breaks_clues,
                      grade (its name, or null when not unique) with tier,
                      simple_steps, line_steps, trial_steps and work,
                      for an undecided puzzle "limit" ("time" or "memory"),
                      and with --show "solutions" (each a list of rows); an
                      unreadable file gives {"path": ..., "error": ...} and its
                      error line on standard error as well
  --steps             after each line print the solving path, one deduction a
                      line, in Japanese: the line or lines that decide it
                      (行 = row, 列 = column, numbered from 1), its cells as
                      (column,row) from (1,1) at the top left, 塗る (fill) or
                      × を付ける (cross off), and the reason, for example
                        行 3: (5,3)–(8,3) 塗る — 手がかり 7 の重なり
                      then where the path ends
  -j, --jobs N        check N files at once (default: the number of cores);
                      the output keeps the order given; the memory limit then
                      holds for the files in hand together, and a file it
                      stops is checked again alone
  --time-limit SECS   give up on a puzzle after SECS seconds, reading the file
                      included (default 10; 0 for no limit); it is then
                      undecided
  --memory-limit SIZE give up on a puzzle when checking it would take more
                      than SIZE of memory: bytes, or with a suffix K, M or G
                      (powers of 1024), as in 512M (default a quarter of the
                      physical memory, at most 1G; 0 for no limit); it is then
                      undecided (memory) and the next file is checked
  -h, --help          print this text
  --                  every argument after it is a file

Difficulty
  The path from the blank board uses the weakest tier that still decides
  a cell: (1) simple rules on one line (the overlap of a run's leftmost and
  rightmost placements, a run fixed from an edge, a finished line crossed
  off), then (2) full logic on one line (every placement agrees), then (3) a
  trial value in one cell that line logic refutes; (4) when none decides a
  cell, guessing. かんたん: tier 1 alone; ふつう: tier 2, at most one full-logic
  step per line (rows + columns) on average; むずかしい: tier 2 with more;
  とてもむずかしい: tier 3; 推測が必要: tier 4.

Exit status
  0  every puzzle is unique
  1  some puzzle has several solutions or none, or a goal that breaks its
     clues
  2  some puzzle is undecided
  3  some file could not be read
  4  the command line is wrong
  5  standard output could not be written (the reason is on standard error)
  When several apply, the highest wins.

Example
  $ teselka-check --show cup.dat
  cup.dat: unique, line logic, 4×4, 0.010 ms
  #..#
  #..#
  ####
  .##.

)";

// The numbers are the process's exit codes, and their order is the precedence: checkAll keeps the
// largest status of its files with std::max. A run with one unique, one undecided and one
// ambiguous puzzle therefore exits with 2.
enum Status { AllUnique = 0, NotUnique = 1, Undecided = 2, Unreadable = 3, BadUsage = 4, OutputFailed = 5 };

struct Options {
    bool show = false;
    bool json = false;
    // The time limit for one file, not for the whole run; 0 means no limit.
    double seconds = 10.0;
    bool steps = false;
    unsigned jobs = 0; // 0: one per core
    // The memory limit in bytes, 0 for none. main puts the machine's default here when
    // --memory-limit is not given, so by the time checkAll runs a 0 is a real choice and not an
    // absent option.
    std::size_t memory = 0;
    std::vector<std::string> files;
};

using Clock = std::chrono::steady_clock;

// The first error writing standard output; every later line is dropped.
int outputError = 0;

// Not locked here: outputError and stdout are shared, so while worker threads run, checkAll calls
// print, and through it this, only with its mutex held.
void emit(const std::string& text)
{
    if (outputError)
        return;
    // A short write counts as a failure. errno may still be 0 then, and 0 in outputError means no
    // error, so EIO stands in for it. Output that stdio merely buffers can fail later, which is
    // why print and main also check fflush.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        outputError = errno ? errno : EIO;
}

struct Loaded {
    solve::Puzzle puzzle;
    std::optional<solve::Picture> goal; // a .non's goal, or a .dat's own picture
};

// Compares without regard to ASCII case on the side of `s` only, so `suffix` must be given in
// lower case: "CUP.DAT" ends with ".dat", but nothing ends with ".DAT".
bool endsWith(std::string_view s, std::string_view suffix)
{
    // Without this test the unsigned subtraction in the index below would wrap round for a name
    // shorter than the suffix.
    if (s.size() < suffix.size())
        return false;
    for (std::size_t k = 0; k < suffix.size(); ++k) {
        char c = s[s.size() - suffix.size() + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[k])
            return false;
    }
    return true;
}

// Reads little more than `limit` bytes, so a huge file is refused without reading it whole. Only a regular
// file: opened without blocking and looked at before any read, so a FIFO or a terminal never waits.
bool readBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why)
{
    // "-": standard input, whatever it is (a pipe, a file, a terminal), read to its end and left open.
    const bool standardInput = path == "-";
    // O_NONBLOCK lets the open of a FIFO return although no writer is there, so that the type
    // check below can refuse it. O_NOCTTY keeps a terminal named as a file from becoming the
    // controlling terminal.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The type is asked of the open descriptor and not of the path, so what is checked is what
    // will be read, even if the name is pointed elsewhere meanwhile.
    if (!standardInput && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        // errno is saved before later calls can change it. It matters only when fstat itself
        // failed: `st` is then still all zero, none of the type tests match, and the last choice
        // of the chain reports this error.
        const int err = errno;
        why = S_ISDIR(st.st_mode) ? std::strerror(EISDIR)
              : S_ISFIFO(st.st_mode) ? "not a regular file (a FIFO)"
              : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "not a regular file (a device)"
              : S_ISSOCK(st.st_mode) ? "not a regular file (a socket)"
              : st.st_mode ? "not a regular file" : std::strerror(err);
        ::close(fd);
        return false;
    }
    // In small steps: zeroing a whole limit's buffer up front costs more than solving a small puzzle.
    char chunk[16384];
    bytes.clear();
    // Stops once the size is past `limit`, not at it, so an oversized file comes back longer than
    // `limit` and the caller's parser can tell it from one that just fits. At most limit + 16384
    // bytes are held, as each round adds one chunk at most.
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            why = std::strerror(errno);
            if (!standardInput)
                ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (!standardInput)
        ::close(fd);
    return true;
}

// Reads the bytes as a .dat, or gives nullopt when they are not one. The format holds a picture
// and no clues, so the clues are derived from the picture, and the picture goes along as the goal:
// it is a solution by construction, and the search only has to look for a second one.
std::optional<Loaded> fromDat(std::string_view bytes)
{
    const auto data = board::parsePuzzle(bytes);
    if (!data)
        return std::nullopt;
    // A .dat's board is square: the one size bounds both x and y.
    board::Grid grid(data->size);
    for (board::Int16 x = 0; x < data->size; ++x)
        for (board::Int16 y = 0; y < data->size; ++y)
            grid(x, y) = board::cellValue(*data, x, y);
    const solve::Picture picture = solve::pictureOf(grid);
    return Loaded{solve::cluesOf(picture), picture};
}

// Says why fromDat refused the bytes. parsePuzzle gives no reason, so the size is tested again
// here to tell an oversized file from a malformed one.
const char* datFault(std::string_view bytes)
{
    if (bytes.size() > board::MaxPuzzleBytes)
        return "larger than a puzzle file (1 KiB)";
    return "not a puzzle file: expected one line SIZE,\"CELLS\" with a size from 1 to 26";
}

std::optional<Loaded> load(const std::string& path, std::string& why)
{
    std::string bytes;
    if (!readBounded(path, solve::MaxNonBytes, bytes, why))
        return std::nullopt;
    const bool dat = endsWith(path, ".dat");
    const bool non = endsWith(path, ".non");
    if (!non) {
        if (auto loaded = fromDat(bytes))
            return loaded;
        // A file that claims to be a .dat stops here, so its error speaks of the .dat format and
        // not of a faulty clue line.
        if (dat) {
            why = datFault(bytes);
            return std::nullopt;
        }
    }
    solve::NonParse parsed = solve::parseNon(bytes);
    if (!parsed.puzzle) {
        // A line number of 0 or less means the error belongs to no single line, so the text goes
        // out without the "line N: " prefix.
        why = parsed.error.line > 0 ? "line " + std::to_string(parsed.error.line) + ": " + parsed.error.what : parsed.error.what;
        return std::nullopt;
    }
    return Loaded{std::move(parsed.puzzle->puzzle), std::move(parsed.puzzle->goal)};
}

// Fewer decimals as the time grows: 0.01 gives "0.010", 12.345 about "12.35" and 1234.5 no
// decimals at all.
std::string milliseconds(double ms)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, ms < 1 ? "%.3f" : ms < 100 ? "%.2f" : "%.0f", ms);
    return buf;
}

std::string seconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// 1 GiB, 512 MiB, 1.5 KiB, 100 bytes.
std::string sizeText(std::size_t bytes)
{
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    // Divides by 1024 until the value is below it or the last unit is reached, so the index stays
    // within the five names. 1536 bytes takes one division and gives "1.5 KiB"; 1023 takes none
    // and stays "1023 bytes".
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g %s", value, units[unit]);
    return buf;
}

// Counts the cells that line logic left undecided. It relies on `lineLogic` being filled in even
// where no solver ran, which is why checkFile assigns it for clues whose totals differ.
std::size_t openCells(const solve::Result& r)
{
    std::size_t n = 0;
    for (solve::Cell c : r.lineLogic)
        n += c == solve::Cell::Unknown;
    return n;
}

std::string effort(const solve::Effort& e)
{
    return "lines " + std::to_string(e.lines) + ", probes " + std::to_string(e.probes) + ", nodes " + std::to_string(e.nodes)
           + ", conflicts " + std::to_string(e.conflicts);
}

// The cells the row clues fill and those the column clues fill.
struct Totals {
    long long rows = 0;
    long long columns = 0;
};

// Each filled cell is counted once by its row and once by its column, so any picture gives equal
// sums. Rows of 2 and 1 1 against columns of 3 and 2 sum to 4 and 5: no picture can have them, and
// checkFile decides that without a search.
Totals totals(const solve::Puzzle& p)
{
    Totals t;
    for (const solve::Clue& clue : p.rows)
        for (int run : clue)
            t.rows += run;
    for (const solve::Clue& clue : p.columns)
        for (int run : clue)
            t.columns += run;
    return t;
}

// The grade of a unique puzzle, from the path that also gives --steps.
struct Graded {
    // Empty when the verdict is not unique, and also when the path ran out of time or met a
    // contradiction; the output then leaves the grade out, or gives null in JSON.
    std::optional<solve::Grade> grade;
    solve::SolvingPath path;
};

// Builds the text line for a file that has a result. The reasons are tried from the most specific
// to the most general and the first that fits is used, so their order matters: a memory stop is
// also Undecided and must be tested before the time limit.
std::string verdictLine(const std::string& path, const solve::Puzzle& p, const solve::Result& r, const Options& o, bool goalBreaks,
                        bool memory, const Graded& g)
{
    std::string line = board::printable(path, path.size()) + ": " + solve::verdictName(r.verdict) + (memory ? " (memory), " : ", ");
    // The cast comes before the multiplication so that the product is computed in size_t and not
    // in int.
    const std::size_t cells = static_cast<std::size_t>(p.width) * p.height;
    const Totals t = totals(p);
    if (t.rows != t.columns)
        line += "the row clues fill " + std::to_string(t.rows) + " cells and the column clues " + std::to_string(t.columns);
    else if (r.verdict == solve::Verdict::Unique && r.lineSolved)
        line += "line logic";
    else if (memory)
        line += "memory limit of " + sizeText(o.memory) + " reached (" + effort(r.effort) + ")";
    else if (r.verdict == solve::Verdict::Undecided)
        line += (o.seconds > 0 ? "time limit of " + seconds(o.seconds) + " s reached (" : std::string("gave up (")) + effort(r.effort) + ")";
    else if (r.verdict == solve::Verdict::None && r.effort.probes == 0 && r.effort.nodes == 0 && r.effort.conflicts == 0)
        line += "line logic finds a contradiction (" + effort(r.effort) + ")";
    else
        line += "needs search (line logic leaves " + std::to_string(openCells(r)) + " of " + std::to_string(cells) + " cells; "
                + effort(r.effort) + ")";
    if (g.grade)
        line += std::string(", ") + solve::levelName(g.grade->level);
    line += ", " + std::to_string(p.width) + "×" + std::to_string(p.height) + ", " + milliseconds(r.milliseconds) + " ms";
    if (goalBreaks)
        line += ", goal breaks its clues";
    return line;
}

// The picture as text, one string a row from the top, for both --show and the JSON "solutions".
std::vector<std::string> rowsOf(const solve::Picture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height; ++y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x)
            row += picture.at(x, y) ? '#' : '.';
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string jsonString(std::string_view s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Builds the JSON object for a file that has a result, without the newline. An unreadable file and
// one that ran out of memory before a result have shorter objects of their own, made in checkFile
// and outOfMemory, so a reader of this output can't count on every key being there.
std::string jsonLine(const std::string& path, const solve::Puzzle& p, const solve::Result& r, const Options& o, bool goalBreaks,
                     bool memory, const Graded& g)
{
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.6g", r.milliseconds);
    std::string j = "{\"path\": " + jsonString(path) + ", \"verdict\": \"" + solve::verdictName(r.verdict) + "\", \"width\": "
                    + std::to_string(p.width) + ", \"height\": " + std::to_string(p.height)
                    + ", \"line_logic\": " + (r.lineSolved ? "true" : "false") + ", \"open_cells\": " + std::to_string(openCells(r))
                    + ", \"lines\": " + std::to_string(r.effort.lines) + ", \"probes\": " + std::to_string(r.effort.probes)
                    + ", \"nodes\": " + std::to_string(r.effort.nodes) + ", \"conflicts\": " + std::to_string(r.effort.conflicts)
                    + ", \"ms\": " + ms + ", \"goal_breaks_clues\": " + (goalBreaks ? "true" : "false");
    if (g.grade) {
        char work[32];
        std::snprintf(work, sizeof work, "%.4g", g.grade->work);
        j += std::string(", \"grade\": \"") + solve::levelName(g.grade->level) + "\", \"tier\": "
             + std::to_string(static_cast<int>(g.grade->tier)) + ", \"simple_steps\": " + std::to_string(g.grade->simpleSteps)
             + ", \"line_steps\": " + std::to_string(g.grade->lineSteps) + ", \"trial_steps\": "
             + std::to_string(g.grade->trialSteps) + ", \"work\": " + work;
    } else {
        // The key stays, as null, but the step counts, tier and work are left out, since without a
        // grade there is nothing to count.
        j += ", \"grade\": null";
    }
    if (r.verdict == solve::Verdict::Undecided)
        j += memory ? ", \"limit\": \"memory\"" : ", \"limit\": \"time\"";
    if (o.show) {
        j += ", \"solutions\": [";
        // Up to two pictures are expected here, as --help says; for a puzzle with no solution the
        // loop adds nothing and the list is empty.
        for (std::size_t k = 0; k < r.solutions.size(); ++k) {
            j += k ? ", [" : "[";
            const auto rows = rowsOf(r.solutions[k]);
            for (std::size_t y = 0; y < rows.size(); ++y)
                j += (y ? ", " : "") + jsonString(rows[y]);
            j += "]";
        }
        j += "]";
    }
    return j + "}";
}

// The line of a file whose solve ran out of memory before it had a result.
std::string outOfMemory(const std::string& path, const Options& o, int width, int height, Clock::time_point start)
{
    // There is no solver time to report, so this is the time since the file was begun, reading
    // included.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (o.json) {
        std::string j = "{\"path\": " + jsonString(path) + ", \"verdict\": \"undecided\", \"limit\": \"memory\"";
        // A width of 0 means the memory ran out before the clues were read, so no size is known
        // and none is printed.
        if (width > 0)
            j += ", \"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height);
        return j + "}\n";
    }
    // Distinguishes an allocation refused by the program's own limit from one that failed for
    // another reason, since naming the limit would mislead in the second case.
    std::string line = board::printable(path, path.size()) + ": undecided (memory), "
                       + (check::limitRefused() ? "memory limit of " + sizeText(o.memory) + " reached" : std::string("out of memory"));
    if (width > 0)
        line += ", " + std::to_string(width) + "×" + std::to_string(height);
    return line + ", " + milliseconds(ms) + " ms\n";
}

// One file's output, kept until its turn so parallel checks print in the order given.
struct Report {
    // `out` and `err` can both be filled: with --json an unreadable file gives an object on
    // standard output and an error line on standard error.
    Status status = AllUnique;
    std::string out;
    std::string err;
    bool memory = false; // the memory limit stopped it
};

// The path's lines for --steps, and where it ends.
std::string stepLines(const solve::Puzzle& p, const solve::SolvingPath& path)
{
    std::string text;
    for (const solve::Step& step : path.steps)
        text += solve::describe(p, step) + "\n";
    // Counted over the path's own grid and not the verdict's, because the path may stop at another
    // point than the solver did.
    const auto open = std::count(path.grid.begin(), path.grid.end(), solve::Cell::Unknown);
    // The endings are tested in turn. Only a path that neither finished, nor found a
    // contradiction, nor ran out of time gets to the last one, where guessing is what remains.
    if (path.solved)
        text += "解けた: " + std::to_string(path.steps.size()) + " 手\n";
    else if (path.contradiction)
        text += "矛盾: 手がかりを満たす絵はない\n";
    else if (path.spent)
        text += "時間切れ: 残り " + std::to_string(open) + " マス\n";
    else
        text += "推測が必要: 残り " + std::to_string(open) + " マス\n";
    return text;
}

// Line logic one step at a time, as the grade walks it: when it fills the board and the picture has the
// clues, every step was forced by them, so this picture is the only one and the verdict's own solve is
// not needed. False, with `r` and `g` untouched, otherwise.
bool solvedByWalk(const solve::Puzzle& p, double seconds, solve::Result& r, Graded& g)
{
    const Clock::time_point begin = Clock::now();
    // Tier::Line keeps trial values out of the walk, so a path that solves the board consists of
    // line deductions alone. The memory flag lets the limit stop it early; the path is then not
    // solved and the caller goes on to the full solve.
    solve::SolvingPath path = solve::solvingPath(p, solve::Tier::Line, seconds, &check::memoryFlag());
    if (!path.solved)
        return false;
    solve::Picture picture(p.width, p.height);
    // The grid and the picture keep their cells in the same order, so one index serves both. The
    // path is solved, hence no cell is Unknown, and whatever is not Filled is empty.
    for (std::size_t i = 0; i < path.grid.size(); ++i)
        picture.cells[i] = path.grid[i] == solve::Cell::Filled;
    if (!solve::satisfies(p, picture))
        return false;
    r.verdict = solve::Verdict::Unique;
    r.lineSolved = true;
    r.lineLogic = path.grid;
    r.solutions = {std::move(picture)};
    // Taken before the grade is computed, so the reported time covers the walk and the check of
    // the picture only.
    r.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    g.grade = solve::gradeOf(p, path);
    // Moved last: the grade and the copy of the grid above still read the path.
    g.path = std::move(path);
    return true;
}

// `alone`: no other file is being checked, so the memory limit counts from this file's start.
Report checkFile(const std::string& path, const Options& o, bool alone)
{
    Report report;
    // The time limit counts from here, reading included.
    const Clock::time_point start = Clock::now();
    if (alone)
        check::startFile();
    // Declared outside the try block so that the handler can still print the size if memory runs
    // out during the solve. Both stay 0 until the file has been read.
    int width = 0, height = 0;
    try {
        std::string why;
        const auto loaded = load(path, why);
        if (!loaded) {
            report.err = board::printable(path, path.size()) + ": error: " + why + "\n";
            if (o.json)
                report.out = "{\"path\": " + jsonString(path) + ", \"error\": " + jsonString(why) + "}\n";
            report.status = Unreadable;
            return report;
        }
        width = loaded->puzzle.width;
        height = loaded->puzzle.height;
        solve::Limits limits;
        limits.cancel = &check::memoryFlag();
        limits.seconds = o.seconds;
        // The seconds still left of this file's limit. Every stage asks anew, so the stages share
        // one budget: with a limit of 10 s, a walk that took 2 s leaves 8 s for the solve. A
        // budget already used up gives 1e-9 and not 0, because 0 stands for no limit.
        auto left = [&] {
            const double spent = std::chrono::duration<double>(Clock::now() - start).count();
            return o.seconds > 0 ? std::max(o.seconds - spent, 1e-9) : 0.0;
        };
        limits.seconds = left();
        const Totals t = totals(loaded->puzzle);
        solve::Result r;
        Graded g;
        // --json prints the verdict's own work (lines solved), so it always runs the verdict's solve; so does a
        // time limit under a second, where the verdict's solve, the quicker of the two, must come first.
        const bool walkFirst = !o.json && (o.seconds <= 0 || left() >= 1.0);
        // Set when solvedByWalk has given the verdict, the path and the grade together, so the
        // path is not computed a second time further down.
        bool walked = false;
        if (t.rows != t.columns) {
            // No picture fills two numbers of cells: nothing to search.
            r.verdict = solve::Verdict::None;
            // No solver runs in this branch, so every cell is marked open: the open cell count
            // then comes out as width times height and not as 0.
            r.lineLogic.assign(static_cast<std::size_t>(loaded->puzzle.width) * loaded->puzzle.height, solve::Cell::Unknown);
        } else if (walkFirst && (walked = solvedByWalk(loaded->puzzle, left(), r, g))) {
        } else {
            limits.seconds = left();
            // The file's own picture, where it has the clues, is one solution: the search looks for another.
            limits.answer = loaded->goal ? &*loaded->goal : nullptr;
            // The limits point into `loaded`, which lives to the end of the try block and so
            // outlasts this call.
            r = solve::solvePuzzle(loaded->puzzle, limits);
        }
        // The only cancel flag handed to the solver is the memory one, so an undecided result that
        // was cancelled was stopped by memory, and one that was not ran out of time.
        const bool memory = r.verdict == solve::Verdict::Undecided && r.cancelled;
        // The path is needed for the grade of a unique puzzle or for --steps with any verdict.
        // After a memory stop it is skipped, as it would need more of what has just run out.
        if (!walked && !memory && (r.verdict == solve::Verdict::Unique || o.steps)) {
            // Trials only where line logic stalls; a line-solvable puzzle's path costs about its line solve.
            const solve::Tier most = r.lineSolved ? solve::Tier::Line : solve::Tier::Trial;
            g.path = solve::solvingPath(loaded->puzzle, most, left());
            // A path cut short by the time limit would give a grade lower or higher than the
            // puzzle's own, so a unique puzzle then goes without one.
            if (r.verdict == solve::Verdict::Unique && !g.path.spent && !g.path.contradiction)
                g.grade = solve::gradeOf(loaded->puzzle, g.path);
        }
        const bool goalBreaks = loaded->goal && !solve::satisfies(loaded->puzzle, *loaded->goal);
        if (o.json) {
            report.out = jsonLine(path, loaded->puzzle, r, o, goalBreaks, memory, g) + "\n";
        } else {
            std::string text = verdictLine(path, loaded->puzzle, r, o, goalBreaks, memory, g) + "\n";
            if (o.show)
                for (const solve::Picture& s : r.solutions) {
                    for (const std::string& row : rowsOf(s))
                        text += row + "\n";
                    text += "\n";
                }
            if (o.steps && !memory)
                text += stepLines(loaded->puzzle, g.path);
            report.out = std::move(text);
        }
        report.memory = memory;
        // A goal without the clues makes the file a failure even when the clues have one solution.
        // An undecided puzzle is left to the switch, since its status ranks higher and would
        // otherwise be hidden.
        if (goalBreaks && r.verdict != solve::Verdict::Undecided) {
            report.status = NotUnique;
            return report;
        }
        switch (r.verdict) {
        case solve::Verdict::Unique: report.status = AllUnique; break;
        case solve::Verdict::Multiple:
        case solve::Verdict::None: report.status = NotUnique; break;
        case solve::Verdict::Undecided: report.status = Undecided; break;
        }
        return report;
    } catch (const std::bad_alloc&) {
        // Everything the file took is freed by now, so the next file starts afresh.
        report = Report{};
        report.out = outOfMemory(path, o, width, height, start);
        report.status = Undecided;
        report.memory = true;
        return report;
    }
}

// Prints a report: its standard output first, flushed, so both streams keep the files' order in one place.
void print(const Report& report)
{
    emit(report.out);
    // The error line is written only after what precedes it on standard output has really gone
    // out, which keeps the two in order when both go to the same place.
    if (!report.err.empty() && !outputError) {
        if (std::fflush(stdout) != 0)
            outputError = errno ? errno : EIO;
        std::fputs(report.err.c_str(), stderr);
    }
}

// Checks the files on `jobs` threads, printing each report as soon as those before it are. The memory
// limit then holds for the files in hand together; one it stops is checked again alone at its turn, so
// its verdict is the one -j 1 gives.
int checkAll(const Options& o)
{
    const std::size_t n = o.files.size();
    // hardware_concurrency may return 0 when the number of cores is unknown, hence at least 1.
    unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than files: 3 files on 8 cores use 3 threads, and a single file takes the
    // sequential branch below, whatever --jobs says.
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
    int status = AllUnique;
    auto alone = [&](const std::string& path) {
        solve::awaitFreed(); // the last file's memory back before this one's clock starts
        const Report r = checkFile(path, o, true);
        print(r);
        status = std::max<int>(status, r.status);
    };
    if (jobs <= 1) {
        for (const std::string& path : o.files) {
            alone(path);
            if (outputError)
                break; // nobody gets the remaining verdicts
        }
        return status;
    }
    // Called once for all workers, whose files share the limit; they pass false for `alone`, so
    // checkFile does not restart the count under the others.
    check::startFile();
    // From here on `reports`, `ready`, `printed` and `status` are touched by the workers only
    // under `mutex`, and by this thread again only after every worker is joined. Only the two
    // atomics are read without it.
    std::vector<Report> reports(n);
    std::vector<char> ready(n, 0);
    std::size_t printed = 0;
    std::atomic<std::size_t> nextFile{0};
    std::atomic<bool> memoryHit{false};
    std::mutex mutex;
    auto work = [&] {
        // The flag is tested before an index is taken, and fetch_add gives each index to one
        // worker only. After a memory stop no new file is begun, but those in hand are finished
        // and their results kept.
        for (std::size_t k; !memoryHit.load() && (k = nextFile.fetch_add(1)) < n;) {
            // The long part runs without the lock; only storing and printing are serialised.
            Report r = checkFile(o.files[k], o, false);
            std::lock_guard lock(mutex);
            // Set before the printing loop, so the stopped file's provisional report is never
            // printed: the loop ends at once and the sequential pass below decides that file
            // again.
            if (r.memory)
                memoryHit = true;
            reports[k] = std::move(r);
            ready[k] = 1;
            // Whoever finishes the next file in order prints it and every finished one after it.
            for (; !memoryHit && printed < n && ready[printed] && !outputError; ++printed) {
                print(reports[printed]);
                status = std::max<int>(status, reports[printed].status);
                // Gives back the text just printed, so a long run does not hold every file's
                // output until the end.
                reports[printed] = Report{};
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had (an address-space limit the first file's solve has used up): the
            // threads running take the rest, or this one alone.
            break;
        }
    }
    // Not even one thread could be started, so this thread does the workers' job.
    if (threads.empty())
        work();
    for (std::thread& t : threads)
        t.join();
    // After the memory limit stopped some file: the rest one at a time, each under the limit alone.
    for (; printed < n && !outputError; ++printed) {
        // A finished report is used as it is. Files never begun, and those the shared limit
        // stopped, are checked now with the whole limit to themselves. With files A to D where B
        // was stopped and C had finished, B is checked again, C is printed from its stored report,
        // and D is checked if no worker took it.
        if (ready[printed] && !reports[printed].memory) {
            print(reports[printed]);
            status = std::max<int>(status, reports[printed].status);
        } else {
            alone(o.files[printed]);
        }
    }
    return status;
}

// SIZE: bytes, or a number with K, M or G (powers of 1024), as in 512M or 1.5G; an optional "iB" or "B" after it.
bool parseSize(const std::string& text, std::size_t& bytes)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod skips leading blanks and accepts signs and words like "nan". The test is written as
    // !(value >= 0) because every comparison with NaN is false, so NaN is refused along with
    // negative numbers.
    if (text.empty() || end == text.c_str() || errno != 0 || !(value >= 0) || text[0] == '-' || text[0] == '+')
        return false;
    std::string unit = end;
    double scale = 1;
    if (!unit.empty()) {
        // Clearing bit 0x20 turns an ASCII small letter into its capital, so "512m" and "512M" are
        // the same. The number's end is where the suffix begins: "1.5G" splits into 1.5 and "G"
        // and gives 1610612736 bytes.
        const char u = static_cast<char>(unit[0] & ~0x20);
        scale = u == 'K' ? 1024.0 : u == 'M' ? 1024.0 * 1024 : u == 'G' ? 1024.0 * 1024 * 1024 : u == 'T' ? 1024.0 * 1024 * 1024 * 1024 : 0;
        unit.erase(0, 1);
        if (scale == 0 || !(unit.empty() || unit == "B" || unit == "iB"))
            return false;
    }
    const double total = value * scale;
    // Checked before the conversion, because turning a double too large for size_t into one is
    // undefined; infinity is caught here as well.
    if (total > 1e18)
        return false;
    bytes = static_cast<std::size_t>(total);
    return true;
}

// Returns the exit status so that main can write `return usage(...)`. Nothing has been checked at
// that point, as the whole command line is read before the first file.
int usage(const std::string& why)
{
    std::fprintf(stderr, "teselka-check: %s\nTry 'teselka-check --help'.\n", why.c_str());
    return BadUsage;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    bool filesOnly = false;
    bool memorySet = false;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        // A lone "-" is a file, standard input, and so is an empty argument, which also keeps a[0]
        // from being read as an option's dash.
        if (filesOnly || a.empty() || a[0] != '-' || a == "-") {
            o.files.push_back(a);
        } else if (a == "--") {
            filesOnly = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(helpText, stdout);
            return AllUnique;
        } else if (a == "--show") {
            o.show = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--steps") {
            // Four spellings are taken: "-j 8", "-j8", "--jobs 8" and "--jobs=8". rfind with
            // position 0 matches only at the start, so it serves as a prefix test.
            o.steps = true;
        } else if (a == "-j" || a == "--jobs" || a.rfind("--jobs=", 0) == 0 || (a.rfind("-j", 0) == 0 && a.size() > 2)) {
            std::string value;
            if (a == "-j" || a == "--jobs") {
                if (k + 1 >= argc)
                    return usage(a + " needs a number of files to check at once");
                value = argv[++k];
            } else {
                // The second character tells the forms apart: in "-j8" it is 'j' and the value
                // starts at index 2, in "--jobs=8" it is a dash and the value follows the equals
                // sign.
                value = a.substr(a[1] == 'j' ? 2 : std::strlen("--jobs="));
            }
            char* end = nullptr;
            errno = 0;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            // The value must be a number to its last character, so "4x" is refused and not read as
            // 4; errno catches one too large for long.
            if (value.empty() || *end != '\0' || errno != 0 || jobs < 1 || jobs > 1024)
                return usage((a[1] == 'j' ? std::string("-j") : std::string("--jobs")) + " takes a number of files from 1 to 1024, not '"
                             + value + "'");
            o.jobs = static_cast<unsigned>(jobs);
        } else if (a == "--time-limit" || a.rfind("--time-limit=", 0) == 0) {
            std::string value;
            if (a == "--time-limit") {
                if (k + 1 >= argc)
                    return usage("--time-limit needs a number of seconds");
                value = argv[++k];
            } else {
                value = a.substr(std::strlen("--time-limit="));
            }
            char* end = nullptr;
            errno = 0;
            const double s = std::strtod(value.c_str(), &end);
            // Written so that "nan" fails too, as it is not >= 0; "inf" passes that test and is
            // stopped by the upper bound.
            if (value.empty() || *end != '\0' || errno != 0 || !(s >= 0) || s > 1e9)
                return usage("--time-limit takes a number of seconds, 0 or more, not '" + value + "'");
            o.seconds = s;
        } else if (a == "--memory-limit" || a.rfind("--memory-limit=", 0) == 0) {
            std::string value;
            if (a == "--memory-limit") {
                if (k + 1 >= argc)
                    return usage("--memory-limit needs a size");
                value = argv[++k];
            } else {
                value = a.substr(std::strlen("--memory-limit="));
            }
            if (!parseSize(value, o.memory))
                return usage("--memory-limit takes a size such as 512M or 1G, 0 for no limit, not '" + value + "'");
            memorySet = true;
        } else {
            return usage("unknown option '" + a + "'");
        }
    }
    if (o.files.empty())
        return usage("no puzzle file given");

    // A separate flag is needed because 0 is a valid value for the option, meaning no limit.
    if (!memorySet)
        o.memory = check::defaultMemoryLimit();
    // Must come before checkAll, whose solves run under this limit.
    check::setMemoryLimit(o.memory);

    int status = checkAll(o);
    // The last buffered output may fail only now, for example on a full disk, and the exit status
    // has to tell of it.
    if (std::fflush(stdout) != 0 && !outputError)
        outputError = errno ? errno : EIO;
    if (outputError) {
        std::fprintf(stderr, "teselka-check: cannot write to standard output: %s\n", std::strerror(outputError));
        status = OutputFailed;
    }
    // std::_Exit need not flush the stdio buffers and runs no destructors or exit handlers, so
    // both streams are flushed by hand beforehand.
    std::fflush(stderr);
    // Straight out: a large board's memory is still being freed, and nothing is left to write.
    std::_Exit(status);
}
