// Fuzz target of the progress file "system.dat": the input is the file (or,
// by its first byte, a folder or nothing in its place), written into the
// user folder and read as the title, the album and the updates read it.
// Files up to a few hundred bytes: the record is 85 bytes, and a longer or
// shorter file must read as well as one of its size.
//
// Input: byte 0 what stands at the name (0 a file of the rest of the input,
// 1 nothing, 2 a folder); the rest the file's bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "FuzzData.h"
#include "Platform/Files.h"
#include "Shell/ProgressFile.h"

namespace {

// What was read, kept so that the reads are not left out.
volatile int gProgressSeen = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 1)
        return 0;
    static const std::filesystem::path path = gPlatform->GetFiles().UserPath(kProgressFileName);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (data[0] % 3) {
    case 0: {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        break;
    }
    case 1:
        break;
    default:
        std::filesystem::create_directories(path, ec);
        break;
    }
    SYSTEMRECORD record;
    const bool read = ReadProgressFile(record);
    uint8_t seen[kProgressPictures];
    const bool album = ReadProgressForAlbum(seen);
    int flags = 0;
    for (uint8_t flag : seen)
        flags += flag;
    gProgressSeen = read && album ? flags : -1;
    return 0;
}
