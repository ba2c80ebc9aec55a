// One puzzle's kept progress: its marks, play time, best time and where it came from, as a small text.
#pragma once

#include "core/grid.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// Where a puzzle was opened from, so the library can list it and open it again.
struct PuzzleOrigin {
    enum class Kind : std::uint8_t { Unknown, File, Bundled, Random };
    Kind kind = Kind::Unknown;
    std::string path;       // File and Bundled: the file's path (UTF-8)
    int randomSize = 0;     // Random: its side
    std::uint64_t seed = 0; // Random: its seed
    bool operator==(const PuzzleOrigin&) const = default;
};

struct ProgressRecord {
    Grid answer;             // the puzzle's picture (1 filled), which the key is made of
    Grid marks;              // the current game: Empty, Filled or Crossed per cell
    std::int64_t playMs = 0; // the current game's play time
    bool solved = false;     // cleared at least once
    std::int64_t bestMs = -1; // the fastest clear; -1 before the first
    std::int64_t lastPlayedMs = 0; // milliseconds since 1970 of the last save
    PuzzleOrigin origin;
    bool operator==(const ProgressRecord&) const = default;
};

// The format's version this build writes and reads; a newer one is refused as such.
inline constexpr int ProgressVersion = 1;
// A record is well under 2 KiB; a file larger than this is not one.
inline constexpr std::size_t MaxProgressBytes = 64 * 1024;

// The content key of a puzzle: 16 hex digits of a 64-bit FNV-1a hash over its side, its row and
// column clues and its answer, the same on every machine and for every copy or name of the file.
std::string puzzleKey(const Grid& answer);

enum class ProgressFault : std::uint8_t {
    None,
    TooLarge,     // over MaxProgressBytes
    NotText,      // a NUL or other control byte
    NotProgress,  // no header line
    NewerVersion, // written by a later version
    Missing,      // a line the record needs is absent
    BadValue,     // a line's value does not parse or does not fit
};

struct ProgressRead {
    std::optional<ProgressRecord> record;
    ProgressFault fault = ProgressFault::None;
};

std::string formatProgress(const ProgressRecord& record);
// The whole text is checked before anything is returned; unknown lines are skipped. The last line,
// `end`, tells a whole record from one cut short.
ProgressRead parseProgress(std::string_view text);

} // namespace board
