// Reading and writing puzzle files on disk.
#pragma once

#include "formats/puzzle_file.h"

#include <QString>

#include <QByteArray>

#include <optional>
#include <string_view>

namespace board {

// Reads at most a puzzle's worth of a regular file and parses it; nothing for
// anything that is not a readable puzzle file (pipes and devices are not opened).
std::optional<PuzzleData> readPuzzleFile(const QString& path);
// The same, and on failure *why says what is wrong with the file, in Japanese, in a sentence.
std::optional<PuzzleData> readPuzzleFile(const QString& path, QString* why);

// Replaces the file through writeFileChecked (toolkit/checked_file.h), overwriting it in place
// where its folder takes no new files. On failure returns false, the old file as it was, and sets
// *error to the reason, in Japanese.
bool writePuzzleFile(const QString& path, const Grid& answer, QString* error);

// Any text file, replaced in the same way; the reasons are the same.
bool writeTextFile(const QString& path, std::string_view bytes, QString* error);

// The bytes of a regular file, at most maxBytes + 1 of them (more than maxBytes: too long);
// nothing when it is no regular file or cannot be read.
std::optional<QByteArray> readBoundedFile(const QString& path, qint64 maxBytes);

} // namespace board
