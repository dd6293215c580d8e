// The LZW decoder over arbitrary code streams, and the encoder against it.
// The first input byte picks the mode: 0, the rest is a compressed member
// as stored; 1, the rest is data that must come back unchanged after
// encoding and decoding; 2, the rest is encoded and then damaged (the
// second byte picks the byte to change, the third its new bits), so the
// decoder meets nearly valid streams. Every member also goes through the
// fast and the plain decoder directly, which must agree.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Lzw.h"
#include "GameSupport/Memory.h"

namespace {

// Larger decoded sizes are left to the archive alone (its size check
// refuses what no stream of the input's length can make).
constexpr uint32_t kMaxTwinOutput = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const bool roundTrip = mode == 1;
    std::vector<uint8_t> member(data + 1, data + size);
    if (mode != 0)
        member = DataBuilder::LzwEncodeMember(member);
    if (mode == 2 && size >= 3)
        member[data[1] % member.size()] ^= data[2] == 0 ? 1 : data[2];
    std::vector<uint8_t> pack = DataBuilder::BuildPack({member}, DataBuilder::PackForm::Extended);
    pack[2 + kPackExtendedFlagAt] = 1;  // stored as given, read as coded
    const char* name = Fuzz::Folder().Serve(pack.data(), pack.size());

    if (member.size() >= 4) {
        const uint32_t size = member[0] | member[1] << 8 | member[2] << 16 | uint32_t(member[3]) << 24;
        // No stream makes more than its codes times the longest string.
        if (size <= kMaxTwinOutput && size <= uint64_t(member.size()) * 8 / kLzwCodeBits * kLzwStackSize) {
            std::vector<uint8_t> fast(size), plain(size);
            const auto* stream = member.data() + 4;
            const auto streamSize = static_cast<uint32_t>(member.size() - 4);
            const int a = LzwDecode(stream, streamSize, fast.data(), size);
            const int b = LzwDecodePlain(stream, streamSize, plain.data(), size);
            if (a != b || (a == 1 && fast != plain))
                std::abort();
        }
    }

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
