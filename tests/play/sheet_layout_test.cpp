// The printed sheet's geometry without painting: every clue in its own box, read in order, centred.
#include "play/sheet_layout.h"
#include "sheet_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using play::SheetRect;
using sheets::Kind;

constexpr double Eps = 1e-6;

bool overlap(const SheetRect& a, const SheetRect& b)
{
    return a.x < b.right() - Eps && b.x < a.right() - Eps && a.y < b.bottom() - Eps && b.y < a.bottom() - Eps;
}

bool inside(const SheetRect& inner, const SheetRect& outer)
{
    return inner.x >= outer.x - Eps && inner.y >= outer.y - Eps && inner.right() <= outer.right() + Eps &&
           inner.bottom() <= outer.bottom() + Eps;
}

// Pages in points, less 15 mm margins: A4 and Letter.
const SheetRect A4{0, 0, 595.276 - 2 * 42.52, 841.89 - 2 * 42.52};
const SheetRect Letter{0, 0, 612 - 2 * 42.52, 792 - 2 * 42.52};

// Every box of the layout, checked against clues counted here afresh and against each other.
void expectSound(const play::SheetLayout& s, const board::Grid& g, const SheetRect& page)
{
    const int n = g.size();
    EXPECT_TRUE(inside(s.sheet, page));
    EXPECT_NEAR(s.grid.w, n * s.cell, Eps);
    // A column's clues read downwards towards the grid, a row's rightwards: reading order is the runs' order.
    std::map<std::pair<bool, int>, std::vector<const play::ClueBox*>> byLine;
    for (const auto& c : s.clues)
        byLine[{c.column, c.line}].push_back(&c);
    for (int line = 0; line < n; ++line) {
        for (bool column : {true, false}) {
            auto boxes = byLine[{column, line}];
            std::sort(boxes.begin(), boxes.end(), [&](auto* a, auto* b) {
                return column ? a->box.y < b->box.y : a->box.x < b->box.x;
            });
            std::vector<int> read;
            for (auto* b : boxes) {
                read.push_back(b->number);
                EXPECT_NEAR(b->box.w, s.cell, Eps);
                EXPECT_NEAR(b->box.h, s.cell, Eps);
                // Over its column or beside its row, outside the grid, inside the sheet.
                if (column) {
                    EXPECT_NEAR(b->box.x, s.grid.x + line * s.cell, Eps);
                    EXPECT_LE(b->box.bottom(), s.grid.y + Eps);
                } else {
                    EXPECT_NEAR(b->box.y, s.grid.y + line * s.cell, Eps);
                    EXPECT_LE(b->box.right(), s.grid.x + Eps);
                }
                EXPECT_TRUE(inside(b->box, s.sheet));
                EXPECT_FALSE(overlap(b->box, s.grid));
                for (const auto& h : s.headerLines)
                    EXPECT_FALSE(overlap(b->box, h));
            }
            // The nearest run's box touches the grid.
            ASSERT_FALSE(boxes.empty());
            if (column)
                EXPECT_NEAR(boxes.back()->box.bottom(), s.grid.y, Eps);
            else
                EXPECT_NEAR(boxes.back()->box.right(), s.grid.x, Eps);
            EXPECT_EQ(read, column ? sheets::columnRuns(g, line) : sheets::rowRuns(g, line))
                << (column ? "column " : "row ") << line;
        }
    }
    for (std::size_t i = 0; i < s.clues.size(); ++i)
        for (std::size_t j = i + 1; j < s.clues.size(); ++j)
            ASSERT_FALSE(overlap(s.clues[i].box, s.clues[j].box)) << i << " and " << j;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, bool, Kind, int>>& info)
{
    const auto& [size, letter, kind, header] = info.param;
    return std::to_string(size) + (letter ? "_Letter_" : "_A4_") + sheets::nameOf(kind) + "_header" + std::to_string(header);
}

class SheetOnPage : public ::testing::TestWithParam<std::tuple<int, bool, Kind, int>> {};

TEST_P(SheetOnPage, EveryClueHasItsOwnBoxInReadingOrderAndTheSheetIsCentred)
{
    const auto [size, letter, kind, header] = GetParam();
    const SheetRect page = letter ? Letter : A4;
    const board::Grid g = sheets::pictureOf(kind, size);
    const play::SheetLayout s = play::layOutSheet(g, page, header);
    expectSound(s, g, page);
    EXPECT_NEAR(s.sheet.x - page.x, page.right() - s.sheet.right(), 1e-3);
    EXPECT_NEAR(s.sheet.y - page.y, page.bottom() - s.sheet.bottom(), 1e-3);
    // As large as fits: the sheet touches the page on one axis.
    EXPECT_TRUE(std::abs(s.sheet.w - page.w) < 1e-3 || std::abs(s.sheet.h - page.h) < 1e-3);
    ASSERT_EQ(static_cast<int>(s.headerLines.size()), header);
    for (const auto& h : s.headerLines)
        EXPECT_LE(h.bottom(), s.grid.y - s.cell + Eps);
}

INSTANTIATE_TEST_SUITE_P(SizesPagesPictures, SheetOnPage,
                         ::testing::Combine(::testing::Values(15, 25), ::testing::Bool(),
                                            ::testing::Values(Kind::Checkerboard, Kind::Empty, Kind::Irregular, Kind::Triangle),
                                            ::testing::Values(0, 2)),
                         caseName);

TEST(SheetLayout, TheDeepestClueBandsDecideTheCellSize)
{
    // 25 cells and a checkerboard's 13 clues across, 2 header lines and 13 clues down: height decides on A4.
    const board::Grid g = sheets::pictureOf(Kind::Checkerboard, 25);
    const play::SheetLayout s = play::layOutSheet(g, A4, 2);
    EXPECT_NEAR(s.cell, std::min(A4.w / (13 + 25), A4.h / (2.5 + 13 + 25)), Eps);
    // An empty board has one clue (0) per line: bigger cells.
    const play::SheetLayout empty = play::layOutSheet(sheets::pictureOf(Kind::Empty, 25), A4, 0);
    EXPECT_NEAR(empty.cell, std::min(A4.w / 26, A4.h / 26), Eps);
    EXPECT_EQ(empty.clues.size(), 50u);
}

TEST(SheetLayout, AnImageIsAsWideAsAskedAndAsTallAsItNeeds)
{
    for (int size : {15, 25}) {
        const board::Grid g = sheets::pictureOf(Kind::Irregular, size);
        const play::SheetLayout s = play::layOutImage(g, 1000, 40, 1);
        EXPECT_NEAR(s.sheet.x, 40, Eps);
        EXPECT_NEAR(s.sheet.right(), 960, Eps);
        expectSound(s, g, {0, 0, 1000, s.sheet.bottom() + 40});
    }
}

} // namespace
