// Belief propagation over the rows and columns, and decimation with line logic and going back.
#include "solve/belief_search.h"

#include "solve/propagation.h"

#include "belief_first.h"
#include "sat_encoding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <random>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace solve {

namespace detail {

namespace {

constexpr int MaxLine = 64;
// Messages stay this far from 0 and 1: a line of 64 cells then cannot underflow a double.
constexpr double Floor = 1e-3;
// Each message moves half way to its new value a sweep: undamped, they swung between rounds.
constexpr double Damping = 0.5;
// Sweeps from even messages before the first choice.
constexpr int FirstSweeps = 30;
// The share of the open cells fixed in one round: on a random 40 % 50 × 50 that CaDiCaL takes 50 s over, 2 %
// met a first solution within 8 s in four runs of four, 0.5 % in none, 8 % in three and 15 % in none.
constexpr double Share = 0.02;
// How far a restart's noise moves the order of the cells by certainty.
constexpr double Noise = 0.1;
// Choices between two asks of CaDiCaL: asked after every choice, random 40 % 50 × 50 boards met a first
// picture in about the same time, and 50 % ones later.
constexpr int SatEvery = 2;

// One line's factor: for each cell, how likely it is filled given the line's runs and what every other
// cell of the line is told by its crossing line (forward-backward over run placements).
class LineFactor {
public:
    // in[i]: the crossing line's message to cell i (probability filled); cells fixed as 0 / 1.
    // out[i]: this line's message to cell i. False when no placement fits (underflow included).
    bool update(const int* runs, int k, int n, const double* in, double* out)
    {
        if (k == 0) {
            for (int i = 0; i < n; ++i)
                out[i] = 0;
            return true;
        }
        w1_.resize(n);
        w0_.resize(n + 1);
        for (int i = 0; i < n; ++i) {
            w1_[i] = in[i];
            w0_[i] = 1 - in[i];
        }
        w0_[n] = 1; // past the end: a run ending at the line's end needs no empty cell after it
        // Products of w1 over a window, and whether an empty cell is inside.
        prod_.resize(n + 1);
        zeros_.resize(n + 1);
        prod_[0] = 1;
        zeros_[0] = 0;
        for (int i = 0; i < n; ++i) {
            const bool zero = w1_[i] == 0;
            prod_[i + 1] = prod_[i] * (zero ? 1 : w1_[i]);
            zeros_[i + 1] = zeros_[i] + (zero ? 1 : 0);
        }
        // Run j starts in [lo[j], hi[j]]; lo[k] is where the cells after the last run may begin.
        lo_.resize(k + 1);
        hi_.resize(k + 1);
        int pos = 0;
        for (int j = 0; j < k; ++j) {
            lo_[j] = pos;
            pos += runs[j] + 1;
        }
        lo_[k] = std::min(pos, n + 1);
        pos = n;
        for (int j = k - 1; j >= 0; --j) {
            hi_[j] = pos - runs[j];
            pos = hi_[j] - 1;
        }
        hi_[k] = n;
        if (hi_[0] < 0)
            return false;
        const int stride = n + 2;
        // F(j, i): runs before j placed in the cells before i, i free to start run j; B(j, i): runs j on
        // placed from i. W(j, s): run j covering s … s + L − 1 and the empty cell after it.
        f_.assign(static_cast<std::size_t>(k + 1) * stride, 0);
        b_.assign(static_cast<std::size_t>(k + 1) * stride, 0);
        wr_.assign(static_cast<std::size_t>(k) * stride, 0);
        double* F = f_.data();
        double* B = b_.data();
        double* W = wr_.data();
        auto at = [stride](int j, int i) { return static_cast<std::size_t>(j) * stride + i; };
        F[at(0, 0)] = 1;
        for (int j = 0; j < k; ++j) {
            const int L = runs[j];
            for (int i = lo_[j]; i < hi_[j]; ++i)
                F[at(j, i + 1)] += F[at(j, i)] * w0_[i];
            for (int s = lo_[j]; s <= hi_[j]; ++s) {
                const double w = zeros_[s + L] != zeros_[s] ? 0.0 : prod_[s + L] / prod_[s] * w0_[s + L];
                W[at(j, s)] = w;
                const int to = std::min(s + L + 1, n);
                F[at(j + 1, to)] += F[at(j, s)] * w;
            }
        }
        for (int i = lo_[k]; i < n; ++i)
            F[at(k, i + 1)] += F[at(k, i)] * w0_[i];
        B[at(k, n)] = 1;
        for (int i = n - 1; i >= lo_[k]; --i)
            B[at(k, i)] = w0_[i] * B[at(k, i + 1)];
        for (int j = k - 1; j >= 0; --j) {
            const int L = runs[j];
            for (int i = hi_[j]; i >= lo_[j]; --i) {
                const double skip = i < hi_[j] ? w0_[i] * B[at(j, i + 1)] : 0;
                B[at(j, i)] = skip + W[at(j, i)] * B[at(j + 1, std::min(i + L + 1, n))];
            }
        }
        const double z = B[at(0, 0)];
        if (!(z > 0) || !std::isfinite(z))
            return false;
        cover_.assign(n + 1, 0);
        for (int j = 0; j < k; ++j) {
            const int L = runs[j];
            for (int s = lo_[j]; s <= hi_[j]; ++s) {
                const double p = F[at(j, s)] * W[at(j, s)] * B[at(j + 1, std::min(s + L + 1, n))];
                cover_[s] += p;
                cover_[s + L] -= p;
            }
        }
        const double scale = 1 / z;
        double filled = 0;
        for (int i = 0; i < n; ++i) {
            filled += cover_[i];
            if (w1_[i] == 0 || w0_[i] == 0) {
                out[i] = w1_[i];
                continue;
            }
            const double m1 = std::clamp(filled * scale, 0.0, 1.0);
            const double r1 = m1 / w1_[i], r0 = (1 - m1) / w0_[i];
            out[i] = r1 + r0 > 0 ? r1 / (r1 + r0) : 0.5;
        }
        return true;
    }

private:
    std::vector<double> w1_, w0_, prod_, f_, b_, wr_, cover_;
    std::vector<int> zeros_, lo_, hi_;
};

class Decimation {
public:
    Decimation(Propagator& e, const Budget& budget, const std::atomic<bool>* stop, Clock::time_point until,
               const BeliefLimits& limits, BeliefEffort& effort, AssumingSat* sat = nullptr)
        : sat_(sat), e_(e), budget_(budget), stop_(stop), until_(until), limits_(limits), effort_(effort), random_(limits.seed)
    {
        const int cells = e.cells();
        row_.assign(cells, 0.5);
        column_.assign(cells, 0.5);
        in_.resize(MaxLine);
        out_.resize(MaxLine);
    }

