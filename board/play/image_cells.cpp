#include "play/image_cells.h"

#include "solve/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>

namespace play {

namespace {

bool nearGrey(int a, int b) { return std::abs(a - b) <= TrimTolerance; }

// The pixels of [a, b) with how much of each the range covers.
template <typename F>
void eachCovered(double a, double b, F&& f)
{
    const int first = int(std::floor(a));
    const int last = int(std::ceil(b)); // exclusive
    for (int p = first; p < last; ++p) {
        const double w = std::min(b, double(p + 1)) - std::max(a, double(p));
        if (w > 0)
            f(p, w);
    }
}

} // namespace

Span contentOf(const GreyImage& image, bool trim)
{
    Span whole{0, 0, image.width, image.height};
    if (!trim || image.width == 0 || image.height == 0)
        return whole;
    const int corner = image.at(0, 0);
    auto rowBorder = [&](int y) {
        for (int x = 0; x < image.width; ++x)
            if (!nearGrey(image.at(x, y), corner))
                return false;
        return true;
    };
    auto columnBorder = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!nearGrey(image.at(x, y), corner))
                return false;
        return true;
    };
    int top = 0;
    while (top < image.height && rowBorder(top))
        ++top;
    if (top == image.height)
        return whole; // all border: nothing to trim to
    int bottom = image.height;
    while (bottom > top && rowBorder(bottom - 1))
        --bottom;
    int left = 0;
    while (left < image.width && columnBorder(left, top, bottom))
        ++left;
    int right = image.width;
    while (right > left && columnBorder(right - 1, top, bottom))
        --right;
    return {left, top, right - left, bottom - top};
}

std::vector<float> cellGreys(const GreyImage& image, int side, const ImageSettings& settings)
{
    std::vector<float> greys(std::size_t(side) * std::size_t(side), -1.0f);
    if (image.width <= 0 || image.height <= 0 || side <= 0 || settings.scale <= 0)
        return greys;
    const Span c = contentOf(image, settings.trim);
    double px = double(c.width) / side;
    double py = double(c.height) / side;
    if (settings.keepAspect)
        px = py = std::max(px, py);
    px /= settings.scale;
    py /= settings.scale;
    // Where the content's left and top edges fall on the board, in cells: centred, then shifted.
    const double offX = (side - c.width / px) / 2 + settings.shiftX;
    const double offY = (side - c.height / py) / 2 + settings.shiftY;
    for (int j = 0; j < side; ++j) {
        const double y0 = std::max(double(c.y), c.y + (j - offY) * py);
        const double y1 = std::min(double(c.y + c.height), c.y + (j + 1 - offY) * py);
        if (y1 <= y0)
            continue;
        for (int i = 0; i < side; ++i) {
            const double x0 = std::max(double(c.x), c.x + (i - offX) * px);
            const double x1 = std::min(double(c.x + c.width), c.x + (i + 1 - offX) * px);
            if (x1 <= x0)
                continue;
            const double area = (x1 - x0) * (y1 - y0);
            if (area < 0.5 * px * py)
                continue; // mostly off the image: the rest of the board is empty
            double sum = 0;
            eachCovered(y0, y1, [&](int y, double wy) {
                const std::uint8_t* row = image.grey.data() + std::size_t(y) * std::size_t(image.width);
                double rowSum = 0;
                eachCovered(x0, x1, [&](int x, double wx) { rowSum += wx * row[x]; });
                sum += wy * rowSum;
            });
            greys[std::size_t(j) * std::size_t(side) + std::size_t(i)] = float(sum / area);
        }
    }
    return greys;
}

solve::Picture thresholdCells(const std::vector<float>& greys, int side, const ImageSettings& settings)
{
    solve::Picture picture(side, side);
    for (std::size_t k = 0; k < greys.size() && k < picture.cells.size(); ++k) {
        const float g = greys[k];
        if (g < 0)
            continue;
        const bool dark = g < float(settings.threshold);
        picture.cells[k] = (dark != settings.invert) ? 1 : 0;
    }
    return picture;
}

