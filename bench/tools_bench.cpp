// The editor's drawing tools on a 25 × 25 board: a flood fill of the whole board, a filled rectangle dragged
// corner to corner in one move, a line swept through every end along the far column.
#include "bench_boards.h"

#include <QAction>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<editor::EditorWindow> emptyEditor(BenchPrompter& prompter)
{
    auto w = std::make_unique<editor::EditorWindow>(&prompter);
    w->Hirosa2_Click();
    return w;
}

void stroke(board::BoardWindow& w, Qt::MouseButton b, std::initializer_list<std::pair<int, int>> cells)
{
    auto it = cells.begin();
    sendMouse(w, QEvent::MouseButtonPress, cellCentre(w, it->first, it->second), b, b);
    for (++it; it != cells.end(); ++it)
        sendMouse(w, QEvent::MouseMove, cellCentre(w, it->first, it->second), Qt::NoButton, b);
    const auto last = *(cells.end() - 1);
    sendMouse(w, QEvent::MouseButtonRelease, cellCentre(w, last.first, last.second), b, Qt::NoButton);
}

// Two fills an iteration: the empty board filled with the left button, then emptied with the right.
void ToolFloodFill25(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = emptyEditor(prompter);
    w->Tools->FillItem->trigger();
    for (auto _ : st) {
        stroke(*w, Qt::LeftButton, {{12, 12}});
        stroke(*w, Qt::RightButton, {{3, 20}});
    }
    if (w->state().Answer != board::Grid(25))
        st.SkipWithError("the board did not end empty");
    st.counters["cells"] = 2 * 625;
}
BENCHMARK(ToolFloodFill25)->Unit(benchmark::kMillisecond);

// A filled rectangle from one corner to the other in a single move (49 cells along the diagonal, each a new
// preview), then emptied the same way.
void ToolFilledRectangle25(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = emptyEditor(prompter);
    w->Tools->FilledRectangleItem->trigger();
    for (auto _ : st) {
        stroke(*w, Qt::LeftButton, {{0, 0}, {24, 24}});
        stroke(*w, Qt::RightButton, {{0, 0}, {24, 24}});
    }
    if (w->state().Answer != board::Grid(25))
        st.SkipWithError("the board did not end empty");
}
BENCHMARK(ToolFilledRectangle25)->Unit(benchmark::kMillisecond);

// A line from the top-left corner whose end moves down the far column, then back up to the start cell.
void ToolLineSweep25(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = emptyEditor(prompter);
    w->Tools->LineItem->trigger();
    for (auto _ : st) {
        sendMouse(*w, QEvent::MouseButtonPress, cellCentre(*w, 0, 0), Qt::LeftButton, Qt::LeftButton);
        for (int y = 0; y < 25; ++y)
            moveTo(*w, 24, y);
        moveTo(*w, 0, 0);
        release(*w, 0, 0);
    }
    if (w->state().Answer(0, 0) != board::Filled || w->state().Answer(24, 24) != board::Empty)
        st.SkipWithError("the line did not end on its start cell alone");
}
BENCHMARK(ToolLineSweep25)->Unit(benchmark::kMillisecond);

} // namespace
