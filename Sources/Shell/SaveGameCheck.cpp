// The first phase of a load: the whole file checked, every value against
// what the game ever gives it, with nothing of the running game changed.
// It reads only the file's bytes and a board opened aside, so the fuzz
// target runs it from memory.
#include <cmath>
#include <cstdio>

#include "Map/Map.h"
#include "Players/Player.h"
#include "Shell/SaveGame.h"

namespace {

// One round a day: nothing in the game sets gRoundsPerDay to another value.
constexpr uint32_t kRoundsPerDay = 1;

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// The characters of the header agree with their records.
bool CheckCharacterIds(const SAVEFILE& file, std::string& error)
{
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat) {
        const uint32_t id = GetU32(file.pieces[1 + seat].data() + kRecordIdOffset);
        if (file.header.characterIds[seat] != id) {
            error = "the header names character " + std::to_string(file.header.characterIds[seat]) + " for " +
                    SavedCharacterName(seat) + ", which names " + std::to_string(id);
            return false;
        }
    }
    return true;
}

// The game-wide values as the game gives them. False with the reason.
bool CheckGlobals(const SAVEGLOBALS& g, std::string& error)
{
    if (!InRange(g.currentIndex, 0, static_cast<int32_t>(kHeroineIndex))) {
        error = "the current character's index is " + std::to_string(g.currentIndex);
        return false;
    }
    // The game's date and the date it began (the computer seats count the
    // months played from it).
    for (const auto& [date, name] : {std::pair{&g.calendar, "the date"}, std::pair{&g.startDate, "the start date"}})
        if (!InRange(date->month, 1, 12) || !InRange(date->day, 1, 31) || !InRange(date->weekday, 0, 6)) {
            error = std::string(name) + " " + std::to_string(date->month) + "/" + std::to_string(date->day) +
                    ", weekday " + std::to_string(date->weekday) + " is not a date";
            return false;
        }
    // The calendar tool may give a game two months beyond its year, and no
    // more: no game has more days left than that.
    if (g.calendar.daysLeft > kLongestGameDays) {
        error = "the game has " + std::to_string(g.calendar.daysLeft) + " days left, more than " +
                std::to_string(kLongestGameDays);
        return false;
    }
    if (g.heroineIndex > 3) {
        error = "the heroine is number " + std::to_string(g.heroineIndex) + ", not 0 to 3";
        return false;
    }
    if (g.roundsPerDay != kRoundsPerDay || g.roundCounter >= g.roundsPerDay) {
        error = "the game plays " + std::to_string(g.roundsPerDay) + " rounds a day, " +
                std::to_string(g.roundCounter) + " of them played; it plays 1";
        return false;
    }
    if ((g.generalFlags & ~kSavedGeneralFlags) != 0) {
        error = "the game flags " + Hex(g.generalFlags) + " hold bits " + Hex(g.generalFlags & ~kSavedGeneralFlags) +
                " that a save never holds";
        return false;
    }
    const std::pair<const char*, uint32_t> switches[] = {{"turn time limit", g.turnTimeLimit},
                                                          {"turn timer", g.turnTimerRunning},
                                                          {"turn time-up", g.turnTimeUp},
                                                          {"fourth heroine", g.fourthHeroineUnlocked}};
    for (const auto& [name, value] : switches)
        if (value > 1) {
            error = std::string("the ") + name + " word is " + std::to_string(value) + ", not 0 or 1";
            return false;
        }
    for (float value : {g.inflation, g.bankInterest, g.paidRentTotal, g.totalFine, g.toolShopDiscount})
        if (!std::isfinite(value)) {
            error = "a game-wide amount is not a number";
            return false;
        }
    if (g.bankInterest < 0.0f || g.toolShopDiscount < 0.0f) {
        error = "the bank's interest is " + std::to_string(g.bankInterest) + " and the tool shop's discount " +
                std::to_string(g.toolShopDiscount) + "; neither may be below 0";
        return false;
    }
    return true;
}

} // namespace

bool CheckCharacterRecord(std::span<const uint8_t> record, uint32_t seat, std::string& error)
{
    const std::string who = SavedCharacterName(seat);
    if (record.size() < kRecordFixedSize) {
        error = who + " is " + std::to_string(record.size()) + " bytes, less than 5208";
        return false;
    }
    const uint8_t* r = record.data();
    const uint64_t expected = kRecordFixedSize + uint64_t{kRecordCellSize} * GetU32(r + kRecordCellCountOffset) +
                              uint64_t{kRecordToolSize} * GetU32(r + kRecordToolCountOffset) +
                              uint64_t{kRecordEventSize} * GetU32(r + kRecordEventCountOffset);
    if (expected != record.size() || BlobSize(r) != record.size()) {
        error = who + " is " + std::to_string(record.size()) + " bytes, its counts say " + std::to_string(expected);
        return false;
    }
    const bool heroine = seat == kHeroineIndex;
    if (const uint32_t id = GetU32(r + kRecordIdOffset); id > CHAR_GIRLD || (id >= CHAR_GIRLA) != heroine) {
        error = who + " names character " + std::to_string(id) +
                (heroine ? ", not a heroine (4 to 7)" : ", not a player (0 to 3)");
        return false;
    }
    if (const uint32_t control = GetU32(r + kRecordControlOffset);
        heroine ? control != CONTROL_HEROINE : control != CONTROL_HUMAN && control != CONTROL_COMPUTER) {
        error = who + " has control type " + std::to_string(control) + (heroine ? ", not 2" : ", not 0 or 1");
        return false;
    }
    if (const uint32_t index = GetU32(r + kRecordIndexOffset); index != seat) {
        error = who + " has index " + std::to_string(index);
        return false;
    }
    return true;
}

namespace {

// The reason in plain words first, the value that shows it after.
bool Fault(const char* plain, std::string& error)
{
    error = std::string(plain) + " (" + error + ")";
    return false;
}

bool CheckContents(const SAVERECORDS& records, SAVEFILE& file, MAPSAVECONTENT& mapPiece, std::string& error)
{
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat)
        if (!CheckCharacterRecord(file.pieces[1 + seat], seat, error))
            return false;
    if (!CheckGlobals(file.globals, error) || !CheckCharacterIds(file, error))
        return false;
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat)
        if (!records.canLoadCharacter(file.pieces[1 + seat], error))
            return false;
    const std::vector<uint8_t>& piece = file.pieces[kSaveMapPiece];
    return DecodeMapSave(piece, mapPiece, error) && CanLoadMapPiece(mapPiece, &records.tools, error);
}

} // namespace

bool CheckSaveFile(std::span<const uint8_t> bytes, const SAVERECORDS& records, SAVEFILE& file,
                   MAPSAVECONTENT& mapPiece, std::string& error)
{
    // The frame's reasons say in plain words what is wrong themselves.
    if (!DecodeSaveFile(bytes, file, error))
        return false;
    if (records.canLoadCharacter == nullptr) {
        error = "the characters' records cannot be read yet";
        return false;
    }
    return CheckContents(records, file, mapPiece, error) || Fault("the file holds a value no game writes", error);
}

bool CheckSaveOnBoard(const SAVEFILE& file, const MAPSAVECONTENT& mapPiece, const SAVERECORDS& records,
                      MAPOBJ& board, std::string& error)
{
    return (CanLoadOnBoard(std::span(file.pieces).subspan(1, kSaveCharacterPieces), board, error) &&
            CanLoadMapPieceOn(mapPiece, &records.tools, board, error)) ||
           Fault("the file does not fit the board it was saved on", error);
}
