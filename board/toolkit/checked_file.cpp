#include "toolkit/checked_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// POSIX calls, not QSaveFile: in Qt 6.4 its commit() returns true after the flush failed (a full
// disk) and renames the empty temporary file over the target; it also ignores a failed sync.

namespace board {

namespace {

const char* const diskFull = "ファイルに書き込めません。ディスクがいっぱいかもしれません。";
const char* const noAccess = "保存先に書き込めません。";

class Failure {
public:
    explicit Failure(QString* error) : error_(error) {}
    // The reason, then the system's own words for errno `err`, for the details.
    bool operator()(const char* why, int err) const { return with(why, qt_error_string(err)); }
    bool with(const char* why, const QString& details) const
    {
        if (error_)
            *error_ = QString::fromUtf8(why) + QStringLiteral("\n(") + details + QLatin1Char(')');
        return false;
    }
    bool plain(const char* why) const
    {
        if (error_)
            *error_ = QString::fromUtf8(why);
        return false;
    }

private:
    QString* error_;
};

// A descriptor closed on every way out; close() reports the close's own failure.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0; // not retried on EINTR: Linux has released the descriptor already
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, p, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            return false;
        }
        p += done;
        n -= std::size_t(done);
    }
    return true;
}

// One call, whole or failed: a write of at most a page at offset 0 is never cut short by a kill.
bool writeAt(int fd, const std::string& bytes, off_t at)
{
    ssize_t done;
    do
        done = ::pwrite(fd, bytes.data(), bytes.size(), at);
    while (done < 0 && errno == EINTR);
    if (done >= 0 && std::size_t(done) != bytes.size())
        errno = ENOSPC;
    return done >= 0 && std::size_t(done) == bytes.size();
}

bool syncFd(int fd)
{
    int r;
    do
        r = ::fsync(fd);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The words a user gets today where an existing file may not be written, from Qt's own translation.
QString notWritable(const QString& path)
{
    return QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
}

// A name beside the target that the open dialog never offers as a puzzle: hidden, and not ending
// in the target's suffix.
QByteArray temporaryName(const QString& folder, const QString& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray tail(6, 'x');
    for (char& c : tail)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return encoded(folder + QStringLiteral("/.") + name + QLatin1Char('.')) + tail;
}

// The old bytes put back after an in-place write failed half way; best effort, the failure is reported anyway.
void restore(int fd, const std::string& old)
{
    if (writeAt(fd, old, 0) && ::ftruncate(fd, off_t(old.size())) == 0)
        syncFd(fd);
}

// The folder takes no new files: overwrite the file itself, so that each step leaves a file whose
// reader sees the old content or the new (see InPlace::TrailingLineFeeds).
bool writeInPlace(const QByteArray& target, std::string_view bytes, const Failure& fail, int whyNotBeside)
{
    Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return fail(noAccess, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(noAccess, errno);
    const std::size_t oldSize = std::size_t(st.st_size);
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    // Beyond one page a single write may be cut short by a kill: then no save in place is safe.
    if (!S_ISREG(st.st_mode) || oldSize > page || bytes.size() > page)
        return fail(noAccess, whyNotBeside);
    std::string old(oldSize, '\0');
    if (oldSize > 0) {
        ssize_t got;
        do
            got = ::pread(fd.get(), old.data(), oldSize, 0);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return fail(noAccess, errno);
        if (std::size_t(got) != oldSize)
            return fail(noAccess, EIO);
    }
    // Longer: first grow the old content by line feeds, so the longer write cannot run out of room half way.
    if (bytes.size() > oldSize) {
        if (!writeAt(fd.get(), std::string(bytes.size() - oldSize, '\n'), off_t(oldSize)) || !syncFd(fd.get())) {
            const int err = errno;
            if (::ftruncate(fd.get(), off_t(oldSize)) == 0)
                syncFd(fd.get());
            return fail(diskFull, err);
        }
    }
    std::string padded(bytes);
    if (padded.size() < oldSize)
        padded.append(oldSize - padded.size(), '\n');
    if (!writeAt(fd.get(), padded, 0) || !syncFd(fd.get())
        || (bytes.size() < oldSize && (::ftruncate(fd.get(), off_t(bytes.size())) != 0 || !syncFd(fd.get())))) {
        const int err = errno;
        restore(fd.get(), old);
        return fail(diskFull, err);
    }
    if (!fd.close())
        return fail(diskFull, errno);
    return true;
}

} // namespace

bool writeFileChecked(const QString& path, std::string_view bytes, QString* error, InPlace inPlace)
{
    const Failure fail(error);
    const QFileInfo given(path);
    if (given.isDir())
        return fail.plain("同じ名前のフォルダーがあります。");
    // A link is kept as it is and its target replaced.
    QString targetPath = given.absoluteFilePath();
    if (given.isSymLink()) {
        const QString real = given.canonicalFilePath();
        targetPath = real.isEmpty() ? given.symLinkTarget() : real;
    }
    const QFileInfo target(targetPath);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail.plain("保存先のフォルダーがありません。");
    const QByteArray native = encoded(targetPath);

    struct stat old {};
    const bool exists = ::stat(native.constData(), &old) == 0;
    if (exists) {
        // A pipe or a device is not replaced by a regular file.
        if (!S_ISREG(old.st_mode))
            return fail(noAccess, EINVAL);
        // Root may write anything: a file no one may write is refused by its bits, as for everyone else.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail.with(noAccess, notWritable(path));
        if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES || errno == EPERM ? fail.with(noAccess, notWritable(path)) : fail(noAccess, errno);
    }

    // Until it holds the bytes, a temporary file for an existing target is the owner's alone.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder, target.fileName());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        if (exists && (err == EACCES || err == EPERM) && inPlace == InPlace::TrailingLineFeeds)
            return writeInPlace(native, bytes, fail, err);
        return fail(err == ENOSPC || err == EDQUOT ? diskFull : noAccess, err);
    }
    Fd file(fd);
    auto discard = [&](const char* why, int err) {
        ::unlink(temporary.constData());
        return fail(why, err);
    };
    if (exists) {
        // Owner first: changing it clears the set-user-ID bits that the mode then puts back. Either
        // may be refused (another user's file, a file system without owners): the save goes on.
        struct stat mine {};
        if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
            && ::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    if (!writeAll(fd, bytes.data(), bytes.size()))
        return discard(diskFull, errno);
    if (!syncFd(fd))
        return discard(diskFull, errno);
    if (!file.close())
        return discard(diskFull, errno);
    if (::rename(temporary.constData(), native.constData()) != 0)
        return discard(noAccess, errno);
    // The rename itself reaches the disk only with its folder.
    Fd dir(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && !syncFd(dir.get()) && errno != EINVAL && errno != EROFS)
        return fail(diskFull, errno);
    return true;
}

} // namespace board
