// The stroke machinery driven through a fake program that records every hook call.
#include "core/keys.h"
#include "core/stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace board {
namespace {

using Calls = std::vector<std::string>;

std::string cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Records the hooks as text; grid and cursor draws note where the cursor was at that moment.
class FakeProgram : public StrokeHooks {
public:
    explicit FakeProgram(BoardState& s) : state(s) {}

    bool inputOpen() const override { return open; }
    void leftAction(Int16 x, Int16 y) override { calls.push_back("left " + cell(x, y)); }
    void rightAction(Int16 x, Int16 y) override { calls.push_back("right " + cell(x, y)); }
    void afterCell(Int16 x, Int16 y) override { calls.push_back("after " + cell(x, y)); }
    void keyAction(Int16 KeyCode) override { calls.push_back("key " + std::to_string(KeyCode)); }
    void onRelease() override { calls.push_back("release"); }
    void drawGrid() override { calls.push_back("grid@" + cell(state.CurX, state.CurY)); }
    void drawCursor() override { calls.push_back("cursor@" + cell(state.CurX, state.CurY)); }

    Calls take()
    {
        Calls c;
        c.swap(calls);
        return c;
    }

    BoardState& state;
    bool open = true;
    Calls calls;
};

// Every cell of Visited that holds something other than 0, as "x,y=v".
std::vector<std::string> marked(const Grid& visited)
{
    std::vector<std::string> out;
    for (int x = 0; x < visited.size(); ++x)
        for (int y = 0; y < visited.size(); ++y)
            if (visited(x, y) != 0)
                out.push_back(cell(x, y) + "=" + std::to_string(visited(x, y)));
    return out;
}

struct Rig {
    explicit Rig(Int16 size = 15)
    {
        state.GridSize = size;
        state.rebuild();
    }
    BoardState state;
    FakeProgram program{state};
    Stroke stroke{state, program};
};

// ---- where a press lands -------------------------------------------------------------------

struct PressCase {
    const char* name;
    Int16 size;
    float X;
    float Y;
    const char* cell; // nullptr: outside, nothing happens
};

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

const PressCase pressCases[] = {
    {"JustLeftOfTheNextColumn", 15, 3.99f, 0.0f, "3,0"},
    {"OnTheTopLeftCorner", 15, 0.0f, 0.0f, "0,0"},
    {"InsideTheBottomRightCell", 15, 14.999f, 14.999f, "14,14"},
    {"BottomRightOfTheLargeBoard", 25, 24.5f, 24.5f, "24,24"},
    {"JustLeftOfTheGrid", 15, -0.01f, 0.0f, nullptr},
    {"JustAboveTheGrid", 15, 0.0f, -0.01f, nullptr},
    {"InTheColumnClueBand", 15, 2.5f, -3.0f, nullptr},
    {"OnTheRightEdge", 15, 15.0f, 0.0f, nullptr},
    {"OnTheBottomEdge", 15, 0.0f, 15.0f, nullptr},
    {"PastTheSmallBoardWhereTheLargeOneWouldReach", 15, 20.5f, 3.5f, nullptr},
    {"HugePositive", 15, 1e9f, 1e9f, nullptr},
    {"HugeNegative", 15, -1e9f, -1e9f, nullptr},
    {"HugeXOnly", 15, 1e9f, 2.0f, nullptr},
    {"NaNX", 15, nan, 2.0f, nullptr},
    {"NaNY", 15, 2.0f, nan, nullptr},
    {"Infinity", 15, inf, 2.0f, nullptr},
    {"MinusInfinity", 15, 2.0f, -inf, nullptr},
    // 65539 would land on column 3 if the position were wrapped into 16 bits.
    {"WrapsToAColumnIn16Bits", 15, 65539.5f, 0.5f, nullptr},
    {"JustPast16Bits", 15, 32768.0f, 0.5f, nullptr},
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressPosition : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressPosition, ActsOnTheCellUnderItOrDoesNothingOutsideTheGrid)
{
    const PressCase& c = GetParam();
    Rig r(c.size);
    r.stroke.pointerDown(LeftButton, c.X, c.Y);
    if (c.cell) {
        EXPECT_EQ(r.program.take(), (Calls{std::string("left ") + c.cell, std::string("after ") + c.cell}));
        EXPECT_TRUE(r.stroke.dragging());
        EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{std::string(c.cell) + "=1"}));
    } else {
        EXPECT_EQ(r.program.take(), Calls{});
        EXPECT_FALSE(r.stroke.dragging()) << "a press outside the grid must start no stroke";
        EXPECT_TRUE(marked(r.state.Visited).empty());
        // With no stroke started, a following move inside the grid does nothing either.
        r.stroke.pointerMove(LeftButton, 1.5f, 1.5f);
        EXPECT_EQ(r.program.take(), Calls{});
    }
}

