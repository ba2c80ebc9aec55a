// The one writer of every file the programs save: each write, the flush to disk and the close are
// checked before the target is replaced, so a failed save leaves the old file as it was.
#pragma once

#include <QString>

#include <string_view>

namespace board {

// Whether a file whose folder takes no new files (no room for the temporary file beside it) may be
// overwritten in place. In place, the new bytes are padded with line feeds to the old length, written
// in one call and then cut to length: a kill at any moment leaves the old or the new content whole,
// followed at worst by line feeds, so only a file whose reader skips trailing line feeds allows it.
enum class InPlace {
    Never,             // such a save fails (settings, progress, indexes)
    TrailingLineFeeds, // the reader skips line feeds at the end (the .dat and .non puzzles)
};

// Replaces the regular file at `path` (a symbolic link: its target) with `bytes`, or creates it:
// the bytes go to a temporary file in the same folder, every write is checked, then the sync and
// the close, and only then is it renamed over the target and the folder synced. The replaced file
// keeps its permission bits, and its owner where the process may set it. A file no one may write
// (0444) is refused, for root too. On failure returns false, leaves the old file byte for byte as
// it was, and sets *error (when given) to the reason in Japanese with the system's words after it.
// (Only a failed sync of the folder comes after the rename: then the file already holds the new
// bytes, synced, and the save is still reported as failed.)
bool writeFileChecked(const QString& path, std::string_view bytes, QString* error, InPlace inPlace = InPlace::Never);

} // namespace board
