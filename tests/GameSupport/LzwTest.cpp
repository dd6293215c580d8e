// The fast LZW decoder against the plain one: the same bytes or the same
// failure on random code streams and on the edges of the format, and
// neither writes outside its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Lzw.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Codes = std::vector<uint16_t>;

constexpr size_t kGuard = 48;  // bytes after the output that must stay as they were
constexpr uint8_t kGuardByte = 0xA5;

struct Decoded {
    int result;
    Bytes output;
    bool guardIntact;
};

using Decoder = int (*)(const uint8_t*, uint32_t, uint8_t*, uint32_t);

Decoded DecodeWith(Decoder decode, const Bytes& stream, uint32_t outputSize)
{
    Bytes buffer(outputSize + kGuard, kGuardByte);
    // An exact copy of the stream, so a read past its end is caught by the
    // sanitizer build.
    const Bytes exact(stream);
    const int result = decode(exact.data(), static_cast<uint32_t>(exact.size()), buffer.data(), outputSize);
    const bool intact = std::all_of(buffer.begin() + outputSize, buffer.end(), [](uint8_t b) { return b == kGuardByte; });
    buffer.resize(outputSize);
    return {result, buffer, intact};
}

// Both decoders on one stream: the same result, the same bytes when it
// succeeds, and nothing written past the output either way. Gives the fast
// decoder's result.
Decoded ExpectTwins(const Bytes& stream, uint32_t outputSize, const std::string& what)
{
    SCOPED_TRACE(what + ", output " + std::to_string(outputSize));
    const Decoded plain = DecodeWith(LzwDecodePlain, stream, outputSize);
    const Decoded fast = DecodeWith(LzwDecode, stream, outputSize);
    EXPECT_EQ(fast.result, plain.result);
    EXPECT_TRUE(plain.guardIntact);
    EXPECT_TRUE(fast.guardIntact);
    if (plain.result == 1 && fast.result == 1) {
        EXPECT_TRUE(fast.output == plain.output);
    }
    return fast;
}

// The number of bytes a well-formed prefix of codes decodes to (codes that
// are not yet defined count as nothing), so the output sizes tried sit
// around the right one.
uint32_t DecodedLength(const Codes& codes)
{
    std::vector<uint32_t> length(kLzwEndCode + 1, 1);
    uint32_t nextFree = 256, total = 0, previous = 0;
    for (size_t i = 0; i < codes.size() && codes[i] != kLzwEndCode; ++i) {
        const uint32_t c = codes[i];
        if (i > 0 && c > nextFree)
            break;
        const uint32_t own = c < 256 ? 1 : c == nextFree ? length[previous] + 1 : length[c];
        if (i > 0 && nextFree <= kLzwLastCode)
            length[nextFree++] = length[previous] + 1;
        total += own;
        previous = c;
    }
    return total;
}

// Random codes: literals, defined codes and now and then the code being
// defined; with wild, now and then any code at all.
Codes RandomCodes(std::mt19937& random, size_t count, bool wild)
{
    Codes codes;
    uint32_t nextFree = 256;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pick = random() % 100;
        uint32_t c;
        if (i == 0 || pick < 45)
            c = random() % 256;
        else if (pick < 90 || (pick >= 97 && !wild))
            c = 256 + random() % std::max<uint32_t>(1, nextFree - 256);
        else if (pick < 97)
            c = nextFree;
        else
            c = random() % (kLzwEndCode + 1);
        c = std::min<uint32_t>(c, kLzwEndCode - 1);
        codes.push_back(static_cast<uint16_t>(c));
        if (i > 0 && nextFree <= kLzwLastCode)
            ++nextFree;
    }
    return codes;
}

class LzwTwins : public ::testing::Test {
protected:
    ARCHIVEOBJ tables;  // the shared tables live while an archive does
};

TEST_F(LzwTwins, RandomCodeStreams)
{
    ASSERT_EQ(gLzwReady, 1);
    std::mt19937 random(20261215);
    int decoded = 0;
    for (int round = 0; round < 1500; ++round) {
        // One round in three is damaged: any codes, a missing end code, junk
        // after the codes or a cut, an output size a little off.
        const bool damaged = round % 3 == 2;
        const size_t count = round % 50 == 0 ? 17'000 + random() % 2'000 : 1 + random() % 400;
        Codes codes = RandomCodes(random, count, damaged);
        if (!damaged || random() % 8 != 0)
            codes.push_back(static_cast<uint16_t>(kLzwEndCode));
        Bytes stream = DataBuilder::LzwPackCodes(codes);
        if (damaged && random() % 3 == 0)
            stream.push_back(static_cast<uint8_t>(random()));
        if (damaged && random() % 3 == 0 && !stream.empty())
            stream.resize(random() % stream.size());
        const uint32_t length = DecodedLength(codes);
        const int32_t offsets[] = {0, -1, 1, static_cast<int32_t>(random() % 64) - 32};
        const int32_t offset = damaged ? offsets[random() % 4] : 0;
        const uint32_t size = static_cast<uint32_t>(std::max<int64_t>(0, int64_t(length) + offset));
        decoded += ExpectTwins(stream, size, "round " + std::to_string(round)).result;
        if (HasFailure())
            return;
    }
    EXPECT_GT(decoded, 1000);  // the clean rounds all decode
}

