// The reduction of a grey image to cells, against hand-made images, and the fair search against a brute
// force over the same settings with a line logic of its own.
#include "play/image_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using play::GreyImage;
using play::ImageSettings;

// Greys are listed row by row from the top, w to a row. The list's length is not checked against w
// × h, and each value must fit a byte.
GreyImage imageOf(int w, int h, std::vector<int> greys)
{
    GreyImage g{w, h, {}};
    for (int v : greys)
        g.grey.push_back(std::uint8_t(v));
    return g;
}

// Rows of '#' (filled) and '.', top to bottom.
std::string rowsOf(const solve::Picture& p)
{
    std::string s;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x)
            s += p.at(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

ImageSettings fill(int threshold = 128)
{
    // Without keepAspect the image is stretched over the whole square board, so the expected cells
    // can be worked out block by block.
    ImageSettings s;
    s.threshold = threshold;
    s.keepAspect = false;
    return s;
}

struct ReductionCase {
    const char* name;
    GreyImage image;
    int side;
    ImageSettings settings;
    const char* expected;
};

TEST(ImageReduction, HandMadeImagesGiveExactCells)
{
    const int B = 0, W = 255;
    // A 4 × 4 image in 2 × 2 blocks: top-left black, bottom-right mid grey 100, the rest white.
    const GreyImage blocks = imageOf(4, 4, {B, B, W, W, B, B, W, W, W, W, 100, 100, W, W, 100, 100});
    // 6 × 2, black in its middle third: fit gives a band one cell high in the middle row.
    const GreyImage wide = imageOf(6, 2, {W, W, B, B, W, W, W, W, B, B, W, W});
    // A dark 2 × 2 mark inside a near-white border one pixel wide, on a 4 × 4 image.
    const GreyImage framed = imageOf(4, 4, {W, 250, W, W, 250, B, W, W, W, W, B, 245, W, W, 240, W});
    ImageSettings inverted = fill();
    inverted.invert = true;
    ImageSettings trimmed = fill();
    trimmed.trim = true;
    ImageSettings fit = fill();
    fit.keepAspect = true;
    ImageSettings right = fill();
    // A positive shiftX moves the picture right by whole cells and a negative shiftY moves it up.
    // The cells it leaves behind become empty, such as the bottom row of "shifted up".
    right.shiftX = 1;
    ImageSettings down = fill();
    down.shiftY = -1;
    ImageSettings half = fill();
    half.scale = 0.5; // the 4 × 4 image over 2 × 2 of the 4 × 4 board, centred
    ImageSettings greyCut = fill(100); // 100 is not below 100: the grey block stays empty

    // In "untrimmed" the one black pixel is averaged away: the top-left cell holds 255, 250, 250
    // and 0, a mean of 188.75, which is not below 128. Trimming drops the near-white border, and
    // the 2 × 2 mark then fills the board.
    const std::vector<ReductionCase> cases = {
        {"blocks at 128", blocks, 2, fill(), "#.\n.#\n"},
        {"grey at the threshold", blocks, 2, greyCut, "#.\n..\n"},
        {"inverted", blocks, 2, inverted, ".#\n#.\n"},
        {"one cell a pixel", blocks, 4, fill(), "##..\n##..\n..##\n..##\n"},
        {"shifted right", blocks, 4, right, ".##.\n.##.\n...#\n...#\n"},
        {"shifted up", blocks, 4, down, "##..\n..##\n..##\n....\n"},
        {"half size centred", blocks, 4, half, "....\n.#..\n..#.\n....\n"},
        {"fit keeps the aspect", wide, 3, fit, "...\n.#.\n...\n"},
        {"fill stretches", wide, 3, fill(), ".#.\n.#.\n.#.\n"},
        {"untrimmed", framed, 2, fill(), "..\n..\n"},
        {"trimmed to the mark", framed, 2, trimmed, "#.\n.#\n"},
        {"trimmed at four", framed, 4, trimmed, "##..\n##..\n..##\n..##\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(play::reduceImage(c.image, c.side, c.settings)), c.expected) << c.name;
}

TEST(ImageReduction, PartPixelsWeighByTheirCoveredArea)
{
    // 3 × 3 to 2 × 2: each cell is 1.5 pixels a side. Cell (0, 0) covers pixel (0, 0) whole, (1, 0) and
    // (0, 1) half, (1, 1) a quarter: mean = 1.25 × 255 / 2.25 = 141.67.
    const GreyImage img = imageOf(3, 3, {0, 255, 255, 255, 255, 255, 255, 255, 255});
    const auto greys = play::cellGreys(img, 2, fill());
    EXPECT_NEAR(greys[0], 1.25 * 255 / 2.25, 1e-3);
    EXPECT_NEAR(greys[1], 255, 1e-3);
    // The two thresholds lie on either side of the mean 141.67: it is below 142, so the cell is
    // filled, and not below 141, so it stays empty.
    EXPECT_EQ(rowsOf(play::reduceImage(img, 2, fill(142))), "#.\n..\n");
    EXPECT_EQ(rowsOf(play::reduceImage(img, 2, fill(141))), "..\n..\n");
}

TEST(ImageReduction, TrimFindsTheContentAndKeepsAnAllBorderImage)
{
    // The dark pixels are at (1, 1) and (2, 2), so the content starts at (1, 1) and is 2 × 2. It
    // reaches the bottom edge, where there is no border to cut.
    const GreyImage framed = imageOf(4, 3, {255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 0, 255});
    const play::Span s = play::contentOf(framed, true);
    EXPECT_EQ((std::vector<int>{s.x, s.y, s.width, s.height}), (std::vector<int>{1, 1, 2, 2}));
    // A uniform image has no content to find, whatever its grey. The span must then be the whole
    // image, not one of zero size.
    const GreyImage blank = imageOf(3, 2, {7, 7, 7, 7, 7, 7});
    const play::Span b = play::contentOf(blank, true);
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.width, b.height}), (std::vector<int>{0, 0, 3, 2}));
}