solve::Picture reduceImage(const GreyImage& image, int side, const ImageSettings& settings)
{
    return thresholdCells(cellGreys(image, side, settings), side, settings);
}

int cellsApart(const solve::Picture& a, const solve::Picture& b)
{
    int n = 0;
    for (std::size_t k = 0; k < a.cells.size() && k < b.cells.size(); ++k)
        n += (a.cells[k] != 0) != (b.cells[k] != 0);
    return n;
}

bool lineFair(const solve::Picture& picture)
{
    const solve::Puzzle puzzle = solve::cluesOf(picture);
    std::vector<solve::Cell> grid(picture.cells.size(), solve::Cell::Unknown);
    if (!solve::propagateLines(puzzle, grid))
        return false;
    return std::none_of(grid.begin(), grid.end(), [](solve::Cell c) { return c == solve::Cell::Unknown; });
}

FairSearch searchFair(const GreyImage& image, int side, const ImageSettings& author, const FairSpace& space,
                      double seconds, const std::atomic<bool>* cancel)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    auto outOfTime = [&] {
        return (cancel && cancel->load(std::memory_order_relaxed)) || (seconds > 0 && Clock::now() >= deadline);
    };
    const solve::Picture preview = reduceImage(image, side, author);

    struct Candidate {
        ImageSettings settings;
        solve::Picture picture;
        int distance = 0;
        // Among equally near pictures: the place, then the size, then the threshold nearest the author's.
        int thresholdOff = 0;
        int shiftOff = 0;
        double scaleOff = 0;
    };
    std::vector<Candidate> candidates;
    std::vector<int> thresholds;
    for (int t = 0; t <= 255; t += std::max(1, space.thresholdStep))
        thresholds.push_back(t);
    if (std::find(thresholds.begin(), thresholds.end(), author.threshold) == thresholds.end())
        thresholds.push_back(author.threshold);
    std::sort(thresholds.begin(), thresholds.end());

    for (double sc : space.scales)
        for (int dy = -space.shift; dy <= space.shift; ++dy)
            for (int dx = -space.shift; dx <= space.shift; ++dx) {
                if (outOfTime())
                    return {};
                ImageSettings s = author;
                s.shiftX += dx;
                s.shiftY += dy;
                s.scale = author.scale * sc;
                const std::vector<float> greys = cellGreys(image, side, s);
                std::size_t firstOfGeometry = candidates.size();
                for (int t : thresholds) {
                    s.threshold = t;
                    solve::Picture p = thresholdCells(greys, side, s);
                    const int toff = std::abs(t - author.threshold);
                    if (candidates.size() > firstOfGeometry && candidates.back().picture == p) {
                        // Thresholds between two cell greys give one picture: keep the nearest.
                        if (toff < candidates.back().thresholdOff) {
                            candidates.back().settings.threshold = t;
                            candidates.back().thresholdOff = toff;
                        }
                        continue;
                    }
                    if (std::none_of(p.cells.begin(), p.cells.end(), [](std::uint8_t c) { return c != 0; }))
                        continue; // an empty board is no puzzle
                    const int d = cellsApart(p, preview);
                    candidates.push_back({s, std::move(p), d, toff, std::abs(dx) + std::abs(dy), std::abs(sc - 1.0)});
                }
            }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.shiftOff != b.shiftOff)
            return a.shiftOff < b.shiftOff;
        if (a.scaleOff != b.scaleOff)
            return a.scaleOff < b.scaleOff;
        return a.thresholdOff < b.thresholdOff;
    });
    std::map<std::vector<std::uint8_t>, bool> known; // one picture from several settings is checked once
    for (const Candidate& c : candidates) {
        if (outOfTime())
            return {};
        auto it = known.find(c.picture.cells);
        if (it == known.end())
            it = known.emplace(c.picture.cells, lineFair(c.picture)).first;
        if (it->second)
            return {FairFound{c.settings, c.picture, c.distance}, true};
    }
    return {std::nullopt, true};
}

} // namespace play
