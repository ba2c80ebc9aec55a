// Writes the side-by-side benchmark's puzzles as .non files, the same ones on every run: fixed seeds, sizes
// 5 to 50, random pictures of densities 0.3 to 0.7, image-like ones, random ones kept because they have
// one solution that line logic alone does not reach, and staircases that need deep search.
// usage: make_corpus DIR
#include "formats/non_file.h"
#include "solve/puzzle.h"
#include "solve/solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using solve::Picture;

// SplitMix64: the same numbers from the same seed with any standard library.
struct Random {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

Picture randomPicture(int w, int h, double density, Random& rng)
{
    Picture p(w, h);
    for (auto& c : p.cells)
        c = rng.unit() < density ? 1 : 0;
    return p;
}

// Noise smoothed by a majority of each cell's 3 × 3 neighbourhood: blobs, as a drawn picture has.
Picture blobPicture(int w, int h, double density, Random& rng, int rounds)
{
    Picture p = randomPicture(w, h, density, rng);
    for (int r = 0; r < rounds; ++r) {
        Picture q(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int filled = 0, all = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < 0 || u >= w || v >= h)
                            continue;
                        ++all;
                        filled += p.at(u, v);
                    }
                q.set(x, y, 2 * filled > all || (2 * filled == all && p.at(x, y)));
            }
        p = q;
    }
    return p;
}

// Left half mirrored onto the right, as faces and vases are.
Picture mirrored(Picture p)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width / 2; ++x)
            p.set(p.width - 1 - x, y, p.at(x, y));
    return p;
}

// Filled and hollow rectangles and straight strokes on an empty board.
Picture shapesPicture(int w, int h, Random& rng)
{
    Picture p(w, h);
    const int count = 3 + (w * h) / 40;
    for (int k = 0; k < count; ++k) {
        const int x0 = rng.below(w), y0 = rng.below(h);
        const int x1 = std::min(w - 1, x0 + rng.below(std::max(2, w / 2))), y1 = std::min(h - 1, y0 + rng.below(std::max(2, h / 2)));
        const int kind = rng.below(3);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
                if (kind == 0 || (kind == 1 && edge) || (kind == 2 && (y == y0 || x == x0)))
                    p.set(x, y, !p.at(x, y) || kind != 0);
            }
    }
    return p;
}

// A staircase of k hooks, each three cells across and two down, from the top right to the bottom left:
// one solution, which line logic does not start on and depth-first searchers take exponentially long to prove.
Picture staircasePicture(int k)
{
    const int n = 2 * k + 1;
    Picture p(n, n);
    for (int i = 0; i < k; ++i) {
        const int row = 2 * i, col = n - 1 - 2 * i;
        for (int x = col - 2; x <= col; ++x)
            p.set(x, row, true);
        p.set(col, row + 1, true);
        p.set(col, row + 2, true);
    }
    return p;
}

bool write(const std::string& dir, const std::string& name, const Picture& picture)
{
    solve::NonPuzzle non;
    non.puzzle = solve::cluesOf(picture);
    non.title = name;
    std::ofstream out(dir + "/" + name + ".non", std::ios::binary);
    out << solve::formatNon(non);
    return static_cast<bool>(out);
}

std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int sizes[][2] = {{5, 5}, {10, 10}, {15, 15}, {20, 20}, {25, 25}, {30, 30}, {40, 40}, {50, 50}, {15, 25}};
    int written = 0, failed = 0;
    auto put = [&](const std::string& name, const Picture& p) { (write(dir, name, p) ? written : failed) += 1; };

    for (const auto& s : sizes) {
        const int w = s[0], h = s[1];
        const std::uint64_t base = static_cast<std::uint64_t>(w) * 1000 + h;
        for (int percent = 30; percent <= 70; percent += 10) {
            Random rng{base * 100 + percent};
            put("rand" + std::to_string(percent) + "_" + sizeName(w, h), randomPicture(w, h, percent / 100.0, rng));
        }
        for (int k = 0; k < 2; ++k) {
            Random rng{base * 100 + 80 + k};
            put("blob" + std::to_string(k) + "_" + sizeName(w, h), blobPicture(w, h, 0.45 + 0.1 * k, rng, 2 + k));
        }
        Random mirrorRng{base * 100 + 90};
        put("mirror_" + sizeName(w, h), mirrored(blobPicture(w, h, 0.5, mirrorRng, 1)));
        Random shapesRng{base * 100 + 95};
        put("shapes_" + sizeName(w, h), shapesPicture(w, h, shapesRng));

        // Random pictures that keep one solution though line logic stalls: what a search is measured on.
        // A candidate the solver cannot decide in a second is passed over, so the pick may change with its speed.
        if (w >= 10 && w <= 30) {
            Random rng{base * 100 + 99};
            int kept = 0;
            for (int attempt = 0; attempt < 150 && kept < 2; ++attempt) {
                const Picture p = randomPicture(w, h, 0.45 + 0.1 * (attempt % 3), rng);
                solve::Limits limits;
                limits.seconds = 1;
                const solve::Result r = solve::solvePuzzle(solve::cluesOf(p), limits);
                if (r.verdict == solve::Verdict::Unique && !r.lineSolved)
                    put("search" + std::to_string(kept++) + "_" + sizeName(w, h), p);
            }
        }
    }
    for (int k : {9, 12, 14, 17}) {
        const int n = 2 * k + 1;
        put("stairs" + std::to_string(k) + "_" + sizeName(n, n), staircasePicture(k));
    }
    std::printf("%d puzzles written to %s\n", written, dir.c_str());
    return failed ? 1 : 0;
}
