// The live check and undo on the editor: a stroke cell with the check on, a release until the label's words
// for the corpus's 25 × 25 pictures, and undo or redo of one stroke with its repaint.
#include "bench_boards.h"

#include "formats/puzzle_file.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// Lets the worker's answer reach the label.
bool waitForWords(editor::EditorWindow& w)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (w.checkBusy() || w.checkText().isEmpty()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void turnCheckOn(editor::EditorWindow& w)
{
    if (!w.CheckItem->isChecked())
        w.CheckItem->trigger();
}

void sendRight(board::BoardWindow& w, QEvent::Type type, int x, int y)
{
    sendMouse(w, type, cellCentre(w, x, y), Qt::RightButton,
              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::RightButton));
}

// One cell of a held stroke on the checkerboard, as EditorStrokeCell, with the check on: the first changed cell
// cancels the check of the picture before the stroke, the others find it stale already.
void EditorStrokeCellChecked(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, int(st.range(0)));
    turnCheckOn(*w);
    const int row = 3;
    press(*w, 0, row);
    int x = 1;
    for (auto _ : st) {
        moveTo(*w, x, row);
        x = x == 1 ? 2 : 1;
    }
    release(*w, x, row);
    if (!waitForWords(*w))
        st.SkipWithError("the check never answered");
    benchmark::DoNotOptimize(w->Picture1->image().constBits());
}
BENCHMARK(EditorStrokeCellChecked)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

// From the release of a one-cell stroke that gives a corpus picture back, to the label's words for it: the
// stroke before it changed cell (0, 0), so every timed release starts a check of the picture itself.
void ReleaseToWords(benchmark::State& st, const QString& path)
{
    BenchPrompter prompter;
    prompter.path = path;
    editor::EditorWindow w(&prompter);
    w.Open_Click();
    if (w.state().GridSize != 25) {
        st.SkipWithError("not a 25 x 25 puzzle file");
        return;
    }
    turnCheckOn(w);
    waitForWords(w);
    const bool filled = w.state().Answer(0, 0) == board::Filled;
    // Left fills, right empties: the first stroke changes the cell, the second puts it back.
    auto stroke = [&](bool fill) {
        if (fill) {
            press(w, 0, 0);
            release(w, 0, 0);
        } else {
            sendRight(w, QEvent::MouseButtonPress, 0, 0);
            sendRight(w, QEvent::MouseButtonRelease, 0, 0);
        }
    };
    QString words;
    for (auto _ : st) {
        stroke(!filled);
        if (!waitForWords(w)) {
            st.SkipWithError("the check never answered");
            return;
        }
        if (filled)
            press(w, 0, 0);
        else
            sendRight(w, QEvent::MouseButtonPress, 0, 0);
        const auto start = std::chrono::steady_clock::now();
        if (filled)
            release(w, 0, 0);
        else
            sendRight(w, QEvent::MouseButtonRelease, 0, 0);
        if (!waitForWords(w)) {
            st.SkipWithError("the check never answered");
            return;
        }
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        words = w.checkText();
    }
    st.SetLabel(words.toStdString());
}

// Undo, then redo, of one stroke across a row of the 25 × 25 checkerboard, each with the repaint it asks for.
void UndoRedoStroke25(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, 25);
    w->show();
    QCoreApplication::processEvents();
    sendRight(*w, QEvent::MouseButtonPress, 0, 4);
    for (int x = 1; x < 25; ++x)
        sendMouse(*w, QEvent::MouseMove, cellCentre(*w, x, 4), Qt::NoButton, Qt::RightButton);
    sendRight(*w, QEvent::MouseButtonRelease, 24, 4);
    QCoreApplication::processEvents();
    bool undo = true;
    for (auto _ : st) {
        if (undo)
            w->Undo_Click();
        else
            w->Redo_Click();
        QCoreApplication::processEvents();
        undo = !undo;
    }
    if (!w->history().canUndo() && !w->history().canRedo())
        st.SkipWithError("the stroke left no step");
}
BENCHMARK(UndoRedoStroke25)->Unit(benchmark::kMicrosecond);

// One ReleaseToWords benchmark per 25 × 25 picture of the corpus beside the sources.
const int registered = [] {
    const QDir corpus(QStringLiteral(TESELKA_CORPUS_DAT));
    for (const QString& name : corpus.entryList({QStringLiteral("*25x25*.dat")}, QDir::Files, QDir::Name)) {
        const QString path = corpus.filePath(name);
        benchmark::RegisterBenchmark(("ReleaseToWords/" + name.chopped(4).toStdString()).c_str(),
                                     [path](benchmark::State& st) { ReleaseToWords(st, path); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace
