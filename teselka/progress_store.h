// The progress files under the user's data folder: one small file per puzzle, named by its content key.
#pragma once

#include "play/progress_record.h"
#include "progress_writer.h"

#include <QString>

#include <optional>
#include <vector>

namespace teselka {

class ProgressStore {
public:
    // The store in `folder`; empty: teselka/progress in the user's data folder (XDG_DATA_HOME).
    explicit ProgressStore(QString folder = {});

    const QString& folder() const { return folder_; }
    QString pathOf(const std::string& key) const;

    // The kept progress of this puzzle; nothing when there is none. An entry that cannot be read,
    // is broken, is from a newer version or belongs to another answer is moved aside to *.broken
    // (never over an earlier one) and nothing is returned: the puzzle opens afresh.
    std::optional<board::ProgressRecord> load(const board::Grid& answer);
    // Replaces the puzzle's entry atomically; on failure (a full disk) the last good one stays.
    bool save(const board::ProgressRecord& record);
    // The same on the writer's thread: returns at once; load() sees it before it is on disk.
    void saveLater(const board::ProgressRecord& record);
    // Returns once every saveLater so far is on disk (or failed).
    void waitWritten() { writer_.waitIdle(); }
    bool lastWriteFailed() const { return writer_.lastFailed(); }
    // Every readable entry, for the library, after the writes still queued; broken ones are skipped
    // and left where they are.
    std::vector<board::ProgressRecord> loadAll();

private:
    void setAside(const QString& path) const;

    QString folder_;
    ProgressWriter writer_;
};

} // namespace teselka
