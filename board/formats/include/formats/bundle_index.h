// The index beside the bundled puzzles: each file's title, kept apart so that the file names give nothing away.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct BundleEntry {
    std::string file;  // a plain file name in the index's folder, such as "15-01.dat"
    std::string title; // UTF-8, shown once the puzzle is cleared
};

// An index larger than this is not one (two dozen lines are a few hundred bytes).
constexpr std::size_t MaxBundleIndexBytes = 64 * 1024;

// Lines of `file<TAB>title`, LF or CR LF, in the order the files are offered. Blank lines and lines
// starting with '#' are skipped; a line without a tab, with an empty file or title, with a file name
// that is not plain (a slash, a leading dot, a control byte) or a file named twice is dropped and the
// rest kept. Nothing (nullopt) for a text over MaxBundleIndexBytes or with a NUL byte.
std::optional<std::vector<BundleEntry>> parseBundleIndex(std::string_view text);

// The title of `file` in the entries; empty when it has none.
std::string bundleTitle(const std::vector<BundleEntry>& entries, std::string_view file);

} // namespace board
