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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr const char* helpText = R"(Usage: teselka-check [OPTIONS] FILE...

Checks nonogram puzzles: whether the clues have exactly one solution, and
whether line logic alone (one row or column at a time, no guessing) finds it.

Files
  NAME.dat   the programs' own puzzle file; its picture's clues are checked
  NAME.non   clues as text: width, height, rows, columns, and optionally
             title, by, copyright and goal
  Any other name is read as .dat if it is one, else as .non.
  -          one file read from standard input (.dat if it is one, else .non)

Output
  One line per file, in the order given:
    PATH: VERDICT, HOW, GRADE, WIDTH×HEIGHT, TIME ms
  VERDICT is the first word:
    unique     exactly one picture has these clues
    multiple   two or more pictures have them
    none       no picture has them
    undecided  the time limit ran out first
  HOW is "line logic" when line logic alone solves the puzzle; otherwise
  "needs search" with how many cells line logic leaves open and the work done
  (lines solved, cells probed, search nodes, SAT conflicts), or for clues no
  picture has, "line logic finds a contradiction" when it does, or the two
  totals when the row clues fill another number of cells than the column
  clues. GRADE, for a unique puzzle only, is its difficulty (see
  Difficulty): かんたん, ふつう, むずかしい, とてもむずかしい or 推測が必要.
  TIME is the solver's own. For a .non file whose goal does not have
  its clues, the line ends with "goal breaks its clues": a fault of the
  puzzle, whatever its verdict.
  A file that cannot be read gets "PATH: error: WHY" on standard error.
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
                      the output keeps the order given
  --time-limit SECS   give up on a puzzle after SECS seconds (default 10;
                      0 for no limit); it is then undecided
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
  When several apply, the highest wins.

Example
  $ teselka-check --show cup.dat
  cup.dat: unique, line logic, 4×4, 0.010 ms
  #..#
  #..#
  ####
  .##.

)";

enum Status { AllUnique = 0, NotUnique = 1, Undecided = 2, Unreadable = 3, BadUsage = 4 };

struct Options {
    bool show = false;
    bool json = false;
    double seconds = 10.0;
    bool steps = false;
    unsigned jobs = 0; // 0: one per core
    std::vector<std::string> files;
};

struct Loaded {
    solve::Puzzle puzzle;
    std::optional<solve::Picture> goal;
};

bool endsWith(std::string_view s, std::string_view suffix)
{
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

// Reads little more than `limit` bytes, so a huge file is refused without reading it whole.
bool readBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why)
{
    const bool standardInput = path == "-";
    std::FILE* f = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // In small steps: zeroing a whole limit's buffer up front costs more than solving a small puzzle.
    char chunk[16384];
    bytes.clear();
    std::size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    const bool failed = std::ferror(f);
    const int err = errno;
    if (!standardInput)
        std::fclose(f);
    if (failed) {
        why = std::strerror(err);
        return false;
    }
    return true;
}

std::optional<Loaded> fromDat(std::string_view bytes)
{
    const auto data = board::parsePuzzle(bytes);
    if (!data)
        return std::nullopt;
    board::Grid grid(data->size);
    for (board::Int16 x = 0; x < data->size; ++x)
        for (board::Int16 y = 0; y < data->size; ++y)
            grid(x, y) = board::cellValue(*data, x, y);
    const solve::Picture picture = solve::pictureOf(grid);
    return Loaded{solve::cluesOf(picture), std::nullopt};
}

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
        if (dat) {
            why = datFault(bytes);
            return std::nullopt;
        }
    }
    solve::NonParse parsed = solve::parseNon(bytes);
    if (!parsed.puzzle) {
        why = parsed.error.line > 0 ? "line " + std::to_string(parsed.error.line) + ": " + parsed.error.what : parsed.error.what;
        return std::nullopt;
    }
    return Loaded{std::move(parsed.puzzle->puzzle), std::move(parsed.puzzle->goal)};
}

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
    std::optional<solve::Grade> grade;
    solve::SolvingPath path;
};

