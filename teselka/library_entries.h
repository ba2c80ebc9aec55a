// What the library lists: every puzzle the player knows, as tiles in groups, from the progress
// entries and the bundled set.
#pragma once

#include "play/progress_record.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace teselka {

struct LibraryTile {
    enum class State { Fresh, Playing, Cleared }; // 未着手, 途中, クリア
    board::Grid answer;
    board::Grid marks;     // the current game's marks
    State state = State::Fresh;
    std::int64_t bestMs = -1;
    QString label;         // a cleared bundled puzzle's title, a random puzzle's seed, a file's folder and name
    board::PuzzleOrigin origin;
    std::int64_t lastPlayedMs = 0;
};

struct LibraryGroup {
    QString title;
    std::vector<LibraryTile> tiles;
};

// 続きから (games with marks, most recent first), the bundled set by size (in file order), the
// ランダム問題 played (by seed) and the files opened before (by folder and name); empty groups are left out.
// `bundledDir` may be empty or hold the index of titles (index.txt).
std::vector<LibraryGroup> libraryGroups(std::vector<board::ProgressRecord> records, const QString& bundledDir);

// Minutes and seconds, "12:05"; "—" for no time.
QString playTimeText(std::int64_t ms);
// 未着手, 途中 or クリア.
QString stateText(LibraryTile::State state);

} // namespace teselka
