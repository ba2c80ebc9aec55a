// The play time: it counts only while running, survives pauses, restarts per puzzle, and reads as a clock does.
#include "play/play_clock.h"

#include <gtest/gtest.h>

namespace {

struct FakeTime {
    std::int64_t now = 1'000'000;
    board::PlayClock::TimeSource source() { return [this] { return now; }; }
};

TEST(PlayClock, CountsOnlyTheRunningSpansAndKeepsTheTotalOverPauses)
{
    FakeTime t;
    board::PlayClock clock(t.source());
    clock.restart();
    t.now += 5000; // stopped: a window not yet active
    EXPECT_EQ(clock.elapsedMs(), 0);

    clock.setRunning(true);
    t.now += 1500;
    EXPECT_EQ(clock.elapsedMs(), 1500);
    clock.setRunning(true); // again: the span is not restarted
    t.now += 500;
    EXPECT_EQ(clock.elapsedMs(), 2000);

    clock.setRunning(false);
    t.now += 60'000; // another window had the focus
    EXPECT_EQ(clock.elapsedMs(), 2000);
    clock.setRunning(true);
    t.now += 250;
    EXPECT_EQ(clock.elapsedMs(), 2250);
    EXPECT_TRUE(clock.running());
}

TEST(PlayClock, RestartBeginsANewPuzzleStoppedFromZeroOrFromAResumedTime)
{
    FakeTime t;
    board::PlayClock clock(t.source());
    clock.setRunning(true);
    t.now += 9000;
    clock.restart();
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.elapsedMs(), 0);
    clock.restart(42'000);
    clock.setRunning(true);
    t.now += 1000;
    EXPECT_EQ(clock.elapsedMs(), 43'000);
    clock.restart(-5);
    EXPECT_EQ(clock.elapsedMs(), 0);
}

TEST(PlayClock, ASourceThatGoesBackAddsNothingAndANewSourceKeepsWhatWasCounted)
{
    FakeTime t;
    board::PlayClock clock(t.source());
    clock.setRunning(true);
    t.now += 3000;
    FakeTime other;
    other.now = 5;
    clock.setTimeSource(other.source());
    EXPECT_EQ(clock.elapsedMs(), 3000);
    other.now += 700;
    EXPECT_EQ(clock.elapsedMs(), 3700);
    other.now -= 10'000;
    EXPECT_EQ(clock.elapsedMs(), 3000);
}

TEST(PlayClock, TheSteadyClockMovesForward)
{
    const std::int64_t a = board::PlayClock::steadyNow();
    EXPECT_GE(board::PlayClock::steadyNow(), a);
}

TEST(ClockText, MinutesAndSecondsUnderAnHourThenHoursMinutesAndSeconds)
{
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {-1, "0:00"},          {0, "0:00"},          {999, "0:00"},          {1000, "0:01"},
        {59'999, "0:59"},      {60'000, "1:00"},     {65'000, "1:05"},       {599'000, "9:59"},
        {3'599'999, "59:59"},  {3'600'000, "1:00:00"}, {3'725'000, "1:02:05"}, {36'000'000 * 10LL, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board::clockText(c.ms), c.text) << c.ms;
}

} // namespace
