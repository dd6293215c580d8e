#include "Platform/File.h"

#include <sys/stat.h>

#include <cerrno>

namespace Platform {

std::unique_ptr<File> File::Open(const std::filesystem::path& path, Mode mode)
{
    const char* how = mode == Mode::Read ? "rb" : mode == Mode::Write ? "wb" : "r+b";
    std::FILE* f = std::fopen(path.c_str(), how);
    if (f == nullptr)
        return nullptr;
    // A folder opens for reading too, and then gives neither a size nor
    // bytes: it is no file to read.
    struct stat status {};
    if (fstat(fileno(f), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return std::unique_ptr<File>(new File(f));
}

std::unique_ptr<File> File::OpenBytes(std::span<const uint8_t> bytes)
{
    // Read only: the buffer is never written through the stream.
    static uint8_t empty = 0;
    void* at = bytes.empty() ? &empty : const_cast<uint8_t*>(bytes.data());
    std::FILE* f = fmemopen(at, bytes.size(), "rb");
    if (f == nullptr)
        return nullptr;
    // The bytes are in memory already: a stream buffer would only copy them.
    std::setvbuf(f, nullptr, _IONBF, 0);
    return std::unique_ptr<File>(new File(f));
}

File::~File()
{
    std::fclose(file_);
}

size_t File::Read(void* buffer, size_t size)
{
    return size == 0 ? 0 : std::fread(buffer, 1, size, file_);
}

size_t File::Write(const void* buffer, size_t size)
{
    return size == 0 ? 0 : std::fwrite(buffer, 1, size, file_);
}

bool File::Seek(uint64_t offset)
{
    return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
}

uint64_t File::Tell() const
{
    off_t at = ftello(file_);
    return at < 0 ? 0 : static_cast<uint64_t>(at);
}

uint64_t File::Size() const
{
    off_t at = ftello(file_);
    if (fseeko(file_, 0, SEEK_END) != 0)
        return 0;
    off_t end = ftello(file_);
    fseeko(file_, at, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

bool File::Flush()
{
    return std::fflush(file_) == 0;
}

} // namespace Platform
