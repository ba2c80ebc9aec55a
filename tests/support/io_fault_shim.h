// A full disk on demand: see io_fault_shim.cpp.
#pragma once

enum class IoFault { None, Write, ShortWrite, Sync, Close };

// "write", "short-write" (half the first write lands, then every write fails), "fsync" (and fdatasync), "close".
IoFault ioFaultNamed(const char* name);
// From now on the call fails with `err` on regular files under `folder`; IoFault::None disarms.
void armIoFault(IoFault fault, const char* folder, int err);
