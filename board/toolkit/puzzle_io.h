// Reading and writing puzzle files on disk.
#pragma once

#include "core/puzzle_file.h"

#include <QString>

#include <optional>

namespace board {

// Reads at most a puzzle's worth of a regular file and parses it; nothing for
// anything that is not a readable puzzle file (pipes and devices are not opened).
std::optional<PuzzleData> readPuzzleFile(const QString& path);

// Replaces the file atomically: a temporary file beside it, flushed, then renamed over it.
// On failure returns false and sets *error to the reason, in Japanese.
bool writePuzzleFile(const QString& path, const Grid& answer, QString* error);

} // namespace board
