// Temporary data, user, cache and runtime folders for one test, removed
// afterwards; XDG_RUNTIME_DIR points into them so tests never share a lock.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Files.h"

namespace TestSupport {

// Changes the process environment as well as the disk, so objects whose lives overlap must go in
// reverse order of creation for the variable to end as it began.
class TempFolders {
public:
    TempFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvo-test-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, hence the writable string.
        root_ = mkdtemp(pattern.data());
        for (const char* sub : {"data", "user", "cache", "run"})
            std::filesystem::create_directories(root_ / sub);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Copied now, since the setenv below may invalidate getenv's pointer.
        if (old != nullptr)
            oldRuntime_ = old;
        // Tells an unset variable from an empty one.
        hadRuntime_ = old != nullptr;
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    }
    ~TempFolders()
    {
        if (hadRuntime_)
            setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& Root() const { return root_; }
    Platform::FolderSettings Folders() const { return {root_ / "data", root_ / "user", root_ / "cache"}; }

private:
    std::filesystem::path root_;
    std::string oldRuntime_;
    bool hadRuntime_ = false;
};

} // namespace TestSupport
