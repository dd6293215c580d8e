/*
 * Keeps a second copy from starting by taking an exclusive, non-blocking flock on a per-user file.
 * The returned object owns the open descriptor, and the lock lasts as long as that object.
 */
#include "Platform/InstanceLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

std::filesystem::path InstanceLock::LockPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative path is passed over, since it would name a different file in each working
    // directory.
    if (runtime != nullptr && runtime[0] == '/')
        return std::filesystem::path(runtime) / "tavrin-vyn-orla-2.lock";
    return std::filesystem::temp_directory_path() /
           ("tavrin-vyn-orla-2-" + std::to_string(getuid()) + ".lock");
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(bool& heldByOther)
{
    heldByOther = false;
    int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldByOther = true;
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock()
{
    flock(fd_, LOCK_UN);
    close(fd_);
}

} // namespace Platform
