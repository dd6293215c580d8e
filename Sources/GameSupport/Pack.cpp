/*
 * Opens pack files and nested packs by checking their offset directory and turning it into a table
 * of absolute file positions and sizes, then reads members through that table. The file is open
 * only while a directory is read or a member is open: the first OpenMember reopens it by name,
 * further members share it, and the last CloseMember closes it. Opening a pack records its outcome
 * for GetLastPackError; opening or reading a member does not.
 */
#include "GameSupport/Pack.h"

#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "GameSupport/Memory.h"
#include "GameSupport/PlatformAccess.h"

namespace {

PackError gLastPackError = PackError::None;

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The sign matters: a count stored as FF FF reads as -1, which ReadDirectory rejects.
int16_t ReadI16(const uint8_t* p)
{
    return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

PACKOBJ* Fail(PackError why)
{
    gLastPackError = why;
    return nullptr;
}

char* CopyName(const char* name)
{
    size_t length = std::strlen(name);
    auto* copy = static_cast<char*>(MemAlloc(static_cast<uint32_t>(length + 1)));
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}

// Reads the next size bytes of the pack (from its first byte on, in order);
// true when all of them were there.
using PackReader = std::function<bool(void* buffer, uint32_t size)>;

// Reads a directory from reader and builds the pack record. limit is the
// pack's size in bytes (the file, or the holding member); every offset must
// rise and stay inside it, and the first member must begin after the
// directory.
PACKOBJ* ReadDirectory(const PackReader& read, uint64_t limit, const char* name, uint32_t base)
{
    uint8_t word[2];
    if (!read(word, sizeof word))
        return Fail(PackError::Damaged);
    int32_t count = ReadI16(word);
    uint64_t directoryAt = 2;
    int32_t compressed = 0;
    // A zero count marks the extended form, whose header holds the real count and the compressed
    // flag. That count may be zero too, which gives a pack without members.
    if (count == 0) {
        uint8_t header[kPackExtendedHeaderSize];
        if (!read(header, sizeof header))
            return Fail(PackError::Damaged);
        count = ReadI16(header + kPackExtendedCountAt);
        compressed = header[kPackExtendedFlagAt] != 0 ? 1 : 0;
        directoryAt += kPackExtendedHeaderSize;
    }
    if (count < 0)
        return Fail(PackError::Damaged);

    std::vector<uint8_t> offsets;
    if (count > 0) {
        // There is one offset more than there are members, so that the last member has an end.
        // Three members in the plain form take 2 + 4 * 4 = 18 bytes, and the first offset must be
        // at least 18.
        const uint64_t directoryEnd = directoryAt + 4ull * (uint64_t(count) + 1);
        if (directoryEnd > limit)
            return Fail(PackError::Damaged);
        offsets.resize(4 * (size_t(count) + 1));
        if (!read(offsets.data(), static_cast<uint32_t>(offsets.size())))
            return Fail(PackError::Damaged);
        uint32_t previous = ReadU32(offsets.data());
        if (previous < directoryEnd)
            return Fail(PackError::Damaged);
        for (int32_t i = 1; i <= count; ++i) {
            uint32_t next = ReadU32(offsets.data() + 4 * size_t(i));
            // Equal offsets are allowed and make an empty member; a falling one would make the
            // size below wrap around.
            if (next < previous)
                return Fail(PackError::Damaged);
            previous = next;
        }
        if (previous > limit)
            return Fail(PackError::Damaged);
    }

    void* raw = MemAlloc(sizeof(PACKOBJ));
    if (raw == nullptr)
        return Fail(PackError::NoMemory);
    // The record holds an object that owns the open file, so it is constructed in place here and
    // destroyed by hand in ClosePack.
    PACKOBJ* pack = new (raw) PACKOBJ{};
    pack->name = CopyName(name);
    if (count > 0)
        pack->members = static_cast<PACKENTRY*>(MemAlloc(static_cast<uint32_t>(sizeof(PACKENTRY) * size_t(count))));
    if (pack->name == nullptr || (count > 0 && pack->members == nullptr)) {
        ClosePack(pack);
        return Fail(PackError::NoMemory);
    }
    pack->count = count;
    pack->baseOffset = base;
    pack->compressed = compressed;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t start = ReadU32(offsets.data() + 4 * size_t(i));
        uint32_t end = ReadU32(offsets.data() + 4 * size_t(i + 1));
        // The sum cannot overflow: offsets stay within limit, and a nested pack's base plus limit
        // stays within the outer file, whose size fits 32 bits.
        pack->members[i].position = base + start;
        pack->members[i].size = end - start;
    }
    gLastPackError = PackError::None;
    return pack;
}

} // namespace