INSTANTIATE_TEST_SUITE_P(Stroke, PressPosition, ::testing::ValuesIn(pressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- which action a button value gets --------------------------------------------------------

struct ButtonCase {
    const char* name;
    Int16 button;
    const char* action; // nullptr: no action, but the cell is still marked and the hook runs
};

const ButtonCase buttonCases[] = {
    {"Left", 1, "left"},
    {"Right", 2, "right"},
    {"Middle", 4, nullptr},
    {"LeftAndRightHeld", 3, nullptr},
    {"LeftAndMiddleHeld", 5, nullptr},
    {"NoButton", 0, nullptr},
    {"Negative", -1, nullptr},
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonValue : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonValue, OnAPressPicksTheActionAndAlwaysMarksTheCell)
{
    const ButtonCase& c = GetParam();
    Rig r;
    r.stroke.pointerDown(c.button, 5.5f, 6.5f);
    Calls want;
    if (c.action)
        want.push_back(std::string(c.action) + " 5,6");
    want.push_back("after 5,6");
    EXPECT_EQ(r.program.take(), want);
    EXPECT_TRUE(r.stroke.dragging());
    EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{"5,6=1"}));
}

// During a stroke the move's mask of held buttons is the button value for each cell entered.
TEST_P(ButtonValue, OnAMoveDuringAStrokePicksTheActionForTheCellEntered)
{
    const ButtonCase& c = GetParam();
    Rig r;
    r.stroke.pointerDown(MiddleButton, 5.5f, 6.5f);
    r.program.take();
    r.stroke.pointerMove(c.button, 6.5f, 6.5f);
    Calls want;
    if (c.action)
        want.push_back(std::string(c.action) + " 6,6");
    want.push_back("after 6,6");
    EXPECT_EQ(r.program.take(), want);
    EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{"6,6=1"}));
}

