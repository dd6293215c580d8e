#include "GameSupport/Lzw.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "GameSupport/Archive.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Each dictionary code stands for the string that began where the step
// before its defining step wrote, one byte longer than that step's string:
// so it lies in the output already, from start[code] to start[code + 1]
// inclusive, where start[256 + n] is where step n (from 0) began to write.
// The prefix table holds these starts while a member decodes; with start 0
// for every literal code, a literal is a string of one byte too, copied
// from a table of all bytes, so that codes take one path without a branch.
struct FastDecoder {
    uint32_t* start;
    uint8_t* output;
    uint32_t outputSize;
    uint32_t written = 1;
    uint32_t nextFree = 256;

    // One code: -1 when the decode goes on, else its result. Inlined so
    // that the decoder's counters stay in registers.
    __attribute__((always_inline)) int Step(uint32_t c)
    {
        if (c == kLzwEndCode)
            return written == outputSize ? 1 : 0;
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
            // The code this step defines ends on its own first byte, which
            // the chunk did not yet hold when it was loaded. (Every other
            // string ended before this step's output.)
            if (c == nextFree)
                to[length - 1] = to[0];
        } else {
            CopyString(source, to, length, room);
        }
        written += length;
        nextFree += nextFree <= kLzwLastCode ? 1 : 0;
        return -1;
    }

    // Four literal codes of one group at once, when the dictionary either
    // has room for all four new codes or is already full. False when the
    // codes must go one by one.
    bool FourLiterals(uint64_t group)
    {
        if ((group & kGroupNotLiteral) != 0 || outputSize - written < 4)
            return false;
        if (nextFree + 4 <= kLzwEndCode) {
            for (uint32_t k = 0; k < 4; ++k)
                start[nextFree + 1 + k] = written + k;
            nextFree += 4;
        } else if (nextFree != kLzwEndCode) {
            return false;
        }
        const auto bytes = static_cast<uint32_t>(((group >> 50) & 0xFF) | ((group >> 28) & 0xFF00) |
                                                 ((group >> 6) & 0xFF0000) | ((group << 16) & 0xFF000000));
        std::memcpy(output + written, &bytes, 4);  // the bytes in little-endian order
        written += 4;
        return true;
    }

#if defined(__SSE2__)
    // Once the dictionary is full a literal writes nothing but its byte:
    // runs of four groups of literals (28 bytes of stream, 16 of output) go
    // through vector registers. Gives the stream byte where the run ends.
    uint64_t LiteralRun(const uint8_t* stream, uint64_t byte, uint64_t streamSize)
    {
        constexpr uint64_t kRawNotLiteral = __builtin_bswap64(kGroupNotLiteral);
        // Each 16-bit lane of a group, made big-endian, holds a literal's
        // byte at 2, 4, 6 and 8 bits up; a multiply's high half shifts each
        // lane by its own amount.
        const __m128i shifts = _mm_setr_epi16(1 << 14, 1 << 12, 1 << 10, 1 << 8, 1 << 14, 1 << 12, 1 << 10, 1 << 8);
        const __m128i lowByte = _mm_set1_epi16(0xFF);
        const auto bytesOf = [&](uint64_t a, uint64_t b) {
            __m128i x = _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(a)),
                                           _mm_cvtsi64_si128(static_cast<long long>(b)));
            x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
            return _mm_and_si128(_mm_mulhi_epu16(x, shifts), lowByte);
        };
        while (byte + 29 <= streamSize && outputSize - written >= 16) {
            uint64_t g[4];
            for (uint32_t k = 0; k < 4; ++k)
                std::memcpy(&g[k], stream + byte + 7 * k, 8);
            if (((g[0] | g[1] | g[2] | g[3]) & kRawNotLiteral) != 0)
                break;
            const __m128i bytes = _mm_packus_epi16(bytesOf(g[0], g[1]), bytesOf(g[2], g[3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(output + written), bytes);
            byte += 28;
            written += 16;
        }
        return byte;
    }
#endif

    // A group of four codes, the first in the top 14 bits of the word.
    static constexpr uint64_t kGroupNotLiteral =
        uint64_t{0x3F} << 58 | uint64_t{0x3F} << 44 | uint64_t{0x3F} << 30 | uint64_t{0x3F} << 16;
    static uint32_t CodeOfGroup(uint64_t group, uint32_t k)
    {
        return static_cast<uint32_t>(group >> (64 - kLzwCodeBits * (k + 1))) & kLzwEndCode;
    }
};

} // namespace

// Every four codes fill seven bytes, so after the first group the codes are
// read four at a time from one eight-byte load; a group of four literals
// (most of a picture once its dictionary is full) is written in one go.
int LzwDecode(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize)
{
    WideCodeReader reader{stream, streamSize};
    int32_t code = reader.Next();
    if (const int ended = FirstCode(code, output, outputSize); ended >= 0)
        return ended;
    std::memset(gLzwPrefix, 0, 257 * sizeof *gLzwPrefix);
    FastDecoder decoder{gLzwPrefix, output, outputSize};

    constexpr uint32_t kGroupBits = 4 * kLzwCodeBits;
    // The rest of the first group, then whole groups while eight bytes can
    // be loaded, then the codes left one by one.
    for (;;) {
        if (reader.bitAt % kGroupBits == 0) {
            uint64_t byte = reader.bitAt / 8;
            for (; byte + 8 <= streamSize; byte += kGroupBits / 8) {
#if defined(__SSE2__)
                if (decoder.nextFree == kLzwEndCode) {
                    byte = decoder.LiteralRun(stream, byte, streamSize);
                    if (byte + 8 > streamSize)
                        break;
                }
#endif
                uint64_t group;
                std::memcpy(&group, stream + byte, 8);
                group = __builtin_bswap64(group);
                if (decoder.FourLiterals(group))
                    continue;
                for (uint32_t k = 0; k < 4; ++k)
                    if (const int ended = decoder.Step(FastDecoder::CodeOfGroup(group, k)); ended >= 0)
                        return ended;
            }
            reader.bitAt = byte * 8;
        }
        code = reader.Next();
        if (code < 0)
            return 0;  // the stream ran out before its end code
        if (const int ended = decoder.Step(static_cast<uint32_t>(code)); ended >= 0)
            return ended;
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
