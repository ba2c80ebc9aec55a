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
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> limit{0};
std::atomic<std::size_t> soft{0};
std::atomic<bool> flag{false};
std::atomic<bool> refused{false};
std::atomic<std::size_t> base{0};

void* take(std::size_t size, std::size_t alignment) noexcept
{
    const std::size_t most = limit.load(std::memory_order_relaxed);
    if (most && inUse.load(std::memory_order_relaxed) + size > base.load(std::memory_order_relaxed) + most) {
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
    const std::size_t now = inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    const std::size_t warn = soft.load(std::memory_order_relaxed);
    if (warn && now > base.load(std::memory_order_relaxed) + warn)
        flag.store(true, std::memory_order_relaxed);
    return p;
}

void give(void* p) noexcept
{
    if (!p)
        return;
    inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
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
        if (!handler || (most && inUse.load(std::memory_order_relaxed) + size > base.load(std::memory_order_relaxed) + most))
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
    return inUse.load(std::memory_order_relaxed);
}

const std::atomic<bool>& memoryFlag()
{
    return flag;
}

void startFile()
{
    base.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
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
