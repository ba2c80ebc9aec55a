// A solve's budget: the wall clock and the cancel flag, read every hundred or so steps so a check costs
// next to nothing.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

namespace solve {

using Clock = std::chrono::steady_clock;

class Budget {
public:
    // No deadline (seconds <= 0) and no cancel flag: never spent.
    explicit Budget(double seconds = 0, const std::atomic<bool>* cancel = nullptr)
        : start_(Clock::now()), cancel_(cancel)
    {
        hasDeadline_ = seconds > 0;
        if (hasDeadline_)
            deadline_ = start_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(std::min(seconds, 1e7)));
    }
    bool spent()
    {
        if (spent_)
            return true;
        if ((++tick_ & 127) != 0)
            return false;
        return check();
    }
    bool check()
    {
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            spent_ = cancelled_ = true;
        else if (hasDeadline_ && Clock::now() >= deadline_)
            spent_ = true;
        return spent_;
    }
    bool cancelled() const { return cancelled_; }
    // Read-only, so any thread may ask.
    bool overAt(Clock::time_point now) const
    {
        return (cancel_ && cancel_->load(std::memory_order_relaxed)) || (hasDeadline_ && now >= deadline_);
    }
    // The moment a share of the budget is spent; never when there is no deadline.
    Clock::time_point share(double fraction) const
    {
        if (!hasDeadline_)
            return Clock::time_point::max();
        return start_ + std::chrono::duration_cast<Clock::duration>((deadline_ - start_) * fraction);
    }
    double milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    }

private:
    Clock::time_point start_;
    Clock::time_point deadline_;
    bool hasDeadline_ = false;
    const std::atomic<bool>* cancel_;
    unsigned tick_ = 0;
    bool spent_ = false;
    bool cancelled_ = false;
};

} // namespace solve
