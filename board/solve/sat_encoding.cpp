// The SAT back end's encoding: each cell a variable, each run's start in order variables; and one
// resumable CaDiCaL run over it.
#include "sat_encoding.h"

#include "sat_symmetry.h"

#include <algorithm>
#include <memory>

namespace solve::detail {

namespace {

constexpr int True = 1 << 30;
constexpr int LargeBoard = 64 * 64;
constexpr int False = -True;

} // namespace

// Each cell is a variable; each run j of a line has order variables "run j starts at or before p"
// over the starts its line leaves it; a cell is filled exactly when some run covers it.
class Encoding {
public:
    // Stops early, incomplete, when `stop` says so: a 200 × 200 board takes most of a second to encode.
    // `symmetric`: of a picture and its images under the clue symmetries only one is kept (see below).
    Encoding(const Propagator& e, const std::vector<Cell>& grid, CaDiCaL::Solver& s, CaDiCaL::Terminator& stop,
             bool symmetric = true)
        : e_(e), s_(s)
    {
        cellVar_.resize(e.cells());
        for (int c = 0; c < e.cells(); ++c) {
            cellVar_[c] = next_++;
            if (grid[c] != Cell::Unknown)
                clause({grid[c] == Cell::Filled ? cellVar_[c] : -cellVar_[c]});
        }
        for (int l = 0; l < e.lineCount; ++l) {
            if (stop.terminate())
                return;
            line(l);
        }
        // Not past 64 × 64: on a mirrored random 200 × 200 the run then outlasted its time limit by up to 3 s.
        if (symmetric && e.cells() <= LargeBoard)
            symmetries_ = clueSymmetries(e, grid);
        for (const std::vector<int>& sigma : symmetries_) {
            firstInReadingOrder(sigma);
            // Around each cycle of sigma the cells imply one another, so all are equal.
            const int unchanged = next_++;
            for (int c = 0; c < e.cells(); ++c)
                if (sigma[c] != c)
                    clause({-unchanged, -cellVar_[c], cellVar_[sigma[c]]});
            unchanged_.push_back(unchanged);
        }
        complete_ = true;
    }
    int cellVar(int c) const { return cellVar_[c]; }
    // The mirrors and turns that keep every clue and known cell (see clueSymmetries).
    const std::vector<std::vector<int>>& symmetries() const { return symmetries_; }
    // Assumed, the picture is one symmetries()[i] leaves as it is.
    int unchangedBy(int i) const { return unchanged_[i]; }
    bool complete() const { return complete_; }

private:
    void clause(std::initializer_list<int> lits)
    {
        for (int lit : lits)
            if (lit == True)
                return;
        for (int lit : lits)
            if (lit != False)
                s_.add(lit);
        s_.add(0); // an empty clause makes the formula unsatisfiable, as it should
    }

    // Of a solution and the one read through sigma, only the one first in reading order (empty before
    // filled) is kept: any solution still has one of its images among those kept, and a symmetric one is
    // its own image.
    void firstInReadingOrder(const std::vector<int>& sigma)
    {
        int equalSoFar = True;
        for (int c = 0; c < e_.cells(); ++c) {
            if (sigma[c] == c)
                continue;
            const int x = cellVar_[c], y = cellVar_[sigma[c]];
            clause({-equalSoFar, -x, y});
            const int next = next_++;
            clause({-equalSoFar, x, y, next});
            clause({-equalSoFar, -x, -y, next});
            equalSoFar = next;
        }
    }

