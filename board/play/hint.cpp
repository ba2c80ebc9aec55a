#include "play/hint.h"

#include "solve/mask_line.h"

#include <bit>

namespace solve {

namespace {

constexpr int MaxSideHere = MaskLineMax;

// Row and column masks of the marks, and of the cells each line on its own decides.
struct Knowledge {
    LineMask rowF[MaxSideHere] = {}, rowE[MaxSideHere] = {};
    LineMask colF[MaxSideHere] = {}, colE[MaxSideHere] = {};
};

void runsOf(const Picture& picture, bool isRow, int index, std::vector<int>& runs)
{
    runs.clear();
    const int length = isRow ? picture.width : picture.height;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        const bool filled = i < length && (isRow ? picture.at(i, index) : picture.at(index, i));
        if (filled) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
}

template <typename ClueOf, typename AnswerAt, typename MarkAt>
Hint find(int width, int height, ClueOf clueOf, AnswerAt answerAt, MarkAt markAt)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Mark m = markAt(x, y);
            if ((m == Mark::Filled && !answerAt(x, y)) || (m == Mark::Crossed && answerAt(x, y)))
                return {Hint::Kind::Mistake, x, y, m == Mark::Filled};
        }

    Knowledge known;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Mark m = markAt(x, y);
            if (m == Mark::Filled) {
                known.rowF[y] |= LineMask{1} << x;
                known.colF[x] |= LineMask{1} << y;
            } else if (m == Mark::Crossed) {
                known.rowE[y] |= LineMask{1} << x;
                known.colE[x] |= LineMask{1} << y;
            }
        }
    // Each line sees only the marks; with no mistake among them no line can contradict itself.
    LineMask decidedRow[MaxSideHere] = {};
    LineMask fillRow[MaxSideHere] = {};
    for (int y = 0; y < height; ++y) {
        LineMask f = known.rowF[y], e = known.rowE[y];
        const std::vector<int>& runs = clueOf(true, y);
        if (solveMaskLine(runs.data(), static_cast<int>(runs.size()), width, f, e)) {
            decidedRow[y] |= (f & ~known.rowF[y]) | (e & ~known.rowE[y]);
            fillRow[y] |= f & ~known.rowF[y];
        }
    }
    for (int x = 0; x < width; ++x) {
        LineMask f = known.colF[x], e = known.colE[x];
        const std::vector<int>& runs = clueOf(false, x);
        if (!solveMaskLine(runs.data(), static_cast<int>(runs.size()), height, f, e))
            continue;
        LineMask learnt = (f & ~known.colF[x]) | (e & ~known.colE[x]);
        while (learnt) {
            const int y = std::countr_zero(learnt);
            learnt &= learnt - 1;
            decidedRow[y] |= LineMask{1} << x;
            if ((f >> y) & 1)
                fillRow[y] |= LineMask{1} << x;
        }
    }
    for (int y = 0; y < height; ++y)
        if (decidedRow[y]) {
            const int x = std::countr_zero(decidedRow[y]);
            return {Hint::Kind::Deduced, x, y, ((fillRow[y] >> x) & 1) != 0};
        }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (markAt(x, y) == Mark::None)
                return {Hint::Kind::Revealed, x, y, answerAt(x, y)};
    return {};
}

} // namespace

Hint hint(const Puzzle& puzzle, const Picture& answer, const std::vector<Mark>& marks)
{
    const int width = puzzle.width;
    return find(
        width, puzzle.height,
        [&](bool isRow, int i) -> const std::vector<int>& { return isRow ? puzzle.rows[i] : puzzle.columns[i]; },
        [&](int x, int y) { return answer.at(x, y); },
        [&](int x, int y) { return marks[static_cast<std::size_t>(y) * width + x]; });
}

Hint hintOnBoard(const board::Grid& answer, const board::Grid& board)
{
    const int n = answer.size();
    Picture picture(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            picture.set(x, y, answer(x, y) == board::Filled);
    std::vector<std::vector<int>> rows(n), columns(n);
    for (int i = 0; i < n; ++i) {
        runsOf(picture, true, i, rows[i]);
        runsOf(picture, false, i, columns[i]);
    }
    return find(
        n, n, [&](bool isRow, int i) -> const std::vector<int>& { return isRow ? rows[i] : columns[i]; },
        [&](int x, int y) { return picture.at(x, y); },
        [&](int x, int y) {
            const board::Int16 v = board(x, y);
            return v == board::Filled ? Mark::Filled : v == board::Crossed ? Mark::Crossed : Mark::None;
        });
}

} // namespace solve
