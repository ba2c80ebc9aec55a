// The play time of one puzzle: it counts only while it runs (the window active, the puzzle unsolved).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace board {

class PlayClock {
public:
    // Milliseconds on a clock that never goes back; the steady clock unless a test gives another.
    using TimeSource = std::function<std::int64_t()>;
    static std::int64_t steadyNow();

    explicit PlayClock(TimeSource now = &PlayClock::steadyNow) : now_(std::move(now)) {}

    // A new puzzle: `fromMs` already played (a resumed game), stopped until run.
    void restart(std::int64_t fromMs = 0);
    // Starts or pauses the count; calling it with the state it has changes nothing.
    void setRunning(bool on);
    bool running() const { return running_; }
    std::int64_t elapsedMs() const;

    void setTimeSource(TimeSource now);

private:
    TimeSource now_;
    std::int64_t banked_ = 0;  // counted before the current run
    std::int64_t since_ = 0;   // when the current run started
    bool running_ = false;
};

// The time as a clock shows it: m:ss under an hour, h:mm:ss from one hour on; a negative time is 0:00.
std::string clockText(std::int64_t ms);

} // namespace board