    void line(int l)
    {
        const int n = e_.lengthOf(l);
        const int k = e_.runCount(l);
        const int* runs = e_.runsOf(l);
        auto x = [&](int i) { return cellVar_[e_.cellOf(l, i)]; };
        if (k == 0) {
            for (int i = 0; i < n; ++i)
                clause({-x(i)});
            return;
        }
        lo_.assign(k, 0);
        hi_.assign(k, 0);
        int pos = 0;
        for (int j = 0; j < k; ++j) {
            lo_[j] = pos;
            pos += runs[j] + 1;
        }
        pos = n;
        for (int j = k - 1; j >= 0; --j) {
            hi_[j] = pos - runs[j];
            pos = hi_[j] - 1;
        }
        base_.assign(k, 0);
        for (int j = 0; j < k; ++j) {
            base_[j] = next_;
            next_ += hi_[j] - lo_[j]; // variables for p in [lo, hi)
        }
        // start_j <= p
        auto le = [&](int j, int p) {
            if (p < lo_[j])
                return False;
            if (p >= hi_[j])
                return True;
            return base_[j] + (p - lo_[j]);
        };
        for (int j = 0; j < k; ++j) {
            for (int p = lo_[j]; p + 1 < hi_[j]; ++p)
                clause({-le(j, p), le(j, p + 1)});
            if (j + 1 < k)
                for (int p = lo_[j + 1]; p < hi_[j + 1]; ++p)
                    clause({-le(j + 1, p), le(j, p - runs[j] - 1)});
        }
        {
            // With runs 0 … j started by cell i and run j + 1 not yet, the cell is filled exactly
            // when run j started after i − len_j; with none started it is empty.
            for (int i = 0; i < n; ++i) {
                clause({le(0, i), -x(i)});
                for (int j = 0; j < k; ++j) {
                    if (i < lo_[j])
                        break;
                    const int started = le(j, i);
                    const int nextStarted = j + 1 < k ? le(j + 1, i) : False;
                    if (nextStarted == True)
                        continue;
                    const int endedBefore = le(j, i - runs[j]);
                    clause({-started, endedBefore, x(i)});
                    clause({-started, nextStarted, -endedBefore, -x(i)});
                }
            }
        }
    }