    BeliefOutcome run(const std::vector<Cell>& root, Picture& picture)
    {
        const bool asks = sat_ && limits_.satConflicts > 0;
        asking_ = asks && limits_.backtracksBeforeAsking <= 0;
        for (int attempt = 0;;) {
            const BeliefOutcome o = attemptFrom(root, picture, attempt);
            if (o != BeliefOutcome::GaveUp || over())
                return o;
            ++effort_.restarts;
            // The first start that asks CaDiCaL is the messages' own again, without noise, as if it had
            // asked from the beginning.
            if (asks && !asking_ && effort_.backtracks >= static_cast<std::uint64_t>(limits_.backtracksBeforeAsking)) {
                asking_ = true;
                rounds_ = 0;
                attempt = 0;
            } else {
                ++attempt;
            }
        }
    }

private:
    struct Frame {
        std::vector<Cell> before;
        std::vector<int> cells; // most certain first
        std::vector<Cell> values;
        bool flipped = false;
    };

    // Read-only on the budget, so that the search may run beside another on its own thread.
    bool over() const
    {
        const Clock::time_point now = Clock::now();
        return now >= until_ || budget_.overAt(now) || (stop_ && stop_->load(std::memory_order_relaxed));
    }

    enum class Step { Choose, Back, Found, NoPicture };

    // The last frame's values with line logic, then CaDiCaL's ask: choose on, go back (from the last frame
    // left), or stop.
    Step settle(std::vector<Frame>& frames, Picture& picture)
    {
        if (!apply(frames.back()))
            return Step::Back;
        switch (satCheck(frames, picture)) {
        case 1: return Step::Found;
        case -1: return Step::Back;
        case -2: return Step::NoPicture;
        default: return Step::Choose;
        }
    }

