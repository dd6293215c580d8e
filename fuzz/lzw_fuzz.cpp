// The LZW decoder over arbitrary code streams, and the encoder against it.
// The first input byte picks the mode: even, the rest is a compressed
// member as stored; odd, the rest is data that must come back unchanged
// after encoding and decoding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool roundTrip = (data[0] & 1) != 0;
    std::vector<uint8_t> member(data + 1, data + size);
    if (roundTrip)
        member = DataBuilder::LzwEncodeMember(member);
    std::vector<uint8_t> pack = DataBuilder::BuildPack({member}, DataBuilder::PackForm::Extended);
    pack[2 + kPackExtendedFlagAt] = 1;  // stored as given, read as coded
    const char* name = Fuzz::Folder().Write(pack.data(), pack.size());

    ARCHIVEOBJ archive;
    if (archive.Open(name, 0, 0) == 0)
        std::abort();
    const uint32_t decodedSize = archive.GetEntrySize(0);
    void* entry = archive.GetEntry(0);
    if (roundTrip) {
        if (entry == nullptr || decodedSize != size - 1 || std::memcmp(entry, data + 1, size - 1) != 0)
            std::abort();
    }
    MemFree(entry);
    return 0;
}
