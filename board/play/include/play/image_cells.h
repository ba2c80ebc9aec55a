// A picture made from an image: a grey pixel array reduced to a square board of cells, and the search
// for a nearby setting whose clues are fair (one solution, reached by line logic alone).
#pragma once

#include "solve/puzzle.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace play {

// Row-major grey values, 0 black to 255 white.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;
    std::uint8_t at(int x, int y) const { return grey[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct ImageSettings {
    int threshold = 128;  // a cell whose mean grey is below it is filled
    bool invert = false;  // light cells filled instead of dark ones
    bool trim = false;    // drop a border of one uniform grey before reducing
    bool keepAspect = true; // fit the image inside the board (the rest empty); else stretch it to fill
    int shiftX = 0;       // the image moved right by whole cells (negative: left)
    int shiftY = 0;       // and down
    double scale = 1.0;   // the image's size on the board, 1 = as fit or fill places it
    bool operator==(const ImageSettings&) const = default;
};

// Border pixels within this many grey levels of the corner count as the border when trimming.
inline constexpr int TrimTolerance = 24;

// The part of the image that is not a uniform border: x, y, width, height. The whole image when
// nothing is border, or when everything is.
struct Span {
    int x = 0, y = 0, width = 0, height = 0;
};
Span contentOf(const GreyImage& image, bool trim);

// The mean grey of every cell (row-major side × side); -1 where the image covers under half the cell.
// Each cell averages the pixels it covers, weighted by the covered part of each pixel.
std::vector<float> cellGreys(const GreyImage& image, int side, const ImageSettings& settings);

// The cells from their mean greys: filled where the mean is below the threshold (above or equal, inverted);
// uncovered cells stay empty.
solve::Picture thresholdCells(const std::vector<float>& greys, int side, const ImageSettings& settings);

// Both steps. An empty image gives an empty picture.
solve::Picture reduceImage(const GreyImage& image, int side, const ImageSettings& settings);

// Cells in which two pictures of one size differ.
int cellsApart(const solve::Picture& a, const solve::Picture& b);

// Whether line logic alone decides every cell of the picture's clues (then it is their only solution).
bool lineFair(const solve::Picture& picture);

// What the fair search varies around the author's setting.
struct FairSpace {
    int shift = 1;                                   // ±shift cells on each axis
    std::vector<double> scales{0.9, 0.95, 1.0, 1.05, 1.1}; // multiplied onto the author's scale
    int thresholdStep = 1;                           // every threshold 0…255 at this step
};

struct FairFound {
    ImageSettings settings;
    solve::Picture picture;
    int distance = 0; // cells apart from the author's preview
};

struct FairSearch {
    std::optional<FairFound> found;
    bool complete = false; // the whole space was searched (else the time ran out or it was cancelled)
};

// The setting nearest to `author` in the space (fewest cells apart from the author's preview) whose
// picture is line-fair and not empty. Stops after `seconds` (<= 0: no limit) or when `cancel` is set.
FairSearch searchFair(const GreyImage& image, int side, const ImageSettings& author, const FairSpace& space = {},
                      double seconds = 2.0, const std::atomic<bool>* cancel = nullptr);

} // namespace play