    // After every second choice CaDiCaL, for a few conflicts, tries to complete the choices made so far: it
    // may finish the board, or refute some of them, and the search then goes back to the latest of those
    // at once. Only once the messages alone have gone wrong often: where they lead to a picture, they mostly
    // do so in tens of milliseconds, which the asks would make a few times longer.
    // 1: a picture; -1: refuted, `frames` cut after the latest choice the proof used; -2: the grid has no
    // picture at all; 0: neither.
    int satCheck(std::vector<Frame>& frames, Picture& picture)
    {
        if (!asking_ || ++rounds_ % SatEvery != 0)
            return 0;
        cells_.clear();
        values_.clear();
        frameOf_.clear();
        for (std::size_t f = 0; f < frames.size(); ++f)
            for (std::size_t i = 0; i < frames[f].cells.size(); ++i) {
                cells_.push_back(frames[f].cells[i]);
                values_.push_back(frames[f].values[i]);
                frameOf_.push_back(static_cast<int>(f));
            }
        ++effort_.satChecks;
        const int r = sat_->solveUnder(cells_, values_, limits_.satConflicts, failed_, picture);
        if (r == 10)
            return 1;
        if (r != 20)
            return 0;
        if (failed_.empty())
            return -2;
        int latest = 0;
        refutedCells_.clear();
        refutedValues_.clear();
        for (int i : failed_) {
            latest = std::max(latest, frameOf_[i]);
            refutedCells_.push_back(cells_[i]);
            refutedValues_.push_back(values_[i]);
        }
        // Kept for the rest of the search, restarts included: the messages may lead to the same choices.
        sat_->forbid(refutedCells_, refutedValues_);
        ++effort_.refuted;
        frames.resize(static_cast<std::size_t>(latest) + 1);
        return -1;
    }

    // Fixes the frame's cells and runs line logic; false on a contradiction.
    bool apply(const Frame& f)
    {
        grid_ = f.before;
        for (std::size_t i = 0; i < f.cells.size(); ++i)
            grid_[f.cells[i]] = f.values[i];
        e_.seedCell(f.cells.front());
        for (std::size_t i = 1; i < f.cells.size(); ++i)
            e_.pushCell(f.cells[i]);
        Effort effort;
        const Outcome o = e_.propagate(grid_.data(), unbounded_, effort);
        return o == Outcome::Fixpoint;
    }

    void sweep()
    {
        ++effort_.sweeps;
        for (int l = 0; l < e_.lineCount; ++l) {
            const bool isRow = l < e_.height;
            const int n = e_.lengthOf(l);
            std::vector<double>& mine = isRow ? row_ : column_;
            const std::vector<double>& other = isRow ? column_ : row_;
            int open = 0;
            for (int i = 0; i < n; ++i) {
                const int c = e_.cellOf(l, i);
                in_[i] = grid_[c] == Cell::Filled ? 1 : grid_[c] == Cell::Empty ? 0 : other[c];
                open += grid_[c] == Cell::Unknown;
            }
            if (open == 0)
                continue;
            if (!factor_.update(e_.runsOf(l), e_.runCount(l), n, in_.data(), out_.data()))
                continue;
            for (int i = 0; i < n; ++i) {
                const int c = e_.cellOf(l, i);
                if (grid_[c] != Cell::Unknown)
                    continue;
                const double v = Damping * mine[c] + (1 - Damping) * out_[i];
                mine[c] = std::clamp(v, Floor, 1 - Floor);
            }
        }
    }

