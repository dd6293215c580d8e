// Fuzz target of the first phase of a load, the whole of it: the file's
// frame, the game-wide piece, every character record (the characters' own
// checks) and the board's piece, then the checks against the board the
// game is loaded on, a small board built aside once from memory. The
// checks change nothing, so the board serves every input. The save slots'
// labels are made from the same file's header.
//
// The inputs are real saves damaged (DataBuilder/SaveDamage.h says how):
// the data builder's saves made with the game's own format library. What
// the first phase accepts here, the replay of the corpus loads into a whole
// game (SaveDamageReplay in the tests, run by ./build.sh after the fuzzing).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataBuilder/SaveDamage.h"
#include "FuzzData.h"
#include "GameSupport/PixelFormat.h"
#include "Map/Map.h"
#include "Map/MapSave.h"
#include "Players/Player.h"
#include "Shell/SaveGame.h"
#include "Shell/SaveSlots.h"
#include "Tools/ToolRecord.h"

namespace {

// The checks never make a tool; a factory is only needed to say that the
// game can make the placed ones.
TOOLOBJ* NoToolMade(const uint8_t*)
{
    return nullptr;
}

struct Fixture {
    std::vector<DataBuilder::DamageBase> bases;
    MAPOBJ* board = nullptr;
    SAVERECORDS records;
};

bool Passes(const std::vector<uint8_t>& bytes, const Fixture& f, std::string& error)
{
    SAVEFILE file;
    MAPSAVECONTENT mapPiece;
    return CheckSaveFile(bytes, f.records, file, mapPiece, error) &&
           CheckSaveOnBoard(file, mapPiece, f.records, *f.board, error);
}

// What the labels said, kept so that their making is not left out.
volatile size_t gSlotTexts = 0;

const Fixture* MakeFixture()
{
    static const std::vector<uint8_t> mapFile = DataBuilder::DamageBoard();
    if (!Fuzz::ServeSmallElements(Fuzz::Folder().DataPath()) || InitPixelFormat(1) != 1)
        return nullptr;
    gPlatform->GetFiles().ServeDataFromMemory("map0000.dat", mapFile);
    static Fixture f;
    std::string error;
    // A small view: the board's surfaces are never drawn here.
    gBoardViewWidth = 64;
    gBoardViewHeight = 48;
    f.board = OpenBoard(0, error);
    f.records.canLoadCharacter = PLAYEROBJ::CanLoad;
    f.records.tools.create = NoToolMade;
    f.records.tools.canLoad = CanLoadToolRecord;
    f.records.tools.canLoadOn = CanLoadPlacedToolRecord;
    f.records.tools.canStandOn = CanPlacedToolsStand;
    f.bases = DataBuilder::DamageBases();
    // A save that does not pass as it is would leave the checks behind the
    // first refusal unfuzzed: that is a fault of the target.
    for (const DataBuilder::DamageBase& base : f.bases)
        if (f.board == nullptr || !Passes(DataBuilder::StoredSave(base.plain), f, error)) {
            std::fprintf(stderr, "the save fuzz target's saves do not load: %s\n", error.c_str());
            std::abort();
        }
    return &f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    static const Fixture* fixture = MakeFixture();
    if (fixture == nullptr)
        return 0;
    const std::vector<uint8_t> bytes = DataBuilder::DamagedSave(fixture->bases, std::span(data, size));
    std::string error;
    Passes(bytes, *fixture, error);
    // The slots' labels read the header alone, the rest of a short one 0.
    SAVESLOTINFO slot;
    slot.present = true;
    uint8_t header[kSaveHeaderSize] = {};
    slot.headerBytes = static_cast<uint32_t>(std::min<size_t>(bytes.size(), kSaveHeaderSize));
    std::copy_n(bytes.begin(), slot.headerBytes, header);
    slot.header = ReadSaveHeader(header);
    slot.timeKnown = true;
    gSlotTexts = MenuSlotText(slot).size() + LoadSlotDateText(slot).size() + LoadSlotTimeText(slot).size() +
                 static_cast<size_t>(SavedHeroine(slot));
    return 0;
}
