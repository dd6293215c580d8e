// The words of a character's saved form read and written through one list
// of the fields: the writer and the reader of a record, and the owned
// cell's record (Players/CharacterSave.h has the layout).
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameSupport/Blob.h"
#include "Players/CharacterSave.h"

namespace CharacterRecordIo {

struct Writer {
    uint8_t* r;
    void operator()(uint32_t at, uint32_t v) const { PutU32(r + at, v); }
    void operator()(uint32_t at, int32_t v) const { PutU32(r + at, static_cast<uint32_t>(v)); }
    void operator()(uint32_t at, float v) const { PutF32(r + at, v); }
};

struct Reader {
    const uint8_t* r;
    void operator()(uint32_t at, uint32_t& v) const { v = GetU32(r + at); }
    void operator()(uint32_t at, int32_t& v) const { v = static_cast<int32_t>(GetU32(r + at)); }
    void operator()(uint32_t at, float& v) const { v = GetF32(r + at); }
};

template <class Io, class T, size_t N>
void Words(const Io& io, uint32_t at, T (&values)[N], size_t first = 0, size_t count = N)
{
    for (size_t i = 0; i < count; ++i)
        io(at + static_cast<uint32_t>(4 * i), values[first + i]);
}

// The ten words of an owned cell's record at at, into or from c (an
// OWNEDCELL or anything with its fields).
template <class Io, class C>
void EachCellWord(const Io& io, uint32_t at, C& c)
{
    io(at, c.x);
    io(at + 4, c.y);
    io(at + 8, c.zero);
    io(at + kCellRecordTypeOffset, c.type);
    Words(io, at + kCellRecordKindsOffset, c.kinds);
    io(at + kCellRecordLevelOffset, c.level);
    io(at + 32, c.reserved);
    io(at + kCellRecordImageOffset, c.image);
}

} // namespace CharacterRecordIo
