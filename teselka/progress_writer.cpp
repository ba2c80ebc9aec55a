#include "progress_writer.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace teselka {

namespace {

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

bool replaceFileAtomically(const QString& path, const std::string& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
