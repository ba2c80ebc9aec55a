// The checker's memory limit: every operator new of the program (the solver's and CaDiCaL's included)
// counts its bytes. From seven eighths of the limit a flag is raised that the solver watches as its cancel
// flag, so a solve stops cleanly; an allocation past the limit itself throws std::bad_alloc.
#pragma once

#include <atomic>
#include <cstddef>

namespace check {

// 0: no limit.
void setMemoryLimit(std::size_t bytes);
// Bytes the program holds now, as the allocator counts them.
std::size_t memoryInUse();
// Raised once the count passes seven eighths of the limit; lowered by lowerMemoryFlag().
const std::atomic<bool>& memoryFlag();
void lowerMemoryFlag();
// Whether the limit refused an allocation since the flag was lowered (else the system did, as under ulimit -v).
bool limitRefused();

// The default limit: a quarter of physical memory, at most 1 GiB.
std::size_t defaultMemoryLimit();

} // namespace check
