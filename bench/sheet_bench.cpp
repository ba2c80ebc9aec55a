// Exporting the printed sheet of a 25 × 25 checkerboard (650 clue numbers, the most a board can carry):
// the PDF through the editor's menu item to a file, with and without the answer page; PNG and SVG beside it.
#include "bench_boards.h"
#include "sheet_export.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The whole command after its dialogs: layout, painting, the PDF, the checked write to disk.
void exportThroughMenu(benchmark::State& st, const char* name, bool answer)
{
    QTemporaryDir dir;
    BenchPrompter prompter;
    prompter.path = dir.filePath(QString::fromLatin1(name));
    auto w = busyEditor(prompter, 25);
    editor::SheetOptions o;
    o.answer = answer;
    w->sheets()->optionsDialog = [o](QWidget*, const editor::SheetOptions&, std::optional<editor::SheetFormat>) {
        return std::optional<editor::SheetOptions>(o);
    };
    for (auto _ : st) {
        w->ExportImageItem->trigger();
        benchmark::ClobberMemory();
    }
    if (QFile(prompter.path).size() == 0)
        st.SkipWithError("nothing written");
}

void SheetPdf25(benchmark::State& st) { exportThroughMenu(st, "sheet.pdf", false); }
void SheetPdf25WithAnswer(benchmark::State& st) { exportThroughMenu(st, "sheet.pdf", true); }
void SheetPng25(benchmark::State& st) { exportThroughMenu(st, "sheet.png", false); }
void SheetSvg25(benchmark::State& st) { exportThroughMenu(st, "sheet.svg", false); }

BENCHMARK(SheetPdf25)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetPdf25WithAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetPng25)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetSvg25)->Unit(benchmark::kMillisecond);

} // namespace