    BeliefOutcome attemptFrom(const std::vector<Cell>& root, Picture& picture, int attempt)
    {
        grid_ = root;
        std::uniform_real_distribution<double> unit(0, 1);
        std::fill(row_.begin(), row_.end(), 0.5);
        std::fill(column_.begin(), column_.end(), 0.5);
        if (attempt > 0)
            for (int c = 0; c < e_.cells(); ++c) {
                row_[c] = std::clamp(0.5 + Noise * (unit(random_) - 0.5) * 2, Floor, 1 - Floor);
                column_[c] = std::clamp(0.5 + Noise * (unit(random_) - 0.5) * 2, Floor, 1 - Floor);
            }
        for (int s = 0; s < FirstSweeps; ++s)
            sweep();
        std::vector<Frame> frames;
        int backtracks = 0;
        const int cells = e_.cells();
        std::vector<std::pair<double, int>> open;
        for (;;) {
            if (over())
                return BeliefOutcome::GaveUp;
            open.clear();
            // Two sweeps a round on even attempts, one on odd: each alone lost boards the other met at once
            // (a random 50 % 40 × 40 in 12 ms with two, a 40 % 50 × 50 in a third of the time with one).
            const int sweeps = attempt % 2 == 0 ? 2 : 1;
            for (int s = 0; s < sweeps; ++s)
                sweep();
            for (int c = 0; c < cells; ++c)
                if (grid_[c] == Cell::Unknown) {
                    const double r = row_[c], q = column_[c];
                    const double b = r * q / (r * q + (1 - r) * (1 - q));
                    double certainty = std::abs(b - 0.5);
                    if (attempt > 0)
                        certainty += Noise * unit(random_);
                    open.push_back({-certainty, (b >= 0.5 ? 1 : 0) | c << 1});
                }
            if (open.empty()) {
                picture = Picture(e_.width, e_.height);
                for (int c = 0; c < cells; ++c)
                    picture.cells[c] = grid_[c] == Cell::Filled ? 1 : 0;
                return BeliefOutcome::Found;
            }
            const std::size_t take =
                std::max<std::size_t>(1, static_cast<std::size_t>(Share * static_cast<double>(open.size())));
            std::partial_sort(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(take), open.end());
            Frame f;
            f.before = grid_;
            for (std::size_t i = 0; i < take; ++i) {
                f.cells.push_back(open[i].second >> 1);
                f.values.push_back(open[i].second & 1 ? Cell::Filled : Cell::Empty);
            }
            ++effort_.decisions;
            frames.push_back(std::move(f));
            // Back: a group shrinks to its most certain cell, a single cell takes its other value, and a
            // cell tried both ways goes, with the choice before it.
            Step step = settle(frames, picture);
            while (step == Step::Back) {
                if (frames.empty())
                    return BeliefOutcome::NoPicture;
                if (over())
                    return BeliefOutcome::GaveUp;
                Frame& back = frames.back();
                ++effort_.backtracks;
                if (++backtracks > limits_.backtracksPerRestart)
                    return BeliefOutcome::GaveUp;
                if (back.cells.size() > 1) {
                    // erase, not resize: GCC 12 warns about resize's growing path here
                    back.cells.erase(back.cells.begin() + 1, back.cells.end());
                    back.values.erase(back.values.begin() + 1, back.values.end());
                } else if (!back.flipped) {
                    back.values[0] = back.values[0] == Cell::Filled ? Cell::Empty : Cell::Filled;
                    back.flipped = true;
                } else {
                    frames.pop_back();
                    continue;
                }
                step = settle(frames, picture);
            }
            if (step == Step::Found)
                return BeliefOutcome::Found;
            if (step == Step::NoPicture)
                return BeliefOutcome::NoPicture;
        }
    }

    AssumingSat* sat_;
    bool asking_ = false;
    int rounds_ = 0;
    std::vector<int> cells_, frameOf_, failed_, refutedCells_;
    std::vector<Cell> values_, refutedValues_;
    Propagator& e_;
    const Budget& budget_;
    const std::atomic<bool>* stop_;
    Budget unbounded_; // line logic on a board this size is over in microseconds
    Clock::time_point until_;
    const BeliefLimits& limits_;
    BeliefEffort& effort_;
    std::mt19937_64 random_;
    std::vector<Cell> grid_;
    std::vector<double> row_, column_; // each line's message to each cell: how likely it is filled
    std::vector<double> in_, out_;
    LineFactor factor_;
};

} // namespace

BeliefOutcome beliefSearch(Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                           const std::atomic<bool>* stop, Clock::time_point until, const BeliefLimits& limits,
                           Picture& picture, BeliefEffort& effort, AssumingSat* sat)
{
    if (e.width > MaxLine || e.height > MaxLine)
        return BeliefOutcome::GaveUp;
    Decimation d(e, budget, stop, until, limits, effort, sat);
    return d.run(grid, picture);
}

} // namespace detail

BeliefResult beliefSearch(const Puzzle& puzzle, const std::vector<Cell>& known, const BeliefLimits& limits)
{
    BeliefResult result;
    Propagator e(puzzle);
    std::vector<Cell> grid = known.empty() ? std::vector<Cell>(e.cells(), Cell::Unknown) : known;
    if (static_cast<int>(grid.size()) != e.cells() || !e.fits()) {
        result.outcome = BeliefOutcome::NoPicture;
        return result;
    }
    Budget budget(limits.seconds, limits.cancel);
    e.seedAll();
    Effort effort;
    const Outcome o = e.propagate(grid.data(), budget, effort);
    if (o == Outcome::Spent)
        return result;
    if (o == Outcome::Contradiction) {
        result.outcome = BeliefOutcome::NoPicture;
        return result;
    }
    const std::atomic<bool> never{false};
    std::unique_ptr<detail::AssumingSat> sat;
    if (limits.satConflicts > 0 && e.width <= 64 && e.height <= 64)
        sat = std::make_unique<detail::AssumingSat>(e, grid, budget, never); // the budget watches the cancel flag
    result.outcome = detail::beliefSearch(e, grid, budget, nullptr, Clock::time_point::max(), limits,
                                          result.picture, result.effort, sat.get());
    // Line logic checks every line it touched; a picture is handed out only when it keeps every clue.
    if (result.outcome == BeliefOutcome::Found && !satisfies(puzzle, result.picture))
        result.outcome = BeliefOutcome::GaveUp;
    return result;
}

} // namespace solve

namespace solve::detail {

namespace {

// Every line of the picture has its runs.
bool keepsEveryClue(const Propagator& e, const Picture& picture)
{
    for (int l = 0; l < e.lineCount; ++l) {
        int j = 0, run = 0;
        const int n = e.lengthOf(l), k = e.runCount(l);
        const int* runs = e.runsOf(l);
        for (int i = 0; i <= n; ++i) {
            if (i < n && picture.cells[e.cellOf(l, i)]) {
                ++run;
                continue;
            }
            if (run > 0) {
                if (j >= k || runs[j] != run)
                    return false;
                ++j;
                run = 0;
            }
        }
        if (j != k)
            return false;
    }
    return true;
}

// The search on a propagator of its own; throws std::bad_alloc.
bool searchFirst(const Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                 const std::atomic<bool>& done, Picture& first, double seconds, std::uint64_t seed, bool askSat)
{
    int most = 1;
    for (int l = 0; l < e.lineCount; ++l)
        most = std::max(most, e.runCount(l));
    Propagator own;
    own.load(e.width, e.height, most);
    for (int l = 0; l < e.lineCount; ++l)
        own.setClue(l, e.runsOf(l), e.runCount(l));
    // Its own CaDiCaL instance beside the race's two, where four fit the back end's memory.
    std::unique_ptr<AssumingSat> sat;
    if (askSat && 4 * satBytes(e) <= SatMemory)
        sat = std::make_unique<AssumingSat>(own, grid, budget, done);
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    BeliefLimits limits;
    limits.seed = seed;
    if (!askSat)
        limits.satConflicts = 0;
    BeliefEffort effort;
    Picture picture;
    const BeliefOutcome o = beliefSearch(own, grid, budget, &done, until, limits, picture, effort, sat.get());
    if (o != BeliefOutcome::Found || !keepsEveryClue(e, picture))
        return false;
    first = std::move(picture);
    return true;
}

} // namespace

bool firstByBeliefs(const Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                    const std::atomic<bool>& done, Picture& first, double seconds, std::uint64_t seed, bool askSat)
{
    if (e.width > MaxLine || e.height > MaxLine)
        return false;
    try {
        return searchFirst(e, grid, budget, done, first, seconds, seed, askSat);
    } catch (const std::bad_alloc&) {
        // Out of memory on its thread: the race goes on without it.
        return false;
    }
}

int usableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace solve::detail
