#include "progress_writer.h"

#include "toolkit/checked_file.h"

namespace teselka {

bool replaceFileAtomically(const QString& path, const std::string& bytes)
{
    return board::writeFileChecked(path, bytes, nullptr, board::InPlace::Never);
}

ProgressWriter::ProgressWriter() : thread_([this] { run(); }) {}

ProgressWriter::~ProgressWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ProgressWriter::write(const QString& path, std::string bytes)
{
    {
        std::lock_guard lock(mutex_);
        queue_[path] = std::move(bytes);
    }
    wake_.notify_one();
}

std::optional<std::string> ProgressWriter::queued(const QString& path) const
{
    std::lock_guard lock(mutex_);
    if (const auto found = queue_.find(path); found != queue_.end())
        return found->second;
    if (busy_ && inFlightPath_ == path)
        return inFlight_;
    return std::nullopt;
}

void ProgressWriter::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool ProgressWriter::lastFailed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

void ProgressWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) // stopping, with everything written
            return;
        auto first = queue_.begin();
        inFlightPath_ = first->first;
        inFlight_ = std::move(first->second);
        queue_.erase(first);
        busy_ = true;
        const QString path = inFlightPath_;
        const std::string bytes = inFlight_; // the copy a reader may still ask for stays under the lock
        lock.unlock();
        const bool ok = replaceFileAtomically(path, bytes);
        lock.lock();
        failed_ = !ok;
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

} // namespace teselka
