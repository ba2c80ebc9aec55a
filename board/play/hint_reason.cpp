#include "play/hint_reason.h"

#include "solve/propagation.h"

#include <algorithm>

namespace solve {

namespace {

using Mark = board::CellMark;

LineRef refOf(const Propagator& p, int l) { return l < p.height ? LineRef{false, l} : LineRef{true, l - p.height}; }

std::string nameOf(const LineRef& line)
{
    return std::to_string(line.index + 1) + (line.column ? " 列目" : " 行目");
}

// Line l alone on `grid`; on success `out` holds its deductions as cells.
bool lineAlone(Propagator& p, const std::vector<Cell>& grid, int l, std::vector<std::pair<int, Cell>>& out)
{
    out.clear();
    std::uint64_t f[LineSolver::MaxWords], e[LineSolver::MaxWords];
    if (!p.solveAlone(grid.data(), l, f, e))
        return false;
    for (int w = 0, words = LineSolver::wordsFor(p.lengthOf(l)); w < words; ++w)
        for (std::uint64_t m = f[w] | e[w]; m; m &= m - 1) {
            const int b = __builtin_ctzll(m);
            const int c = p.cellOf(l, 64 * w + b);
            if (grid[c] == Cell::Unknown)
                out.push_back({c, (f[w] >> b & 1) ? Cell::Filled : Cell::Empty});
        }
    return true;
}

} // namespace

ReasonedStep reasonedStep(const Puzzle& puzzle, const Picture& solution, const std::vector<Mark>& marks)
{
    const int width = puzzle.width, height = puzzle.height;
    std::vector<Cell> grid(marks.size());
    for (std::size_t c = 0; c < marks.size(); ++c)
        grid[c] = marks[c] == Mark::Filled ? Cell::Filled : marks[c] == Mark::Crossed ? Cell::Empty : Cell::Unknown;
    Propagator p(puzzle);
    ReasonedStep step;
    auto at = [&](int c) {
        step.x = c % width;
        step.y = c / width;
    };

    // One line: the first cell in reading order, and of its row and column the row first.
    std::vector<int> decider(grid.size(), -1);
    std::vector<Cell> value(grid.size(), Cell::Unknown);
    std::vector<std::pair<int, Cell>> found;
    for (int l = 0; l < p.lineCount; ++l)
        if (lineAlone(p, grid, l, found))
            for (auto [c, v] : found)
                if (decider[c] < 0) {
                    decider[c] = l;
                    value[c] = v;
                }
    for (int c = 0; c < width * height; ++c)
        if (decider[c] >= 0) {
            step.kind = ReasonedStep::Kind::OneLine;
            at(c);
            step.filled = value[c] == Cell::Filled;
            step.line = refOf(p, decider[c]);
            return step;
        }

    // Two lines: the other value, spread by line logic from the cell's column and row, leaves a line
    // with no placement. Bounded, so a stalled 25 × 25 board still answers at once.
    const int budget = 2 * (width + height);
    std::vector<Cell> trial;
    std::vector<char> queued(p.lineCount);
    std::vector<int> queue;
    for (int c = 0; c < width * height; ++c) {
        if (grid[c] != Cell::Unknown)
            continue;
        for (Cell assumed : {Cell::Filled, Cell::Empty}) {
            trial = grid;
            trial[c] = assumed;
            std::fill(queued.begin(), queued.end(), 0);
            queue = {height + c % width, c / width};
            queued[queue[0]] = queued[queue[1]] = 1;
            for (std::size_t q = 0; q < queue.size() && int(q) < budget; ++q) {
                const int l = queue[q];
                queued[l] = 0;
                if (!lineAlone(p, trial, l, found)) {
                    step.kind = ReasonedStep::Kind::TwoLines;
                    at(c);
                    step.filled = assumed == Cell::Empty;
                    step.broken = refOf(p, l);
                    step.line = step.broken.column ? LineRef{false, c / width} : LineRef{true, c % width};
                    return step;
                }
                for (auto [d, v] : found) {
                    trial[d] = v;
                    for (int crossing : {d / width, height + d % width})
                        if (crossing != l && !queued[crossing]) {
                            queued[crossing] = 1;
                            queue.push_back(crossing);
                        }
                }
            }
        }
    }

    for (int c = 0; c < width * height; ++c)
        if (grid[c] == Cell::Unknown) {
            step.kind = ReasonedStep::Kind::Answer;
            at(c);
            step.filled = solution.cells[c] != 0;
            return step;
        }
    return step;
}

std::string reasonWords(const ReasonedStep& step)
{
    switch (step.kind) {
    case ReasonedStep::Kind::OneLine: return nameOf(step.line) + "の手がかりと今の印から決まります";
    case ReasonedStep::Kind::TwoLines:
        return nameOf(step.line) + (step.filled ? "を空けると " : "を塗ると ") + nameOf(step.broken) + "が成り立たなくなるため";
    case ReasonedStep::Kind::Answer: return "答えから";
    case ReasonedStep::Kind::Complete: break;
    }
    return {};
}

std::vector<std::pair<int, int>> cellsOfLine(const LineRef& line, int width, int height)
{
    std::vector<std::pair<int, int>> cells;
    const int n = line.column ? height : width;
    for (int i = 0; i < n; ++i)
        cells.push_back(line.column ? std::pair{line.index, i} : std::pair{i, line.index});
    return cells;
}

} // namespace solve
