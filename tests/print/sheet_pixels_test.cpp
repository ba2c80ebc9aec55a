// The printed sheet as it comes out: PNG pixels and PDF pages rendered by poppler, every digit inside
// its clue's box and apart from the others, the grid empty, the answer page filled as the picture.
#include "play/sheet_layout.h"
#include "sheet_export.h"
#include "sheet_pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

using sheets::Kind;

// Where the layout lies in the picture: device unit → pixel is scale, then offset.
struct Mapping {
    // The defaults are the identity, for a layout already measured in image pixels. With scale
    // 0.25 and ox 88.58, a device x of 400 lands at pixel 188.58.
    double scale = 1, ox = 0, oy = 0;
    QRectF map(const play::SheetRect& r) const { return QRectF(ox + r.x * scale, oy + r.y * scale, r.w * scale, r.h * scale); }
};

// The threshold at mid grey makes the paler half of an anti-aliased edge count as paper. The
// coordinates must lie inside the image.
bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Holds for clues up to 99; a run in the largest grid tested here is at most 25.
int digitsOf(int n) { return n >= 10 ? 2 : 1; }

struct Findings {
    int strayInk = 0;        // dark pixels in no box, not on the grid, not in the header
    int wrongDigitCount = 0; // boxes whose ink is not as many separate marks as the number has digits
    int inkInEmptyCells = 0; // cells of a puzzle page with ink inside
    int wrongCells = 0;      // answer page cells whose inside is not as the picture
    int headerInk = 0;
};

// Counts 8-connected marks of dark pixels in `area` (pixels), leaving out `skip`.
int marksIn(const QImage& img, const QRect& area, const QRectF& skip)
{
    // One flag per pixel of the area, row by row from its top left corner, so every lookup has to
    // subtract that corner first.
    std::vector<char> seen(std::size_t(area.width() * area.height()), 0);
    auto at = [&](int x, int y) -> char& { return seen[std::size_t((y - area.top()) * area.width() + (x - area.left()))]; };
    // A pixel is judged by its centre, hence the half added before comparing it with a fractional
    // rectangle.
    auto counts = [&](int x, int y) { return dark(img, x, y) && !skip.contains(x + 0.5, y + 0.5); };
    int marks = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at(x, y) || !counts(x, y))
                continue;
            // An unseen dark pixel starts a new mark, and the flood fill below claims everything
            // joined to it. The two digits of 12 give 2 marks, but only 1 if they touch, even at a
            // corner.
            ++marks;
            std::vector<QPoint> stack{{x, y}};
            at(x, y) = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        // The bounds test must come first, since the lookup after it would index
                        // outside the flags. Flagging a pixel when it is pushed, not when popped,
                        // puts it on the stack only once.
                        if (area.contains(nx, ny) && !at(nx, ny) && counts(nx, ny)) {
                            at(nx, ny) = 1;
                            stack.push_back({nx, ny});
                        }
                    }
            }
        }
    return marks;
}

