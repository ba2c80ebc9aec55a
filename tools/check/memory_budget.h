// The checker's memory limit per file: every operator new of the program (the solver's and CaDiCaL's included)
// counts its bytes. From seven eighths of the limit a flag is raised that the solver watches as its cancel
// flag, so a solve stops cleanly; an allocation past the limit itself throws std::bad_alloc.
#pragma once

#include <atomic>
#include <cstddef>

namespace check {

// What one file may hold on top of what the program held when it started on it; 0: no limit.
void setMemoryLimit(std::size_t bytes);
// Bytes the program holds now, as the allocator counts them.
std::size_t memoryInUse();
// Counts the limit from here, for the next file, and lowers the flag.
void startFile();
// Raised once the file's count passes seven eighths of the limit.
const std::atomic<bool>& memoryFlag();
// Whether the limit refused an allocation since startFile() (else the system did, as under ulimit -v).
bool limitRefused();

// The default limit: a quarter of physical memory, at most 1 GiB.
std::size_t defaultMemoryLimit();

} // namespace check
