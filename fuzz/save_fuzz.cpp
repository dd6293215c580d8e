// Fuzz target of the first phase of a load, the whole of it: the file's
// frame, the game-wide piece, every character record (the characters' own
// checks) and the board's piece, then the checks against the board the
// game is loaded on, a small board built aside once from memory. The
// checks change nothing, so the board serves every input. The save slots'
// labels are made from the same file's header.
//
// The inputs are real saves damaged: four saves made by the data builder
// with the game's own format library, a new game (five characters on the
// start cell, an empty board piece), a game under way (the characters
// about the board, owned lots and houses, road items and marks) and a new
// game whose characters hold active tools and events and a game with tools
// placed on the board's cells (its piece's tool records, checked by the
// tools' own record checks). A save is
// over 26 KB, most of it the records' zero tails, which nothing reads: the
// input damages the live bytes of a save rather than being one.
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

// A game under way: its third week, heroine C (number 2), seat 1 current, the
// boys apart on the roads and lots, seat 1 small, seat 0 human, lots and
// houses owned, road items and marks lying about.
SAVEFILE GameUnderWay()
{
    SAVEFILE file = DataBuilder::SaveFixture(0, 2);
    SAVEGLOBALS& g = file.globals;
    g.calendar = {5, 25, 1, 1, 0, 21, 3, 21, 344};
    file.header.calendar = g.calendar;
    g.currentIndex = 1;
    g.inflation = 1.13f;
    g.bonus = 250;
    g.generalFlags = GF_NORMALSPEED | GF_VOICE;
    g.paidRentTotal = 5123.5f;
    g.toolShopDiscount = 60.0f;
    g.toolShopDiscountCountdown = 4;
    g.turnTimeLimit = 1;
    g.turnTimerRunning = 1;
    const std::pair<float, float> positions[5] = {{3, 0}, {5.5f, 0}, {0, 4}, {7, 1}, {2, 0}};
    for (uint32_t seat = 0; seat < 5; ++seat) {
        std::vector<uint8_t>& r = file.pieces[1 + seat];
        for (uint32_t at : {kRecordBoardPosOffset, kRecordStoredPosOffset}) {
            PutF32(&r[at], positions[seat].first);
            PutF32(&r[at + 4], positions[seat].second);
        }
        PutF32(&r[kRecordCashOffset], 2500.0f * static_cast<float>(seat + 1));
        PutU32(&r[kRecordFacingOffset], seat % 4);
        PutU32(&r[kRecordFacingCopyOffset], seat % 4);
    }
    PutU32(&file.pieces[1][kRecordControlOffset], CONTROL_HUMAN);
    PutU32(&file.pieces[1][kRecordStateFlagsOffset], PSF_IDLE | PSF_STANDBACK | PSF_HUMANSEAT | PSF_GREETED);
    PutF32(&file.pieces[2][kRecordFigureScaleOffset], kSmallFigureScale);
    PutU32(&file.pieces[3][kRecordToolPointsOffset], 99);
    DataBuilder::AddOwnedCell(file.pieces[1], {2, 2, 7, 2, 205});
    DataBuilder::AddOwnedCell(file.pieces[1], {3, 3, 12, 1, 500, {2, 3, 0}});
    DataBuilder::AddOwnedCell(file.pieces[2], {5, 4, 12, 2, 1200, {1, 4, 6}});
    DataBuilder::AddOwnedCell(file.pieces[4], {0, 5, 10, 0, 250});
    MAPSAVECONTENT map;
    map.items = {{1, 0, 0}, {6, 0, 1}};
    map.marks = {{4, 0}};
    file.pieces[kSaveMapPiece] = EncodeMapSave(map);
    return file;
}

// A new game whose characters hold active tools and events: seat 0 his own
// timed tool and three events, seat 3 a timed tool used on him by seat 0
// and an event without an owner, the heroine an event.
SAVEFILE GameWithEffects()
{
    SAVEFILE file = DataBuilder::SaveFixture();
    std::vector<uint8_t>& seat0 = file.pieces[1];
    DataBuilder::AddToolRecord(seat0, 21, 0, 0, 3);
    DataBuilder::AddEventRecord(seat0, 1, 0, 5, 1);
    DataBuilder::AddEventRecord(seat0, 17, 0, 6, 0);
    DataBuilder::AddEventRecord(seat0, 22, 0, 1, 0);
    DataBuilder::AddToolRecord(file.pieces[4], 4, 0, 3, 2);
    DataBuilder::AddEventRecord(file.pieces[4], 21, -1, 4, 0);
    DataBuilder::AddEventRecord(file.pieces[5], 15, 4, 2, 0);
    return file;
}

// A tool record placed on cell (x, y): its kind, its user, the cell in its
// place data and the place state.
MAPSAVETOOL PlacedTool(uint32_t kind, int32_t user, int32_t x, int32_t y, uint32_t state)
{
    MAPSAVETOOL tool;
    tool.x = x;
    tool.y = y;
    PutU32(&tool.record[kToolRecordKind], kind);
    PutU32(&tool.record[kToolRecordUser], static_cast<uint32_t>(user));
    PutU32(&tool.record[kToolRecordTarget], static_cast<uint32_t>(kToolRecordNobody));
    PutU32(&tool.record[kToolRecordTurns], 3);
    PutU32(&tool.record[kToolRecordPlace], static_cast<uint32_t>(x));
    PutU32(&tool.record[kToolRecordPlace + 4], static_cast<uint32_t>(y));
    PutU32(&tool.record[kToolRecordPlaceState], state);
    return tool;
}

// A new game with tools placed on the board: two barriers across the road
// (both axes), a tool on a lot and two on one road cell, beside a road item
// and a mark.
SAVEFILE GameWithPlacedTools()
{
    SAVEFILE file = DataBuilder::SaveFixture();
    MAPSAVECONTENT map;
    map.tools = {PlacedTool(22, 0, 2, 0, 0), PlacedTool(22, 1, 4, 0, 1), PlacedTool(8, 2, 3, 3, 0),
                 PlacedTool(17, 3, 6, 0, 0), PlacedTool(18, -1, 6, 0, 2)};
    map.items = {{1, 0, 1}};
    map.marks = {{5, 0}};
    file.pieces[kSaveMapPiece] = EncodeMapSave(map);
    return file;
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
    return CheckSaveFile(bytes, f.records, file, mapPiece, error) && CheckSaveOnBoard(file, *f.board, error);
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
    f.bases = {MakeBase(DataBuilder::SaveFixture()), MakeBase(GameUnderWay()), MakeBase(GameWithEffects()),
               MakeBase(GameWithPlacedTools())};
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
