#include "play/play_clock.h"

#include <chrono>
#include <cstdio>

namespace board {

std::int64_t PlayClock::steadyNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PlayClock::restart(std::int64_t fromMs)
{
    banked_ = fromMs > 0 ? fromMs : 0;
    running_ = false;
}

void PlayClock::setRunning(bool on)
{
    if (on == running_)
        return;
    if (on)
        since_ = now_();
    else
        banked_ = elapsedMs();
    running_ = on;
}

std::int64_t PlayClock::elapsedMs() const
{
    if (!running_)
        return banked_;
    // A source that went back (a test's, or a broken clock) adds nothing rather than taking away.
    const std::int64_t run = now_() - since_;
    return banked_ + (run > 0 ? run : 0);
}

void PlayClock::setTimeSource(TimeSource now)
{
    // The run so far is counted on the old source; the rest on the new one.
    const bool was = running_;
    setRunning(false);
    now_ = std::move(now);
    setRunning(was);
}

std::string clockText(std::int64_t ms)
{
    const std::int64_t s = ms > 0 ? ms / 1000 : 0;
    char text[32];
    if (s < 3600)
        std::snprintf(text, sizeof text, "%d:%02d", int(s / 60), int(s % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(s / 3600), int(s / 60 % 60), int(s % 60));
    return text;
}

} // namespace board
