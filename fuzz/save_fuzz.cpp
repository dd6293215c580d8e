// Fuzz target of the first phase of a load, the whole of it: the file's
// frame, the game-wide piece, every character record (the characters' own
// checks) and the board's piece, then the checks against the board the
// game is loaded on, a small board built aside once from memory. The
// checks change nothing, so the board serves every input. The save slots'
// labels are made from the same file's header.
//
// The inputs are real saves damaged: the data builder's saves made with
// the game's own format library, a new game (five characters on the start
// cell, an empty board piece), a game under way (the characters about the
// board, owned lots and houses, road items and marks) and a new game whose
// characters hold active tools and events, with barriers placed on the
// road (its piece's tool records, checked by the tools' own record checks),
// and new games that between them hold every kind of tool and event record
// a game writes, attached and placed.
// A save is over 26 KB, most of it the records' zero tails, which nothing
// reads: the input damages the live bytes of a save rather than being one.
//
// Input: byte 0 picks the save; bytes 1-2 a length to cut the file to
// (0xFFFF: none); then patches of three bytes, a u16 offset into the live
// bytes of the file as it reads unscrambled (header, the body's length
// word, the game-wide piece, each record's fixed values and its cells, the
// board's piece and the last pieces) and the new value. The patched file
// is scrambled as the game stores it, then cut.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DataBuilder/SaveFiles.h"
#include "FuzzData.h"
#include "GameSupport/PixelFormat.h"
#include "Map/Map.h"
#include "Map/MapSave.h"
#include "Players/Player.h"
#include "Shell/SaveGame.h"
#include "Shell/SaveSlots.h"
#include "Tools/ToolRecord.h"

namespace {

// The board: 8 x 6 cells, a road along row 0, no site on row 1, lots on
// rows 2-5.
constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 6;
constexpr int32_t kFirstLotRow = 2;

std::vector<uint8_t> Board()
{
    DataBuilder::BoardFile board = DataBuilder::BoardFile::Blank(kWidth, kHeight);
    for (int32_t x = 0; x < kWidth; ++x) {
        board.At(x, 0).flags |= TILE_ROAD;
        for (int32_t y = kFirstLotRow; y < kHeight; ++y)
            board.At(x, y).siteCode = 500 + 100 * static_cast<uint32_t>(y);
    }
    return DataBuilder::BuildMapFile(board);
}

// The checks never make a tool; a factory is only needed to say that the
// game can make the placed ones.
TOOLOBJ* NoToolMade(const uint8_t*)
{
    return nullptr;
}

// A save as it reads unscrambled, and the spans of its live bytes.
struct Base {
    std::vector<uint8_t> plain;
    std::vector<std::pair<size_t, size_t>> live;  // begin, end
    size_t liveBytes = 0;
};

Base MakeBase(const SAVEFILE& file)
{
    Base base;
    base.plain = EncodeSaveFile(file);
    ScrambleBody(std::span(base.plain).subspan(kSaveHeaderSize), static_cast<uint32_t>(base.plain.size() - 104));
    // The records' fixed values end at 1128; their zeros up to 5208 are
    // read by nothing.
    constexpr size_t kFixedValues = 1128;
    size_t at = kSaveHeaderSize + 4 + 4 + kSaveGlobalsSize;
    base.live.push_back({0, at});
    for (uint32_t piece = 1; piece <= kSaveCharacterPieces; ++piece) {
        const size_t size = file.pieces[piece].size();
        base.live.push_back({at, at + kFixedValues});
        base.live.push_back({at + kRecordFixedSize, at + size});
        at += size;
    }
    base.live.push_back({at, base.plain.size()});
    for (const auto& [begin, end] : base.live)
        base.liveBytes += end - begin;
    return base;
}

struct Fixture {
    std::vector<Base> bases;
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

std::vector<uint8_t> Stored(std::vector<uint8_t> bytes)
{
    if (bytes.size() >= kSaveMinimumSize)
        ScrambleBody(std::span(bytes).subspan(kSaveHeaderSize), static_cast<uint32_t>(bytes.size() - 104));
    return bytes;
}

// What the labels said, kept so that their making is not left out.
volatile size_t gSlotTexts = 0;

const Fixture* MakeFixture()
{
    static const std::vector<uint8_t> mapFile = Board();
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
    f.bases = {MakeBase(DataBuilder::SaveFixture()), MakeBase(DataBuilder::UnderWaySaveFixture()),
               MakeBase(DataBuilder::ToolsSaveFixture())};
    for (const SAVEFILE& file : DataBuilder::EveryRecordSaves())
        f.bases.push_back(MakeBase(file));
    // A save that does not pass as it is would leave the checks behind the
    // first refusal unfuzzed: that is a fault of the target.
    for (const Base& base : f.bases)
        if (f.board == nullptr || !Passes(Stored(base.plain), f, error)) {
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
    const Base& base = fixture->bases[size > 0 ? data[0] % fixture->bases.size() : 0];
    std::vector<uint8_t> bytes = base.plain;
    for (size_t at = 3; at + 3 <= size; at += 3) {
        size_t offset = static_cast<size_t>(data[at] | (data[at + 1] << 8)) % base.liveBytes;
        for (const auto& [begin, end] : base.live) {
            if (offset < end - begin) {
                bytes[begin + offset] = data[at + 2];
                break;
            }
            offset -= end - begin;
        }
    }
    bytes = Stored(std::move(bytes));
    if (size >= 3) {
        const size_t cut = static_cast<size_t>(data[1] | (data[2] << 8));
        if (cut != 0xFFFF && cut < bytes.size())
            bytes.resize(cut);
    }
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
