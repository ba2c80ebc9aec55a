#include "progress_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace teselka {

using namespace board;

namespace {

const QString Suffix = QStringLiteral(".progress");

std::optional<QByteArray> readBounded(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > qint64(MaxProgressBytes))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the bound tells a file that grew since the check.
    return f.read(qint64(MaxProgressBytes) + 1);
}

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

// The bytes to a temporary file beside the target, each write checked, synced and closed, then
// renamed over it: a kill or a full disk at any moment leaves the old entry or the new one whole.
bool replaceFile(const QString& path, const std::string& bytes)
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

} // namespace

ProgressStore::ProgressStore(QString folder) : folder_(std::move(folder))
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/teselka/progress");
}

QString ProgressStore::pathOf(const std::string& key) const
{
    return folder_ + QLatin1Char('/') + QString::fromStdString(key) + Suffix;
}

void ProgressStore::setAside(const QString& path) const
{
    QString aside = path + QStringLiteral(".broken");
    for (int i = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++i)
        aside = path + QStringLiteral(".broken.%1").arg(i);
    QDir().rename(path, aside);
}

std::optional<ProgressRecord> ProgressStore::load(const Grid& answer)
{
    const QString path = pathOf(puzzleKey(answer));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    const auto bytes = readBounded(path);
    ProgressRead read;
    if (bytes)
        read = parseProgress(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    Grid filled(answer.size());
    for (int x = 0; x < answer.size(); ++x)
        for (int y = 0; y < answer.size(); ++y)
            filled(x, y) = answer(x, y) == Filled ? Filled : Empty;
    if (!read.record || read.record->answer != filled) {
        setAside(path);
        return std::nullopt;
    }
    return read.record;
}

bool ProgressStore::save(const ProgressRecord& record)
{
    if (!QDir().mkpath(folder_))
        return false;
    return replaceFile(pathOf(puzzleKey(record.answer)), formatProgress(record));
}

std::vector<ProgressRecord> ProgressStore::loadAll() const
{
    std::vector<ProgressRecord> all;
    const QDir dir(folder_);
    const QStringList names = dir.entryList({QStringLiteral("*") + Suffix}, QDir::Files);
    all.reserve(std::size_t(names.size()));
    for (const QString& name : names) {
        const auto bytes = readBounded(dir.filePath(name));
        if (!bytes)
            continue;
        ProgressRead read = parseProgress(std::string_view(bytes->constData(), std::size_t(bytes->size())));
        if (read.record)
            all.push_back(std::move(*read.record));
    }
    return all;
}

} // namespace teselka
