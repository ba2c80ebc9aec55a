// Makes the file system fail as a full disk does, without root: write, pwrite, fsync, fdatasync or
// close on a file under one folder return an error. Built as a library for LD_PRELOAD (armed by
// TESELKA_FAULT, TESELKA_FAULT_UNDER and TESELKA_FAULT_ERRNO) and linked into window tests, which arm it
// with armIoFault().
#include "io_fault_shim.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

IoFault armed = IoFault::None;
int faultErrno = ENOSPC;
char under[PATH_MAX] = {};
bool shortWriteDone = false;

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Regular files under the folder only: the event loop's pipes and the terminal keep working.
bool hit(int fd, IoFault call)
{
    if (armed == IoFault::None || under[0] == '\0')
        return false;
    if (!(armed == call || (armed == IoFault::ShortWrite && call == IoFault::Write)))
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = real<ssize_t (*)(const char*, char*, size_t)>("readlink")(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    const std::size_t len = std::strlen(under);
    if (std::strncmp(path, under, len) != 0 || (path[len] != '/' && path[len] != '\0'))
        return false;
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

struct FromEnvironment {
    FromEnvironment()
    {
        const char* call = std::getenv("TESELKA_FAULT");
        const char* folder = std::getenv("TESELKA_FAULT_UNDER");
        const char* err = std::getenv("TESELKA_FAULT_ERRNO");
        if (call && folder)
            armIoFault(ioFaultNamed(call), folder, err ? std::atoi(err) : ENOSPC);
    }
} fromEnvironment;

} // namespace

IoFault ioFaultNamed(const char* name)
{
    const std::string n = name;
    return n == "write" ? IoFault::Write : n == "short-write" ? IoFault::ShortWrite : n == "fsync" ? IoFault::Sync
         : n == "close" ? IoFault::Close : IoFault::None;
}

void armIoFault(IoFault fault, const char* folder, int err)
{
    armed = fault;
    faultErrno = err;
    shortWriteDone = false;
    std::snprintf(under, sizeof under, "%s", folder ? folder : "");
}

extern "C" {

ssize_t write(int fd, const void* buf, size_t n)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (hit(fd, IoFault::Write)) {
        if (armed == IoFault::ShortWrite && !shortWriteDone && n > 1) {
            shortWriteDone = true;
            return next(fd, buf, n / 2);
        }
        errno = faultErrno;
        return -1;
    }
    return next(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at)
{
    static const auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (hit(fd, IoFault::Write)) {
        if (armed == IoFault::ShortWrite && !shortWriteDone && n > 1) {
            shortWriteDone = true;
            return next(fd, buf, n / 2, at);
        }
        errno = faultErrno;
        return -1;
    }
    return next(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return pwrite(fd, buf, n, at); }

int fsync(int fd)
{
    static const auto next = real<int (*)(int)>("fsync");
    if (hit(fd, IoFault::Sync)) {
        errno = faultErrno;
        return -1;
    }
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = real<int (*)(int)>("fdatasync");
    if (hit(fd, IoFault::Sync)) {
        errno = faultErrno;
        return -1;
    }
    return next(fd);
}

// As on a network file system, the descriptor is gone and the error comes with it.
int close(int fd)
{
    static const auto next = real<int (*)(int)>("close");
    const bool fail = hit(fd, IoFault::Close);
    const int r = next(fd);
    if (fail) {
        errno = faultErrno;
        return -1;
    }
    return r;
}

} // extern "C"
