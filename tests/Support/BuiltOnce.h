// Data files that many tests only read, made by the data builder once for
// every test process of one build of the test program and copied from there.
// Each test runs in a process of its own, so a cache in memory alone would
// build them again for every test, which is most of what a small test costs.
//
// The files are kept in the build tree under the test program's identity
// (its inode, size and time), so a rebuilt program makes them afresh. Made
// aside and renamed into place, they are seen whole or not at all by the
// processes that run beside each other.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport {

// Writes a set of files into a folder; false with the reason.
using FolderWriter = std::function<bool(const std::filesystem::path& folder, std::string& error)>;

namespace Detail {

inline std::filesystem::path BuiltOnceRoot()
{
#ifdef TVO_TEST_CACHE
    struct stat self {};
    if (stat("/proc/self/exe", &self) != 0)
        return {};
    const std::string key = std::to_string(self.st_ino) + "-" + std::to_string(self.st_size) + "-" +
                            std::to_string(self.st_mtim.tv_sec) + "." + std::to_string(self.st_mtim.tv_nsec);
    return std::filesystem::path(TVO_TEST_CACHE) / key;
#else
    return {};
#endif
}

} // namespace Detail

// Writes into `folder` the files `write` writes, made once under `name`.
inline bool WriteBuiltOnce(const std::string& name, const std::filesystem::path& folder, const FolderWriter& write,
                           std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = Detail::BuiltOnceRoot();
    if (root.empty())
        return write(folder, error);
    const fs::path made = root / name;
    if (!fs::is_directory(made, ec)) {
        static int counter = 0;
        const fs::path aside = root / (name + ".making-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(aside, ec);
        fs::create_directories(aside, ec);
        if (ec || !write(aside, error)) {
            fs::remove_all(aside, ec);
            return error.empty() ? write(folder, error) : false;
        }
        // Another process may have put its own in place first: either is whole.
        fs::rename(aside, made, ec);
        if (ec)
            fs::remove_all(aside, ec);
    }
    fs::create_directories(folder, ec);
    fs::copy(made, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy the files made once (" + made.string() + "): " + ec.message();
        return false;
    }
    return true;
}

// The bytes `make` gives, made once under `name`.
inline std::vector<uint8_t> BuiltOnceBytes(const std::string& name, const std::function<std::vector<uint8_t>()>& make)
{
    namespace fs = std::filesystem;
    std::string error;
    std::vector<uint8_t> bytes;
    const fs::path scratch = fs::temp_directory_path() / ("tvo-once-" + std::to_string(getpid()) + "-" + name);
    const bool written = WriteBuiltOnce(name, scratch, [&](const fs::path& folder, std::string&) {
        const std::vector<uint8_t> made = make();
        std::ofstream out(folder / "bytes", std::ios::binary);
        out.write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size()));
        return static_cast<bool>(out);
    }, error);
    if (written) {
        // One read of the whole file: a character at a time costs seconds
        // in the unoptimised, sanitized test code.
        std::error_code sizeError;
        const auto size = fs::file_size(scratch / "bytes", sizeError);
        std::ifstream in(scratch / "bytes", std::ios::binary);
        if (!sizeError) {
            bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
                bytes.clear();
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return written ? bytes : make();
}

// The default data set the build made (bin/data), for tests that only read
// it: its files linked into `folder`, or, in a test program built without
// it, the whole set written there.
inline bool LinkDefaultDataSet(const std::filesystem::path& folder, const FolderWriter& writeWhole, std::string& error)
{
#ifdef TVO_DEFAULT_DATA
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path made = TVO_DEFAULT_DATA;
    if (fs::is_directory(made, ec)) {
        fs::create_directories(folder, ec);
        for (const fs::directory_entry& entry : fs::directory_iterator(made, ec)) {
            fs::create_symlink(entry.path(), folder / entry.path().filename(), ec);
            if (ec) {
                error = "cannot link " + entry.path().string() + ": " + ec.message();
                return false;
            }
        }
        if (!ec)
            return true;
    }
#endif
    return writeWhole(folder, error);
}

} // namespace TestSupport
