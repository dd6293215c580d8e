/*
 * Converts a saved game between its structs and the bytes of a save file. Fixed-offset writers and
 * readers handle the header and the game-wide values; each pair has to agree on every offset,
 * because nothing in the data names a field. Encoding turns the globals into piece 0, joins the
 * ten pieces into one body, puts the header in front and scrambles the body last. Decoding goes
 * the other way and checks each layer before it relies on the next. No state is kept between
 * calls.
 */
#include "Shell/SaveFormat.h"

#include <cstdio>
#include <cstring>

#include "GameSupport/Memory.h"

namespace {

// Signed values travel as their two's complement bits, so the -1 that stands for a seat without a
// controller is stored as 0xFFFFFFFF and GetI32 gives back -1.
void PutI32(uint8_t* at, int32_t value)
{
    PutU32(at, static_cast<uint32_t>(value));
}

int32_t GetI32(const uint8_t* at)
{
    return static_cast<int32_t>(GetU32(at));
}

// Fills 36 bytes, nine words of 4. The order of the array is the order in the file, so a field
// moved here has to move in GetCalendar too.
void PutCalendar(uint8_t* at, const CALENDAR& c)
{
    const int32_t fields[9] = {c.month,        c.day,   c.year,        c.weekday, c.roundOfDay,
                               c.roundsPlayed, c.weeks, c.daysElapsed, c.daysLeft};
    for (int i = 0; i < 9; ++i)
        PutI32(at + 4 * i, fields[i]);
}

CALENDAR GetCalendar(const uint8_t* at)
{
    CALENDAR c;
    c.month = GetI32(at);
    c.day = GetI32(at + 4);
    c.year = GetI32(at + 8);
    c.weekday = GetI32(at + 12);
    c.roundOfDay = GetI32(at + 16);
    c.roundsPlayed = GetI32(at + 20);
    c.weeks = GetI32(at + 24);
    c.daysElapsed = GetI32(at + 28);
    c.daysLeft = GetI32(at + 32);
    return c;
}

} // namespace

// The 18 characters of kSaveTag are followed by 14 zero bytes. DecodeSaveFile compares all 32, so
// the padding is part of the match. A longer kSaveTag must still fit in kSaveTagSize, as the copy
// is not bounded by it.
std::array<char, kSaveTagSize> SaveTag()
{
    std::array<char, kSaveTagSize> tag{};
    std::memcpy(tag.data(), kSaveTag, std::strlen(kSaveTag));
    return tag;
}

// The fields fill the 100 bytes without a gap: length word 0-3, tag 4-35, version 36-39, calendar
// 40-75, map 76-79, five ids 80-99.
void WriteSaveHeader(const SAVEHEADER& h, uint8_t out[kSaveHeaderSize])
{
    std::memset(out, 0, kSaveHeaderSize);
    PutU32(out, h.headerLength);
    std::memcpy(out + 4, h.tag.data(), kSaveTagSize);
    PutU32(out + 36, h.version);
    PutCalendar(out + 40, h.calendar);
    PutU32(out + 76, h.mapNumber);
    for (int i = 0; i < 5; ++i)
        PutU32(out + 80 + 4 * i, h.characterIds[i]);
}

SAVEHEADER ReadSaveHeader(const uint8_t in[kSaveHeaderSize])
{
    SAVEHEADER h;
    h.headerLength = GetU32(in);
    std::memcpy(h.tag.data(), in + 4, kSaveTagSize);
    h.version = GetU32(in + 36);
    h.calendar = GetCalendar(in + 40);
    h.mapNumber = GetU32(in + 76);
    for (int i = 0; i < 5; ++i)
        h.characterIds[i] = GetU32(in + 80 + 4 * i);
    return h;
}

// Writes the bare 216 bytes; the length word in front of them in the file comes from MakeBlob in
// EncodeSaveFile.
void WriteSaveGlobals(const SAVEGLOBALS& g, uint8_t out[kSaveGlobalsSize])
{
    std::memset(out, 0, kSaveGlobalsSize);
    PutCalendar(out + 0, g.calendar);
    PutCalendar(out + 36, g.startDate);
    PutI32(out + 72, g.currentIndex);
    PutU32(out + 76, g.mapNumber);
    PutU32(out + 80, g.roundsPerDay);
    PutU32(out + 84, g.roundCounter);
    PutU32(out + 88, g.roundsPerDayTimer);
    PutF32(out + 92, g.inflation);
    PutF32(out + 96, g.bankInterest);
    PutU32(out + 100, g.gameWord);
    PutU32(out + 104, g.gameMark);
    PutI32(out + 108, g.controllerConfig);
    PutU32(out + 112, g.generalFlags);
    PutU32(out + 116, g.generalData);
    PutF32(out + 120, g.paidRentTotal);
    PutF32(out + 124, g.totalFine);
    PutU32(out + 128, g.bonus);
    PutF32(out + 132, g.toolShopDiscount);
    PutU32(out + 136, g.toolShopDiscountCountdown);
    PutU32(out + 140, g.bankClosedCountdown);
    // The two arrays lie one after the other, not interleaved: kinds at 144-163, device numbers at
    // 164-183.
    for (int i = 0; i < 5; ++i) {
        PutI32(out + 144 + 4 * i, g.controllerKinds[i]);
        PutI32(out + 164 + 4 * i, g.deviceNumbers[i]);
    }
    PutU32(out + 184, g.reserved[0]);
    PutU32(out + 188, g.reserved[1]);
    PutU32(out + 192, g.heroineIndex);
    PutU32(out + 196, g.turnTimeLimit);
    PutU32(out + 200, g.turnTimerRunning);
    PutU32(out + 204, g.turnTimeUp);
    PutU32(out + 208, g.boardMusic);
    PutU32(out + 212, g.fourthHeroineUnlocked);
}