    const Propagator& e_;
    CaDiCaL::Solver& s_;
    std::vector<int> cellVar_;
    std::vector<int> lo_, hi_, base_;
    std::vector<std::vector<int>> symmetries_;
    std::vector<int> unchanged_;
    int next_ = 1;
    bool complete_ = false;
};

std::size_t satBytes(const Propagator& e)
{
    std::size_t starts = 0;
    for (int l = 0; l < e.lineCount; ++l) {
        const int k = e.runCount(l);
        int filled = 0;
        for (int j = 0; j < k; ++j)
            filled += e.runsOf(l)[j];
        const int slack = e.lengthOf(l) - filled - (k > 0 ? k - 1 : 0);
        if (slack > 0)
            starts += static_cast<std::size_t>(k) * slack;
    }
    return 800 * starts + 100 * static_cast<std::size_t>(e.cells());
}

SatRun::SatRun(const Propagator& e, const std::vector<Cell>& grid, SecondSolution second, const Found& found,
               const Budget& budget, const std::atomic<bool>& done, bool satConfiguration)
    : e_(e), grid_(grid), second_(second), stop_(budget, done)
{
    try {
        start(found, satConfiguration);
    } catch (...) {
        solver_.release();
        throw;
    }
}

void SatRun::start(const Found& found, bool satConfiguration)
{
    const Propagator& e = e_;
    const std::vector<Cell>& grid = grid_;
    this->found = found;
    s_.set("quiet", 1);
    if (satConfiguration)
        s_.configure("sat");
    // Cells empty at first on a sparse board: on random 30 % 25 × 25 and 30 × 30 boards with several
    // solutions the first solution came in a third to a fifth of the time.
    if (filledShare(e) < 0.5)
        s_.set("phase", 0);
    // Ten times CaDiCaL's usual rephasing on boards of 40 × 40 and more whose clues fill 35 % or more: on random
    // 40 % and 50 % 40 × 40 and 50 × 50 boards with several solutions the first solution came up to five
    // times sooner; on sparser or smaller boards it came later.
    if (e.cells() >= 40 * 40 && filledShare(e) >= 0.35)
        s_.set("rephaseint", 100);
    if (e.cells() > LargeBoard) {
        // Inprocessing on a formula this size looks at the terminator too rarely: the run outlasted
        // its budget by seconds, and made a third as many conflicts in it.
        for (const char* option : {"elim", "subsume", "probe", "vivify"})
            s_.set(option, 0);
    }
    s_.connect_terminator(&stop_);
    s_.connect_learner(&conflicts_);
    enc_ = std::make_unique<Encoding>(e, grid, s_, stop_);
}
SatRun::~SatRun()
{
    if (!solver_)
        return;
    s_.disconnect_terminator();
    s_.disconnect_learner();
}

// Fixpoint: decided (found holds the solutions); Spent: stopped or out of conflicts (see paused).
Outcome SatRun::run(int conflictLimit)
{
    try {
        return steps(conflictLimit);
    } catch (...) {
        solver_.release();
        throw;
    }
}

namespace {

// Conflicts for each symmetric try before the whole board: Knotty-like boards found theirs in a few
// thousand, and where none is symmetric the try costs at most this.
constexpr int SymmetricConflicts = 20000;

bool involution(const std::vector<int>& sigma)
{
    for (int c = 0; c < static_cast<int>(sigma.size()); ++c)
        if (sigma[sigma[c]] != c)
            return false;
    return true;
}

} // namespace

Outcome SatRun::steps(int conflictLimit)
{
    paused = false;
    if (!enc_->complete())
        return Outcome::Spent;
    auto solve = [&]() {
        if (conflictLimit >= 0)
            s_.limit("conflicts", conflictLimit);
        const int r = s_.solve();
        if (r == 0 && conflictLimit >= 0 && !stopped())
            paused = true;
        return r;
    };
    const int cells = e_.cells();
    // Symmetric solutions first, over a fraction of the cells: a unique solution is one, and on boards
    // with several a solution some symmetry changes gives the second at once. First one all symmetries
    // leave as it is, then one each mirror or half turn does (a quarter turn's are among the half turn's).
    const int symmetries = static_cast<int>(enc_->symmetries().size());
    const int attempts = symmetries == 0 ? 0 : symmetries == 1 ? 1 : 1 + symmetries;
    if (stage_ == 0 && !found.solutions.empty() && static_cast<int>(found.solutions.front().cells.size()) == cells) {
        // A solution known already (the caller's, or the short search's; not the empty stand-in of a solve that
        // stops at the first): no first solve. The reading-order clauses keep the search for another complete: an
        // image the symmetries change is a second solution at once, and if every symmetry keeps it, any other
        // solution's orbit differs from its own and still has one kept.
        latest_ = found.solutions.front();
        knownStart_ = true;
        stage_ = 2;
    }
    for (; stage_ == 0 && attempt_ < attempts; ++attempt_) {
        if (attempt_ > 0 && !involution(enc_->symmetries()[attempt_ - 1]))
            continue;
        // CaDiCaL says only that a limit stopped it, so whose limit binds is worked out before.
        const int own = std::max(0, SymmetricConflicts - attemptConflicts_);
        const bool callersLimit = conflictLimit >= 0 && conflictLimit < own;
        s_.limit("conflicts", callersLimit ? conflictLimit : own);
        for (int i = 0; i < symmetries; ++i)
            if (attempt_ == 0 || attempt_ == i + 1)
                s_.assume(enc_->unchangedBy(i));
        const int r = s_.solve();
        if (r == 0 && stopped())
            return Outcome::Spent;
        if (r == 0 && callersLimit) {
            attemptConflicts_ += conflictLimit;
            paused = true;
            return Outcome::Spent;
        }
        attemptConflicts_ = 0;
        if (r == 10) {
            latest_ = model();
            found.add(latest_);
            stage_ = 2;
        }
    }
    if (stage_ == 0) {
        stage_ = 1;
        for (int i = 0; i < symmetries; ++i) {
            s_.add(-enc_->unchangedBy(i));
            s_.add(0);
        }
    } else if (stage_ == 2 && attempt_ <= attempts) {
        attempt_ = attempts + 1; // once
        for (int i = 0; i < symmetries; ++i) {
            s_.add(-enc_->unchangedBy(i));
            s_.add(0);
        }
    }
    if (stage_ < 3) {
        if (stage_ < 2) {
            const int r = solve();
            if (r == 0)
                return Outcome::Spent;
            if (r == 20)
                return found.solutions.empty() ? Outcome::Contradiction : Outcome::Fixpoint;
            latest_ = model();
            found.add(latest_);
        }
        // A symmetry of the clues that changes the solution gives another.
        for (const std::vector<int>& sigma : enc_->symmetries()) {
            Picture image(e_.width, e_.height);
            for (int c = 0; c < cells; ++c)
                image.cells[c] = latest_.cells[sigma[c]];
            found.add(std::move(image));
        }
        // Most boards with several solutions have a second one four cells away from the first.
        Picture swapped;
        if (!found.two() && secondBySwap(e_, grid_, found.solutions.front(), swapped))
            found.add(std::move(swapped));
        if (found.two())
            return Outcome::Fixpoint;
        stage_ = 3;
    }
    const Picture& first = found.solutions.front();
    if (second_ == SecondSolution::Blocking) {
        if (stage_ == 3) {
            for (int c = 0; c < cells; ++c)
                if (grid_[c] == Cell::Unknown)
                    s_.add(first.cells[c] ? -enc_->cellVar(c) : enc_->cellVar(c));
            s_.add(0);
            // CaDiCaL starts from the known solution: the second, where there is one, is mostly near it.
            if (knownStart_)
                for (int c = 0; c < cells; ++c)
                    s_.phase(first.cells[c] ? enc_->cellVar(c) : -enc_->cellVar(c));
            stage_ = 4;
        }
        const int r = solve();
        if (r == 0)
            return Outcome::Spent;
        if (r == 10)
            found.add(model());
        return Outcome::Fixpoint;
    }
    // One cell at a time: a solution that differs there, or a proof that none does.
    for (; cell_ < cells; ++cell_) {
        if (grid_[cell_] != Cell::Unknown)
            continue;
        const int same = first.cells[cell_] ? enc_->cellVar(cell_) : -enc_->cellVar(cell_);
        if (s_.fixed(same) > 0)
            continue;
        ++nodes;
        s_.assume(-same);
        const int r = solve();
        if (r == 0)
            return Outcome::Spent;
        if (r == 10) {
            found.add(model());
            return Outcome::Fixpoint;
        }
        s_.add(same);
        s_.add(0);
    }
    return Outcome::Fixpoint;
}

void SatRun::takeFirst(const Picture& first)
{
    found.add(first);
    if (stage_ >= 2 || found.two())
        return;
    // As if the run had found it: its images, a swap, then one blocking clause.
    latest_ = first;
    stage_ = 2;
    for (int c = 0; c < e_.cells(); ++c)
        if (grid_[c] == Cell::Unknown)
            s_.phase(first.cells[c] ? enc_->cellVar(c) : -enc_->cellVar(c));
}

Picture SatRun::model()
{
    Picture p(e_.width, e_.height);
    for (int c = 0; c < e_.cells(); ++c)
        p.cells[c] = s_.val(enc_->cellVar(c)) > 0 ? 1 : 0;
    return p;
}

} // namespace solve::detail

