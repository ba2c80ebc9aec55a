// The editor on a high-density screen: the same board in logical pixels, drawn sharp in device pixels.
#include "editor_window.h"
#include "scripted_prompter.h"
#include "surface_probe.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

// Colours in failure messages as #rrggbb.
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace {

const QColor White(255, 255, 255);
const QColor Band(175, 175, 255);
const QColor Grey(128, 128, 128);
const QColor Cyan(0, 255, 255);

class EditorHiDpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<editor::EditorWindow>(&prompter);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Everything below means something only on a high-density screen, the one QT_SCALE_FACTOR asks for.
        ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR set above 1";
        ASSERT_DOUBLE_EQ(w->devicePixelRatioF(), ratio);
        ASSERT_DOUBLE_EQ(w->Picture1->devicePixelRatioF(), ratio);
    }

    void TearDown() override { EXPECT_TRUE(prompter.answers.empty()) << "answers were never asked for"; }

    const QImage& image() const { return w->Picture1->image(); }

    // Board coordinates of the centre of a device pixel.
    QPointF boardAt(int px, int py) const { return w->Picture1->toUser(QPointF(px + 0.5, py + 0.5) / ratio); }

    // A left click in the middle of a cell, at the logical position a user's pointer reports.
    void click(int x, int y)
    {
        const QPointF device = w->Picture1->toPixels(x + 0.5, y + 0.5);
        QTest::mouseClick(w->Picture1, Qt::LeftButton, Qt::NoModifier, (device / ratio).toPoint());
    }

    void switchTo25()
    {
        prompter.answers.push_back(board::Reply::Yes);
        w->Hirosa2->trigger();
        ASSERT_EQ(w->state().GridSize, 25);
    }

    ScriptedPrompter prompter;
    std::unique_ptr<editor::EditorWindow> w;
    double ratio = 1; // device pixels per logical pixel
};

TEST_F(EditorHiDpi, TheBoardKeepsItsLogicalSizeAndItsPictureHasTheDevicePixels)
{
    struct Case {
        int gridSize;
        int clientSide;
    };
    for (const Case c : {Case{15, 450}, Case{25, 600}}) {
        SCOPED_TRACE(c.gridSize);
        if (c.gridSize == 25)
            switchTo25();
        EXPECT_EQ(w->centralWidget()->size(), QSize(c.clientSide, c.clientSide));
        // The surface is the window's own size, in logical pixels; its picture holds device pixels.
        EXPECT_EQ(w->Picture1->size(), w->size());
        EXPECT_EQ(w->Picture1->width(), c.clientSide);
        EXPECT_EQ(image().size(), (QSizeF(w->Picture1->size()) * ratio).toSize());
        // The far corner of the board coordinates is the far corner of the picture.
        const double far = c.gridSize + w->SideMargin + 0.1;
        const QPointF corner = w->Picture1->toPixels(far, far);
        EXPECT_NEAR(corner.x(), image().width(), 0.5);
        EXPECT_NEAR(corner.y(), image().height(), 0.5);
    }
}

// What the window paints is the kept picture pixel for pixel, not a logical-size copy scaled up.
TEST_F(EditorHiDpi, TheSurfaceShowsItsPicturePixelForPixel)
{
    click(3, 4);
    const QImage shown = w->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), image().size());
    // The bands and the grid; the buttons on the surface lie right of them.
    const QRect board(probe::pixelAt(*w, -w->ClueMargin, -w->ClueMargin), probe::pixelAt(*w, 15, 15));
    EXPECT_EQ(shown.copy(board), image().copy(board).convertToFormat(QImage::Format_RGB32));
}

// Each grid line is its logical width in device pixels, rounded, in pure grey, between unblended neighbours.
TEST_F(EditorHiDpi, GridLinesAreTheirLogicalWidthInDevicePixelsWithNothingBlendedBesideThem)
{
    const auto clean = [](QColor c) { return c == White || c == Band; };
    for (const bool big : {false, true}) {
        if (big)
            switchTo25();
        const int n = w->state().GridSize;
        // Across the grid, away from the cursor, and across the column and row clue bands.
        for (const double along : {n / 2 + 0.5, -w->ClueMargin + 0.5}) {
            for (int i = 0; i <= n; ++i) {
                SCOPED_TRACE(testing::Message() << "size " << n << ", line " << i << ", at " << along);
                const int want = int(std::lround((i % 5 == 0 ? 2 : 1) * ratio));
                const QPoint v = probe::pixelAt(*w, i, along);
                const QPoint h = probe::pixelAt(*w, along, i);
                ASSERT_EQ(probe::runThrough(*w, v, true, probe::isGridGrey), want);
                ASSERT_EQ(probe::runThrough(*w, h, false, probe::isGridGrey), want);
                // The run's first pixel and the pixels just outside it.
                int left = v.x();
                while (probe::isGridGrey(image().pixelColor(left - 1, v.y())))
                    --left;
                int top = h.y();
                while (probe::isGridGrey(image().pixelColor(h.x(), top - 1)))
                    --top;
                std::vector<QColor> beside{image().pixelColor(left + want, v.y()), image().pixelColor(h.x(), top + want)};
                // Left of and above line 0, across the grid, lies a clue band whose digits are anti-aliased.
                if (i > 0 || along < 0) {
                    beside.push_back(image().pixelColor(left - 1, v.y()));
                    beside.push_back(image().pixelColor(h.x(), top - 1));
                }
                for (const QColor c : beside)
                    EXPECT_TRUE(clean(c)) << testing::PrintToString(c);
            }
        }
    }
}

