// Writes progress files on a thread of its own, so a save never waits for the disk on the window's
// thread: the newest bytes per file win, each written whole by replaceFileAtomically.
#pragma once

#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace teselka {

// The toolkit's checked writer, never in place: a kill or a full disk at any moment leaves the old
// file or the new one whole. False when anything failed; the old file then stays as it was.
bool replaceFileAtomically(const QString& path, const std::string& bytes);

class ProgressWriter {
public:
    ProgressWriter();
    // Writes what is still queued, then ends the thread.
    ~ProgressWriter();

    // Queues the bytes for `path`, replacing any not yet written there.
    void write(const QString& path, std::string bytes);
    // The bytes queued for `path` and not yet on disk.
    std::optional<std::string> queued(const QString& path) const;
    // Returns once everything queued so far is written (or failed).
    void waitIdle();
    // Whether the last write failed (a full disk): the next change writes again.
    bool lastFailed() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<QString, std::string> queue_;
    QString inFlightPath_; // the file being written now, and its bytes
    std::string inFlight_;
    bool busy_ = false, stop_ = false, failed_ = false;
    std::thread thread_;
};

} // namespace teselka
