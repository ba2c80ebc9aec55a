// Keeps the progress of the puzzle on the board: restored when it opens, saved a second after a
// change (one coalescing timer, nothing on the stroke path), on every switch, on a clear and on quit.
#pragma once

#include "progress_store.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace teselka {

class ProgressKeeper : public QObject {
    Q_OBJECT
public:
    // Saves what changed and waits for it to be on disk.
    ~ProgressKeeper() override;
    // At most this long after a change, the change is on disk.
    static constexpr int SaveDelayMs = 1000;

    // `marks` and `playMs` tell the board's marks and play time when a save is due.
    ProgressKeeper(std::function<const board::Grid&()> marks, std::function<std::int64_t()> playMs,
                   QObject* parent = nullptr);

    ProgressStore& store() { return store_; }

    // A puzzle opens (the one before was saved by flush()): its entry is made or brought up to date
    // with `origin` (an Unknown origin keeps the one it had), saved within SaveDelayMs, and what it
    // kept is returned.
    const board::ProgressRecord& opened(const board::Grid& answer, const board::PuzzleOrigin& origin);
    // The board changed: a save within SaveDelayMs. Cheap: a flag and an idle timer started.
    void changed();
    // The puzzle was cleared in `ms`: solved, the best time kept, the next game starts empty; saved now.
    void cleared(std::int64_t ms);
    // Saves now whatever changed since the last save.
    void flush();

    // Drops the kept game of the puzzle on the board, file and all: opened again, it starts afresh.
    void forget();

    bool savePending() const { return dirty_; }
    bool hasPuzzle() const { return current_.has_value(); }
    const board::ProgressRecord* current() const { return current_ ? &*current_ : nullptr; }

private:
    void saveNow();

    ProgressStore store_;
    std::function<const board::Grid&()> marks_;
    std::function<std::int64_t()> playMs_;
    std::optional<board::ProgressRecord> current_;
    bool dirty_ = false;
    QTimer timer_;
};

} // namespace teselka
