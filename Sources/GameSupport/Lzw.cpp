#include "GameSupport/Lzw.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "GameSupport/Archive.h"

namespace {

// ---- The fast decoder ----

// Reads 14-bit codes, most significant bit first, with one unaligned
// eight-byte load per code where the stream has eight bytes left.
struct WideCodeReader {
    const uint8_t* stream;
    uint64_t size;
    uint64_t bitAt = 0;

    // The next code, or -1 when fewer than 14 bits are left.
    int32_t Next()
    {
        if (bitAt + kLzwCodeBits > size * 8)
            return -1;
        const uint64_t byte = bitAt >> 3;
        uint64_t word = 0;
        if (byte + 8 <= size) {
            std::memcpy(&word, stream + byte, 8);
            word = __builtin_bswap64(word);
        } else {
            for (uint64_t i = byte; i < size; ++i)
                word |= uint64_t(stream[i]) << (56 - 8 * (i - byte));
        }
        const auto code = static_cast<int32_t>((word << (bitAt & 7)) >> (64 - kLzwCodeBits));
        bitAt += kLzwCodeBits;
        return code;
    }
};

constexpr uint32_t kWide = 16;

// Every byte value in order, with room for a chunk read from the last one.
constexpr std::array<uint8_t, 256 + kWide> kLiterals = [] {
    std::array<uint8_t, 256 + kWide> bytes{};
    for (uint32_t i = 0; i < 256; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}();

// Copies a string of length bytes from source to to (source before to),
// with room bytes of the output left at to. A string may run on into the
// bytes it is writing (the code defined in the same step), so chunks move
// forward in order; a chunk is loaded whole before it is stored. Chunks may
// write up to kWide - 1 bytes past the string, never past the room: those
// bytes are written again later.
inline void CopyString(const uint8_t* source, uint8_t* to, uint32_t length, uint32_t room)
{
    const auto distance = static_cast<uint64_t>(to - source);
    const uint32_t rounded = (length + kWide - 1) & ~(kWide - 1);
    // A chunk is right when all its string bytes stood before the copy began
    // or were stored by an earlier chunk.
    if ((distance >= length || distance >= kWide) && room >= rounded) {
        for (uint32_t i = 0; i < length; i += kWide) {
            uint8_t chunk[kWide];
            std::memcpy(chunk, source + i, kWide);
            std::memcpy(to + i, chunk, kWide);
        }
    } else {
        for (uint32_t i = 0; i < length; ++i)
            to[i] = source[i];
    }
}

// The first code of a member: the end code of an empty one, or a literal,
// written as the first byte. -1 when the decode goes on, else its result.
int FirstCode(int32_t code, uint8_t* output, uint32_t outputSize)
{
    if (code == int32_t(kLzwEndCode))
        return outputSize == 0 ? 1 : 0;
    if (code < 0 || code >= 256 || outputSize == 0)
        return 0;
    output[0] = static_cast<uint8_t>(code);
    return -1;
}

// ---- The plain decoder ----

// Expands code onto the decode stack, which ends at end and begins at
// begin: the bytes land in reverse order and the result is the string's
// first byte, or null when the string does not fit.
uint8_t* UnwindLzwCode(uint8_t* begin, uint8_t* end, uint32_t code)
{
    uint8_t* at = end;
    while (code >= 256) {
        if (at == begin)
            return nullptr;
        *--at = gLzwSuffix[code];
        code = gLzwPrefix[code];
    }
    if (at == begin)
        return nullptr;
    *--at = static_cast<uint8_t>(code);
    return at;
}

// Reads 14-bit codes from the most significant bit of each byte down.
// Kept in locals of the decoder so the output writes cannot alias it.
struct LzwCodeReader {
    const uint8_t* at;
    const uint8_t* end;
    int32_t bitsHeld = 0;
    uint32_t accumulator = 0;

    // The next code, or -1 when the stream has run out.
    int32_t Next()
    {
        while (bitsHeld <= 24 && at < end) {
            accumulator |= uint32_t(*at++) << (24 - bitsHeld);
            bitsHeld += 8;
        }
        if (bitsHeld < int32_t(kLzwCodeBits))
            return -1;
        const auto code = static_cast<int32_t>(accumulator >> (32 - kLzwCodeBits));
        accumulator <<= kLzwCodeBits;
        bitsHeld -= kLzwCodeBits;
        return code;
    }
};

} // namespace

// Each dictionary code stands for the string that began where the step
// before its defining step wrote, one byte longer than that step's string:
// so it lies in the output already, from start[code] to start[code + 1]
// inclusive, where start[256 + n] is where step n (from 0) began to write.
// The prefix table holds these starts while a member decodes; with start 0
// for every literal code, a literal is a string of one byte too, copied
// from a table of all bytes, so that codes take one path without a branch.
int LzwDecode(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize)
{
    uint32_t* const start = gLzwPrefix;
    WideCodeReader reader{stream, streamSize};

    int32_t code = reader.Next();
    if (const int ended = FirstCode(code, output, outputSize); ended >= 0)
        return ended;
    std::memset(start, 0, 257 * sizeof *start);
    uint32_t written = 1;
    uint32_t nextFree = 256;

    for (;;) {
        code = reader.Next();
        if (code < 0)
            return 0;  // the stream ran out before its end code
        if (code == int32_t(kLzwEndCode))
            return written == outputSize ? 1 : 0;
        const auto c = static_cast<uint32_t>(code);
        if (c > nextFree)
            return 0;
        // This step's start completes the code it defines, which the step
        // may itself use. Once the dictionary is full, nextFree stays at the
        // end code and this lands on an entry no code reads.
        start[nextFree + 1] = written;
        const uint32_t from = start[c];
        const uint32_t length = start[c + 1] - from + 1;
        const uint32_t room = outputSize - written;
        if (length > kLzwStackSize || length > room)
            return 0;
        // Chosen by a mask, not a branch: literals and strings come mixed
        // at random and a mispredicted branch costs more than a code.
        const uintptr_t literal = uintptr_t{0} - uintptr_t{c < 256};
        const auto* source = reinterpret_cast<const uint8_t*>(
            (reinterpret_cast<uintptr_t>(kLiterals.data() + c) & literal) |
            (reinterpret_cast<uintptr_t>(output + from) & ~literal));
        uint8_t* to = output + written;
        if (length <= kWide && room >= kWide) {
            uint8_t chunk[kWide];
            std::memcpy(chunk, source, kWide);
            std::memcpy(to, chunk, kWide);
            // A string that runs on into itself ends on its own first byte,
            // which the chunk did not yet hold when it was loaded.
            to[length - 1] = source[length - 1];
        } else {
            CopyString(source, to, length, room);
        }
        written += length;
        nextFree += nextFree <= kLzwLastCode ? 1 : 0;
    }
}

int LzwDecodePlain(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize)
{
    LzwCodeReader reader{stream, stream + streamSize};
    uint32_t nextFree = 256;

    int32_t code = reader.Next();
    if (const int ended = FirstCode(code, output, outputSize); ended >= 0)
        return ended;
    uint32_t written = 1;
    uint32_t previous = static_cast<uint32_t>(code);
    uint8_t previousFirst = output[0];

    uint8_t* const stackEnd = gLzwStack + kLzwStackSize;
    for (;;) {
        code = reader.Next();
        if (code < 0)
            return 0;  // the stream ran out before its end code
        if (code == int32_t(kLzwEndCode))
            return written == outputSize ? 1 : 0;
        const auto c = static_cast<uint32_t>(code);
        uint8_t* first;
        if (c < nextFree) {
            first = UnwindLzwCode(gLzwStack, stackEnd, c);
        } else if (c == nextFree) {
            // The code being defined by this very step: the previous string
            // followed by its own first byte.
            stackEnd[-1] = previousFirst;
            first = UnwindLzwCode(gLzwStack, stackEnd - 1, previous);
        } else {
            return 0;
        }
        if (first == nullptr)
            return 0;
        const auto length = static_cast<uint32_t>(stackEnd - first);
        if (length > outputSize - written)
            return 0;
        std::memcpy(output + written, first, length);
        written += length;
        if (nextFree <= kLzwLastCode) {
            gLzwPrefix[nextFree] = previous;
            gLzwSuffix[nextFree] = *first;
            ++nextFree;
        }
        previous = c;
        previousFirst = *first;
    }
}