std::string verdictLine(const std::string& path, const solve::Puzzle& p, const solve::Result& r, const Options& o, bool goalBreaks,
                        const Graded& g)
{
    std::string line = board::printable(path, path.size()) + ": " + solve::verdictName(r.verdict) + ", ";
    const std::size_t cells = static_cast<std::size_t>(p.width) * p.height;
    const Totals t = totals(p);
    if (t.rows != t.columns)
        line += "the row clues fill " + std::to_string(t.rows) + " cells and the column clues " + std::to_string(t.columns);
    else if (r.verdict == solve::Verdict::Unique && r.lineSolved)
        line += "line logic";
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

std::string jsonLine(const std::string& path, const solve::Puzzle& p, const solve::Result& r, const Options& o, bool goalBreaks,
                     const Graded& g)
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
        j += ", \"grade\": null";
    }
    if (o.show) {
        j += ", \"solutions\": [";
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

// One file's output, kept until its turn so parallel checks print in the order given.
struct Report {
    Status status = AllUnique;
    std::string out;
    std::string err;
};

void append(std::string& to, const std::string& line)
{
    to += line;
    to += '\n';
}

Report check(const std::string& path, const Options& o)
{
    Report report;
    std::string why;
    const auto loaded = load(path, why);
    if (!loaded) {
        report.err = board::printable(path, path.size()) + ": error: " + why + "\n";
        if (o.json)
            append(report.out, "{\"path\": " + jsonString(path) + ", \"error\": " + jsonString(why) + "}");
        report.status = Unreadable;
        return report;
    }
    solve::Limits limits;
    limits.seconds = o.seconds;
    const Totals t = totals(loaded->puzzle);
    solve::Result r;
    if (t.rows != t.columns) {
        // No picture fills two numbers of cells: nothing to search.
        r.verdict = solve::Verdict::None;
        r.lineLogic.assign(static_cast<std::size_t>(loaded->puzzle.width) * loaded->puzzle.height, solve::Cell::Unknown);
    } else {
        r = solve::solvePuzzle(loaded->puzzle, limits);
    }
    Graded g;
    if (r.verdict == solve::Verdict::Unique || o.steps) {
        // Trials only where line logic stalls; a line-solvable puzzle's path costs about its line solve.
        const solve::Tier most = r.lineSolved ? solve::Tier::Line : solve::Tier::Trial;
        g.path = solve::solvingPath(loaded->puzzle, most, o.seconds);
        if (r.verdict == solve::Verdict::Unique && !g.path.spent && !g.path.contradiction)
            g.grade = solve::gradeOf(loaded->puzzle, g.path);
    }
    const bool goalBreaks = loaded->goal && !solve::satisfies(loaded->puzzle, *loaded->goal);
    if (o.json) {
        append(report.out, jsonLine(path, loaded->puzzle, r, o, goalBreaks, g));
    } else {
        append(report.out, verdictLine(path, loaded->puzzle, r, o, goalBreaks, g));
        if (o.show)
            for (const solve::Picture& s : r.solutions) {
                for (const std::string& row : rowsOf(s))
                    append(report.out, row);
                report.out += '\n';
            }
    }
    if (o.steps && !o.json) {
        for (const solve::Step& step : g.path.steps)
            append(report.out, solve::describe(loaded->puzzle, step));
        const std::size_t open = static_cast<std::size_t>(std::count(g.path.grid.begin(), g.path.grid.end(), solve::Cell::Unknown));
        if (g.path.solved)
            append(report.out, "解けた: " + std::to_string(g.path.steps.size()) + " 手");
        else if (g.path.contradiction)
            append(report.out, "矛盾: 手がかりを満たす絵はない");
        else if (g.path.spent)
            append(report.out, "時間切れ: 残り " + std::to_string(open) + " マス");
        else
            append(report.out, "推測が必要: 残り " + std::to_string(open) + " マス");
    }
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
}

// Prints a report: its standard output first, flushed, so both streams keep the files' order in one place.
void print(const Report& report)
{
    std::fputs(report.out.c_str(), stdout);
    if (!report.err.empty()) {
        std::fflush(stdout);
        std::fputs(report.err.c_str(), stderr);
    }
}

// Checks the files on `jobs` threads; each report is printed as soon as those before it are.
int checkAll(const Options& o)
{
    const std::size_t n = o.files.size();
    unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, n));
    int status = AllUnique;
    if (jobs <= 1) {
        for (const std::string& path : o.files) {
            const Report r = check(path, o);
            print(r);
            status = std::max<int>(status, r.status);
        }
        return status;
    }
    // Whoever finishes the next file in order prints it and every finished one after it.
    std::vector<Report> reports(n);
    std::vector<char> ready(n, 0);
    std::size_t printed = 0;
    std::atomic<std::size_t> nextFile{0};
    std::mutex mutex;
    auto work = [&] {
        for (std::size_t k; (k = nextFile.fetch_add(1)) < n;) {
            Report r = check(o.files[k], o);
            std::lock_guard lock(mutex);
            reports[k] = std::move(r);
            ready[k] = 1;
            for (; printed < n && ready[printed]; ++printed) {
                print(reports[printed]);
                status = std::max<int>(status, reports[printed].status);
                reports[printed] = Report{};
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    return status;
}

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
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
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
            o.steps = true;
        } else if (a == "-j" || a == "--jobs" || a.rfind("--jobs=", 0) == 0 || (a.rfind("-j", 0) == 0 && a.size() > 2)) {
            std::string value;
            if (a == "-j" || a == "--jobs") {
                if (k + 1 >= argc)
                    return usage(a + " needs a number of files to check at once");
                value = argv[++k];
            } else {
                value = a.substr(a[1] == 'j' ? 2 : std::strlen("--jobs="));
            }
            char* end = nullptr;
            errno = 0;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || jobs < 1 || jobs > 1024)
                return usage(a.substr(0, 2) == "-j" ? "-j takes a number of files from 1 to 1024, not '" + value + "'"
                                                     : "--jobs takes a number of files from 1 to 1024, not '" + value + "'");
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
            if (value.empty() || *end != '\0' || errno != 0 || !(s >= 0) || s > 1e9)
                return usage("--time-limit takes a number of seconds, 0 or more, not '" + value + "'");
            o.seconds = s;
        } else {
            return usage("unknown option '" + a + "'");
        }
    }
    if (o.files.empty())
        return usage("no puzzle file given");

    return checkAll(o);
}