TEST_F(EditorHiDpi, EveryPixelOfTheGridIsOneOfItsOwnColours)
{
    click(3, 4);
    const QRect grid(probe::pixelAt(*w, 0, 0), probe::pixelAt(*w, 15, 15));
    int blended = 0;
    QPoint first;
    for (int y = grid.top(); y <= grid.bottom(); ++y)
        for (int x = grid.left(); x <= grid.right(); ++x) {
            const QColor c = image().pixelColor(x, y);
            if (c != White && c != Grey && c != Cyan && c != QColor(0, 0, 0) && blended++ == 0)
                first = QPoint(x, y);
        }
    EXPECT_EQ(blended, 0) << "first at " << first.x() << "," << first.y() << ": "
                          << testing::PrintToString(image().pixelColor(first));
}

// Pointer positions arrive in logical pixels; each must land on the cell drawn under it.
TEST_F(EditorHiDpi, AClickFillsTheCellUnderThePointer)
{
    const std::vector<std::pair<int, int>> cells{{0, 0}, {3, 4}, {14, 0}, {0, 14}, {14, 14}, {7, 8}};
    for (const auto& [x, y] : cells)
        click(x, y);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            const bool filled = std::find(cells.begin(), cells.end(), std::pair(x, y)) != cells.end();
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            EXPECT_EQ(w->state().Board(x, y), filled ? 1 : 0);
            EXPECT_EQ(probe::cellColour(*w, x, y), filled ? QColor(0, 0, 0) : White);
        }
}

// Clue ink: each glyph lies inside one clue cell, at the clue's own place, in a font scaled with the board.
TEST_F(EditorHiDpi, ClueDigitsStayInsideTheirCellsAtTheirFullSize)
{
    // Several clues per column and row, next to each other in a band: row 2 reads ##.#.###.# and
    // column 0 has three runs. Two-digit clues, which start left of their cell: 12 in column 12 and row 14.
    for (const int x : {0, 1, 3, 5, 6, 7, 9})
        click(x, 2);
    for (const int y : {4, 5, 8})
        click(0, y);
    for (int i = 3; i < 15; ++i) {
        click(12, i);
        if (i != 12)
            click(i, 14);
    }
    // Where ink must be: column x's k-th clue at (x, -k), row y's at (-k, y).
    std::set<std::pair<int, int>> want;
    const auto& answer = w->state().Answer;
    for (int i = 0; i < 15; ++i) {
        int col = 0, row = 0;
        for (int j = 0; j < 15; ++j) {
            col += answer(i, j) == 1 && (j == 0 || answer(i, j - 1) != 1);
            row += answer(j, i) == 1 && (j == 0 || answer(j - 1, i) != 1);
        }
        for (int k = 1; k <= std::max(col, 1); ++k)
            want.insert({i, -k});
        for (int k = 1; k <= std::max(row, 1); ++k)
            want.insert({-k, i});
    }
    ASSERT_TRUE(want.count({0, -3}) && want.count({-4, 2})) << "the picture should give column 0 three clues, row 2 four";
    ASSERT_EQ(w->state().Answer(12, 14), 1);

    // Glyphs are the connected patches of ink in the two bands.
    const QImage& img = image();
    const auto inBand = [&](int px, int py) {
        const QPointF b = boardAt(px, py);
        return (b.x() < 0 || b.y() < 0) && b.x() > -w->ClueMargin && b.y() > -w->ClueMargin && b.x() < 15 && b.y() < 15;
    };
    std::vector<std::vector<bool>> seen(img.height(), std::vector<bool>(img.width(), false));
    std::set<std::pair<int, int>> inked;
    const double cellHeight = probe::pixelAt(*w, 0, 1).y() - probe::pixelAt(*w, 0, 0).y();
    for (int y0 = 0; y0 < img.height(); ++y0)
        for (int x0 = 0; x0 < img.width(); ++x0) {
            if (seen[y0][x0] || !inBand(x0, y0) || !probe::isInk(img.pixelColor(x0, y0)))
                continue;
            QRect box(x0, y0, 1, 1);
            std::vector<QPoint> todo{{x0, y0}};
            seen[y0][x0] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (img.rect().contains(q) && !seen[q.y()][q.x()] && inBand(q.x(), q.y()) &&
                            probe::isInk(img.pixelColor(q))) {
                            seen[q.y()][q.x()] = true;
                            todo.push_back(q);
                        }
                    }
            }
            const QPointF a = boardAt(box.left(), box.top()), b = boardAt(box.right(), box.bottom());
            const std::pair<int, int> cell{int(std::floor(a.x())), int(std::floor(a.y()))};
            SCOPED_TRACE(testing::Message() << "glyph at pixels " << box.left() << "," << box.top() << " "
                                            << box.width() << "x" << box.height() << " in cell " << cell.first
                                            << "," << cell.second);
            EXPECT_EQ(int(std::floor(b.x())), cell.first) << "runs into the next cell to the right";
            EXPECT_EQ(int(std::floor(b.y())), cell.second) << "runs into the next cell below";
            // At twice the pixels a 10-point digit is about 19 device pixels tall in a cell of 30.
            EXPECT_GT(box.height(), 0.5 * cellHeight) << "drawn at the logical size, not the device size";
            EXPECT_LT(box.height(), cellHeight);
            inked.insert(cell);
        }
    EXPECT_EQ(inked, want);
}

} // namespace
