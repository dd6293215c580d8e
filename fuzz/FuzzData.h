// One scratch data folder for a fuzz run and the platform object over it;
// each input is written to the same data file and read back through it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"

namespace Fuzz {

class DataFolder {
public:
    DataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvo-fuzz-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "data");
        backend_ = std::make_unique<Platform::HeadlessBackend>(
            Platform::FolderSettings{root_ / "data", root_ / "user", root_ / "cache"});
        gPlatform = backend_.get();
    }
    ~DataFolder()
    {
        gPlatform = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path DataPath() const { return root_ / "data"; }
    // Writes the data file "fuzz.dat" and returns its name.
    const char* Write(const uint8_t* data, size_t size)
    {
        std::ofstream out(root_ / "data" / "fuzz.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return "fuzz.dat";
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<Platform::HeadlessBackend> backend_;
};

inline DataFolder& Folder()
{
    static DataFolder folder;
    return folder;
}

} // namespace Fuzz
