// The pack reader over arbitrary bytes: the directory, nested packs to a
// few levels, member reads, and the archive's cache on top.
#include <cstdint>
#include <vector>

#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pack.h"

namespace {

constexpr int32_t kMembersWalked = 32;

void Walk(PACKOBJ* pack, int depth)
{
    std::vector<uint8_t> buffer;
    for (int32_t i = 0; i < pack->count && i < kMembersWalked; ++i) {
        PACKMEMBER* m = OpenMember(i, pack);
        if (m == nullptr)
            continue;
        buffer.resize(GetMemberSize(m));
        ReadMember(m, buffer.data(), static_cast<uint32_t>(buffer.size()));
        ReadMember(m, buffer.data(), 1);
        CloseMember(m);
        if (depth < 3) {
            PACKOBJ* nested = OpenNestedPack(pack, i);
            if (nested != nullptr) {
                Walk(nested, depth + 1);
                ClosePack(nested);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    const char* name = Fuzz::Folder().Serve(data, size);
    PACKOBJ* pack = OpenPack(name);
    if (pack == nullptr)
        return 0;
    Walk(pack, 0);
    IsPackCompressed(pack);
    ClosePack(pack);

    // A small fixed cache forces evictions; the sizes come from the input.
    ARCHIVEOBJ archive;
    if (archive.Open(name, size > 0 ? data[0] * 16u : 0, ARCHIVE_FIXEDCACHE) != 0) {
        for (int32_t i = -1; i <= archive.GetCount() && i < kMembersWalked; ++i) {
            archive.GetEntrySize(i);
            MemFree(archive.GetEntry(i));
        }
    }
    return 0;
}