// Expects the first value at in, so a caller holding piece 0 has to step over its 4-byte length
// word first.
SAVEGLOBALS ReadSaveGlobals(const uint8_t in[kSaveGlobalsSize])
{
    SAVEGLOBALS g;
    g.calendar = GetCalendar(in + 0);
    g.startDate = GetCalendar(in + 36);
    g.currentIndex = GetI32(in + 72);
    g.mapNumber = GetU32(in + 76);
    g.roundsPerDay = GetU32(in + 80);
    g.roundCounter = GetU32(in + 84);
    g.roundsPerDayTimer = GetU32(in + 88);
    g.inflation = GetF32(in + 92);
    g.bankInterest = GetF32(in + 96);
    g.gameWord = GetU32(in + 100);
    g.gameMark = GetU32(in + 104);
    g.controllerConfig = GetI32(in + 108);
    g.generalFlags = GetU32(in + 112);
    g.generalData = GetU32(in + 116);
    g.paidRentTotal = GetF32(in + 120);
    g.totalFine = GetF32(in + 124);
    g.bonus = GetU32(in + 128);
    g.toolShopDiscount = GetF32(in + 132);
    g.toolShopDiscountCountdown = GetU32(in + 136);
    g.bankClosedCountdown = GetU32(in + 140);
    for (int i = 0; i < 5; ++i) {
        g.controllerKinds[i] = GetI32(in + 144 + 4 * i);
        g.deviceNumbers[i] = GetI32(in + 164 + 4 * i);
    }
    g.reserved[0] = GetU32(in + 184);
    g.reserved[1] = GetU32(in + 188);
    g.heroineIndex = GetU32(in + 192);
    g.turnTimeLimit = GetU32(in + 196);
    g.turnTimerRunning = GetU32(in + 200);
    g.turnTimeUp = GetU32(in + 204);
    g.boardMusic = GetU32(in + 208);
    g.fourthHeroineUnlocked = GetU32(in + 212);
    return g;
}

// Slot 5 gives "Save0005.dat". Slot 10 gives "Databaseaeb8.dat": %x writes lower-case digits,
// which matters where file names are case-sensitive.
std::string SaveFileName(uint32_t slot)
{
    char name[32];
    if (slot < 10)
        std::snprintf(name, sizeof name, "Save%04u.dat", slot);
    else
        std::snprintf(name, sizeof name, "Database%04x.dat", slot + 0xAEAEu);
    return name;
}

// The key is the low byte of the index, so it repeats every 256 bytes and leaves bytes 0, 256 and
// so on as they are. An n beyond the body is cut to its size.
void ScrambleBody(std::span<uint8_t> body, uint32_t n)
{
    const size_t end = n < body.size() ? n : body.size();
    for (size_t i = 0; i < end; ++i)
        body[i] ^= static_cast<uint8_t>(i & 0xFF);
}