INSTANTIATE_TEST_SUITE_P(Stroke, ButtonValue, ::testing::ValuesIn(buttonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- strokes ---------------------------------------------------------------------------------

struct Point {
    float X;
    float Y;
};

struct StrokeCase {
    const char* name;
    Int16 button; // the press's button and the mask held on every move
    std::vector<Point> path; // the press, then the moves
    Calls acted;             // the after-cell hook's cells, in order
    const char* lastCell;    // what Visited holds at the end
};

// A pointer moved one pixel at a time along a slant: `count` events after the press at (x, y), each
// (dx, dy) cells on from the last (a pixel is 30.1 / 450 of a cell on the small board).
std::vector<Point> pixelSteps(float x, float y, float dx, float dy, int count)
{
    std::vector<Point> path;
    for (int i = 0; i <= count; ++i)
        path.push_back({x + dx * float(i), y + dy * float(i)});
    return path;
}

constexpr float pixel = 30.1f / 450.0f;

const StrokeCase strokeCases[] = {
    {"AlongARowActsOncePerCellEntered", LeftButton,
     {{0.5f, 2.5f}, {0.7f, 2.2f}, {0.99f, 2.9f}, {1.5f, 2.5f}, {1.6f, 2.5f}, {2.5f, 2.5f}, {3.5f, 2.5f}},
     {"0,2", "1,2", "2,2", "3,2"}, "3,2"},
    {"BackOverTheCellJustLeftActsOnItAgain", LeftButton,
     {{0.5f, 2.5f}, {1.5f, 2.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}},
     {"0,2", "1,2", "0,2", "1,2"}, "1,2"},
    // A jump between two events acts on every cell along it, as if the pointer had reported each.
    {"DiagonalJumpActsOnTheCellsBetweenStepsThroughTheCorners", RightButton,
     {{0.5f, 0.5f}, {4.5f, 4.5f}},
     {"0,0", "1,1", "2,2", "3,3", "4,4"}, "4,4"},
    // 20 pixels a move on a 15 board (450 pixels over 30.1 cells): 1.338 cells between events.
    {"AFastRowStrokeActsOnEveryCellOfTheRow", LeftButton,
     {{0.5f, 2.5f}, {1.838f, 2.5f}, {3.176f, 2.5f}, {4.514f, 2.5f}, {5.852f, 2.5f}, {7.19f, 2.5f},
      {8.528f, 2.5f}, {9.866f, 2.5f}, {11.204f, 2.5f}, {12.542f, 2.5f}, {13.88f, 2.5f}, {15.218f, 2.5f}},
     {"0,2", "1,2", "2,2", "3,2", "4,2", "5,2", "6,2", "7,2", "8,2", "9,2", "10,2", "11,2", "12,2", "13,2", "14,2"},
     "14,2"},
    // A move to one of the eight neighbours of the last cell skips nothing: it acts on that cell
    // alone, never on the side cell of a corner that the segment cuts just before the corner.
    {"AMoveToADiagonalNeighbourActsOnThatCellAlone", LeftButton,
     {{0.9f, 0.95f}, {1.1f, 1.02f}},
     {"0,0", "1,1"}, "1,1"},
    {"ASlowDiagonalStrokeActsOnlyOnTheCellsItIsReportedIn", LeftButton,
     pixelSteps(0.52f, 0.5f, pixel, pixel, 24),
     {"0,0", "1,1", "2,2"}, "2,2"},
    {"ASlowDiagonalStrokeUpAndLeftActsOnlyOnTheCellsItIsReportedIn", RightButton,
     pixelSteps(6.48f, 6.5f, -pixel, -pixel, 24),
     {"6,6", "5,5", "4,4"}, "4,4"},
    // Two rows down in one move skips a cell: the cells on the way are acted on.
    {"AMoveThatSkipsACellActsOnTheCellsOnTheWay", LeftButton,
     {{0.5f, 0.5f}, {1.5f, 2.5f}},
     {"0,0", "0,1", "1,1", "1,2"}, "1,2"},
    {"AFastColumnStrokeActsOnEveryCellOfTheColumn", RightButton,
     {{6.5f, 14.5f}, {6.5f, 11.2f}, {6.4f, 7.9f}},
     {"6,14", "6,13", "6,12", "6,11", "6,10", "6,9", "6,8", "6,7"}, "6,7"},
    {"ASlantedJumpActsOnEachCellItCrossesInOrder", LeftButton,
     {{0.5f, 0.5f}, {3.5f, 1.5f}},
     {"0,0", "1,0", "2,1", "3,1"}, "3,1"},
    {"AJumpOffTheGridActsUpToItsEdge", LeftButton,
     {{12.5f, 0.5f}, {20.5f, 0.5f}},
     {"12,0", "13,0", "14,0"}, "14,0"},
    {"AJumpBackOntoTheGridActsFromItsEdge", LeftButton,
     {{0.5f, 1.5f}, {-3.0f, 1.5f}, {2.5f, 1.5f}},
     {"0,1", "1,1", "2,1"}, "2,1"},
    {"AJumpBackAndForthActsOnEveryCellEachWay", LeftButton,
     {{0.5f, 5.5f}, {3.5f, 5.5f}, {0.5f, 5.5f}},
     {"0,5", "1,5", "2,5", "3,5", "2,5", "1,5", "0,5"}, "0,5"},
    {"LeavesTheGridAndContinuesOnReentry", LeftButton,
     {{13.5f, 0.5f}, {14.5f, 0.5f}, {15.5f, 0.5f}, {40.0f, -3.0f}, {14.5f, 1.5f}, {13.5f, 1.5f}},
     {"13,0", "14,0", "14,1", "13,1"}, "13,1"},
    // Visited still remembers the last cell while the pointer is outside.
    {"ReenteringTheLastCellFromOutsideDoesNotActAgain", LeftButton,
     {{14.5f, 0.5f}, {15.5f, 0.5f}, {14.5f, 0.5f}, {13.5f, 0.5f}},
     {"14,0", "13,0"}, "13,0"},
    {"MiddleButtonActsOnNothingButRunsTheHookPerCell", MiddleButton,
     {{0.5f, 0.5f}, {0.5f, 1.5f}, {0.5f, 2.5f}},
     {"0,0", "0,1", "0,2"}, "0,2"},
    {"BothButtonsHeldActOnNothingButRunTheHookPerCell", LeftButton | RightButton,
     {{0.5f, 0.5f}, {1.5f, 0.5f}},
     {"0,0", "1,0"}, "1,0"},
    {"MovesThroughNaNAndHugePositionsAreIgnored", LeftButton,
     {{2.5f, 2.5f}, {nan, nan}, {1e9f, -1e9f}, {-1e9f, 1e9f}, {3.5f, 2.5f}},
     {"2,2", "3,2"}, "3,2"},
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokePath : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokePath, ActsOnEachCellAsItIsEntered)
{
    const StrokeCase& c = GetParam();
    Rig r;
    r.stroke.pointerDown(c.button, c.path.front().X, c.path.front().Y);
    for (std::size_t i = 1; i < c.path.size(); ++i)
        r.stroke.pointerMove(c.button, c.path[i].X, c.path[i].Y);

    const char* action = c.button == LeftButton ? "left " : c.button == RightButton ? "right " : nullptr;
    Calls want;
    for (const std::string& at : c.acted) {
        if (action)
            want.push_back(action + at);
        want.push_back("after " + at);
    }
    EXPECT_EQ(r.program.take(), want);
    // Exactly one cell is marked, the last one acted on.
    EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{std::string(c.lastCell) + "=1"}));
    EXPECT_TRUE(r.stroke.dragging());
}