// Compares a rendered page with its layout in three passes: ink outside the grid, the marks in
// each clue box, the inside of each cell. A null solution means a puzzle page, whose cells must
// all be blank.
Findings inspect(const QImage& img, const play::SheetLayout& s, const Mapping& m, const board::Grid* solution)
{
    Findings f;
    // Half the heavy line's width falls outside the grid's edge. A line of 8 units at scale 0.25
    // reaches 1 pixel out, and the 2 added make it 3.
    const double reach = s.heavyLine * m.scale / 2 + 2; // the grid's lines and their anti-aliased edges
    const QRectF grid = m.map(s.grid).adjusted(-reach, -reach, reach, reach);
    std::vector<QRectF> boxes, header;
    for (const auto& c : s.clues)
        boxes.push_back(m.map(c.box));
    for (const auto& h : s.headerLines)
        header.push_back(m.map(h));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!dark(img, x, y))
                continue;
            const QPointF p(x + 0.5, y + 0.5);
            // Ink on the grid is left to the cell pass at the end.
            if (grid.contains(p))
                continue;
            bool placed = false;
            for (const QRectF& h : header)
                if (h.contains(p)) {
                    placed = true;
                    ++f.headerInk;
                }
            // A digit keeps a pixel clear of its box's edge, so it cannot touch its neighbour's.
            for (const QRectF& b : boxes)
                placed = placed || b.adjusted(1, 1, -1, -1).contains(p);
            // Ink in the outermost pixel of a clue box counts as stray too, because the boxes were
            // shrunk by 1 for this test.
            f.strayInk += placed ? 0 : 1;
        }
    for (std::size_t i = 0; i < s.clues.size(); ++i) {
        // Rounding outwards keeps partly covered pixels, and the intersection keeps every later
        // pixel read inside the image. The grid is skipped when counting, or its border line
        // beside a box would add a mark.
        const QRect area = boxes[i].toAlignedRect().intersected(img.rect());
        if (marksIn(img, area, grid) != digitsOf(s.clues[i].number))
            ++f.wrongDigitCount;
    }
    const double inset = s.heavyLine * m.scale / 2 + 2;
    for (int x = 0; x < s.size; ++x)
        for (int y = 0; y < s.size; ++y) {
            // The first index runs across and the second down, as in the solution grid. The inset
            // takes the lines and their soft edges off all four sides.
            const QRectF cell = m.map({s.grid.x + x * s.cell, s.grid.y + y * s.cell, s.cell, s.cell}).adjusted(inset, inset, -inset, -inset);
            // Aligning rounds outwards, so one pixel is taken off each side again to stay within
            // the inset cell.
            const QRect px = cell.toAlignedRect().adjusted(1, 1, -1, -1);
            int inked = 0, all = 0;
            for (int py = px.top(); py <= px.bottom(); ++py)
                for (int pxx = px.left(); pxx <= px.right(); ++pxx, ++all)
                    inked += dark(img, pxx, py) ? 1 : 0;
            // A filled cell must be dark in every sampled pixel and a blank one in none, so a
            // single wrong pixel fails the cell.
            if (!solution)
                f.inkInEmptyCells += inked > 0 ? 1 : 0;
            else if (inked != ((*solution)(x, y) == 1 ? all : 0))
                ++f.wrongCells;
        }
    return f;
}

// The inspection fills only one of the two cell counters, depending on the page, and the other
// stays 0, so both can be checked for either page.
void expectClean(const Findings& f, bool header)
{
    EXPECT_EQ(f.strayInk, 0);
    EXPECT_EQ(f.wrongDigitCount, 0);
    EXPECT_EQ(f.inkInEmptyCells, 0);
    EXPECT_EQ(f.wrongCells, 0);
    if (header)
        EXPECT_GT(f.headerInk, 0);
    else
        EXPECT_EQ(f.headerInk, 0);
}

const editor::SheetInfo Titled{QStringLiteral("テストの問題"), QStringLiteral("作者の名前")};

using Case = std::tuple<int, Kind, bool>;

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so all three parameters go in.
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto& [size, kind, titled] = info.param;
    return std::to_string(size) + "_" + sheets::nameOf(kind) + (titled ? "_titled" : "_untitled");
}

class SheetPixels : public ::testing::TestWithParam<Case> {};

TEST_P(SheetPixels, PngDigitsStayInTheirBoxesAtEveryWidth)
{
    const auto [size, kind, titled] = GetParam();
    const board::Grid g = sheets::pictureOf(kind, size);
    const editor::SheetInfo info = titled ? Titled : editor::SheetInfo{};
    for (int width : {800, 2000}) {
        for (bool answer : {false, true}) {
            SCOPED_TRACE(testing::Message() << "width " << width << (answer ? ", answer" : ", puzzle"));
            const QImage img = editor::sheetImage(g, width, info, answer);
            ASSERT_EQ(img.width(), width);
            const QStringList header = editor::sheetHeader(info, answer);
            // Both images keep the answer's header lines, so they have one size.
            const int lines = int(editor::sheetHeader(info, true).size());
            // The margin is 4% of the width: 32 pixels at 800, 80 at 2000. It has to match the
            // exporter's own, or every box would be looked for in the wrong place.
            const play::SheetLayout s = play::layOutImage(g, width, std::round(width * 0.04), lines);
            // The sheet's y is the margin above it, and the same margin is expected below.
            EXPECT_NEAR(img.height(), s.sheet.bottom() + s.sheet.y, 1.0);
            expectClean(inspect(img, s, {}, answer ? &g : nullptr), !header.isEmpty());
        }
    }
}

