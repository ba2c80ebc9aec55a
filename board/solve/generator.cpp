#include "solve/generator.h"

#include "solve/propagation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <vector>

namespace solve {

namespace {

// splitmix64 to seed, xoshiro256** to draw: fixed integer arithmetic, the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& word : s_) {
            seed += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in 0 … bound − 1 (Lemire's multiply, with its rejection step).
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t m = (next() >> 32) * bound;
        if (static_cast<std::uint32_t>(m) < bound) {
            const std::uint32_t floor = static_cast<std::uint32_t>(-bound) % bound;
            while (static_cast<std::uint32_t>(m) < floor)
                m = (next() >> 32) * bound;
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> s_{};
};

constexpr int MaxRuns = (MaxGeneratedSide + 1) / 2;

using LineMask = std::uint64_t;

struct Line {
    int count = 0;
    int runs[MaxRuns];
};

void runsOf(LineMask m, Line& line)
{
    line.count = 0;
    while (m) {
        const int start = std::countr_zero(m);
        const LineMask shifted = m >> start;
        const int length = std::countr_one(shifted);
        line.runs[line.count++] = length;
        m &= ~(((LineMask{1} << length) - 1) << start);
    }
}

// A picture as row masks, its clues, and what line logic knows of it (the propagator's grid).
class Board {
public:
    explicit Board(int n) : n_(n), full_((LineMask{1} << n) - 1), grid_(static_cast<std::size_t>(n) * n)
    {
        lines_.load(n, n, MaxRuns);
        lines_.keepMasks(true);
    }

    int side() const { return n_; }
    LineMask full() const { return full_; }
    LineMask& row(int y) { return picture_[y]; }
    bool at(int x, int y) const { return (picture_[y] >> x) & 1; }

    void flip(int x, int y)
    {
        picture_[y] ^= LineMask{1} << x;
        clueRow(y);
        clueColumn(x);
        lines_.pushLine(y);
        lines_.pushLine(n_ + x);
    }

    // Clues from the picture, nothing known.
    void reset()
    {
        for (int i = 0; i < n_; ++i) {
            clueRow(i);
            clueColumn(i);
        }
        forget();
    }
    void forget()
    {
        std::fill(grid_.begin(), grid_.end(), Cell::Unknown);
        lines_.seedBlank();
    }

    // Line logic to its fixed point from what is known; false on a contradiction.
    bool propagate()
    {
        Budget unlimited;
        Effort effort;
        return lines_.propagate(grid_.data(), unlimited, effort) == Outcome::Fixpoint;
    }

    int undecidedCount() const
    {
        int count = 0;
        for (int y = 0; y < n_; ++y)
            count += n_ - lines_.decidedIn(y);
        return count;
    }
    int filledCount() const
    {
        int count = 0;
        for (int y = 0; y < n_; ++y)
            count += std::popcount(picture_[y]);
        return count;
    }
    // The undecided cell with the given index in reading order.
    void nthUndecided(int index, int& x, int& y) const
    {
        for (y = 0;; ++y) {
            const int here = n_ - lines_.decidedIn(y);
            if (index < here) {
                x = lines_.nthUndecidedIn(y, index);
                return;
            }
            index -= here;
        }
    }

private:
    LineMask column(int x) const
    {
        LineMask m = 0;
        for (int y = 0; y < n_; ++y)
            m |= ((picture_[y] >> x) & 1) << y;
        return m;
    }
    void clueRow(int y)
    {
        Line clue;
        runsOf(picture_[y], clue);
        lines_.setClue(y, clue.runs, clue.count);
    }
    void clueColumn(int x)
    {
        Line clue;
        runsOf(column(x), clue);
        lines_.setClue(n_ + x, clue.runs, clue.count);
    }

    int n_;
    LineMask full_;
    LineMask picture_[MaxGeneratedSide] = {};
    Propagator lines_;
    std::vector<Cell> grid_;
};

// Random cells, then each cell takes the majority of its 3 × 3 neighbourhood: blobs and
// strokes, as drawn pictures have, which line logic takes apart far more often than noise.
void drawRandom(Board& board, Random& random)
{
    const int n = board.side();
    LineMask noise[MaxGeneratedSide];
    for (int y = 0; y < n; ++y)
        noise[y] = random.next() & board.full();
    for (int y = 0; y < n; ++y) {
        LineMask m = 0;
        for (int x = 0; x < n; ++x) {
            int filled = 0, seen = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= n || yy >= n)
                        continue;
                    ++seen;
                    filled += (noise[yy] >> xx) & 1;
                }
            const bool own = (noise[y] >> x) & 1;
            if (2 * filled > seen || (2 * filled == seen && own))
                m |= LineMask{1} << x;
        }
        board.row(y) = m;
    }
}

bool fairDensity(const Board& board)
{
    const int n = board.side();
    const int filled = board.filledCount();
    if (filled == 0 || filled == n * n)
        return false;
    if (n < 5)
        return true;
    return filled * 100 >= 30 * n * n && filled * 100 <= 75 * n * n;
}

} // namespace

Picture generatePuzzle(int size, std::uint64_t seed)
{
    if (size < MinGeneratedSide || size > MaxGeneratedSide)
        throw std::invalid_argument("no random puzzle of that size");
    Random random(seed ^ (static_cast<std::uint64_t>(size) << 56));
    Board board(size);
    for (;;) {
        drawRandom(board, random);
        board.reset();
        if (!board.propagate())
            continue; // cannot happen: the picture solves its own clues
        // A flip inside the undecided region keeps what is known consistent with the new picture,
        // so line logic goes on from there; a board so finished is checked again from nothing.
        bool fromNothing = true, solved = false;
        for (int flips = 0;; ++flips) {
            if (board.undecidedCount() == 0) {
                if (fromNothing) {
                    solved = true;
                    break;
                }
                board.forget();
                board.propagate();
                fromNothing = true;
                continue;
            }
            if (flips == 4 * size * size)
                break;
            const int open = board.undecidedCount();
            int x = 0, y = 0;
            board.nthUndecided(static_cast<int>(random.below(static_cast<std::uint32_t>(open))), x, y);
            board.flip(x, y);
            fromNothing = false;
            if (!board.propagate()) {
                board.forget();
                board.propagate();
                fromNothing = true;
            }
        }
        if (solved && fairDensity(board))
            break;
    }
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.set(x, y, board.at(x, y));
    return picture;
}

} // namespace solve
