// Replaces the global operator new and delete: each counts the block's usable size, so the count is what
// the C library really holds for the program, and a block freed by any thread is taken off again.
#include "memory_budget.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace check {
namespace {

// Trivially destructible, so a thread still freeing at exit finds them whole.
// Signed: one thread may free and count what another took and has not counted yet.
std::atomic<long long> inUse{0};
std::atomic<std::size_t> limit{0};
std::atomic<std::size_t> soft{0};
std::atomic<bool> flag{false};
std::atomic<bool> refused{false};
std::atomic<long long> base{0};

// Each thread's count since it last added to inUse: one shared counter written on every allocation
// serialises threads checking files at once (a third of their time). Flushed past Batch bytes either
// way and when the thread ends, so the shared count is off by at most Batch a running thread.
constexpr long long Batch = 64 * 1024;
thread_local long long pending = 0;

struct Flusher {
    ~Flusher()
    {
        inUse.fetch_add(pending, std::memory_order_relaxed);
        pending = 0;
    }
};
thread_local Flusher flusher;

// Adds `bytes` (negative for a free) to this thread's count; the shared count when it flushes, else 0.
long long count(long long bytes) noexcept
{
    (void)&flusher; // constructed on the thread's first count, so its end flushes
    pending += bytes;
    if (pending < Batch && pending > -Batch)
        return 0;
    const long long now = inUse.fetch_add(pending, std::memory_order_relaxed) + pending;
    pending = 0;
    return now;
}

// Whether `size` more bytes would pass `most` above the file's base.
bool over(std::size_t size, std::size_t most) noexcept
{
    const long long used = inUse.load(std::memory_order_relaxed) + pending - base.load(std::memory_order_relaxed);
    return used > 0 && static_cast<std::size_t>(used) + size > most;
}

void* take(std::size_t size, std::size_t alignment) noexcept
{
    const std::size_t most = limit.load(std::memory_order_relaxed);
    if (most && over(size, most)) {
        flag.store(true, std::memory_order_relaxed);
        refused.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    if (size == 0)
        size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    if (!p)
        return nullptr;
    const long long now = count(static_cast<long long>(malloc_usable_size(p)));
    const std::size_t warn = soft.load(std::memory_order_relaxed);
    if (warn && now && now - base.load(std::memory_order_relaxed) > static_cast<long long>(warn))
        flag.store(true, std::memory_order_relaxed);
    return p;
}

void give(void* p) noexcept
{
    if (!p)
        return;
    count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}

void* takeOrThrow(std::size_t size, std::size_t alignment)
{
    for (;;) {
        if (void* p = take(size, alignment))
            return p;
        // Past the limit no handler could help; below it, one may free something, as the standard asks.
        const std::size_t most = limit.load(std::memory_order_relaxed);
        std::new_handler handler = std::get_new_handler();
        if (!handler || (most && over(size, most)))
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void setMemoryLimit(std::size_t bytes)
{
    limit.store(bytes, std::memory_order_relaxed);
    soft.store(bytes - bytes / 8, std::memory_order_relaxed);
}

std::size_t memoryInUse()
{
    return static_cast<std::size_t>(std::max(0LL, inUse.load(std::memory_order_relaxed)));
}

const std::atomic<bool>& memoryFlag()
{
    return flag;
}

void startFile()
{
    base.store(inUse.load(std::memory_order_relaxed) + pending, std::memory_order_relaxed);
    flag.store(false, std::memory_order_relaxed);
    refused.store(false, std::memory_order_relaxed);
}

bool limitRefused()
{
    return refused.load(std::memory_order_relaxed);
}

std::size_t defaultMemoryLimit()
{
    constexpr std::size_t gib = std::size_t(1) << 30;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return gib;
    return std::min(gib, static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 4);
}

} // namespace check

using check::give;
using check::takeOrThrow;

void* operator new(std::size_t size) { return takeOrThrow(size, 0); }
void* operator new[](std::size_t size) { return takeOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return takeOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return takeOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return check::take(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return check::take(size, 0); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return check::take(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return check::take(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }
