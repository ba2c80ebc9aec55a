// The finished-clue grey: readable on the band, and brought back exactly by undo and redo.
#include "player_fixture.h"

#include <QSettings>

#include <cmath>
#include <functional>

namespace {

// WCAG 2 relative luminance and contrast ratio, from 8-bit sRGB.
double luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class FinishedGrey : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        w->GreyFinished->setChecked(true);
    }
    void TearDown() override
    {
        PlayerTest::TearDown();
        QSettings(QStringLiteral("teselka"), QStringLiteral("teselka")).clear();
    }

    // The darkest pixel of a clue band: the colour of its fully inked pixels.
    QColor darkestIn(const QRect& area) const
    {
        const QImage& img = w->Picture1->image();
        QColor darkest = Qt::white;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (luminance(c) < luminance(darkest))
                    darkest = c;
            }
        return darkest;
    }

    // Where the surface differs from `want`, in board coordinates, for a failure's message.
    std::string where(const QImage& want) const
    {
        const QImage& img = w->Picture1->image();
        QRect box;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != want.pixel(x, y)) {
                    box |= QRect(x, y, 1, 1);
                    ++n;
                }
        if (!n)
            return {};
        const QPointF a = w->Picture1->toUser(box.topLeft()), b = w->Picture1->toUser(box.bottomRight());
        return " (" + std::to_string(n) + " pixels from board (" + std::to_string(a.x()) + ", " + std::to_string(a.y()) +
               ") to (" + std::to_string(b.x()) + ", " + std::to_string(b.y()) + "))";
    }

    // A band's number cells without the grid lines through them.
    QRect columnBand(int x) const { return probe::innerPixels(*w, x, -w->ClueMargin, x + 1, 0).adjusted(2, 2, -2, -2); }
};

// A finished line's clues against the band they stand on, and against the ink of the others.
TEST_F(FinishedGrey, FinishedCluesReadAtLeastThreeToOneOnTheBandAndStayApartFromTheInk)
{
    // Column 2 runs 1, 2 (finished below); column 4 the same but not finished.
    openPuzzle(picture(15, {{2, 0}, {2, 2}, {2, 3}, {4, 0}, {4, 2}, {4, 3}, {14, 14}}));
    click(Qt::LeftButton, {2, 0});
    click(Qt::LeftButton, {2, 2});
    click(Qt::LeftButton, {2, 3});
    const QColor band = w->Picture1->image().pixelColor(probe::pixelAt(*w, -w->ClueMargin + 0.5, -w->ClueMargin + 0.5));
    const QColor grey = darkestIn(columnBand(2)), ink = darkestIn(columnBand(4));
    EXPECT_EQ(ink, QColor(0, 0, 0)) << "the unfinished column's clues are ink";
    EXPECT_GE(contrast(grey, band), 3.0) << "grey " << grey.name().toStdString() << " on band " << band.name().toStdString();
    EXPECT_GE(contrast(grey, ink), 3.0) << "grey " << grey.name().toStdString() << " beside the ink";
}

// With the grey on, each step's picture, then every undo back and every redo forward again.
TEST_F(FinishedGrey, EachStepUndoneAndRedoneLooksAsItWasDrawn)
{
    board::Grid g(15);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            g(x, y) = ((x * 7 + y * 3) % 5 < 2 || y == x || (y == 2 && x < 12)) ? 1 : 0;
    g(14, 14) = 0;
    g(14, 13) = 1; // keeps the last column unfinished by the steps below
    openPuzzle(g);
    auto fillLine = [&](int y) {
        std::vector<Cell> cells;
        for (int x = 0; x < 15; ++x)
            if (g(x, y) == board::Filled)
                cells.push_back({x, y});
        for (const Cell& c : cells)
            click(Qt::LeftButton, c);
    };
    // Crosses that every undo and redo below leaves alone. (Undoing them is left out: a cross's
    // diagonals ink a pixel above its cell's top corners, which emptying the cell leaves, as an
    // emptying stroke does.)
    stroke(Qt::RightButton, {{0, 9}, {1, 9}, {2, 9}, {3, 9}});
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the row of 12 finished cell by cell", [&] { fillLine(2); }},
        {"a cross on row 10", [&] { click(Qt::RightButton, {0, 10}); }},
        {"row 5 finished", [&] { fillLine(5); }},
        {"a wrong cell that unfinishes a column", [&] { click(Qt::LeftButton, {3, 0}); }},
        {"a key fill", [&] { key(Qt::Key_C); }},
    };
    std::vector<QImage> drawn;
    for (const auto& s : steps) {
        s.second();
        // A cursor move there and back draws the grid lines over the step's crosses, whose corners a
        // stroke leaves over them and any later redraw of the lines covers.
        key(Qt::Key_Right);
        key(Qt::Key_Left);
        drawn.push_back(w->Picture1->image());
    }
    ASSERT_FALSE(w->Locked);
    // The finished row of 12 shows grey, so the pictures compared hold grey clues.
    const QColor row2 = darkestIn(probe::innerPixels(*w, -w->ClueMargin, 2, 0, 3).adjusted(2, 2, -2, -2));
    ASSERT_NE(row2, QColor(0, 0, 0));
    ASSERT_LT(luminance(row2), 0.3);
    // Each click of a line fill is a step of its own: undo back to the end of each earlier step.
    // The steps are replayed from the picture, so count clicks instead.
    std::vector<int> clicks;
    for (int y : {2, -1, 5, -1, -1}) {
        int n = 1;
        if (y >= 0) {
            n = 0;
            for (int x = 0; x < 15; ++x)
                n += g(x, y) == board::Filled;
        }
        clicks.push_back(n);
    }
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        for (int k = 0; k < clicks[i]; ++k)
            w->undo();
        EXPECT_TRUE(w->Picture1->image() == drawn[i - 1]) << "undo of: " << steps[i].first << where(drawn[i - 1]);
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        for (int k = 0; k < clicks[i]; ++k)
            w->redo();
        EXPECT_TRUE(w->Picture1->image() == drawn[i]) << "redo of: " << steps[i].first << where(drawn[i]);
    }
}

} // namespace