INSTANTIATE_TEST_SUITE_P(Stroke, StrokePath, ::testing::ValuesIn(strokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A release lost to a modal box: the next press with no other button held runs it first.
TEST(Stroke, ALonePressDuringAStrokeEndsItWithItsReleaseStepThenActs)
{
    Rig r;
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f, LeftButton);
    r.program.take();
    r.stroke.pointerDown(RightButton, 1.5f, 1.5f, RightButton);
    EXPECT_EQ(r.program.take(), (Calls{"cursor@0,0", "release", "right 1,1", "after 1,1"}));
    EXPECT_TRUE(r.stroke.dragging());

    // With the first button still held the press joins the stroke: the cell it is on was acted on.
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f, LeftButton | RightButton);
    EXPECT_EQ(r.program.take(), Calls{});
    r.stroke.pointerDown(LeftButton, 2.5f, 1.5f, LeftButton | RightButton);
    EXPECT_EQ(r.program.take(), (Calls{"left 2,1", "after 2,1"}));
}

TEST(Stroke, AMoveWithoutAStrokeDoesNothing)
{
    for (Int16 mask : {0, 1, 2, 4, 3}) {
        Rig r;
        r.stroke.pointerMove(mask, 4.5f, 4.5f);
        EXPECT_EQ(r.program.take(), Calls{}) << "mask " << mask;
        EXPECT_FALSE(r.stroke.dragging());
        EXPECT_TRUE(marked(r.state.Visited).empty());
    }
}

TEST(Stroke, ReleaseEndsTheStrokeRedrawsTheCursorAndRunsTheReleaseStep)
{
    Rig r;
    r.state.CurX = 7;
    r.state.CurY = 8;
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f);
    r.stroke.pointerMove(LeftButton, 2.5f, 1.5f);
    r.program.take();

    r.stroke.pointerUp();
    EXPECT_EQ(r.program.take(), (Calls{"cursor@7,8", "release"}));
    EXPECT_FALSE(r.stroke.dragging());
    EXPECT_TRUE(marked(r.state.Visited).empty());

    // After the release moves do nothing, and a new press on the last cell acts on it again.
    r.stroke.pointerMove(LeftButton, 3.5f, 1.5f);
    EXPECT_EQ(r.program.take(), Calls{});
    r.stroke.pointerDown(LeftButton, 2.5f, 1.5f);
    EXPECT_EQ(r.program.take(), (Calls{"left 2,1", "after 2,1"}));
}

TEST(Stroke, ReleaseWithoutAStrokeStillRedrawsTheCursorAndRunsTheReleaseStep)
{
    Rig r;
    r.stroke.pointerUp();
    EXPECT_EQ(r.program.take(), (Calls{"cursor@0,0", "release"}));
}

