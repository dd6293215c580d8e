// Pack files: a directory of member offsets followed by the members. A
// member may itself be a pack (a nested pack), so one file holds a tree of
// packs. Plain functions over two handle records; the cached archive is
// built on them, and loaders that read a pack piece by piece call them
// directly.
//
// Plain form:    u16 count N (non-zero), u32 off[0..N], member bytes.
// Extended form: u16 0, a 100-byte header (u16 count at +64, u8 compressed
//                flag at +68), u32 off[0..N], member bytes.
// Member i is off[i] .. off[i+1], counted from the pack's first byte. All
// numbers are little-endian.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/File.h"

// Size of the extended form's header after its leading zero word.
constexpr uint32_t kPackExtendedHeaderSize = 100;
constexpr uint32_t kPackExtendedCountAt = 64;
constexpr uint32_t kPackExtendedFlagAt = 68;
// A pack holds at most this many members (the count is a signed 16-bit word).
constexpr int32_t kPackMaxMembers = 32767;

struct PACKENTRY {
    uint32_t size;      // bytes
    uint32_t position;  // absolute position of the first byte in the file
};

struct PACKOBJ {
    char* name = nullptr;            // the data file that holds the pack
    int32_t count = 0;               // members
    PACKENTRY* members = nullptr;    // count records
    uint32_t openMembers = 0;        // PACKMEMBER handles open on this pack
    std::unique_ptr<Platform::File> file;  // open exactly while a member is open
    uint32_t baseOffset = 0;         // the pack's first byte in the file
    int32_t compressed = 0;          // extended form with its compressed flag set
};

struct PACKMEMBER {
    uint32_t readPosition;  // bytes from the member's start
    PACKOBJ* pack;
    PACKENTRY entry;
};

// Why the last OpenPack or OpenNestedPack returned null.
enum class PackError {
    None,
    NotFound,  // the file is missing or cannot be opened, or no such member
    NoMemory,
    Damaged,   // short file, bad count, or offsets that fall or leave the pack
};
PackError GetLastPackError();

// Opens the pack that is the whole data file fileName (found in the data
// folder without regard to case) and reads its directory; the file is
// closed again. Null on failure (GetLastPackError tells why).
PACKOBJ* OpenPack(const char* fileName);
// Opens the pack stored in member of pack; null on failure.
PACKOBJ* OpenNestedPack(PACKOBJ* pack, int32_t member);
// 1 when the pack has the extended form with its compressed flag set.
int IsPackCompressed(PACKOBJ* pack);
// Closes the file if open and frees the pack; null is ignored.
void ClosePack(PACKOBJ* pack);

// A handle on member index at read position 0; null for a null pack, a bad
// index or a file that cannot be opened.
PACKMEMBER* OpenMember(int32_t index, PACKOBJ* pack);
// Reads up to count bytes from the read position on; returns the bytes
// transferred (0 at the member's end).
uint32_t ReadMember(PACKMEMBER* m, void* buffer, uint32_t count);
uint32_t GetMemberSize(PACKMEMBER* m);
void CloseMember(PACKMEMBER* m);