namespace solve::detail {

AssumingSat::AssumingSat(const Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                         const std::atomic<bool>& done)
    : e_(e), grid_(grid), stop_(budget, done)
{
}

AssumingSat::~AssumingSat()
{
    if (solver_)
        solver_->disconnect_terminator();
}

bool AssumingSat::ready()
{
    if (broken_)
        return false;
    if (!solver_) {
        solver_ = std::make_unique<CaDiCaL::Solver>();
        try {
            solver_->set("quiet", 1);
            if (filledShare(e_) < 0.5)
                solver_->set("phase", 0);
            solver_->connect_terminator(&stop_);
            // Every picture kept, so that a refutation holds for all of them.
            enc_ = std::make_unique<Encoding>(e_, grid_, *solver_, stop_, false);
        } catch (...) {
            broken();
            throw;
        }
    }
    return enc_->complete();
}

void AssumingSat::broken()
{
    solver_.release();
    broken_ = true;
}

int AssumingSat::literal(int cell, Cell value) const
{
    return value == Cell::Filled ? enc_->cellVar(cell) : -enc_->cellVar(cell);
}

int AssumingSat::solveUnder(const std::vector<int>& cells, const std::vector<Cell>& values, int conflicts,
                            std::vector<int>& failed, Picture& picture)
{
    failed.clear();
    if (!ready())
        return 0;
    CaDiCaL::Solver& s = *solver_;
    try {
        for (std::size_t i = 0; i < cells.size(); ++i)
            s.assume(literal(cells[i], values[i]));
        s.limit("conflicts", conflicts);
        const int r = s.solve();
        if (r == 20) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (s.failed(literal(cells[i], values[i])))
                    failed.push_back(static_cast<int>(i));
        } else if (r == 10) {
            picture = Picture(e_.width, e_.height);
            for (int c = 0; c < e_.cells(); ++c)
                picture.cells[c] = s.val(enc_->cellVar(c)) > 0 ? 1 : 0;
        }
        return r;
    } catch (...) {
        broken();
        throw;
    }
}

void AssumingSat::forbid(const std::vector<int>& cells, const std::vector<Cell>& values)
{
    if (!ready())
        return;
    try {
        for (std::size_t i = 0; i < cells.size(); ++i)
            solver_->add(-literal(cells[i], values[i]));
        solver_->add(0);
    } catch (...) {
        broken();
        throw;
    }
}

} // namespace solve::detail
