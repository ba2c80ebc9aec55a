// Lets a test running as root meet the refusals a normal user meets: the capabilities that override
// file rights are taken out of the calling thread's effective set, and put back afterwards.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {

// True when the rights now stop this thread (a normal user, or root without the overrides).
inline bool obeyFileRights(bool obey)
{
    if (::geteuid() != 0)
        return obey;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    data[0].effective = obey ? (data[0].effective & ~overrides) : (data[0].effective | (data[0].permitted & overrides));
    // The raw call changes this thread alone, as a test that restores the set afterwards wants.
    return ::syscall(SYS_capset, &header, data) == 0 && obey;
}

// Rights obeyed for the lifetime of the object.
class ObeyingFileRights {
public:
    ObeyingFileRights() : on_(obeyFileRights(true)) {}
    ~ObeyingFileRights() { obeyFileRights(false); }
    ObeyingFileRights(const ObeyingFileRights&) = delete;
    ObeyingFileRights& operator=(const ObeyingFileRights&) = delete;
    bool active() const { return on_; }

private:
    bool on_;
};

} // namespace test