// A PDF page rendered by poppler at 150 dpi; the sheet's device is 600 dpi with 15 mm margins.
TEST_P(SheetPixels, PdfPagesOnA4AndLetterHoldThePuzzleThenItsAnswer)
{
    const auto [size, kind, titled] = GetParam();
    const board::Grid g = sheets::pictureOf(kind, size);
    const editor::SheetInfo info = titled ? Titled : editor::SheetInfo{};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Paper {
        QPageSize::PageSizeId id;
        double wMm, hMm;
        const char* name;
    };
    for (const Paper paper : {Paper{QPageSize::A4, 210, 297, "A4"}, Paper{QPageSize::Letter, 215.9, 279.4, "Letter"}}) {
        SCOPED_TRACE(paper.name);
        const QString pdf = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(paper.name));
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(editor::sheetPdf(g, paper.id, info, true));
        // Closing flushes the data, which the separate poppler processes then read from disk.
        out.close();

        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        // This also fails when the program cannot be started, so poppler's command line tools must
        // be installed.
        ASSERT_TRUE(pdfinfo.waitForFinished(30000));
        const QString about = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << about.toStdString();
        // Case is ignored because pdfinfo writes the Letter size in lower case.
        EXPECT_TRUE(about.contains(QLatin1String(paper.name), Qt::CaseInsensitive)) << about.toStdString();

        const int dpi = 150;
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                                                  dir.filePath(QStringLiteral("page-%1").arg(paper.name))});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();

        const double margin = 15 / 25.4 * 600;
        // On A4 the width is 4960.63 units less two margins of 354.33, which leaves 4251.97; the
        // layout below gets it floored to 4251.
        const double pageW = paper.wMm / 25.4 * 600 - 2 * margin, pageH = paper.hMm / 25.4 * 600 - 2 * margin;
        // 150 over 600 dpi gives a scale of 0.25, and the margin of 354.33 units becomes an offset
        // of 88.58 pixels.
        const Mapping m{dpi / 600.0, margin * dpi / 600.0, margin * dpi / 600.0};
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page == 1 ? "puzzle page" : "answer page");
            // pdftoppm appends the page number and extension to the prefix it was given; with two
            // pages the number has a single digit.
            const QImage img(dir.filePath(QStringLiteral("page-%1-%2.png").arg(paper.name).arg(page)));
            ASSERT_FALSE(img.isNull());
            EXPECT_NEAR(img.width(), paper.wMm / 25.4 * dpi, 2);
            // Each PDF page is laid out with its own number of header lines, unlike the PNG pair,
            // which shares the answer's.
            const QStringList header = editor::sheetHeader(info, page == 2);
            const play::SheetLayout s = play::layOutSheet(g, {0, 0, std::floor(pageW), std::floor(pageH)}, int(header.size()));
            expectClean(inspect(img, s, m, page == 2 ? &g : nullptr), !header.isEmpty());
        }
    }
}

// Two sizes, three pictures and two title states make 12 cases for each of the two tests.
INSTANTIATE_TEST_SUITE_P(SizesPictures, SheetPixels,
                         ::testing::Combine(::testing::Values(15, 25),
                                            ::testing::Values(Kind::Checkerboard, Kind::Triangle, Kind::Empty),
                                            ::testing::Bool()),
                         caseName);

TEST(SheetFiles, TheAnswerFileStandsBesideTheSheet)
{
    EXPECT_EQ(editor::answerPathOf(QStringLiteral("/tmp/heart.png")), QStringLiteral("/tmp/heart-answer.png"));
    // The dot in the directory name must not be taken for the start of the extension.
    EXPECT_EQ(editor::answerPathOf(QStringLiteral("/tmp/a.b/heart.svg")), QStringLiteral("/tmp/a.b/heart-answer.svg"));
}

} // namespace
