// Undo and redo show the picture exactly as drawing it did: every pixel, two-digit clues included.
#include "editor_fixture.h"

#include "formats/puzzle_file.h"

#include <functional>

namespace {

class UndoRedraw : public EditorTest {
protected:
    QImage image() const { return w->Picture1->image(); }

    // The pixels that differ between two pictures of the surface.
    static int differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
};

// Each step's picture, then every undo back to the first step and every redo forward again, compared
// with the picture that drawing left at that step.
TEST_F(UndoRedraw, EachStepUndoneAndRedoneLooksAsItWasDrawn)
{
    auto line = [](int x0, int y0, int dx, int dy, int n) {
        std::vector<Cell> cells;
        for (int i = 0; i < n; ++i)
            cells.push_back({x0 + i * dx, y0 + i * dy});
        return cells;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a row of 12 (a two-digit row clue)", [&] { stroke(Qt::LeftButton, line(0, 3, 1, 0, 12)); }},
        {"a column of 11", [&] { stroke(Qt::LeftButton, line(13, 0, 0, 1, 11)); }},
        {"a full bottom row", [&] { stroke(Qt::LeftButton, line(0, 14, 1, 0, 15)); }},
        {"two cells emptied in the row of 12", [&] { stroke(Qt::RightButton, line(4, 3, 1, 0, 2)); }},
        {"a key fill at the cursor", [&] { key(Qt::Key_C); }},
        {"a row of 10 drawn over the column", [&] { stroke(Qt::LeftButton, line(5, 7, 1, 0, 10)); }},
    };
    std::vector<QImage> drawn;
    for (const auto& s : steps) {
        s.second();
        drawn.push_back(image());
    }
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        w->Undo_Click();
        EXPECT_EQ(differing(image(), drawn[i - 1]), 0) << "undo of: " << steps[i].first;
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        w->Redo_Click();
        EXPECT_EQ(differing(image(), drawn[i]), 0) << "redo of: " << steps[i].first;
    }
}

// Rows drawn whole by the full redraw of a loaded file keep its placement when a step is undone.
TEST_F(UndoRedraw, ALoadedRowComesBackWhereTheFullRedrawPutIt)
{
    board::Grid g(15);
    for (int x = 0; x < 12; ++x)
        g(x, 0) = board::Filled; // row 0: 12
    for (int y = 3; y < 14; ++y)
        g(0, y) = board::Filled; // column 0: 11
    const QString path = writeTemp(QStringLiteral("rows.dat"), QByteArray::fromStdString(board::formatPuzzle(g)));
    w->openFile(path, false);
    const QImage loaded = image();
    const int m = w->ClueMargin;
    const QRect row0 = probe::innerPixels(*w, -m, 0, 0, 1), column0 = probe::innerPixels(*w, 0, -m, 1, 0);
    stroke(Qt::LeftButton, {{13, 0}, {13, 1}}); // row 0 and 1 redrawn by Sai
    ASSERT_NE(differing(probe::crop(image(), row0), probe::crop(loaded, row0)), 0);
    w->Undo_Click();
    EXPECT_EQ(differing(probe::crop(image(), row0), probe::crop(loaded, row0)), 0);
    EXPECT_EQ(differing(probe::crop(image(), column0), probe::crop(loaded, column0)), 0);
}

} // namespace
