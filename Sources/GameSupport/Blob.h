// Length-prefixed blocks, the frame of the save file: a BLOB is a u32 byte
// count followed by that many bytes; a joined BLOB holds BLOBs one after
// another, its byte count the sum of (4 + part byte count). The blocks are
// taken with MemAlloc and given back with MemFree. All words little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Little-endian words at a byte offset.
void PutU32(uint8_t* at, uint32_t value);
uint32_t GetU32(const uint8_t* at);
void PutF32(uint8_t* at, float value);
float GetF32(const uint8_t* at);

// The whole size of a BLOB: its length word and its bytes.
uint64_t BlobSize(const uint8_t* blob);
// A new joined BLOB of count empty parts; null when memory runs out.
uint8_t* NewEmptyBlob(uint32_t count);
// A new array of count pointers, the i-th at the length word of part i.
// Null when memory runs out or the parts do not fit in the joined blob's
// byte count; the caller frees only the array.
uint8_t** SplitBlob(const uint8_t* joined, uint32_t count);
// Stores part at parts[index], then a new joined BLOB of the count parts in
// order; null when memory runs out or the sizes overflow.
uint8_t* JoinBlobs(uint8_t* part, uint8_t** parts, uint32_t index, uint32_t count);
// A BLOB of these bytes, in a vector.
std::vector<uint8_t> MakeBlob(std::span<const uint8_t> data);