TEST(ImageReduction, EmptyImageGivesAnEmptyBoard)
{
    // An image without pixels must still yield a board of the requested side, with no cell filled.
    const solve::Picture p = play::reduceImage(GreyImage{}, 15, ImageSettings{});
    EXPECT_EQ(p.width, 15);
    EXPECT_EQ(p.height, 15);
    EXPECT_EQ(rowsOf(p).find('#'), std::string::npos);
}

// The oracle's line logic: every filling of a line that meets its clue and what is known, agreed on.
std::vector<int> runsOf(const std::vector<int>& line)
{
    std::vector<int> runs;
    int n = 0;
    for (int v : line) {
        if (v == 1)
            ++n;
        else if (n) {
            runs.push_back(n);
            n = 0;
        }
    }
    // A run that touches the end of the line has no empty cell after it to close it.
    if (n)
        runs.push_back(n);
    return runs;
}

// Cells: -1 unknown, 0 empty, 1 filled. False on a contradiction.
bool bruteLine(std::vector<int>& line, const std::vector<int>& clue)
{
    const int n = int(line.size());
    std::vector<int> seenFilled(n, 0), seenEmpty(n, 0);
    bool any = false;
    // Each mask is one filling, bit i being cell i. The work doubles with every cell, which is
    // fine for the sides of up to 5 used here.
    for (int mask = 0; mask < (1 << n); ++mask) {
        std::vector<int> f(n);
        bool ok = true;
        for (int i = 0; i < n; ++i) {
            f[i] = (mask >> i) & 1;
            // A filling that disagrees with a cell already known is dropped, so knowledge from
            // crossing lines narrows the choice.
            if (line[i] >= 0 && line[i] != f[i])
                ok = false;
        }
        if (!ok || runsOf(f) != clue)
            continue;
        any = true;
        for (int i = 0; i < n; ++i)
            (f[i] ? seenFilled : seenEmpty)[i] = 1;
    }
    // No filling meets both the clue and the known cells.
    if (!any)
        return false;
    // A cell seen in only one state is settled; one seen in both stays unknown. For three unknown
    // cells and the clue 2, the fillings 110 and 011 agree only on the middle cell, which becomes
    // 1.
    for (int i = 0; i < n; ++i)
        if (seenFilled[i] != seenEmpty[i])
            line[i] = seenFilled[i];
    return true;
}