TEST(Stroke, AClosedInputGateIgnoresPressReleaseAndKey)
{
    Rig r;
    r.program.open = false;
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f);
    EXPECT_FALSE(r.stroke.dragging());
    r.stroke.pointerUp();
    for (Int16 key : {keys::Left, keys::Right, keys::Up, keys::Down, keys::Z, keys::X, keys::C})
        r.stroke.keyDown(key);
    EXPECT_EQ(r.program.take(), Calls{});
    EXPECT_EQ(cell(r.state.CurX, r.state.CurY), "0,0") << "a closed gate must not move the cursor";
    EXPECT_TRUE(marked(r.state.Visited).empty());
}

// The player locks itself from a hook in the middle of a stroke: the rest of that stroke does nothing.
TEST(Stroke, AGateClosedDuringAStrokeStopsItsMovesAndItsRelease)
{
    Rig r;
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f);
    r.program.take();
    r.program.open = false;
    r.stroke.pointerMove(LeftButton, 2.5f, 1.5f);
    r.stroke.pointerUp();
    EXPECT_EQ(r.program.take(), Calls{});
    EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{"1,1=1"}));
}

struct KeyCase {
    const char* name;
    Int16 key;
    const char* cursorAfter; // from (14, 0) on a 15 board
};

const KeyCase keyCases[] = {
    {"LeftArrow", keys::Left, "13,0"},
    {"UpArrowWraps", keys::Up, "14,14"},
    {"RightArrowWraps", keys::Right, "0,0"},
    {"DownArrow", keys::Down, "14,1"},
    {"Z", keys::Z, "14,0"},
    {"X", keys::X, "14,0"},
    {"C", keys::C, "14,0"},
    {"A", 65, "14,0"},
    {"Space", 32, "14,0"},
    {"Zero", 0, "14,0"},
    {"Negative", -1, "14,0"},
    {"Largest", 32767, "14,0"},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyDown : public ::testing::TestWithParam<KeyCase> {};

// Every key moves the cursor first, then redraws the grid and the outline, then runs the key action.
TEST_P(KeyDown, MovesThenRedrawsGridAndCursorThenRunsTheKeyAction)
{
    const KeyCase& c = GetParam();
    Rig r;
    r.state.CurX = 14;
    r.state.CurY = 0;
    r.stroke.keyDown(c.key);
    const std::string at = c.cursorAfter;
    EXPECT_EQ(r.program.take(), (Calls{"grid@" + at, "cursor@" + at, "key " + std::to_string(c.key)}));
    EXPECT_FALSE(r.stroke.dragging());
}

INSTANTIATE_TEST_SUITE_P(Stroke, KeyDown, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key during a stroke leaves the stroke and its marked cell alone.
TEST(Stroke, AKeyDuringAStrokeKeepsTheStrokeGoing)
{
    Rig r;
    r.stroke.pointerDown(LeftButton, 1.5f, 1.5f);
    r.stroke.keyDown(keys::Right);
    r.program.take();
    EXPECT_TRUE(r.stroke.dragging());
    EXPECT_EQ(marked(r.state.Visited), (std::vector<std::string>{"1,1=1"}));
    r.stroke.pointerMove(LeftButton, 1.5f, 1.5f);
    EXPECT_EQ(r.program.take(), Calls{});
}

// A hook that rebuilds the board smaller (the editor's size change) must not leave the stroke
// writing outside the new grids.
class ShrinkingProgram : public FakeProgram {
public:
    using FakeProgram::FakeProgram;
    void leftAction(Int16 x, Int16 y) override
    {
        FakeProgram::leftAction(x, y);
        state.GridSize = 15;
        state.rebuild();
    }
};

TEST(Stroke, AHookThatRebuildsTheBoardSmallerLeavesNothingMarkedOutsideIt)
{
    BoardState state;
    state.GridSize = 25;
    state.rebuild();
    ShrinkingProgram program(state);
    Stroke stroke(state, program);
    stroke.pointerDown(LeftButton, 20.5f, 20.5f);
    EXPECT_EQ(program.take(), (Calls{"left 20,20", "after 20,20"}));
    EXPECT_EQ(state.Visited.size(), 15);
    EXPECT_TRUE(marked(state.Visited).empty());
    stroke.pointerUp();
    stroke.pointerDown(RightButton, 3.5f, 3.5f);
    EXPECT_EQ(program.take(), (Calls{"cursor@0,0", "release", "right 3,3", "after 3,3"}));
    EXPECT_EQ(marked(state.Visited), (std::vector<std::string>{"3,3=1"}));
}

} // namespace
} // namespace board