PackError GetLastPackError()
{
    return gLastPackError;
}

PACKOBJ* OpenPack(const char* fileName)
{
    if (fileName == nullptr || gPlatform == nullptr)
        return Fail(PackError::NotFound);
    std::unique_ptr<Platform::File> file = gPlatform->GetFiles().OpenData(fileName);
    if (!file)
        return Fail(PackError::NotFound);
    const uint64_t size = file->Size();
    // Positions are 32-bit: a larger file cannot be addressed.
    if (size > UINT32_MAX)
        return Fail(PackError::Damaged);
    Platform::File& f = *file;
    return ReadDirectory([&f](void* buffer, uint32_t n) { return f.Read(buffer, n) == n; }, size, fileName, 0);
}

// The nested pack gets the same file name and absolute positions, so it no longer needs the outer
// pack once this returns. With the member at 1000, a nested offset of 18 becomes position 1018.
PACKOBJ* OpenNestedPack(PACKOBJ* pack, int32_t member)
{
    PACKMEMBER* m = OpenMember(member, pack);
    if (m == nullptr)
        return Fail(PackError::NotFound);
    PACKOBJ* nested = ReadDirectory([m](void* buffer, uint32_t n) { return ReadMember(m, buffer, n) == n; },
                                    m->entry.size, pack->name, m->entry.position);
    CloseMember(m);
    return nested;
}

int IsPackCompressed(PACKOBJ* pack)
{
    return pack != nullptr ? pack->compressed : 0;
}

// Also used on a half-built record, where null fields are ignored. Close the members first:
// CloseMember reads the pack through its member.
void ClosePack(PACKOBJ* pack)
{
    if (pack == nullptr)
        return;
    MemFree(pack->name);
    MemFree(pack->members);
    pack->~PACKOBJ();  // closes the file when a member was left open
    MemFree(pack);
}

PACKMEMBER* OpenMember(int32_t index, PACKOBJ* pack)
{
    // The unsigned comparison also turns away negative indexes, as -1 becomes 4294967295.
    if (pack == nullptr || static_cast<uint32_t>(index) >= static_cast<uint32_t>(pack->count))
        return nullptr;
    if (pack->openMembers == 0) {
        pack->file = gPlatform != nullptr ? gPlatform->GetFiles().OpenData(pack->name) : nullptr;
        if (!pack->file)
            return nullptr;
    }
    auto* m = static_cast<PACKMEMBER*>(MemAlloc(sizeof(PACKMEMBER)));
    if (m == nullptr) {
        // No other member uses the file just opened, so it is closed again; otherwise it would
        // stay open with no CloseMember to come.
        if (pack->openMembers == 0)
            pack->file.reset();
        return nullptr;
    }
    ++pack->openMembers;
    m->readPosition = 0;
    m->pack = pack;
    m->entry = pack->members[index];
    return m;
}

uint32_t ReadMember(PACKMEMBER* m, void* buffer, uint32_t count)
{
    if (m == nullptr || !m->pack->file)
        return 0;
    // This cannot wrap, because readPosition advances only by bytes got within it. With 100 bytes
    // in the member and 90 read, a request for 20 is cut to 10.
    const uint32_t left = m->entry.size - m->readPosition;
    if (count > left)
        count = left;
    if (count == 0)
        return 0;
    Platform::File& file = *m->pack->file;
    // Seeks on every read, since other open members of the pack move the same file's position.
    if (!file.Seek(uint64_t(m->entry.position) + m->readPosition))
        return 0;
    // A file cut short since the pack was opened gives fewer bytes.
    const auto got = static_cast<uint32_t>(file.Read(buffer, count));
    m->readPosition += got;
    return got;
}

uint32_t GetMemberSize(PACKMEMBER* m)
{
    return m != nullptr ? m->entry.size : 0;
}

void CloseMember(PACKMEMBER* m)
{
    if (m == nullptr)
        return;
    PACKOBJ* pack = m->pack;
    if (pack->openMembers > 0 && --pack->openMembers == 0)
        pack->file.reset();
    MemFree(m);
}
