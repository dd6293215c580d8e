// Fuzz target of the first phase of a load, the whole of it: the file's
// frame, the game-wide piece, every character record (the characters' own
// checks) and the board's piece, then the checks against the board the
// game is loaded on, a small board built aside once from memory. The
// checks change nothing, so the board serves every input.
//
// The inputs are real saves damaged: three saves made by the data builder
// with the game's own format library, a new game (five characters on the
// start cell, an empty board piece), a game under way (the characters
// about the board, owned lots and houses, road items and marks) and a new
// game whose characters hold active tools and events. A save is
// over 26 KB, most of it the records' zero tails, which nothing reads: the
// input damages the live bytes of a save rather than being one.
//
// Input: byte 0 picks the save; bytes 1-2 a length to cut the file to
// (0xFFFF: none); then patches of three bytes, a u16 offset into the live
// bytes of the file as it reads unscrambled (header, the body's length
// word, the game-wide piece, each record's fixed values and its cells, the
// board's piece and the last pieces) and the new value. The patched file
// is scrambled as the game stores it, then cut.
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

// A new game whose characters hold active tools and events: seat 0 two
// tools and three events, seat 3 a tool used on him by seat 0 and an event
// without an owner, the heroine an event.
SAVEFILE GameWithEffects()
{
    SAVEFILE file = DataBuilder::SaveFixture();
    std::vector<uint8_t>& seat0 = file.pieces[1];
    DataBuilder::AddToolRecord(seat0, 8, 0, 0, 3);
    DataBuilder::AddToolRecord(seat0, 17, 2, 0, 10);
    DataBuilder::AddEventRecord(seat0, 1, 0, 5, 1);
    DataBuilder::AddEventRecord(seat0, 17, 0, 6, 0);
    DataBuilder::AddEventRecord(seat0, 22, 0, 1, 0);
    DataBuilder::AddToolRecord(file.pieces[4], 25, 0, 3, 2);
    DataBuilder::AddEventRecord(file.pieces[4], 21, -1, 4, 0);
    DataBuilder::AddEventRecord(file.pieces[5], 15, 4, 2, 0);
    return file;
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
    f.bases = {MakeBase(DataBuilder::SaveFixture()), MakeBase(GameUnderWay()), MakeBase(GameWithEffects())};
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
    return 0;
}
