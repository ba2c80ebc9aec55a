#include "solution_check.h"

#include <QMetaObject>

namespace editor {

SolutionCheck::SolutionCheck(double seconds, QObject* parent)
    : QObject(parent), seconds_(seconds), solver_([](const solve::Puzzle& p, const solve::Limits& l) { return solve::solvePuzzle(p, l); })
{
}

void SolutionCheck::setSolver(Solver solver)
{
    std::lock_guard lock(mutex_);
    solver_ = std::move(solver);
}

SolutionCheck::~SolutionCheck()
{
    cancel();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
}

std::uint64_t SolutionCheck::start(const solve::Picture& picture)
{
    if (running_)
        running_->store(true);
    running_ = std::make_shared<std::atomic<bool>>(false);
    busy_ = true;
    {
        std::lock_guard lock(mutex_);
        // A job still waiting is replaced: nobody will want its answer.
        pending_ = Job{++generation_, picture, running_, solver_};
    }
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
    wake_.notify_one();
    return generation_;
}

void SolutionCheck::cancel()
{
    if (running_)
        running_->store(true);
    running_.reset();
    ++generation_; // whatever still reports belongs to an older picture
    busy_ = false;
    std::lock_guard lock(mutex_);
    pending_.reset();
}

void SolutionCheck::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_; });
            if (stop_)
                return;
            job = std::move(*pending_);
            pending_.reset();
        }
        if (job.cancel->load())
            continue;
        const solve::Puzzle puzzle = solve::cluesOf(job.picture);
        const solve::Result result = job.solver(puzzle, solve::Limits{seconds_, job.cancel.get()});
        if (result.cancelled || job.cancel->load())
            continue;
        CheckOutcome outcome;
        outcome.generation = job.generation;
        outcome.verdict = result.verdict;
        outcome.lineSolved = result.verdict == solve::Verdict::Unique && result.lineSolved;
        if (result.verdict == solve::Verdict::Multiple)
            for (const solve::Picture& s : result.solutions)
                if (s != job.picture) {
                    outcome.other = s;
                    break;
                }
        // Handed over under our own lock, then the owner's thread is woken by name: the wake-up's event is
        // made inside Qt, and nothing of ours crosses threads outside the lock.
        {
            std::lock_guard lock(mutex_);
            ready_ = std::move(outcome);
        }
        QMetaObject::invokeMethod(this, "takeReady", Qt::QueuedConnection);
    }
}

void SolutionCheck::takeReady()
{
    std::optional<CheckOutcome> outcome;
    {
        std::lock_guard lock(mutex_);
        outcome.swap(ready_);
    }
    if (outcome)
        deliver(*outcome);
}

void SolutionCheck::deliver(const CheckOutcome& outcome)
{
    // Dropped if a newer check started meanwhile.
    if (outcome.generation != generation_ || !busy_)
        return;
    busy_ = false;
    running_.reset();
    emit finished(outcome);
}

} // namespace editor
