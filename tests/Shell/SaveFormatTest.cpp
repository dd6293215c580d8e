// The save file's frame: the header and the game-wide piece at their
// offsets, the scramble of the body, the file names, and the frames the
// reader refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "DataBuilder/SaveFiles.h"
#include "Map/MapSave.h"
#include "Shell/SaveFormat.h"

namespace {

// Every field of the game-wide piece a value of its own: word k (offset
// 4k) holds 1000 + k, the floats k + 0.5.
SAVEGLOBALS DistinctGlobals()
{
    // Words are written as bytes and then decoded, so the struct's fields get values that tell
    // their offsets: the field at offset 72 holds 1018, as 72 / 4 = 18.
    uint8_t bytes[kSaveGlobalsSize];
    for (uint32_t k = 0; k < kSaveGlobalsSize / 4; ++k)
        PutU32(bytes + 4 * k, 1000 + k);
    // These offsets hold floats. They replace the integers written above, whose bits would read as
    // tiny fractions: offset 92 becomes 23.5.
    for (uint32_t offset : {92u, 96u, 120u, 124u, 132u})
        PutF32(bytes + offset, static_cast<float>(offset / 4) + 0.5f);
    return ReadSaveGlobals(bytes);
}

// The body as stored, unscrambled again.
std::vector<uint8_t> PlainBody(const std::vector<uint8_t>& file)
{
    // XOR with the same keys undoes itself, so scrambling a second time gives the plain bytes. The
    // count leaves out the body's last four bytes, which are stored plain.
    std::vector<uint8_t> body(file.begin() + kSaveHeaderSize, file.end());
    ScrambleBody(body, static_cast<uint32_t>(body.size() - 4));
    return body;
}

TEST(SaveFormatTest, TheHeaderHoldsItsFieldsAtTheirOffsets)
{
    // The arguments are the board, 2, and the heroine, 1; both are looked for in the header below.
    SAVEFILE file = DataBuilder::SaveFixture(2, 1);
    file.header.calendar = {3, 14, 2, 5, 1, 40, 6, 44, 321};
    const std::vector<uint8_t> bytes = EncodeSaveFile(file);
    ASSERT_GE(bytes.size(), kSaveMinimumSize);
    // The length word does not count itself: 96 bytes follow it, which makes a header of 100.
    EXPECT_EQ(GetU32(&bytes[0]), 96u);
    // The 18 characters are compared without a terminator; the zeros from 22 to 35 fill the tag's
    // field of 32 bytes.
    EXPECT_EQ(std::memcmp(&bytes[4], "Kestrune save data", 18), 0);
    for (int i = 22; i < 36; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(GetU32(&bytes[36]), 258u);
    const uint32_t calendar[9] = {3, 14, 2, 5, 1, 40, 6, 44, 321};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(GetU32(&bytes[40 + 4 * i]), calendar[i]) << i;
    EXPECT_EQ(GetU32(&bytes[76]), 2u);
    // Four players' character ids, then the heroine's, which is 4 plus her number: heroine 1 gives
    // 5.
    const uint32_t ids[5] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetU32(&bytes[80 + 4 * i]), ids[i]) << i;
}

TEST(SaveFormatTest, TheBodyIsScrambledBelowNAndItsLastFourBytesArePlainZeros)
{
    const std::vector<uint8_t> bytes = EncodeSaveFile(DataBuilder::SaveFixture());
    // N leaves out the 100 bytes of the header and the body's last four, hence the size less 104.
    const uint32_t n = static_cast<uint32_t>(bytes.size() - kSaveMinimumSize);
    const std::vector<uint8_t> body = PlainBody(bytes);
    EXPECT_EQ(GetU32(body.data()), n);
    // Stored byte i is the plain byte XOR (i & 0xFF).
    for (uint32_t i : {0u, 1u, 255u, 256u, 300u, n - 1})
        EXPECT_EQ(bytes[kSaveHeaderSize + i], body[i] ^ (i & 0xFF)) << i;
    // The byte at end - 5 is body byte n - 1, the last one scrambled: a plain 0 stored as its key.
    const size_t end = bytes.size();
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Piece 8's length word ends just before: plain 0, stored scrambled.
    EXPECT_EQ(bytes[end - 5], static_cast<uint8_t>((n - 1) & 0xFF));
    // This needs a fixture whose n - 1 is no multiple of 256, as the key would then be 0 and a
    // scrambled byte would look plain.
    EXPECT_NE(bytes[end - 5], 0);
}

TEST(SaveFormatTest, TheGameWidePieceHoldsEachFieldAtItsOffset)
{
    SAVEFILE file = DataBuilder::SaveFixture();
    file.globals = DistinctGlobals();
    // The reserved words at 184 and 188 would hold 1046 and 1047; they are cleared to match the
    // zeros expected below.
    file.globals.reserved[0] = 0;
    file.globals.reserved[1] = 0;
    const std::vector<uint8_t> body = PlainBody(EncodeSaveFile(file));
    // The piece's length word follows N.
    ASSERT_EQ(GetU32(&body[4]), 216u);
    // Body bytes 0 to 3 hold N and 4 to 7 the piece's length, so its content starts at 8.
    const uint8_t* piece = &body[8];
    for (uint32_t k = 0; k < kSaveGlobalsSize / 4; ++k) {
        const uint32_t offset = 4 * k;
        if (offset == 184 || offset == 188)
            EXPECT_EQ(GetU32(piece + offset), 0u) << offset;
        else if (offset == 92 || offset == 96 || offset == 120 || offset == 124 || offset == 132)
            EXPECT_EQ(GetF32(piece + offset), static_cast<float>(k) + 0.5f) << offset;
        else
            EXPECT_EQ(GetU32(piece + offset), 1000 + k) << offset;
    }
    // The loop above proves the bytes, these lines the names: startDate begins at word 9 because
    // the calendar before it takes nine words.
    const SAVEGLOBALS g = DistinctGlobals();
    EXPECT_EQ(g.calendar.month, 1000);
    EXPECT_EQ(g.startDate.month, 1009);
    EXPECT_EQ(g.currentIndex, 1018);
    EXPECT_EQ(g.controllerConfig, 1027);
    EXPECT_EQ(g.controllerKinds[0], 1036);
    EXPECT_EQ(g.deviceNumbers[4], 1045);
    EXPECT_EQ(g.heroineIndex, 1048u);
    EXPECT_EQ(g.fourthHeroineUnlocked, 1053u);
}

TEST(SaveFormatTest, AFileReadsBackAsItWasWritten)
{
    SAVEFILE file = DataBuilder::SaveFixture(1, 3);
    file.globals = DistinctGlobals();
    // Three bytes show that a piece's length need not be a multiple of four.
    file.pieces[7] = MakeBlob(std::vector<uint8_t>{1, 2, 3});
    const std::vector<uint8_t> bytes = EncodeSaveFile(file);
    SAVEFILE back;
    std::string error;
    ASSERT_TRUE(DecodeSaveFile(bytes, back, error)) << error;
    EXPECT_EQ(back.header.characterIds[4], 7u);
    EXPECT_EQ(back.header.mapNumber, 1u);
    // Piece 0 is the game-wide one and is compared through its written bytes below, so the loop
    // starts at 1.
    for (uint32_t i = 1; i < kSavePieces; ++i)
        EXPECT_EQ(back.pieces[i], file.pieces[i]) << i;
    uint8_t a[kSaveGlobalsSize];
    uint8_t b[kSaveGlobalsSize];
    WriteSaveGlobals(file.globals, a);
    WriteSaveGlobals(back.globals, b);
    EXPECT_EQ(std::memcmp(a, b, kSaveGlobalsSize), 0);
    EXPECT_EQ(EncodeSaveFile(back), bytes);
}

TEST(SaveFormatTest, SlotsNameSavesAndSnapshots)
{
    // The snapshot names count on in hexadecimal: aeb8 for slot 10 and, five slots on, aebd for
    // slot 15.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Save0000.dat"}, {5, "Save0005.dat"}, {10, "Databaseaeb8.dat"}, {15, "Databaseaebd.dat"}};
    for (const auto& [slot, name] : cases)
        EXPECT_EQ(SaveFileName(slot), name) << slot;
}

// Stores the body's N (scrambled as the file holds it).
void SetStoredN(std::vector<uint8_t>& bytes, uint32_t n)
{
    // The keys of body bytes 0 to 3 are 0, 1, 2 and 3, which read as one little-endian word give
    // 0x03020100.
    PutU32(&bytes[kSaveHeaderSize], n ^ 0x03020100u);
}

// Changes the plain body, then stores it with N set to its new size.
void EditBody(std::vector<uint8_t>& bytes, const std::function<void(std::vector<uint8_t>&)>& edit)
{
    std::vector<uint8_t> body = PlainBody(bytes);
    edit(body);
    // N is set after the edit, so the length check passes and the reader gets as far as the damage
    // meant. The edit must leave at least the four bytes of N.
    PutU32(body.data(), static_cast<uint32_t>(body.size() - 4));
    ScrambleBody(body, static_cast<uint32_t>(body.size() - 4));
    bytes.resize(kSaveHeaderSize);
    bytes.insert(bytes.end(), body.begin(), body.end());
}

TEST(SaveFormatTest, DamagedFramesAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = EncodeSaveFile(DataBuilder::SaveFixture());
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"cut at 0", [](std::vector<uint8_t>& b) { b.clear(); }, "too short"},
        {"cut at 99", [](std::vector<uint8_t>& b) { b.resize(99); }, "too short"},
        {"cut at 103", [](std::vector<uint8_t>& b) { b.resize(103); }, "too short"},
        {"cut in a piece", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, "the body says"},
        {"cut and N to match", [](std::vector<uint8_t>& b) {
             // With N made to match the halved file, the length check passes and the cut shows up
             // inside a piece instead.
             b.resize(b.size() / 2);
             SetStoredN(b, static_cast<uint32_t>(b.size() - 104));
         }, "runs past its end"},
        {"N one too many", [](std::vector<uint8_t>& b) { SetStoredN(b, static_cast<uint32_t>(b.size() - 103)); },
         "the body says"},
        {"N one too few", [](std::vector<uint8_t>& b) { SetStoredN(b, static_cast<uint32_t>(b.size() - 105)); },
         "the body says"},
        {"nine pieces", [](std::vector<uint8_t>& b) { EditBody(b, [](std::vector<uint8_t>& d) { d.resize(d.size() - 4); }); },
         "piece 9 runs past"},
        {"eleven pieces", [](std::vector<uint8_t>& b) { EditBody(b, [](std::vector<uint8_t>& d) { d.insert(d.end(), 4, 0); }); },
         "before the file"},
        {"header length 95", [](std::vector<uint8_t>& b) { PutU32(&b[0], 95); }, "header length is 95"},
        {"another tag", [](std::vector<uint8_t>& b) { b[4] = 'k'; }, "its tag is not"},
        {"version 257", [](std::vector<uint8_t>& b) { PutU32(&b[36], 257); }, "version 257"},
        {"piece 0 of 212 bytes", [](std::vector<uint8_t>& b) {
             EditBody(b, [](std::vector<uint8_t>& d) {
                 // The length word and the content shrink together by four bytes, so the pieces
                 // behind still line up and just the size of piece 0 is wrong.
                 PutU32(&d[4], 212);
                 d.erase(d.begin() + 8, d.begin() + 12);
             });
         }, "not 216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        SAVEFILE file;
        std::string error;
        EXPECT_FALSE(DecodeSaveFile(bytes, file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
