/*
 * Builds, splits and joins length-prefixed blocks, reading and writing their words byte by byte so
 * that the layout does not depend on the machine. Splitting yields pointers into the joined block,
 * while joining copies the parts into a new one.
 */
#include "GameSupport/Blob.h"

#include <bit>
#include <cstring>

#include "GameSupport/Memory.h"

void PutU32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

void PutF32(uint8_t* at, float value)
{
    PutU32(at, std::bit_cast<uint32_t>(value));
}

float GetF32(const uint8_t* at)
{
    return std::bit_cast<float>(GetU32(at));
}


// The sum is 64-bit because a length word near the 32-bit limit would otherwise wrap to a tiny
// size.
uint64_t BlobSize(const uint8_t* blob)
{
    return 4ull + GetU32(blob);
}

uint8_t* NewEmptyBlob(uint32_t count)
{
    const uint64_t size = 4ull + 4ull * count;
    if (size > UINT32_MAX)
        return nullptr;
    auto* blob = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
    if (blob == nullptr)
        return nullptr;
    // Zeros make each part a bare length word of 0. Three parts take 16 bytes, and the first word
    // says 12.
    std::memset(blob, 0, static_cast<size_t>(size));
    PutU32(blob, static_cast<uint32_t>(size - 4));
    return blob;
}

uint8_t** SplitBlob(const uint8_t* joined, uint32_t count)
{
    // Zero parts still get one slot, so null keeps meaning failure.
    auto** parts = static_cast<uint8_t**>(MemAlloc(static_cast<uint32_t>(sizeof(uint8_t*)) * (count > 0 ? count : 1)));
    if (parts == nullptr)
        return nullptr;
    const uint64_t end = BlobSize(joined);
    uint64_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // The part's length word must lie inside the block before BlobSize may read it.
        if (at + 4 > end || at + BlobSize(joined + at) > end) {
            MemFree(parts);
            return nullptr;
        }
        // Points into joined, which must therefore outlive the array.
        parts[i] = const_cast<uint8_t*>(joined + at);
        at += BlobSize(joined + at);
    }
    return parts;
}

uint8_t* JoinBlobs(uint8_t* part, uint8_t** parts, uint32_t index, uint32_t count)
{
    // An index outside the array stores nothing, and the existing parts are joined as they are.
    if (index < count)
        parts[index] = part;
    uint64_t size = 4;
    for (uint32_t i = 0; i < count; ++i)
        size += BlobSize(parts[i]);
    if (size > UINT32_MAX)
        return nullptr;
    // The parts are copied and remain the caller's to free.
    auto* joined = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
    if (joined == nullptr)
        return nullptr;
    PutU32(joined, static_cast<uint32_t>(size - 4));
    uint8_t* at = joined + 4;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t n = BlobSize(parts[i]);
        std::memcpy(at, parts[i], static_cast<size_t>(n));
        at += n;
    }
    return joined;
}

std::vector<uint8_t> MakeBlob(std::span<const uint8_t> data)
{
    std::vector<uint8_t> blob(4 + data.size());
    PutU32(blob.data(), static_cast<uint32_t>(data.size()));
    if (!data.empty())
        std::memcpy(blob.data() + 4, data.data(), data.size());
    return blob;
}

