// The play time of the puzzle on the board: counted from a start value until it is stopped.
#pragma once

#include <QElapsedTimer>

#include <cstdint>

namespace teselka {

class ElapsedCount {
public:
    void start(std::int64_t fromMs = 0)
    {
        baseMs_ = fromMs;
        timer_.start();
    }
    void stop()
    {
        baseMs_ = ms();
        timer_.invalidate();
    }
    std::int64_t ms() const { return baseMs_ + (timer_.isValid() ? timer_.elapsed() : 0); }

private:
    std::int64_t baseMs_ = 0;
    QElapsedTimer timer_;
};

} // namespace teselka
