// Refuses a second copy of the program: an exclusive lock on a file in the
// user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder with the
// user id in the name). The lock goes with the process, however it ends.
#pragma once

#include <filesystem>
#include <memory>

namespace Platform {

class InstanceLock {
public:
    // The lock; an empty result when it cannot be taken, with heldByOther
    // set when that is because another copy holds it (and clear when the
    // lock file itself could not be made).
    static std::unique_ptr<InstanceLock> Acquire(bool& heldByOther);
    static std::filesystem::path LockPath();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace Platform