// Fair means that line logic alone settles every cell, without guessing. A picture whose clues
// have one solution but need a guess is therefore not fair. The board is taken to be square.
bool bruteFair(const solve::Picture& p)
{
    const int n = p.width;
    std::vector<std::vector<int>> rowClues(n), colClues(n);
    for (int y = 0; y < n; ++y) {
        std::vector<int> line;
        for (int x = 0; x < n; ++x)
            line.push_back(p.at(x, y));
        rowClues[y] = runsOf(line);
    }
    for (int x = 0; x < n; ++x) {
        std::vector<int> line;
        for (int y = 0; y < n; ++y)
            line.push_back(p.at(x, y));
        colClues[x] = runsOf(line);
    }
    std::vector<int> g(n * n, -1);
    // Passes repeat until one changes nothing. A cell only ever goes from unknown to known, so the
    // loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        // The first n values of k are rows and the rest columns: with n = 3, k = 4 is column 1.
        for (int k = 0; k < 2 * n; ++k) {
            const bool row = k < n;
            const int i = row ? k : k - n;
            std::vector<int> line(n);
            for (int j = 0; j < n; ++j)
                line[j] = row ? g[i * n + j] : g[j * n + i];
            const std::vector<int> before = line;
            // The clues come from a real picture, which always remains one of the fillings, so a
            // contradiction is not expected here.
            if (!bruteLine(line, row ? rowClues[i] : colClues[i]))
                return false;
            for (int j = 0; j < n; ++j)
                (row ? g[i * n + j] : g[j * n + i]) = line[j];
            changed = changed || line != before;
        }
    }
    for (int v : g)
        if (v < 0)
            return false;
    return true;
}

// The nearest distance of a fair, non-empty picture over the whole space, or -1.
int bruteNearest(const GreyImage& img, int side, const ImageSettings& author, const play::FairSpace& space)
{
    // Distances are measured from what the author's own settings give, not from the grey image.
    const solve::Picture preview = play::reduceImage(img, side, author);
    // Many thresholds give the same cells, so each distinct picture's verdict is kept under its
    // rows and the costly line logic runs once for it.
    std::map<std::string, bool> fair;
    int best = -1;
    for (double sc : space.scales)
        for (int dy = -space.shift; dy <= space.shift; ++dy)
            for (int dx = -space.shift; dx <= space.shift; ++dx)
                for (int t = 0; t <= 255; ++t) {
                    // Shifts are added to the author's and the scale multiplies the author's,
                    // while the threshold is replaced outright and runs over all 256 values.
                    ImageSettings s = author;
                    s.threshold = t;
                    s.shiftX += dx;
                    s.shiftY += dy;
                    s.scale = author.scale * sc;
                    const solve::Picture p = play::reduceImage(img, side, s);
                    const std::string rows = rowsOf(p);
                    // An empty board is trivially fair and would otherwise win as a useless
                    // answer.
                    if (rows.find('#') == std::string::npos)
                        continue;
                    auto it = fair.find(rows);
                    if (it == fair.end())
                        it = fair.emplace(rows, bruteFair(p)).first;
                    if (!it->second)
                        continue;
                    const int d = play::cellsApart(p, preview);
                    if (best < 0 || d < best)
                        best = d;
                }
    return best;
}

// The threshold is left out because the search may choose it freely. Scales are compared with a
// tolerance since they are products of doubles.
bool inSpace(const ImageSettings& s, const ImageSettings& author, const play::FairSpace& space)
{
    if (std::abs(s.shiftX - author.shiftX) > space.shift || std::abs(s.shiftY - author.shiftY) > space.shift)
        return false;
    for (double sc : space.scales)
        if (std::abs(s.scale - author.scale * sc) < 1e-9)
            return s.invert == author.invert && s.trim == author.trim && s.keepAspect == author.keepAspect;
    return false;
}

