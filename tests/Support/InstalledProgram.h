// A program a test starts, found on the search path or in the system's
// program folders (daemons live in the sbin ones, often off a user's path).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace TestSupport {

// Empty when it is not installed.
inline std::filesystem::path InstalledProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(std::string(path != nullptr ? path : "") +
                              ":/usr/bin:/bin:/usr/sbin:/sbin:/usr/local/sbin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
            return std::filesystem::path(folder) / name;
    return {};
}

} // namespace TestSupport
