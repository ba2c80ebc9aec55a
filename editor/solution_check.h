// Checks on a worker thread whether a picture's clues have it as their only solution.
#pragma once

#include "solve/puzzle.h"
#include "solve/solver.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace editor {

// What a finished check found for one picture.
struct CheckOutcome {
    std::uint64_t generation = 0;
    solve::Verdict verdict = solve::Verdict::Undecided;
    bool lineSolved = false;                // unique, and line logic alone reaches it
    std::optional<solve::Picture> other;    // with Multiple: a solution that is not the picture
};

// One worker thread, started with the first check. A newer check cancels the running one;
// `finished` is emitted on the owner's thread, and only for the latest check started.
class SolutionCheck : public QObject {
    Q_OBJECT
public:
    explicit SolutionCheck(double seconds = 10.0, QObject* parent = nullptr);
    ~SolutionCheck() override;

    // Starts checking `picture` in place of whatever ran before; returns the check's generation.
    std::uint64_t start(const solve::Picture& picture);
    // Drops the running check, if any: no earlier check will report.
    void cancel();
    // A check was started and has not reported (or been cancelled) yet.
    bool busy() const { return busy_; }
    std::uint64_t generation() const { return generation_; }

    // The solver the worker calls: solve::solvePuzzle, unless a test holds it back with its own.
    using Solver = std::function<solve::Result(const solve::Puzzle&, const solve::Limits&)>;
    void setSolver(Solver solver);

signals:
    void finished(const editor::CheckOutcome& outcome);

private slots:
    void takeReady();

private:
    struct Job {
        std::uint64_t generation = 0;
        solve::Picture picture;
        std::shared_ptr<std::atomic<bool>> cancel;
        Solver solver;
    };

    void run();
    void deliver(const CheckOutcome& outcome);

    const double seconds_;
    // Touched only on the owner's thread.
    std::uint64_t generation_ = 0;
    bool busy_ = false;
    std::shared_ptr<std::atomic<bool>> running_; // the cancel flag of the latest job

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_; // under mutex_
    bool stop_ = false;          // under mutex_
    Solver solver_;              // under mutex_
    std::optional<CheckOutcome> ready_; // under mutex_: the latest answer, until the owner takes it
    std::thread worker_;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CheckOutcome)