std::vector<uint8_t> EncodeSaveFile(const SAVEFILE& file)
{
    // A copy, since file is const and piece 0 is replaced. Whatever file.pieces[0] holds is
    // ignored, so a caller may leave it empty.
    std::array<std::vector<uint8_t>, kSavePieces> pieces = file.pieces;
    uint8_t globals[kSaveGlobalsSize];
    WriteSaveGlobals(file.globals, globals);
    pieces[0] = MakeBlob(globals);
    // An empty game piece still needs its length word; a vector of no bytes fails the whole
    // encoding.
    for (const std::vector<uint8_t>& piece : pieces)
        if (piece.size() < 4 || BlobSize(piece.data()) != piece.size())
            return {};

    // The body is put together piece by piece, as the joined blob grows.
    uint8_t* body = NewEmptyBlob(kSavePieces);
    // Each pass builds a new body with piece i put in, and only then frees the old one. A failed
    // split or join leaves body null, which ends the loop with the old body already freed.
    for (uint32_t i = 0; i < kSavePieces && body != nullptr; ++i) {
        uint8_t** parts = SplitBlob(body, kSavePieces);
        uint8_t* joined = parts != nullptr ? JoinBlobs(pieces[i].data(), parts, i, kSavePieces) : nullptr;
        MemFree(parts);
        MemFree(body);
        body = joined;
    }
    if (body == nullptr)
        return {};
    const uint64_t bodySize = BlobSize(body);
    std::vector<uint8_t> bytes(kSaveHeaderSize + bodySize);
    WriteSaveHeader(file.header, bytes.data());
    std::memcpy(bytes.data() + kSaveHeaderSize, body, static_cast<size_t>(bodySize));
    MemFree(body);
    // With pieces 1-9 empty, the pieces take 220 + 9 * 4 = 256 bytes, the body 260 and the file
    // 360. N is then 256, its bytes 00 01 00 00 stored as 00 00 02 03, and body bytes 256-259 stay
    // plain.
    ScrambleBody(std::span(bytes).subspan(kSaveHeaderSize), static_cast<uint32_t>(bodySize - 4));
    return bytes;
}

bool DecodeSaveFile(std::span<const uint8_t> bytes, SAVEFILE& out, std::string& error)
{
    // Has to come first: the header read takes 100 bytes and the check of N another 4.
    if (bytes.size() < kSaveMinimumSize) {
        error = "the file is too short to be a saved game (it holds " + std::to_string(bytes.size()) +
                " bytes, a save at least " + std::to_string(kSaveMinimumSize) + ")";
        return false;
    }
    out.header = ReadSaveHeader(bytes.data());
    // The numbers in this message and in those on the version and piece 0 are typed out, so they
    // have to change along with their constants.
    if (out.header.headerLength != kSaveHeaderLength) {
        error = "the file is damaged (the header length is " + std::to_string(out.header.headerLength) +
                ", not 96)";
        return false;
    }
    if (out.header.tag != SaveTag()) {
        error = "the file is not a save of this game (its tag is not \"" + std::string(kSaveTag) +
                "\")";
        return false;
    }
    if (out.header.version != kSaveVersion) {
        error = "the file was saved by another version of the game (version " +
                std::to_string(out.header.version) + "; this game reads 258)";
        return false;
    }
    const uint64_t expected = bytes.size() - kSaveMinimumSize;
    // Unscrambling works in place and the input is read-only, hence the copy.
    std::vector<uint8_t> body(bytes.begin() + kSaveHeaderSize, bytes.end());
    if (expected > UINT32_MAX) {
        error = "the file is too long to be a saved game";
        return false;
    }
    const uint32_t n = static_cast<uint32_t>(expected);
    ScrambleBody(body, n);
    // N can be compared only after unscrambling, as its own bytes are scrambled too. A file that
    // lost its tail fails here, before any piece is cut out.
    if (GetU32(body.data()) != n) {
        error = "the file is damaged or cut short (the body says " + std::to_string(GetU32(body.data())) +
                " bytes, the file holds " + std::to_string(n) + ")";
        return false;
    }
    // Starts behind N. The offset is 64 bits wide, so adding a damaged, huge length cannot wrap
    // round and pass the bounds check.
    uint64_t at = 4;
    for (uint32_t i = 0; i < kSavePieces; ++i) {
        // The first test makes sure the length word itself lies inside the body before BlobSize
        // reads it.
        if (at + 4 > body.size() || at + BlobSize(body.data() + at) > body.size()) {
            error = "the file is damaged or cut short (piece " + std::to_string(i) + " runs past its end)";
            return false;
        }
        const uint64_t size = BlobSize(body.data() + at);
        // The piece keeps its length word, the form EncodeSaveFile expects, so a decoded file can
        // be encoded again.
        out.pieces[i].assign(body.begin() + static_cast<ptrdiff_t>(at), body.begin() + static_cast<ptrdiff_t>(at + size));
        at += size;
    }
    // The loop never lets the offset pass the end, so a difference here means bytes left over and
    // the subtraction cannot go below zero.
    if (at != body.size()) {
        error = "the file is damaged (the ten pieces end " + std::to_string(body.size() - at) +
                " bytes before the file)";
        return false;
    }
    // Protects the read below, which takes 216 bytes after the length word: the piece must be
    // exactly 220 long.
    if (out.pieces[0].size() != 4 + kSaveGlobalsSize) {
        error = "the file is damaged (the game-wide piece is " + std::to_string(out.pieces[0].size() - 4) +
                " bytes, not 216)";
        return false;
    }
    out.globals = ReadSaveGlobals(out.pieces[0].data() + 4);
    return true;
}
