// Saving and loading a game: a round trip of every value, the files a load
// refuses with the running game left as it was, saves that fail part way
// and leave the old file, and what a load puts in place of the game held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "DataBuilder/SaveFiles.h"
#include "GameSupport/InputDevices.h"
#include "Map/MapFixture.h"
#include "Panels/CalendarPanel.h"
#include "Players/OwnedCells.h"
#include "Players/Player.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/SaveGame.h"
#include "Shell/TurnList.h"
#include "Support/FakeTools.h"
#include "Support/InputFixture.h"
#include "Tools/ToolRecord.h"

using DataBuilder::BoardFile;
using DataBuilder::SavedCell;

namespace {

// Offsets count from the record's first byte, its length word included, so they can be used as
// indexes into a whole piece.
constexpr uint32_t kCashOffset = 36;
constexpr uint32_t kPointsOffset = 1052;

// The characters' records as the fixture writer makes them, with the cash
// and tool points that tell the characters apart.
std::vector<uint8_t> SaveFake(const PLAYEROBJ& p, std::string&)
{
    std::vector<uint8_t> record = DataBuilder::CharacterRecord(p.GetCharacterId(), p.GetControlType(), p.GetIndex(),
                                                               static_cast<uint8_t>(p.GetIndex()));
    // Overwrites what the fixture writer put there. With cash and points differing by seat, a load
    // that handed a record to the wrong character would show.
    PutF32(&record[kCashOffset], p.cash);
    PutU32(&record[kPointsOffset], static_cast<uint32_t>(p.toolPoints));
    return record;
}

bool CanLoadFake(std::span<const uint8_t>, std::string&)
{
    // Accepts any record, so tests running on the fakes get past the records' check; tests of
    // refusals put DefaultSaveRecords() in place first.
    return true;
}

int LoadFake(PLAYEROBJ& p, std::span<const uint8_t> record)
{
    // The inverse of SaveFake for the two values it varies. The length is not checked: the record
    // must reach byte 1056, the end of the points.
    p.cash = GetF32(&record[kCashOffset]);
    p.toolPoints = static_cast<int32_t>(GetU32(&record[kPointsOffset]));
    return 1;
}

std::vector<uint8_t> GlobalsBytes(const SAVEGLOBALS& g)
{
    // The written form allows two sets of game-wide values to be compared whole, floats bit for
    // bit, where a NaN would not even equal itself.
    std::vector<uint8_t> out(kSaveGlobalsSize);
    WriteSaveGlobals(g, out.data());
    return out;
}

// Board 0: 16 x 40 cells, a road along row 0, lots (sites with a land
// value) on every cell from row 2 on; row 1 holds no site.
constexpr int32_t kLotsFrom = 2;

BoardFile LotsBoard()
{
    // The tests lean on this layout: (3, 0) is road, (3, 1) neither road nor lot, (4, 5) a lot.
    // The road runs along x and ends at x = 15.
    BoardFile board = BoardFile::Blank(16, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            // The flag is added with an OR, which keeps whatever bits the blank cell has.
            if (y == 0)
                board.At(x, y).flags |= TILE_ROAD;
            if (y >= kLotsFrom)
                board.At(x, y).siteCode = 1000;
        }
    return board;
}

// The fixture for a whole running game. SaveGame and LoadGame reach the characters and tools
// through the table gSaveRecords, which SetUp fills with fakes; tests of the real records assign
// DefaultSaveRecords(). The game itself lives in globals, so TearDown must take it apart, whether
// it is the one StartGame made or one a load put in its place.
class SaveGameTest : public TestSupport::MapFixture {
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x03E0}, {{80, 60, 0x001F}}));
        // The board files must exist before StartGame opens board 0, and they stay there for the
        // loads, which open the board named in the save.
        WriteBoard(0, LotsBoard(), &elements);
        WriteBoard(1, BoardFile::Blank(12, 12), &elements);
        Start();
        // The checks as the start-up sets them: off, looking from here.
        ConfigureGameChecks(false, "");
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitMouse();
        MakeControllers();
        gSaveRecords.saveCharacter = SaveFake;
        gSaveRecords.canLoadCharacter = CanLoadFake;
        gSaveRecords.loadCharacter = LoadFake;
        gSaveRecords.tools = TestSupport::kFakeTools;
        StartGame(0);
    }
    void TearDown() override
    {
        // The list's nodes are the characters themselves, so it is emptied first; cleared after
        // DeleteCharacters it would still lead to deleted objects.
        ClearTurnList(&gTurnList);
        DeleteCharacters();
        delete gMap;
        gMap = nullptr;
        // Counted once the characters and the map are gone: any fake tool still alive was leaked,
        // by this game or by one that a load replaced.
        EXPECT_EQ(TestSupport::FakeTool::live, 0);
        // The table is global and would carry the fakes into the tests that follow.
        gSaveRecords = DefaultSaveRecords();
        DeleteControllers();
        DeleteControllerMgr();
        TestSupport::ResetInputDevices();
        // A test left by an ASSERT may not have cleared its faults, and they would make later
        // writes fail.
        Platform::Files::SetReplaceFaults({});
        TestSupport::MapFixture::TearDown();
    }
    // A game as a new game sets it up: four computer boys, the heroine
    // first in the list and current.
    void StartGame(uint32_t board)
    {
        ResetGameCalendar();
        ResetGameState();
        // The seat number serves as character id and index too. Cash runs from 1000 to 4000 and
        // tool points from 10 to 13, so two seats exchanged by a load would be noticed.
        for (uint32_t seat = 0; seat < 4; ++seat) {
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
            gPlayers[seat]->cash = 1000.0f * static_cast<float>(seat + 1);
            gPlayers[seat]->toolPoints = static_cast<int32_t>(10 + seat);
        }
        gHeroine = CreatePlayer(CHAR_GIRLB, CONTROL_HEROINE, kHeroineIndex);
        std::string error;
        // OpenBoard gives a map the caller owns; TearDown deletes it, unless a load has put
        // another in its place by then.
        gMap = OpenBoard(static_cast<int32_t>(board), error);
        ASSERT_NE(gMap, nullptr) << error;
        gMapNumber = board;
        // The order matters to the tests: heroine, then seats 0 to 3. After a load the list's head
        // and cursor are compared with it.
        AppendTurnListNode(&gTurnList, gHeroine);
        for (PLAYEROBJ* p : gPlayers)
            AppendTurnListNode(&gTurnList, p);
        gCurrentPlayer = gHeroine;
        // The two dates differ in their second and last values, 20 and 300 against 9 and 365, so a
        // save that mixed them up would not pass the byte comparison.
        gCalendar = {6, 20, 1, 3, 0, 12, 1, 11, 300};
        gStartDate = {6, 9, 2026, 2, 0, 0, 0, 0, 365};
    }
    std::filesystem::path UserFile(const std::string& name) const { return folders.Root() / "user" / name; }
    std::vector<uint8_t> ReadUser(const std::string& name) const
    {
        // A file that cannot be opened reads as no bytes, so a comparison with a saved file's
        // bytes fails rather than throws.
        std::ifstream in(UserFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteUser(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Creating a folder that already exists does nothing, so this may be repeated for each
        // file.
        std::filesystem::create_directories(folders.Root() / "user");
        TestSupport::WriteBytes(UserFile(name), bytes);
    }
    bool NoTemporaryFiles() const
    {
        // The iterator throws when the folder does not exist, so call this after something has
        // been written there.
        for (const auto& e : std::filesystem::directory_iterator(folders.Root() / "user"))
            if (e.path().extension() == ".tmp")
                return false;
        return true;
    }
    // Every value of the running game a refused load must leave alone.
    struct Held {
        // Kept in written form, so any changed game-wide value shows, including ones no test
        // names.
        std::vector<uint8_t> globals;
        uint32_t flags;
        uint32_t snapshot;
        // Addresses, not values: a refused load that had rebuilt equal characters would still
        // differ here. Changes made inside an object go unseen, so ExpectRefused compares the
        // saved records as well.
        PLAYEROBJ* characters[5];
        PLAYEROBJ* current;
        MAPOBJ* map;
        CONTROLLEROBJ* controllers[4];
        CONTROLLERMGR* manager;
        LISTNODE* head;
        int32_t count;
        // How many messages have been shown. Tests that expect a message level this count before
        // comparing, or the comparison would fail for that alone.
        size_t messages;
        // The defaulted comparison goes through the members one by one, so a member added here is
        // compared without further code.
        bool operator==(const Held&) const = default;
    };
    Held Hold() const
    {
        // The values follow the order of the members; the two arrays start empty and are filled by
        // the loops below.
        Held h{GlobalsBytes(GatherSaveGlobals()), gGeneralFlags, gSnapshotIndex, {}, gCurrentPlayer, gMap, {},
               gControllerMgr.get(), gTurnList.head, gTurnList.count, backend.Messages().size()};
        for (int i = 0; i < 5; ++i)
            h.characters[i] = CharacterSlot(i);
        for (int i = 0; i < 4; ++i)
            h.controllers[i] = gControllers[static_cast<size_t>(i)].get();
        return h;
    }

    // The file of slot slot is refused with reason, and the game in play
    // stays as it was, its characters' values with it.
    void ExpectRefused(uint32_t slot, const std::string& reason)
    {
        std::string error;
        // The records are taken before the load, because the state held below knows the characters
        // by address alone.
        std::vector<std::vector<uint8_t>> records;
        for (int i = 0; i < 5; ++i)
            records.push_back(CharacterSlot(i)->Save(error));
        const Held held = Hold();
        EXPECT_EQ(LoadGame(slot), 0);
        EXPECT_NE(GetSaveError().find(reason), std::string::npos) << GetSaveError();
        // A refusal shows a message, so the count is set back to the earlier one and the rest must
        // be equal.
        Held after = Hold();
        after.messages = held.messages;
        EXPECT_TRUE(after == held);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(CharacterSlot(i)->Save(error), records[static_cast<size_t>(i)]) << i;
    }

};

TEST_P(SaveGameTest, AGameSavedAndLoadedComesBackWhole)
{
    // The tools go into places 0 and 2 of one cell and place 3 of another. The gaps are
    // deliberate: a load fills the places from the front, which the last checks of this test look
    // for.
    TestSupport::PlaceFakeTool(*gMap, 3, 7, 0, TestSupport::MakeTool(5, 1));
    TestSupport::PlaceFakeTool(*gMap, 3, 7, 2, TestSupport::MakeTool(6, 2));
    TestSupport::PlaceFakeTool(*gMap, 12, 30, 3, TestSupport::MakeTool(7, 3));
    gRoundsPerDay = 1;  // the game's only value
    gRoundCounter = 0;
    gRoundsPerDayTimer = 4;
    // From here on the values differ from those a new game starts with or from their neighbours,
    // so that a field left out or exchanged shows in the byte comparison.
    gInflation = 1.25f;
    gBankInterest = 1.5f;
    gGameWord = 77;
    gGameMark = 5;
    gGeneralFlags = GF_VOICE | GF_NORMALSPEED;
    gGeneralData = 3;
    gPaidRentTotal = 1234.5f;
    gTotalFine = 99.25f;
    gBonus = 2500;
    gToolShopDiscount = 80.0f;
    gToolShopDiscountCountdown = 2;
    gBankClosedCountdown = 6;
    gHeroineIndex = 1;
    gBoardMusic = 9;
    gTurnTimeLimit = 1;
    gTurnTimerRunning = 1;
    gTurnTimeUp = 1;
    gFourthHeroineUnlocked = 1;
    gCurrentPlayer = gPlayers[2];
    const SAVEGLOBALS saved = GatherSaveGlobals();
    // All four words are 1 in what is saved, so the two timer words found at 0 after the load were
    // cleared by the load and not by the save.
    EXPECT_EQ(saved.turnTimeLimit + saved.turnTimerRunning + saved.turnTimeUp + saved.fourthHeroineUnlocked, 4u);
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    const std::vector<uint8_t> first = ReadUser("Save0001.dat");
    EXPECT_TRUE(NoTemporaryFiles());

    // The snapshots of the game held before; a load that succeeds must remove them, so there has
    // to be something to remove.
    for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
        WriteUser(SaveFileName(kSnapshotSlotFirst + i), {1});
    const Held old = Hold();
    // Overwrites the running values with another game's, so that a field the load forgot would
    // keep a wrong value instead of happening to be right.
    RestoreSaveGlobals(DataBuilder::SaveFixture().globals);
    gControllerConfig = 2;  // not restored by a load
    gSnapshotIndex = 3;
    ASSERT_EQ(LoadGame(1), 1) << GetSaveError();

    SAVEGLOBALS loaded = GatherSaveGlobals();
    // The running set-up, 2, stays in force whatever the file says; it is then set to the saved
    // value so that the rest can be compared in one go.
    EXPECT_EQ(loaded.controllerConfig, 2);
    loaded.controllerConfig = saved.controllerConfig;
    // The turn timer starts afresh: a saved time-up would lose the turn.
    SAVEGLOBALS expected = saved;
    // The expected bytes differ from the saved ones in these two words, while turnTimeLimit, the
    // setting itself, comes back as 1.
    expected.turnTimerRunning = 0;
    expected.turnTimeUp = 0;
    EXPECT_EQ(GlobalsBytes(loaded), GlobalsBytes(expected));
    EXPECT_EQ(gSnapshotIndex, 0u);
    for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
        EXPECT_FALSE(std::filesystem::exists(UserFile(SaveFileName(kSnapshotSlotFirst + i)))) << i;
    // New objects in place of the old ones, the old ones deleted.
    EXPECT_EQ(gPlayerObjCount, 5);
    EXPECT_NE(gMap, old.map);
    ASSERT_NE(gHeroine, nullptr);
    EXPECT_EQ(gHeroine->GetCharacterId(), CHAR_GIRLB);
    EXPECT_EQ(gCurrentPlayer, gPlayers[2]);
    EXPECT_EQ(gTurnList.head, static_cast<LISTNODE*>(gHeroine));
    // The cursor stands on the seat after the current one: with seat 2 to move, the list goes on
    // at seat 3.
    EXPECT_EQ(gTurnList.cursor, static_cast<LISTNODE*>(gPlayers[3]));
    for (uint32_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(gPlayers[seat]->cash, 1000.0f * static_cast<float>(seat + 1));
        // The new characters must be tied to the controllers that exist, as a load neither makes
        // nor replaces those.
        EXPECT_EQ(gPlayers[seat]->GetController(), gControllerMgr.get());
    }
    EXPECT_EQ(gHeroine->GetController(), gControllerMgr.get());

    // Saved again, the same bytes: every record and the board's piece.
    ASSERT_EQ(SaveGame(2), 1) << GetSaveError();
    SAVEFILE a;
    SAVEFILE b;
    std::string error;
    ASSERT_TRUE(DecodeSaveFile(first, a, error)) << error;
    ASSERT_TRUE(DecodeSaveFile(ReadUser("Save0002.dat"), b, error)) << error;
    // Piece 0 is left out, since the controller set-up and the two timer words differ between the
    // saves on purpose.
    for (uint32_t i = 1; i < kSavePieces; ++i)
        EXPECT_EQ(a.pieces[i], b.pieces[i]) << i;
    // The word at byte 4 of the board's piece counts its placed tools, three here.
    EXPECT_EQ(GetU32(&a.pieces[kSaveMapPiece][4]), 3u);
    // The tool saved from place 2 now stands in place 1, and the one from place 3 in place 0: the
    // file keeps the tools of a cell in order but not their places.
    EXPECT_NE(gMap->GetCellItems(3, 7)->tools[1], nullptr);
    EXPECT_NE(gMap->GetCellItems(12, 30)->tools[0], nullptr);
}

TEST_P(SaveGameTest, TheCurrentCharacterComesBackByItsIndex)
{
    // The characters' own records, which carry the state flags.
    gSaveRecords = DefaultSaveRecords();
    // Each round saves and loads on top of the game the round before loaded, for seats 0 to 3 and
    // then the heroine.
    for (uint32_t index = 0; index <= kHeroineIndex; ++index) {
        SCOPED_TRACE(index);
        gCurrentPlayer = CharacterSlot(static_cast<int>(index));
        gCurrentPlayer->SetFlags(PSF_TOOLSDUE);
        ASSERT_EQ(SaveGame(0), 1) << GetSaveError();
        ASSERT_EQ(LoadGame(0), 1) << GetSaveError();
        // The slot is looked up again after the load, which replaced the objects; a pointer kept
        // from before would lead to a deleted one.
        EXPECT_EQ(gCurrentPlayer, CharacterSlot(static_cast<int>(index)));
        // The count-down due at the round's first turn stays due.
        EXPECT_EQ(gCurrentPlayer->GetFlags() & PSF_TOOLSDUE, PSF_TOOLSDUE);
    }
}

TEST_P(SaveGameTest, ASaveDropsTheLoadAndTitleRequests)
{
    // The running flags hold two requests as well. Loading refuses a file whose flags hold such a
    // bit, so a save that wrote them would make a file the game could not load.
    gGeneralFlags = GF_VOICE | GF_LOADSLOT | GF_TOTITLE;
    EXPECT_EQ(GatherSaveGlobals().generalFlags, GF_VOICE);
    ASSERT_EQ(SaveGame(5), 1) << GetSaveError();
    const Held held = Hold();
    EXPECT_EQ(CheckSaveSlot(5), 1) << GetSaveError();
    // Compared with the message count included: checking a good slot changes nothing and shows
    // nothing.
    EXPECT_TRUE(Hold() == held);
    ASSERT_EQ(LoadGame(5), 1) << GetSaveError();
    EXPECT_EQ(gGeneralFlags, GF_VOICE);
}

TEST_P(SaveGameTest, AMissingFileLoadsNothingAndSaysNothing)
{
    // The message count is part of what is compared, so this also proves that neither call showed
    // a message.
    const Held held = Hold();
    EXPECT_EQ(CheckSaveSlot(4), 0);
    EXPECT_EQ(LoadGame(4), 0);
    EXPECT_TRUE(Hold() == held);
}

TEST_P(SaveGameTest, DamagedFilesAreRefusedAndTheRunningGameStays)
{
    // The characters' own checks and loading.
    gSaveRecords = DefaultSaveRecords();
    using File = SAVEFILE;
    using Bytes = std::vector<uint8_t>;
    // One file and what becomes of it. edit works on the decoded save, which is then encoded with
    // a frame that fits; damage works on the finished bytes and can break that frame. A case with
    // loaded set must load and its reason is not looked at.
    struct Case {
        const char* name;
        std::function<void(File&)> edit;     // before encoding
        std::function<void(Bytes&)> damage;  // after
        const char* reason;                  // of a refusal
        std::function<void()> loaded = {};   // set for a file that loads: its checks
    };
    // These two do nothing; they fill the place of the step a case does not use.
    auto none = [](File&) {};
    auto same = [](Bytes&) {};
    // Sets one word at a byte offset within a piece. Pieces 1 to 4 are seats 0 to 3, 5 is the
    // heroine and 6 the board. The values are captured by copy because the inner function runs
    // long after this one has returned.
    auto record = [](uint32_t piece, uint32_t offset, uint32_t value) {
        return [=](File& f) { PutU32(&f.pieces[piece][offset], value); };
    };
    // Writes two floats side by side, as x and y or cash and bank lie in the record: amounts(2,
    // kRecordCashOffset, 0.0f, -2e9f) leaves the cash at 0 and puts the debt into the bank.
    auto amounts = [](uint32_t piece, uint32_t offset, float a, float b) {
        return [=](File& f) {
            PutF32(&f.pieces[piece][offset], a);
            PutF32(&f.pieces[piece][offset + 4], b);
        };
    };
    // A piece may be named more than once, which is how one cell is claimed twice by one seat or
    // by two.
    auto cells = [](std::vector<std::pair<uint32_t, SavedCell>> list) {
        return [=](File& f) {
            for (const auto& [piece, cell] : list)
                DataBuilder::AddOwnedCell(f.pieces[piece], cell);
        };
    };
    // A timed tool on seat 1 (piece 2) with words of its record changed.
    using Words = std::vector<std::pair<uint32_t, uint32_t>>;
    auto attached = [](uint32_t kind, int32_t user, int32_t target, uint32_t turns, Words words = {}) {
        return [=](File& f) {
            std::vector<uint8_t>& r = f.pieces[2];
            // The record's old size is where the appended tool's record begins, so the offsets in
            // words count from the tool's first byte and not from the character's.
            const size_t at = r.size();
            DataBuilder::AddToolRecord(r, kind, user, target, turns);
            for (const auto& [offset, value] : words)
                PutU32(&r[at + offset], value);
        };
    };
    auto twoAttached = [](File& f) {
        // Both tools would do on their own, kind 0 with 3 turns and kind 4 with 2; what is wrong
        // is that seat 1 holds two.
        DataBuilder::AddToolRecord(f.pieces[2], 0, 1, 1, 3);
        DataBuilder::AddToolRecord(f.pieces[2], 4, 0, 1, 2);
    };
    // Barriers on the board's piece, the first with words of its record
    // changed; road items too.
    auto placed = [](std::vector<MAPSAVETOOL> tools, Words words = {}, std::vector<MAPSAVEITEM> items = {}) {
        return [=](File& f) {
            // The board's piece is built anew from these lists and replaces the fixture's whole.
            // The changed words go into the first tool, so a case that passes words must pass a
            // tool too.
            MAPSAVECONTENT c;
            c.tools = tools;
            for (const auto& [offset, value] : words)
                PutU32(&c.tools[0].record[offset], value);
            c.items = items;
            f.pieces[kSaveMapPiece] = EncodeMapSave(c);
        };
    };
    // The arguments are x, y, the axis of the road (0 along y, 1 along x), the user's index and
    // the turns left: barrier(3, 0, 1, 0, 6) is seat 0's on (3, 0) with six turns.
    auto barrier = DataBuilder::BarrierRecord;
    // Gives back a check that runs after the load, so gPlayers[1] is then the newly made
    // character.
    auto holds = [](uint32_t kind) {
        return [=] {
            ASSERT_EQ(gPlayers[1]->activeTools.count, 1);
            EXPECT_NE(gPlayers[1]->FindActiveTool(kind), nullptr);
        };
    };
    auto barrierOn = [](int32_t x, int32_t y) {
        return [=] {
            // An ASSERT leaves just this function, not the test; it keeps the next line from using
            // a null pointer.
            ASSERT_NE(gMap->GetPlacedTool(x, y), nullptr);
            EXPECT_TRUE(gMap->GetPlacedTool(x, y)->IsKind(22));
        };
    };
    auto nothingPlaced = [] { EXPECT_EQ(gMap->GetPlacedTools().count, 0); };
    // A NaN makes ordered comparisons false, so a range test that asks whether a value is too low
    // or too high would let it pass; it has to be looked for on its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The values are x, y and type, then level, picture and kinds: a building of type 7 on the lot
    // (4, 5).
    const SavedCell lot{4, 5, 7};
    // Type 12 is a house lot. The pictures 1200 and 1300 lie outside the range 500 to 999 that
    // houses use on a running board, so the load must find new slots for them.
    SavedCell house1200{6, 7, 12, 1, 1200, {2, 3, 0}};
    SavedCell house1300{8, 9, 12, 2, 1300, {1, 4, 6}};
    auto twoHouses = [&] {
        const MAPCELL* a = gMap->GetCell(6, 7);
        const MAPCELL* b = gMap->GetCell(8, 9);
        EXPECT_EQ(a->owner, gPlayers[1]);
        EXPECT_EQ(b->owner, gPlayers[1]);
        for (const MAPCELL* c : {a, b}) {
            // House pictures start at 500, and slot picture - 500 counts their use. A count of 1
            // means the slot was taken by this house and not shared with the other.
            EXPECT_GE(c->picture, 500);
            EXPECT_LT(c->picture, 1000);
            EXPECT_EQ(gMap->GetHouseSlots()[c->picture - 500], 1u);
        }
        EXPECT_NE(a->picture, b->picture);
        EXPECT_EQ(b->level, 2u);
        EXPECT_EQ(b->kinds[2], 6u);
        ASSERT_NE(gPlayers[1]->FindOwnedCell(6, 7), nullptr);
        // The owner's list keeps its own copy of the picture number, which must follow the new
        // slot and not stay at 1200 or 1300.
        EXPECT_EQ(gPlayers[1]->FindOwnedCell(6, 7)->image, a->picture);
        EXPECT_EQ(gPlayers[1]->FindOwnedCell(8, 9)->image, b->picture);
    };
    // The cases run in this order on one game. A file that loads replaces the game in play, so the
    // refusals after it are checked against the loaded game and not the one SetUp made.
    const Case cases[] = {
        // The frame.
        {"cut at 0", none, [](Bytes& b) { b.clear(); }, "too short"},
        {"cut at 99", none, [](Bytes& b) { b.resize(99); }, "too short"},
        {"cut at 103", none, [](Bytes& b) { b.resize(103); }, "too short"},
        {"cut in a piece", none, [](Bytes& b) { b.resize(5000); }, "the body says"},
        {"N off by one", none, [](Bytes& b) { b[kSaveHeaderSize] ^= 1; }, "the body says"},
        {"nine pieces", [](File& f) { f.pieces[9].clear(); }, same, ""},
        {"header length 95", [](File& f) { f.header.headerLength = 95; }, same, "header length is 95"},
        {"another version", [](File& f) { f.header.version = 259; }, same, "version 259"},
        // The records' frame and seats.
        {"character id 9", record(2, kRecordIdOffset, 9), same, "names character 9"},
        {"control type 3", record(3, kRecordControlOffset, 3), same, "control type 3"},
        {"a record's index 7", record(4, kRecordIndexOffset, 7), same, "index 7"},
        {"a record too short", [](File& f) {
             // The record is cut to 5204 bytes and its length word set to 5200, as that word does
             // not count itself. The two agree, so the refusal can come from the minimum alone.
             f.pieces[1].resize(5204);
             PutU32(f.pieces[1].data(), 5200);
         }, same, "less than 5208"},
        {"a record's counts", record(5, kRecordCellCountOffset, 1), same, "counts say 5504"},
        {"a girl in seat 0", record(1, kRecordIdOffset, CHAR_GIRLA), same, "PLAYER 1's record names character 4, not a player"},
        {"a boy as the heroine", record(5, kRecordIdOffset, CHAR_BOYB), same, "names character 1, not a heroine"},
        {"the heroine with control 0", record(5, kRecordControlOffset, CONTROL_HUMAN), same, "control type 0, not 2"},
        {"a player with control 2", record(2, kRecordControlOffset, CONTROL_HEROINE), same, "control type 2, not 0 or 1"},
        {"the header's id of another boy", [](File& f) { f.header.characterIds[2] = 3; }, same,
         "header names character 3 for PLAYER 3's record"},
        // The records' values.
        {"die faces 1000", record(1, kRecordDieFacesOffset, 1000), same, "dice of 1000 faces"},
        {"facing 4", record(2, kRecordFacingOffset, 4), same, "faces direction 4 (at byte 244)"},
        {"facing copy 7", record(3, kRecordFacingCopyOffset, 7), same, "faces direction 7 (at byte 248)"},
        {"position (1e10, 0)", amounts(3, kRecordBoardPosOffset, 1e10f, 0.0f), same, "stands at (1e+10, 0) (at byte 52)"},
        {"position (-5, -5)", amounts(4, kRecordStoredPosOffset, -5.0f, -5.0f), same, "stands at (-5, -5) (at byte 208)"},
        {"position (16, 3)", amounts(5, kRecordBoardPosOffset, 16.0f, 3.0f), same, "off the board of 16 x 40"},
        {"scale 0", amounts(4, kRecordFigureScaleOffset, 0.0f, 1.0f), same, "figure scale of 0,"},
        {"scale 1e30", amounts(4, kRecordFigureScaleOffset, 1e30f, 1.0f), same, "figure scale of 1e+30"},
        {"cash 5e9", amounts(1, kRecordCashOffset, 5e9f, 0.0f), same, "5e+09 in cash"},
        {"bank -2e9", amounts(2, kRecordCashOffset, 0.0f, -2e9f), same, "-2e+09 in the bank"},
        {"cash not a number", amounts(2, kRecordCashOffset, nan, 0.0f), same, "not a number (at byte 36)"},
        {"11 tools", record(1, kRecordToolCountsOffset + 4 * 28, 11), same, "11 tools of kind 28"},
        {"100 tool points", record(1, kRecordToolPointsOffset, 100), same, "100 tool points"},
        {"-1 tool points", record(1, kRecordToolPointsOffset, 0xFFFFFFFF), same, "-1 tool points"},
        {"state flag 0x100", record(3, kRecordStateFlagsOffset, 0x160), same, "state flags 256"},
        // The game-wide values.
        {"current index 7", [](File& f) { f.globals.currentIndex = 7; }, same, "index is 7"},
        {"month 13", [](File& f) { f.globals.calendar.month = 13; }, same, "not a date"},
        // The date the game began, which the computer seats count months from.
        {"a start in month 12", [](File& f) { f.globals.startDate.month = 12; }, same, nullptr,
         [] { EXPECT_EQ(gStartDate.month, 12); }},
        {"a start in month 13", [](File& f) { f.globals.startDate.month = 13; }, same,
         "the start date 13/4, weekday 1 is not a date"},
        {"a start in month 0", [](File& f) { f.globals.startDate.month = 0; }, same, "the start date 0/4"},
        {"a start in month -2^31", [](File& f) { f.globals.startDate.month = std::numeric_limits<int32_t>::min(); },
         same, "the start date -2147483648/4"},
        {"a start on day 32", [](File& f) { f.globals.startDate.day = 32; }, same, "the start date 5/32"},
        {"a start on weekday 7", [](File& f) { f.globals.startDate.weekday = 7; }, same, "the start date 5/4, weekday 7"},
        {"day 0", [](File& f) { f.globals.calendar.day = 0; }, same, "not a date"},
        {"weekday 7", [](File& f) { f.globals.calendar.weekday = 7; }, same, "not a date"},
        {"428 days left", [](File& f) { f.globals.calendar.daysLeft = 428; }, same, "428 days left, more than 427"},
        // The most the calendar tool can give a game on its first day.
        {"427 days left", [](File& f) { f.globals.calendar.daysLeft = 427; }, same, nullptr,
         [] { EXPECT_EQ(gCalendar.daysLeft, 427); }},
        {"heroine 4", [](File& f) { f.globals.heroineIndex = 4; }, same, "heroine is number 4"},
        {"rounds per day 4,000,000,000", [](File& f) { f.globals.roundsPerDay = 4'000'000'000u; }, same,
         "plays 4000000000 rounds a day"},
        {"round counter 1", [](File& f) { f.globals.roundCounter = 1; }, same, "1 of them played"},
        {"flags 0x10000", [](File& f) { f.globals.generalFlags = GF_VOICE | 0x10000; }, same, "bits 0x10000"},
        {"a load request", [](File& f) { f.globals.generalFlags = GF_LOADSLOT; }, same, "bits 0x2 "},
        {"time-up 2", [](File& f) { f.globals.turnTimeUp = 2; }, same, "turn time-up word is 2"},
        {"timer 7", [](File& f) { f.globals.turnTimerRunning = 7; }, same, "turn timer word is 7"},
        {"interest -1", [](File& f) { f.globals.bankInterest = -1.0f; }, same, "interest is -1"},
        {"discount -5", [](File& f) { f.globals.toolShopDiscount = -5.0f; }, same, "discount -5"},
        {"a NaN", [=](File& f) { f.globals.inflation = nan; }, same, "not a number"},
        {"an infinite fine", [](File& f) { f.globals.totalFine = INFINITY; }, same, "not a number"},
        // The board.
        {"no board files", [](File& f) { f.globals.mapNumber = 9; }, same, "map0009.dat"},
        {"board piece counts too large", [](File& f) { PutU32(&f.pieces[6][4], 1000); }, same, "need"},
        {"a road item of kind 2", [](File& f) {
             // A board piece with one road item, x, y and kind; the frame is sound and the kind is
             // what is refused.
             MAPSAVECONTENT c;
             c.items.push_back({1, 1, 2});
             f.pieces[6] = EncodeMapSave(c);
         }, same, "kind 2"},
        // The owned cells.
        {"a road cell claimed", cells({{2, {3, 0, 7}}}), same, "owns the cell (3, 0), which is no lot"},
        {"a cell with no site", cells({{2, {3, 1, 8}}}), same, "owns the cell (3, 1), which is no lot"},
        {"one cell in two seats", cells({{1, lot}, {3, lot}}), same, "PLAYER 3 owns the cell (4, 5), which is claimed twice"},
        {"one cell twice in a seat", cells({{4, lot}, {4, lot}}), same, "which is claimed twice"},
        {"the heroine owning a cell the boys own", cells({{1, lot}, {5, lot}}), same, "the heroine owns the cell (4, 5)"},
        {"a cell at (-1, 0)", cells({{1, {-1, 0, 7}}}), same, "owns the cell (-1, 0), off the board of 16 x 40"},
        {"a cell at (0, 40)", cells({{1, {0, 40, 12}}}), same, "owns the cell (0, 40), off the board"},
        {"level 3", cells({{2, {4, 5, 8, 3}}}), same, "has type 8, level 3"},
        {"type 5", cells({{2, {4, 5, 5}}}), same, "has type 5, level 0"},
        {"a building showing a house picture", cells({{2, {4, 5, 7, 0, 600}}}), same, "shows house picture 600"},
        {"two houses saved at 1,200 and 1,300 come back in two slots", cells({{2, house1200}, {2, house1300}}), same,
         nullptr, twoHouses},
        // A timed tool on a character, as the game attaches one.
        {"seat 0's kind-21 tool on seat 1 with 3 turns", attached(21, 0, 1, 3), same, nullptr, holds(21)},
        {"seat 3's kind-0 tool on seat 1 with 1 turn", attached(0, 3, 1, 1), same, nullptr, holds(0)},
        {"seat 1's own kind-5 tool", attached(5, 1, 1, 2), same, nullptr, holds(5)},
        {"a kind-6 tool", attached(6, 0, 1, 1), same, "PLAYER 2: tool number 0: a tool of kind 6 never lasts"},
        {"a kind-13 tool", attached(13, 0, 1, 1), same, "a tool of kind 13 never lasts on a character"},
        {"a kind-20 tool", attached(20, 0, 1, 1), same, "a tool of kind 20 never lasts on a character"},
        {"a kind-22 tool", attached(22, 0, 1, 1), same, "a tool of kind 22 never lasts on a character"},
        {"a tool of kind 29", attached(29, 0, 1, 1), same, "a tool is of kind 29, not 0 to 28"},
        {"the heroine's tool", attached(3, 4, 1, 3), same, "a lasting tool's user is the heroine, not PLAYER 1 to 4"},
        {"nobody's tool", attached(3, -1, 1, 3), same, "a lasting tool's user is nobody"},
        {"a tool aimed at seat 3 held by seat 1", attached(3, 0, 3, 3), same,
         "a tool of kind 3 held by PLAYER 2 has PLAYER 4 as its target"},
        {"a tool aimed at the heroine held by seat 1", attached(3, 0, 4, 3), same, "has the heroine as its target"},
        {"a tool aimed at nobody", attached(3, 0, -1, 3), same, "has nobody as its target"},
        {"0 turns left", attached(2, 0, 1, 0), same, "a tool of kind 2 has 0 turns left, not 1 to 3"},
        {"4 turns left", attached(2, 0, 1, 4), same, "a tool of kind 2 has 4 turns left, not 1 to 3"},
        {"10^9 turns left", attached(2, 0, 1, 1'000'000'000), same, "has 1000000000 turns left"},
        {"two timed tools", twoAttached, same, "PLAYER 2 holds 2 timed tools, more than one"},
        {"an attached tool's cell x", attached(1, 0, 1, 3, {{kToolRecordPlace, 3}}), same,
         "a tool of kind 1 held by a character has place data 3 (at byte 16), though it is not placed"},
        {"an attached tool's place state", attached(1, 0, 1, 3, {{kToolRecordPlaceState, 1}}), same,
         "has place data 1 (at byte 64)"},
        {"a timed tool's removal class without its bit", attached(1, 0, 1, 3, {{kToolRecordRemoval, kToolRemovalAll}}),
         same, "a tool of kind 1 has removal class 2147483648, not its own 2147483650"},
        {"a timed tool's removal class with bit 0", attached(1, 0, 1, 3, {{kToolRecordRemoval, 0x80000003u}}), same,
         "has removal class 2147483651"},
        // A barrier on the board, where a player may put one.
        {"seat 0's barrier across the road on (3, 0), 6 turns", placed({barrier(3, 0, 1, 0, 6)}), same, nullptr,
         barrierOn(3, 0)},
        {"seat 3's barrier on (13, 0), 1 turn", placed({barrier(13, 0, 1, 3, 1)}), same, nullptr, barrierOn(13, 0)},
        // Two cells from the road's end the road no longer runs straight.
        {"a barrier on (14, 0)", placed({barrier(14, 0, 1, 3, 1)}), same, "on cell (14, 0) a barrier stands across"},
        {"barriers on (3, 0) and (5, 0)", placed({barrier(3, 0, 1, 0, 2), barrier(5, 0, 1, 1, 2)}), same, nullptr,
         barrierOn(5, 0)},
        {"a barrier off the board at (16, 0) is skipped", placed({barrier(16, 0, 1, 0, 3)}), same, nullptr,
         nothingPlaced},
        {"a barrier off the board at (-1, 0) is skipped", placed({barrier(-1, 0, 1, 0, 3)}), same, nullptr,
         nothingPlaced},
        {"a barrier with 0 turns", placed({barrier(3, 0, 1, 0, 0)}), same,
         "on cell (3, 0) a tool of kind 22 has 0 turns left, not 1 to 6"},
        {"a barrier with 7 turns", placed({barrier(3, 0, 1, 0, 7)}), same, "a tool of kind 22 has 7 turns left, not 1 to 6"},
        {"the heroine's barrier", placed({barrier(3, 0, 1, 4, 3)}), same,
         "a lasting tool's user is the heroine, not PLAYER 1 to 4"},
        {"nobody's barrier", placed({barrier(3, 0, 1, -1, 3)}), same, "a lasting tool's user is nobody"},
        {"a barrier aimed at another", placed({barrier(3, 0, 1, 0, 3)}, {{kToolRecordTarget, 2}}), same,
         "a barrier placed by PLAYER 1 has PLAYER 3 as its target"},
        {"a barrier naming (4, 0)", placed({barrier(3, 0, 1, 0, 3)}, {{kToolRecordPlace, 4}}), same,
         "on cell (3, 0) a barrier names cell (4, 0)"},
        {"a barrier's spare word", placed({barrier(3, 0, 1, 0, 3)}, {{kToolRecordPlace + 8, 1}}), same,
         "a barrier's spare place word is 1, not 0"},
        {"a barrier's axis 2", placed({barrier(3, 0, 2, 0, 3)}), same, "a barrier's axis is 2, not 0 or 1"},
        {"a barrier's removal class", placed({barrier(3, 0, 1, 0, 3)}, {{kToolRecordRemoval, 0x80000002u}}), same,
         "a tool of kind 22 has removal class 2147483650, not its own 2147483648"},
        {"a kind-8 tool on the board", placed({barrier(3, 0, 1, 0, 3)}, {{kToolRecordKind, 8}}), same,
         "a tool of kind 8 is never placed on the board"},
        {"a barrier across a road along y on (3, 0)", placed({barrier(3, 0, 0, 0, 3)}), same,
         "on cell (3, 0) a barrier stands across a road along y, which does not run straight"},
        {"a barrier at the road's end (15, 0)", placed({barrier(15, 0, 1, 0, 3)}), same,
         "on cell (15, 0) a barrier stands across a road along x"},
        {"a barrier on (3, 1), no road", placed({barrier(3, 1, 1, 0, 3)}), same,
         "on cell (3, 1) a barrier stands where no barrier is put"},
        {"a barrier on the lot (3, 2)", placed({barrier(3, 2, 1, 0, 3)}), same, "on cell (3, 2) a barrier stands where"},
        {"two barriers on (3, 0)", placed({barrier(3, 0, 1, 0, 3), barrier(3, 0, 1, 1, 3)}), same,
         "on cell (3, 0) a barrier stands where another tool stands"},
        {"barriers side by side on (3, 0) and (4, 0)", placed({barrier(4, 0, 1, 0, 3), barrier(3, 0, 1, 1, 3)}), same,
         "the barriers on cells (3, 0) and (4, 0) stand side by side across one road"},
        {"a road item on a barrier's cell", placed({barrier(3, 0, 1, 0, 3)}, {}, {{3, 0, 1}}), same,
         "a road item lies on the barrier's cell (3, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, because a case that loads removes them and the refusals
        // after it must find them still there.
        for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
            WriteUser(SaveFileName(kSnapshotSlotFirst + i), {1});
        File file = DataBuilder::SaveFixture();
        c.edit(file);
        Bytes bytes = EncodeSaveFile(file);
        // This one case is built by hand: its edit leaves ten pieces, and its bytes are replaced
        // here altogether.
        if (std::string(c.name) == "nine pieces") {
            // Encoding wants ten pieces: drop the last one from the bytes.
            bytes = EncodeSaveFile(DataBuilder::SaveFixture());
            // Leaves out the file's last four bytes, the length word of the empty tenth piece.
            std::vector<uint8_t> body(bytes.begin() + kSaveHeaderSize, bytes.end() - 4);
            // The size less 104 is the old N and covers the whole shortened body, as the four
            // plain bytes are already gone. N is then set to four less than the new size and the
            // body scrambled again, so that its new last four bytes stay plain.
            ScrambleBody(body, static_cast<uint32_t>(bytes.size() - 104));
            PutU32(body.data(), static_cast<uint32_t>(body.size() - 4));
            ScrambleBody(body, static_cast<uint32_t>(body.size() - 4));
            bytes.resize(kSaveHeaderSize);
            bytes.insert(bytes.end(), body.begin(), body.end());
        }
        ASSERT_FALSE(bytes.empty());
        c.damage(bytes);
        WriteUser("Save0003.dat", bytes);
        // Taken after the files are written and before the slot is checked, so that both calls
        // below are measured against it.
        const Held held = Hold();
        // A good file must pass the check and the load without a message, leave a game whose
        // invariants hold, and then meet the case's own checks. The loaded game stays in play for
        // the next case.
        if (c.loaded) {
            EXPECT_EQ(CheckSaveSlot(3), 1) << GetSaveError();
            ASSERT_EQ(LoadGame(3), 1) << GetSaveError();
            EXPECT_EQ(backend.Messages().size(), held.messages);
            EXPECT_EQ(FindBrokenInvariant(), "");
            c.loaded();
            continue;
        }
        // Checking and loading must refuse alike, and each shows its own message: one after the
        // check, two after the load.
        EXPECT_EQ(CheckSaveSlot(3), 0);
        EXPECT_EQ(backend.Messages().size(), held.messages + 1);
        EXPECT_EQ(LoadGame(3), 0);
        // Searching backwards from position 0 can match just at the start, so this tests the
        // prefix. Slot 3 is called D, as the letters begin with A for slot 0.
        EXPECT_EQ(GetSaveError().rfind("SAVE D cannot be loaded: ", 0), 0u) << GetSaveError();
        // For "nine pieces" the reason is empty and is found in any text, so that case proves the
        // refusal but not its wording.
        EXPECT_NE(GetSaveError().find(c.reason), std::string::npos) << GetSaveError();
        Held after = Hold();
        ASSERT_EQ(after.messages, held.messages + 2);
        // The text shown to the player and the one GetSaveError() keeps must be the same.
        EXPECT_EQ(backend.Messages().back().text, GetSaveError());
        after.messages = held.messages;
        EXPECT_TRUE(after == held);
        // Snapshots belong to the game in play; as that game goes on, a refused load must leave
        // them.
        for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
            EXPECT_TRUE(std::filesystem::exists(UserFile(SaveFileName(kSnapshotSlotFirst + i))));
    }
}

// What a player reads of a refused load: the slot and the seat named as the
// screens name them, what is wrong in plain words, the detail after.
TEST_P(SaveGameTest, ARefusedLoadNamesTheSlotAndTheSeatAndSaysWhatIsWrongFirst)
{
    gSaveRecords = DefaultSaveRecords();
    using DataBuilder::SlotFixture;
    // Changes a good save and encodes it again, so the file's frame fits and the reason lies in
    // the changed value.
    auto edited = [](const std::function<void(SAVEFILE&)>& edit) {
        SAVEFILE file = DataBuilder::SaveFixture();
        edit(file);
        return EncodeSaveFile(file);
    };
    struct Case {
        uint32_t slot;
        std::vector<uint8_t> bytes;  // none: a folder of the file's name
        const char* message;
    };
    // In the first message the two sizes differ by 100, the bytes cut off. The seats are named
    // from 1, so piece 3, seat 2, appears as PLAYER 3.
    const Case cases[] = {
        {0, DataBuilder::SlotFixtureBytes(SlotFixture::BodyCut),
         "SAVE A cannot be loaded: the file is damaged or cut short (the body says 26544 bytes, the file holds "
         "26444)."},
        {1, {},
         "SAVE B cannot be loaded: it holds no save file (\"Save0001.dat\" is a folder or another kind of entry, "
         "not a file)."},
        {2, DataBuilder::SlotFixtureBytes(SlotFixture::Version257),
         "SAVE C cannot be loaded: the file was saved by another version of the game (version 257; this game reads "
         "258)."},
        {5, DataBuilder::SlotFixtureBytes(SlotFixture::Bytes20),
         "The automatic save cannot be loaded: the file is too short to be a saved game (it holds 20 bytes, a save "
         "at least 104)."},
        {4, edited([](SAVEFILE& f) { PutU32(&f.pieces[3][kRecordAttributesOffset], 1200); }),
         "SAVE E cannot be loaded: the file holds a value no game writes (PLAYER 3 holds 1200 as attribute 0 (at "
         "byte 948), not 0 to 999)."},
        {3, edited([](SAVEFILE& f) { DataBuilder::AddEventRecord(f.pieces[3], 17, 1, 3, 1); }),
         "SAVE D cannot be loaded: the file holds a value no game writes (PLAYER 3: event number 0: an event of "
         "PLAYER 3 names PLAYER 2 as its owner)."},
        {3, edited([](SAVEFILE& f) { f.globals.mapNumber = 9; }),
         "SAVE D cannot be loaded: the board the game was played on cannot be opened (the board map0009.dat cannot "
         "be opened)."},
        {0, edited([](SAVEFILE& f) { PutF32(&f.pieces[5][kRecordBoardPosOffset], 16.0f); }),
         "SAVE A cannot be loaded: the file does not fit the board it was saved on (the heroine stands at (16, 0) "
         "(at byte 52), off the board of 16 x 40)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears away whatever has the slot's name, a folder too, which could not be written over
        // as a file.
        std::filesystem::remove_all(UserFile(SaveFileName(c.slot)));
        // No bytes stands for a folder of that name, which must be reported as something that is
        // not a file and not passed over as an empty slot.
        if (c.bytes.empty())
            std::filesystem::create_directories(UserFile(SaveFileName(c.slot)));
        else
            WriteUser(SaveFileName(c.slot), c.bytes);
        ExpectRefused(c.slot, c.message);
        // ExpectRefused looks for a part of the text; here the whole must match, so nothing may
        // come before or after it.
        EXPECT_EQ(GetSaveError(), c.message);
        ASSERT_FALSE(backend.Messages().empty());
        EXPECT_EQ(backend.Messages().back().text, c.message);
        std::filesystem::remove_all(UserFile(SaveFileName(c.slot)));
    }
}

// Each of a character's own values at the ends of its range loads and
// saves again as it was; one step past either end is refused with the
// seat, the value and the field.
TEST_P(SaveGameTest, ACharactersValuesLoadWithinTheirRangesAndAreRefusedPastThem)
{
    gSaveRecords = DefaultSaveRecords();
    constexpr uint32_t kHeroinePiece = 5;
    struct Case {
        uint32_t piece;  // 1-4 seats 0-3, 5 the heroine
        // Pairs of byte offset and value. The wider type holds both -1 and 4,000,000,000, which
        // the cast below turns into the 32 bits stored: -1 becomes 0xFFFFFFFF.
        std::vector<std::pair<uint32_t, int64_t>> words;
        const char* reason;  // null: the file loads
    };
    // The offsets step by four bytes within a group: attribute 3 lies at 948 + 4 * 3 = 960, the
    // affection toward PLAYER 3 at 1072 + 4 * 2 = 1080, the change of attribute 5 at 180 + 4 * 5 =
    // 200.
    const Case cases[] = {
        // Attributes 0-999.
        {2, {{960, 0}}, nullptr},
        {2, {{960, 999}}, nullptr},
        {2, {{960, -1}}, "PLAYER 2 holds -1 as attribute 3 (at byte 960), not 0 to 999"},
        {2, {{960, 1000}}, "PLAYER 2 holds 1000 as attribute 3 (at byte 960), not 0 to 999"},
        {1, {{948, 5000}}, "PLAYER 1 holds 5000 as attribute 0"},
        // The meter 0-100.
        {3, {{972, 100}}, nullptr},
        {3, {{972, 101}}, "PLAYER 3 holds 101 as the meter (at byte 972), not 0 to 100"},
        {3, {{972, -1}}, "PLAYER 3 holds -1 as the meter"},
        // The heroine's affection 0-999 toward each seat, and her mood 0-2.
        {kHeroinePiece, {{1072, 0}, {1084, 999}}, nullptr},
        {kHeroinePiece, {{1080, 1000}},
         "the heroine holds 1000 as the affection toward PLAYER 3 (at byte 1080), not 0 to 999"},
        {kHeroinePiece, {{1072, -5}}, "the heroine holds -5 as the affection toward PLAYER 1"},
        {kHeroinePiece, {{1088, 2}}, nullptr},
        {kHeroinePiece, {{1088, 3}}, "the heroine holds 3 as the mood (at byte 1088), not 0 to 2"},
        // A face of the portrait's ten.
        {1, {{976, 9}}, nullptr},
        {1, {{976, 10}}, "PLAYER 1 holds 10 as the face (at byte 976), not 0 to 9"},
        // The gift: none or one of the 42 goods.
        {4, {{1048, -1}}, nullptr},
        {4, {{1048, 41}}, nullptr},
        {4, {{1048, -2}}, "PLAYER 4 holds -2 as the gift (at byte 1048), not -1 to 41"},
        {4, {{1048, 42}}, "PLAYER 4 holds 42 as the gift"},
        // The conditions 0-16.
        {4, {{176, 16}}, nullptr},
        {4, {{176, 17}}, "PLAYER 4 holds 17 as the condition (at byte 176), not 0 to 16"},
        // The weekday choices, each none or one of its own.
        {kHeroinePiece, {{1056, -1}, {1060, 12}, {1064, 11}}, nullptr},
        {kHeroinePiece, {{1056, 5}, {1060, -1}, {1064, -1}}, nullptr},
        {kHeroinePiece, {{1056, 6}}, "the heroine holds 6 as the Tuesday choice (at byte 1056), not -1 to 5"},
        {kHeroinePiece, {{1056, -2}}, "holds -2 as the Tuesday choice"},
        {kHeroinePiece, {{1060, 13}}, "the heroine holds 13 as the Monday choice (at byte 1060), not -1 to 12"},
        {kHeroinePiece, {{1064, 12}}, "holds 12 as the Wednesday choice (at byte 1064), not -1 to 11"},
        // The running activity: up to six turns, the changes its table
        // gives (x 10).
        {2, {{176, 14}, {1124, 6}, {180, -40}, {200, 50}, {204, 40}}, nullptr},
        {2, {{176, 14}, {1124, 7}}, "PLAYER 2 holds 7 as the activity's turns left (at byte 1124), not 0 to 6"},
        {2, {{176, 14}, {1124, 4'000'000'000}}, "PLAYER 2 holds 4000000000 as the activity's turns left"},
        {2, {{180, -41}}, "PLAYER 2 holds -41 as the activity's change of attribute 0 (at byte 180), not -40 to 50"},
        {2, {{200, 51}}, "PLAYER 2 holds 51 as the activity's change of attribute 5 (at byte 200), not -40 to 50"},
        {2, {{204, 41}}, "PLAYER 2 holds 41 as the activity's meter change (at byte 204), not 0 to 40"},
        {2, {{204, -1}}, "PLAYER 2 holds -1 as the activity's meter change"},
        // A figure standing or walking, its actions of the 33 its table holds.
        {3, {{12, 18}, {16, 32}, {20, 32}}, nullptr},
        {3, {{12, 17}}, "PLAYER 3 holds 17 as the motion state (at byte 12), not 0 or 18"},
        {3, {{12, 19}}, "PLAYER 3 holds 19 as the motion state"},
        {3, {{16, 33}}, "PLAYER 3 holds 33 as the moving action (at byte 16), not 0 to 32"},
        {3, {{20, 33}}, "PLAYER 3 holds 33 as the standing action (at byte 20), not 0 to 32"},
        // The heroine's number is her own (heroine 0 here, girl id 4); a boy's is 0.
        {kHeroinePiece, {{1068, 0}}, nullptr},
        {kHeroinePiece, {{1068, 1}}, "the heroine holds 1 as the heroine's number (at byte 1068), not 0"},
        {kHeroinePiece, {{1068, 0x7FFFFFFF}}, "holds 2147483647 as the heroine's number"},
        {1, {{1068, 1}}, "PLAYER 1 holds 1 as the heroine's number (at byte 1068), not 0"},
    };
    for (const Case& c : cases) {
        // The trace names the first word of the case; for a case of several words the one refused
        // may be a later one, which the expected reason names.
        SCOPED_TRACE(std::to_string(c.piece) + " at " + std::to_string(c.words.front().first) + ": " +
                     std::to_string(c.words.front().second));
        // Starts from a good save each time, so the words of the case are the one difference from
        // a file that loads.
        SAVEFILE file = DataBuilder::SaveFixture();
        for (const auto& [at, value] : c.words)
            PutU32(&file.pieces[c.piece][at], static_cast<uint32_t>(value));
        WriteUser("Save0003.dat", EncodeSaveFile(file));
        if (c.reason != nullptr) {
            // Also checks that the refused file left the game in play alone, which may be one
            // loaded by an earlier case.
            ExpectRefused(3, c.reason);
            continue;
        }
        ASSERT_EQ(LoadGame(3), 1) << GetSaveError();
        std::string error;
        // Piece 1 is slot 0, hence the minus one. Equal bytes prove that a value at the end of its
        // range was neither clipped nor dropped on the way in or out.
        EXPECT_EQ(CharacterSlot(static_cast<int>(c.piece) - 1)->Save(error), file.pieces[c.piece]);
    }
}

// The data builder's good saves of every kind load, and saved again are the
// same bytes.
TEST_P(SaveGameTest, TheBuildersSavesOfEveryKindLoadAndSaveAgainAsTheyWere)
{
    gSaveRecords = DefaultSaveRecords();
    std::vector<std::pair<std::string, SAVEFILE>> saves = {
        {"a new game", DataBuilder::SaveFixture()},
        {"a game under way", DataBuilder::UnderWaySaveFixture()},
        {"tools and events attached, barriers placed", DataBuilder::ToolsSaveFixture()},
    };
    // The list holds three saves at the start, so the first of these is called part 1, as 3 - 2 =
    // 1.
    for (const SAVEFILE& file : DataBuilder::EveryRecordSaves())
        saves.emplace_back("every kind of record, part " + std::to_string(saves.size() - 2), file);
    // Not const, since the controller set-up of each file is changed before it is encoded.
    for (auto& [name, file] : saves) {
        SCOPED_TRACE(name);
        // The controller set-up is the program's, written and never read.
        file.globals.controllerConfig = GatherSaveGlobals().controllerConfig;
        const std::vector<uint8_t> bytes = EncodeSaveFile(file);
        WriteUser("Save0003.dat", bytes);
        ASSERT_EQ(LoadGame(3), 1) << GetSaveError();
        EXPECT_EQ(FindBrokenInvariant(), "");
        // Saved to another slot, so the file that was loaded and the one written from it are both
        // there to compare.
        ASSERT_EQ(SaveGame(4), 1) << GetSaveError();
        // Part by part first, for a message that says where they differ.
        SAVEFILE again;
        std::string error;
        ASSERT_TRUE(DecodeSaveFile(ReadUser("Save0004.dat"), again, error)) << error;
        EXPECT_EQ(GlobalsBytes(again.globals), GlobalsBytes(file.globals));
        for (uint32_t i = 1; i < kSavePieces; ++i)
            EXPECT_EQ(again.pieces[i], file.pieces[i]) << "piece " << i;
        // The whole file at last, header included, which the comparison of the pieces above does
        // not cover.
        EXPECT_EQ(ReadUser("Save0004.dat"), bytes);
    }
}

TEST_P(SaveGameTest, AFailedSaveLeavesTheOldFileAndNothingElse)
{
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    const std::vector<uint8_t> old = ReadUser("Save0001.dat");
    using Faults = Platform::Files::ReplaceFaults;
    // The byte positions lie around the file's joints: 99 is the header's last byte, 100 the
    // body's first, 104 the first after N, and the old size less one the last byte. The other
    // cases write the bytes and fail later.
    const Faults cases[] = {{0, false},
                            {1, false},
                            {99, false},
                            {100, false},
                            {104, false},
                            {5000, false},
                            {old.size() - 1, false},
                            {std::nullopt, true},
                            {std::nullopt, false, true},
                            {std::nullopt, false, false, true}};
    for (const Faults& f : cases) {
        SCOPED_TRACE(f.failAtByte ? std::to_string(*f.failAtByte)
                     : f.failRename ? "rename"
                     : f.failSync   ? "sync"
                                    : "ended before the rename");
        // Makes the new save differ from the old one, so a file that had been replaced after all
        // would be noticed. The load at the end of the round sets the cash back.
        gPlayers[0]->cash = 5.0f;
        Platform::Files::SetReplaceFaults(f);
        EXPECT_EQ(SaveGame(1), 0);
        // Cleared before the checks and the load, so that the fault touches the one save.
        Platform::Files::SetReplaceFaults({});
        EXPECT_FALSE(GetSaveError().empty());
        EXPECT_EQ(ReadUser("Save0001.dat"), old);
        // Only a program ended before its rename leaves its temporary file.
        EXPECT_EQ(NoTemporaryFiles(), !f.endBeforeRename);
        // A fresh load finds the previous save.
        ASSERT_EQ(LoadGame(1), 1) << GetSaveError();
        // 1000 is seat 0's cash from StartGame, as first saved; 5 would mean that the failed save
        // had reached the file, or that the load had not replaced the character.
        EXPECT_EQ(gPlayers[0]->cash, 1000.0f);
    }
    // The last fault leaves a temporary file behind. A save that succeeds must not trip over it
    // and must leave none in the folder.
    gPlayers[0]->cash = 5.0f;
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    EXPECT_NE(ReadUser("Save0001.dat"), old);
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_P(SaveGameTest, WithoutTheCharactersOwnRecordsNothingIsSavedOrLoaded)
{
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    // An empty table has no function for characters or tools. SaveGame and LoadGame must find that
    // out before they touch a file or the game.
    gSaveRecords = {};
    EXPECT_EQ(SaveGame(2), 0);
    EXPECT_NE(GetSaveError().find("cannot be saved"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(UserFile("Save0002.dat")));
    const Held held = Hold();
    // The file in slot 1 is good, saved above with the fakes; what stops the load is the table.
    EXPECT_EQ(LoadGame(1), 0);  // its records cannot be read
    Held after = Hold();
    after.messages = held.messages;
    EXPECT_TRUE(after == held);
    // A board with a placed tool cannot be saved without the tools' code.
    gSaveRecords.saveCharacter = SaveFake;
    // The characters can be saved again but the tools still cannot, so the failure comes from this
    // tool, and the message must name its cell.
    TestSupport::PlaceFakeTool(*gMap, 1, 1, 0, TestSupport::MakeTool(2, 0));
    EXPECT_EQ(SaveGame(2), 0);
    EXPECT_NE(GetSaveError().find("(1, 1)"), std::string::npos) << GetSaveError();
}

TEST_P(SaveGameTest, TheCharactersOwnRecordsCarryThemThroughASave)
{
    gSaveRecords = DefaultSaveRecords();
    std::vector<std::vector<uint8_t>> before;
    std::string error;
    for (int i = 0; i < 5; ++i) {
        PLAYEROBJ* c = CharacterSlot(i);
        // Values that differ by character, from 100 to 104 and from 0 to 28, so that records given
        // to the wrong slot would show.
        c->attributes[2] = 100 + i;
        c->affection[1] = 7 * i;
        // Whole cells: the figure made at a load stands on whole cells.
        const float pos[2] = {3.0f + static_cast<float>(i), 4.0f};
        c->SetBoardPos(pos);
        if (i == 1) {
            // Seat 1 owns a lot with a building and a house lot whose
            // composed picture slot lies above 1000 (restored into a free
            // slot, 500).
            MAPCELL lot{};
            lot.type = 7;
            lot.picture = 201;
            // The cell is put on the owner's list alone. After the load the map is a new one, so
            // what its cells show then came out of this record.
            c->AppendOwnedCell(NewOwnedCell(2, 3, lot));
            MAPCELL house{};
            house.type = 12;
            house.level = 1;
            house.kinds[0] = 2;
            house.kinds[1] = 3;
            house.picture = 1200;
            c->AppendOwnedCell(NewOwnedCell(5, 6, house));
        }
        before.push_back(c->Save(error));
    }
    // Two cells add two cell records to the fixed part; the check makes sure that both were
    // written before the file is relied on.
    ASSERT_EQ(before[1].size(), kRecordFixedSize + 2 * kRecordCellSize);
    ASSERT_EQ(SaveGame(0), 1) << GetSaveError();
    ASSERT_EQ(LoadGame(0), 1) << GetSaveError();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CharacterSlot(i)->attributes[2], 100 + i);
        // Seat 1 is left out because its house comes back with another picture number, so its
        // record is not the same bytes. The lines below check its cells one by one.
        if (i != 1) {
            EXPECT_EQ(CharacterSlot(i)->Save(error), before[static_cast<size_t>(i)]);
        }
    }
    const MAPCELL* lot = gMap->GetCell(2, 3);
    EXPECT_EQ(lot->owner, gPlayers[1]);
    EXPECT_EQ(lot->type, 7u);
    EXPECT_EQ(lot->picture, 201);
    const MAPCELL* house = gMap->GetCell(5, 6);
    EXPECT_EQ(house->owner, gPlayers[1]);
    EXPECT_EQ(house->level, 1u);
    EXPECT_EQ(house->kinds[1], 3u);
    // Slot 0 was free, so the house gets picture 500 in place of 1200; the owner's list must say
    // the same.
    EXPECT_EQ(house->picture, 500);
    ASSERT_NE(gPlayers[1]->FindOwnedCell(5, 6), nullptr);
    EXPECT_EQ(gPlayers[1]->FindOwnedCell(5, 6)->image, 500);
    // One of the two cells is of type 7, so the count also shows that the house was not taken in
    // as one.
    EXPECT_EQ(gPlayers[1]->CountOwnedCellsOfType(7), 1);
    // An owned cell of a type no lot has: refused whole.
    std::vector<uint8_t> bytes = ReadUser("Save0000.dat");
    SAVEFILE file;
    ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
    // Cuts seat 1's record down to its first owned cell, the lot. The length word and the cell
    // count are then made to fit, so the frame passes and just the type is wrong.
    file.pieces[2].resize(kRecordFixedSize + kRecordCellSize);
    PutU32(file.pieces[2].data(), static_cast<uint32_t>(file.pieces[2].size() - 4));
    PutU32(&file.pieces[2][kRecordCellCountOffset], 1);
    // The type is the word at byte 12 of the cell's record, which begins right behind the fixed
    // part.
    PutU32(&file.pieces[2][kRecordFixedSize + 12], 5);
    WriteUser("Save0001.dat", EncodeSaveFile(file));
    const Held held = Hold();
    EXPECT_EQ(LoadGame(1), 0);
    EXPECT_NE(GetSaveError().find("has type 5"), std::string::npos) << GetSaveError();
    Held after = Hold();
    after.messages = held.messages;
    EXPECT_TRUE(after == held);
}

TEST_P(SaveGameTest, AWornOutSeatsToolAndAPlacedToolComeBackAndCountOn)
{
    gSaveRecords = DefaultSaveRecords();
    // Seat 2 worn out: the kind-0 tool his meter brings, on him.
    TOOLOBJ* worn = CreateTool(0);
    ASSERT_NE(worn, nullptr);
    // The tool is given its user and no target; after the load both must be seat 2 himself.
    worn->SetUser(gPlayers[2]);
    ASSERT_EQ(gPlayers[2]->AttachTool(worn), 1);
    // Seat 1's barrier across the road on (3, 0), along x, four turns left.
    const TOOLRECORD placed = DataBuilder::BarrierRecord(3, 0, 1, 1, 4).record;
    TOOLOBJ* onCell = ToolFromRecord(placed.data());
    ASSERT_NE(onCell, nullptr);
    // A placed tool is entered twice, in its cell's places and in the map's list of placed tools.
    // The load must do the same, which HasPlacedTool checks below.
    gMap->GetCellItems(3, 0)->tools[0] = onCell;
    gMap->AddPlacedTool(onCell);
    ASSERT_EQ(SaveGame(0), 1) << GetSaveError();
    const std::vector<uint8_t> first = ReadUser("Save0000.dat");
    ASSERT_EQ(LoadGame(0), 1) << GetSaveError();

    ASSERT_EQ(gPlayers[2]->activeTools.count, 1);
    TOOLOBJ* back = gPlayers[2]->FindActiveTool(0);
    // Everything after this goes through the pointer; it leads to the tool the load made, not to
    // the one attached above.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetUser(), gPlayers[2]);
    EXPECT_EQ(back->GetTarget(), gPlayers[2]);
    // Three turns, the most a character's tool may have, and none lost by saving and loading.
    EXPECT_EQ(back->GetTurnsLeft(), 3u);
    TOOLOBJ* cellTool = gMap->GetCellItems(3, 0)->tools[0];
    ASSERT_NE(cellTool, nullptr);
    EXPECT_TRUE(gMap->HasPlacedTool(cellTool));
    // Compares the tool's whole record, so cell, axis, user and the four turns are covered at
    // once.
    EXPECT_EQ(cellTool->Save(), placed);
    EXPECT_EQ(cellTool->GetUser(), gPlayers[1]);
    SAVEFILE a;
    SAVEFILE b;
    std::string error;
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    ASSERT_TRUE(DecodeSaveFile(first, a, error)) << error;
    ASSERT_TRUE(DecodeSaveFile(ReadUser("Save0001.dat"), b, error)) << error;
    for (uint32_t i = 1; i < kSavePieces; ++i)
        EXPECT_EQ(a.pieces[i], b.pieces[i]) << i;
    // His next turn counts the tool on.
    gPlayers[2]->SetFlags(PSF_TOOLSDUE);
    // With the flag set, beginning the turn counts the tool down from 3 to 2. It stays on him, as
    // a tool with turns left must.
    gPlayers[2]->BeginTurn();
    EXPECT_EQ(back->GetTurnsLeft(), 2u);
    EXPECT_EQ(gPlayers[2]->activeTools.count, 1);

    // A tool of no kind in seat 2's record, or of no character on the
    // board: the whole file is refused and the game in play stays.
    struct Case {
        const char* name;
        uint32_t piece;
        const char* reason;
    } const cases[] = {
        {"seat 2's tool of kind 29", 3, "of kind 29"},
        {"the placed tool's user 5", kSaveMapPiece, "user is character 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the decoded first save, which is good but for the one word
        // changed.
        SAVEFILE file = a;
        if (c.piece == kSaveMapPiece) {
            MAPSAVECONTENT content;
            ASSERT_TRUE(DecodeMapSave(file.pieces[c.piece], content, error)) << error;
            ASSERT_EQ(content.tools.size(), 1u);
            // Characters are numbered 0 to 4, so 5 is the first number that names nobody.
            PutU32(&content.tools[0].record[kToolRecordUser], 5);
            file.pieces[c.piece] = EncodeMapSave(content);
        } else {
            // Seat 2 owns no cell, so his tool's record begins directly behind the fixed part;
            // with owned cells it would lie further on.
            PutU32(&file.pieces[c.piece][kRecordFixedSize + kToolRecordKind], 29);
        }
        WriteUser("Save0002.dat", EncodeSaveFile(file));
        const Held held = Hold();
        EXPECT_EQ(LoadGame(2), 0);
        EXPECT_NE(GetSaveError().find(c.reason), std::string::npos) << GetSaveError();
        Held after = Hold();
        after.messages = held.messages;
        EXPECT_TRUE(after == held);
        // The state held does not cover the tools, so their addresses are compared here: both must
        // still be the objects the first load made.
        EXPECT_EQ(gPlayers[2]->FindActiveTool(0), back);
        EXPECT_EQ(gMap->GetCellItems(3, 0)->tools[0], cellTool);
    }
}

// Parameterised tests do not run until they are given values; one pixel format is enough here, and
// the fixture's base takes it as its parameter.
INSTANTIATE_TEST_SUITE_P(Rgb565, SaveGameTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
