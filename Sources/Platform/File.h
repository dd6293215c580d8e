// An open file: the only way game code reads or writes bytes on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

namespace Platform {

class File {
public:
    enum class Mode { Read, Write, ReadWrite };

    // Opens a file; an empty result when it cannot be opened. Write creates
    // or truncates; ReadWrite opens an existing file for update.
    static std::unique_ptr<File> Open(const std::filesystem::path& path, Mode mode);
    // Opens bytes in memory for reading, as a file of their size; the bytes
    // must outlive the file.
    static std::unique_ptr<File> OpenBytes(std::span<const uint8_t> bytes);

    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Reads up to size bytes; returns how many were read.
    size_t Read(void* buffer, size_t size);
    // Writes size bytes; returns how many were written.
    size_t Write(const void* buffer, size_t size);
    bool Seek(uint64_t offset);
    uint64_t Tell() const;
    // Size of the file in bytes.
    uint64_t Size() const;
    bool Flush();

private:
    explicit File(std::FILE* f) : file_(f) {}
    std::FILE* file_;
};

} // namespace Platform