TEST_F(LzwTwins, EncodedDataWhole)
{
    std::mt19937 random(7);
    struct Case {
        const char* what;
        Bytes data;
    };
    std::vector<Case> cases = {{"empty", {}}, {"one byte", {42}}};
    Bytes noise(70'000), run(3'999 * 4'000 / 2 + 10'000, 7), pattern(50'000), rows(300'000);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(random());
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>("abcabd"[i % 6]);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>((i % 1280) / 20 + (random() % 16 == 0));
    cases.push_back({"noise", noise});
    cases.push_back({"long run", run});
    cases.push_back({"pattern", pattern});
    cases.push_back({"picture rows", rows});
    for (const Case& c : cases) {
        const Bytes stream = DataBuilder::LzwEncode(c.data);
        const auto size = static_cast<uint32_t>(c.data.size());
        const Decoded fast = ExpectTwins(stream, size, c.what);
        EXPECT_EQ(fast.result, 1) << c.what;
        EXPECT_TRUE(fast.output == c.data) << c.what;
        for (uint32_t other : {size + 1, size - 1, size / 2})
            if (other != size && other <= size + 1)
                ExpectTwins(stream, other, c.what);
    }
}

// Every cut and every damaged byte of a short stream that uses the code
// being defined, long strings and literals.
TEST_F(LzwTwins, EveryCutAndDamagedByteOfAShortStream)
{
    Bytes data;
    for (int i = 0; i < 300; ++i)
        data.push_back(static_cast<uint8_t>(i % 7 == 0 ? i : 'a' + i % 3));
    data.insert(data.end(), 200, 'z');
    const Bytes stream = DataBuilder::LzwEncode(data);
    const auto size = static_cast<uint32_t>(data.size());
    for (size_t cut = 0; cut <= stream.size(); ++cut)
        ExpectTwins(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)), size,
                    "cut at " + std::to_string(cut));
    for (size_t at = 0; at < stream.size(); ++at)
        for (uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
            Bytes damaged = stream;
            damaged[at] ^= flip;
            ExpectTwins(damaged, size, "byte " + std::to_string(at) + " flipped by " + std::to_string(flip));
        }
}

// Strings up to the decode stack's 4,000 bytes decode; one byte more fails
// in both, whether the long code is the one being defined or an older one.
TEST_F(LzwTwins, StringsAtTheStackLimit)
{
    for (uint32_t longest : {3'999u, 4'000u, 4'001u}) {
        // 7, then each step the code being defined: strings of 2, 3, ...
        Codes grow = {7};
        uint32_t total = 1;
        for (uint32_t length = 2; length <= longest; ++length) {
            grow.push_back(static_cast<uint16_t>(256 + length - 2));
            total += length;
        }
        Codes ended = grow;
        ended.push_back(static_cast<uint16_t>(kLzwEndCode));
        // The same long code once more, now an old one.
        Codes again = grow;
        again.push_back(static_cast<uint16_t>(256 + longest - 2));
        again.push_back(static_cast<uint16_t>(kLzwEndCode));
        const std::string what = "longest " + std::to_string(longest);
        for (const auto& [codes, size] : {std::pair{ended, total}, std::pair{again, total + longest}}) {
            const Bytes stream = DataBuilder::LzwPackCodes(codes);
            EXPECT_EQ(ExpectTwins(stream, size, what).result, longest <= kLzwStackSize ? 1 : 0) << what;
        }
    }
}

// Once code 16382 is defined the dictionary stands still: later codes below
// it are old strings, and 16382 itself stays what it was made.
TEST_F(LzwTwins, FrozenDictionary)
{
    Codes codes;
    for (uint32_t i = 0; i < 16'200; ++i)
        codes.push_back(static_cast<uint16_t>(i % 200 == 0 ? 'q' : i % 256));
    for (uint16_t late : {16382, 16381, 300, 16382, 120})
        codes.push_back(late);
    Codes past = codes;
    past.push_back(static_cast<uint16_t>(kLzwEndCode));
    const uint32_t length = DecodedLength(past);
    EXPECT_EQ(ExpectTwins(DataBuilder::LzwPackCodes(past), length, "frozen").result, 1);
}

// Once the dictionary is full, runs of literals are decoded sixteen at a
// time: runs of every length up to a few blocks, broken by an old string
// or the end code at every place, with the stream cut or the output a
// byte short: both decoders agree.
TEST_F(LzwTwins, LiteralRunsAfterTheDictionaryIsFull)
{
    Codes frozen;
    for (uint32_t i = 0; i < kLzwLastCode - 255 + 1; ++i)
        frozen.push_back(static_cast<uint16_t>((i * 7) % 256));
    std::mt19937 random(16383);
    int decoded = 0;
    for (uint32_t lead = 0; lead < 4; ++lead)
        for (uint32_t run = 0; run <= 70; ++run)
            for (uint16_t breaker : {uint16_t{300}, uint16_t{16382}, uint16_t{kLzwEndCode}}) {
                Codes codes = frozen;
                for (uint32_t i = 0; i < lead; ++i)
                    codes.push_back(static_cast<uint16_t>(256 + random() % 1000));
                for (uint32_t i = 0; i < run; ++i)
                    codes.push_back(static_cast<uint16_t>(random() % 256));
                codes.push_back(breaker);
                for (uint32_t i = 0; i < run % 37; ++i)
                    codes.push_back(static_cast<uint16_t>(random() % 256));
                codes.push_back(static_cast<uint16_t>(kLzwEndCode));
                const Bytes stream = DataBuilder::LzwPackCodes(codes);
                const uint32_t length = DecodedLength(codes);
                const std::string what = "lead " + std::to_string(lead) + ", run " + std::to_string(run) +
                                         ", breaker " + std::to_string(breaker);
                decoded += ExpectTwins(stream, length, what).result;
                ExpectTwins(stream, length - 1, what + ", a byte short");
                ExpectTwins(Bytes(stream.begin(), stream.end() - 1 - static_cast<std::ptrdiff_t>(run % 9)), length,
                            what + ", cut");
                if (HasFailure())
                    return;
            }
    EXPECT_GT(decoded, 0);
}

} // namespace