TEST(FairSearch, FindsTheNearestFairPictureTheBruteForceFinds)
{
    // The fixed seed gives the same images on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(19);
    int found = 0;
    for (int round = 0; round < 24; ++round) {
        // Sides cycle through 3, 4 and 5, small enough for the brute force.
        const int side = 3 + round % 3;
        const int w = 5 + int(rng() % 6), h = 5 + int(rng() % 6);
        GreyImage img{w, h, {}};
        for (int k = 0; k < w * h; ++k)
            img.grey.push_back(std::uint8_t(rng() % 256));
        ImageSettings author;
        author.threshold = 60 + int(rng() % 140);
        author.keepAspect = round % 2 == 0;
        // Inversion falls on rounds 1, 5, 9 and so on, which are odd, so it is tested only with
        // the stretched image.
        author.invert = round % 4 == 1;
        play::FairSpace space;
        space.scales = {0.9, 1.0, 1.1};
        const int expected = bruteNearest(img, side, author, space);
        const play::FairSearch got = play::searchFair(img, side, author, space, 0);
        // Only a complete search can be held to the brute force's answer; one cut short may
        // rightly miss the nearest picture.
        ASSERT_TRUE(got.complete) << round;
        if (expected < 0) {
            EXPECT_FALSE(got.found) << round;
            continue;
        }
        ASSERT_TRUE(got.found) << round;
        ++found;
        // Several pictures can tie for nearest, so the distance is compared rather than the
        // picture. The checks below then show that the picture is fair, within reach, and really
        // produced by the reported settings.
        EXPECT_EQ(got.found->distance, expected) << round;
        EXPECT_TRUE(bruteFair(got.found->picture)) << round;
        EXPECT_TRUE(inSpace(got.found->settings, author, space)) << round;
        EXPECT_EQ(play::reduceImage(img, side, got.found->settings), got.found->picture) << round;
        EXPECT_EQ(play::cellsApart(got.found->picture, play::reduceImage(img, side, author)), got.found->distance);
    }
    // Rounds without any fair picture test little, so more than half of the 24 must have found
    // one.
    EXPECT_GT(found, 12);
}

TEST(FairSearch, KeepsAFairPreviewAsItIs)
{
    // A plus sign is line-fair: the author's own setting is the nearest.
    const int B = 0, W = 255;
    const GreyImage plus = imageOf(3, 3, {W, B, W, B, B, B, W, B, W});
    const ImageSettings author = fill();
    const play::FairSearch got = play::searchFair(plus, 3, author);
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.found->distance, 0);
    // Any threshold from 1 to 255 gives this same plus at distance 0, so equal settings show that
    // the author's own were preferred among the ties.
    EXPECT_EQ(got.found->settings, author);
}

TEST(FairSearch, ReportsNoneWhenNoSettingIsFair)
{
    // A diagonal pair on 2 × 2 has two solutions at every threshold that fills anything; without shifts
    // or scales nothing else is in reach.
    const GreyImage diagonal = imageOf(2, 2, {0, 255, 255, 0});
    // Every row and column has the clue 1, and each line can be filled two ways, so line logic
    // settles nothing. Threshold 0 fills nothing, and that empty board does not count either.
    play::FairSpace space;
    space.shift = 0;
    space.scales = {1.0};
    const play::FairSearch got = play::searchFair(diagonal, 2, fill(), space);
    EXPECT_TRUE(got.complete);
    EXPECT_FALSE(got.found);
    EXPECT_EQ(bruteNearest(diagonal, 2, fill(), space), -1);
}

TEST(FairSearch, StopsWhenCancelled)
{
    const GreyImage diagonal = imageOf(2, 2, {0, 255, 255, 0});
    // The flag is already set when the search begins. An incomplete result tells this outcome from
    // the test above, where nothing was found after a full search.
    std::atomic<bool> cancel{true};
    const play::FairSearch got = play::searchFair(diagonal, 2, fill(), {}, 2.0, &cancel);
    EXPECT_FALSE(got.complete);
    EXPECT_FALSE(got.found);
}

} // namespace
