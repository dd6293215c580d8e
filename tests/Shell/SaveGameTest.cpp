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
#include "Shell/SaveGame.h"
#include "Shell/TurnList.h"
#include "Support/FakeTools.h"
#include "Support/InputFixture.h"

using DataBuilder::BoardFile;

namespace {

constexpr uint32_t kCashOffset = 36;
constexpr uint32_t kPointsOffset = 1052;

// The characters' records as the fixture writer makes them, with the cash
// and tool points that tell the characters apart.
std::vector<uint8_t> SaveFake(const PLAYEROBJ& p, std::string&)
{
    std::vector<uint8_t> record = DataBuilder::CharacterRecord(p.GetCharacterId(), p.GetControlType(), p.GetIndex(),
                                                               static_cast<uint8_t>(p.GetIndex()));
    PutF32(&record[kCashOffset], p.cash);
    PutU32(&record[kPointsOffset], static_cast<uint32_t>(p.toolPoints));
    return record;
}

bool CanLoadFake(std::span<const uint8_t>, std::string&)
{
    return true;
}

int LoadFake(PLAYEROBJ& p, std::span<const uint8_t> record)
{
    p.cash = GetF32(&record[kCashOffset]);
    p.toolPoints = static_cast<int32_t>(GetU32(&record[kPointsOffset]));
    return 1;
}

std::vector<uint8_t> GlobalsBytes(const SAVEGLOBALS& g)
{
    std::vector<uint8_t> out(kSaveGlobalsSize);
    WriteSaveGlobals(g, out.data());
    return out;
}

class SaveGameTest : public TestSupport::MapFixture {
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x03E0}, {{80, 60, 0x001F}}));
        WriteBoard(0, BoardFile::Blank(16, 40), &elements);
        WriteBoard(1, BoardFile::Blank(12, 12), &elements);
        Start();
        before_ = GatherSaveGlobals();
        beforeFlags_ = gGeneralFlags;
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
        ClearTurnList(&gTurnList);
        DeleteCharacters();
        delete gMap;
        gMap = nullptr;
        EXPECT_EQ(TestSupport::FakeTool::live, 0);
        gSaveRecords = DefaultSaveRecords();
        DeleteControllers();
        DeleteControllerMgr();
        TestSupport::ResetInputDevices();
        RestoreSaveGlobals(before_);
        gGeneralFlags = beforeFlags_;
        gSnapshotIndex = 0;
        Platform::Files::SetReplaceFaults({});
        TestSupport::MapFixture::TearDown();
    }
    // A game as a new game sets it up: four computer boys, the heroine
    // first in the list and current.
    void StartGame(uint32_t board)
    {
        for (uint32_t seat = 0; seat < 4; ++seat) {
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
            gPlayers[seat]->cash = 1000.0f * static_cast<float>(seat + 1);
            gPlayers[seat]->toolPoints = static_cast<int32_t>(10 + seat);
        }
        gHeroine = CreatePlayer(CHAR_GIRLB, CONTROL_HEROINE, kHeroineIndex);
        std::string error;
        gMap = OpenBoard(static_cast<int32_t>(board), error);
        ASSERT_NE(gMap, nullptr) << error;
        gMapNumber = board;
        AppendTurnListNode(&gTurnList, gHeroine);
        for (PLAYEROBJ* p : gPlayers)
            AppendTurnListNode(&gTurnList, p);
        gCurrentPlayer = gHeroine;
        gCalendar = {6, 20, 1, 3, 0, 12, 1, 11, 300};
        gStartDate = {6, 9, 2026, 2, 0, 0, 0, 0, 365};
    }
    std::filesystem::path UserFile(const std::string& name) const { return folders.Root() / "user" / name; }
    std::vector<uint8_t> ReadUser(const std::string& name) const
    {
        std::ifstream in(UserFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteUser(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(folders.Root() / "user");
        TestSupport::WriteBytes(UserFile(name), bytes);
    }
    bool NoTemporaryFiles() const
    {
        for (const auto& e : std::filesystem::directory_iterator(folders.Root() / "user"))
            if (e.path().extension() == ".tmp")
                return false;
        return true;
    }
    // Every value of the running game a refused load must leave alone.
    struct Held {
        std::vector<uint8_t> globals;
        uint32_t flags;
        uint32_t snapshot;
        PLAYEROBJ* characters[5];
        PLAYEROBJ* current;
        MAPOBJ* map;
        CONTROLLEROBJ* controllers[4];
        CONTROLLERMGR* manager;
        LISTNODE* head;
        int32_t count;
        size_t messages;
        bool operator==(const Held&) const = default;
    };
    Held Hold() const
    {
        Held h{GlobalsBytes(GatherSaveGlobals()), gGeneralFlags, gSnapshotIndex, {}, gCurrentPlayer, gMap, {},
               gControllerMgr.get(), gTurnList.head, gTurnList.count, backend.Messages().size()};
        for (int i = 0; i < 5; ++i)
            h.characters[i] = CharacterSlot(i);
        for (int i = 0; i < 4; ++i)
            h.controllers[i] = gControllers[static_cast<size_t>(i)].get();
        return h;
    }

    SAVEGLOBALS before_{};
    uint32_t beforeFlags_ = 0;
};

TEST_P(SaveGameTest, AGameSavedAndLoadedComesBackWhole)
{
    TestSupport::PlaceFakeTool(*gMap, 3, 7, 0, TestSupport::MakeTool(5, 1));
    TestSupport::PlaceFakeTool(*gMap, 3, 7, 2, TestSupport::MakeTool(6, 2));
    TestSupport::PlaceFakeTool(*gMap, 12, 30, 3, TestSupport::MakeTool(7, 3));
    gRoundsPerDay = 3;
    gRoundCounter = 2;
    gRoundsPerDayTimer = 4;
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
    EXPECT_EQ(saved.turnTimeLimit + saved.turnTimerRunning + saved.turnTimeUp + saved.fourthHeroineUnlocked, 4u);
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    const std::vector<uint8_t> first = ReadUser("Save0001.dat");
    EXPECT_TRUE(NoTemporaryFiles());

    for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
        WriteUser(SaveFileName(kSnapshotSlotFirst + i), {1});
    const Held old = Hold();
    RestoreSaveGlobals(DataBuilder::SaveFixture().globals);
    gControllerConfig = 2;  // not restored by a load
    gSnapshotIndex = 3;
    ASSERT_EQ(LoadGame(1), 1) << GetSaveError();

    SAVEGLOBALS loaded = GatherSaveGlobals();
    EXPECT_EQ(loaded.controllerConfig, 2);
    loaded.controllerConfig = saved.controllerConfig;
    EXPECT_EQ(GlobalsBytes(loaded), GlobalsBytes(saved));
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
    EXPECT_EQ(gTurnList.cursor, static_cast<LISTNODE*>(gPlayers[3]));
    for (uint32_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(gPlayers[seat]->cash, 1000.0f * static_cast<float>(seat + 1));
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
    for (uint32_t i = 1; i < kSavePieces; ++i)
        EXPECT_EQ(a.pieces[i], b.pieces[i]) << i;
    EXPECT_EQ(GetU32(&a.pieces[kSaveMapPiece][4]), 3u);
    EXPECT_NE(gMap->GetCellItems(3, 7)->tools[1], nullptr);
    EXPECT_NE(gMap->GetCellItems(12, 30)->tools[0], nullptr);
}

TEST_P(SaveGameTest, TheCurrentCharacterComesBackByItsIndex)
{
    for (uint32_t index = 0; index <= kHeroineIndex; ++index) {
        SCOPED_TRACE(index);
        gCurrentPlayer = CharacterSlot(static_cast<int>(index));
        ASSERT_EQ(SaveGame(0), 1) << GetSaveError();
        ASSERT_EQ(LoadGame(0), 1) << GetSaveError();
        EXPECT_EQ(gCurrentPlayer, CharacterSlot(static_cast<int>(index)));
        EXPECT_EQ(gCurrentPlayer->GetFlags() & PSF_TOOLSDUE, 0u);
    }
}

TEST_P(SaveGameTest, ASaveDropsTheLoadAndTitleRequests)
{
    gGeneralFlags = GF_VOICE | GF_LOADSLOT | GF_TOTITLE;
    EXPECT_EQ(GatherSaveGlobals().generalFlags, GF_VOICE);
    ASSERT_EQ(SaveGame(5), 1) << GetSaveError();
    const Held held = Hold();
    EXPECT_EQ(CheckSaveSlot(5), 1) << GetSaveError();
    EXPECT_TRUE(Hold() == held);
    ASSERT_EQ(LoadGame(5), 1) << GetSaveError();
    EXPECT_EQ(gGeneralFlags, GF_VOICE);
}

TEST_P(SaveGameTest, AMissingFileLoadsNothingAndSaysNothing)
{
    const Held held = Hold();
    EXPECT_EQ(CheckSaveSlot(4), 0);
    EXPECT_EQ(LoadGame(4), 0);
    EXPECT_TRUE(Hold() == held);
}

TEST_P(SaveGameTest, DamagedFilesAreRefusedAndTheRunningGameStays)
{
    using File = SAVEFILE;
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char* name;
        std::function<void(File&)> edit;     // before encoding
        std::function<void(Bytes&)> damage;  // after
        const char* reason;
    };
    auto none = [](File&) {};
    auto same = [](Bytes&) {};
    auto record = [](uint32_t piece, uint32_t offset, uint32_t value) {
        return [=](File& f) { PutU32(&f.pieces[piece][offset], value); };
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"cut at 0", none, [](Bytes& b) { b.clear(); }, "too short"},
        {"cut at 99", none, [](Bytes& b) { b.resize(99); }, "too short"},
        {"cut at 103", none, [](Bytes& b) { b.resize(103); }, "too short"},
        {"cut in a piece", none, [](Bytes& b) { b.resize(5000); }, "the body says"},
        {"N off by one", none, [](Bytes& b) { b[kSaveHeaderSize] ^= 1; }, "the body says"},
        {"nine pieces", [](File& f) { f.pieces[9].clear(); }, same, ""},
        {"header length 95", [](File& f) { f.header.headerLength = 95; }, same, "header length is 95"},
        {"another version", [](File& f) { f.header.version = 259; }, same, "version 259"},
        {"character id 9", record(2, kRecordIdOffset, 9), same, "names character 9"},
        {"control type 3", record(3, kRecordControlOffset, 3), same, "control type 3"},
        {"a record's index 7", record(4, kRecordIndexOffset, 7), same, "index 7"},
        {"a record too short", [](File& f) {
             f.pieces[1].resize(5204);
             PutU32(f.pieces[1].data(), 5200);
         }, same, "less than 5208"},
        {"a record's counts", record(5, kRecordCellCountOffset, 1), same, "counts say 5504"},
        {"current index 7", [](File& f) { f.globals.currentIndex = 7; }, same, "index is 7"},
        {"month 13", [](File& f) { f.globals.calendar.month = 13; }, same, "not a date"},
        {"day 0", [](File& f) { f.globals.calendar.day = 0; }, same, "not a date"},
        {"weekday 7", [](File& f) { f.globals.calendar.weekday = 7; }, same, "not a date"},
        {"heroine 4", [](File& f) { f.globals.heroineIndex = 4; }, same, "heroine is number 4"},
        {"a NaN", [=](File& f) { f.globals.inflation = nan; }, same, "not a number"},
        {"an infinite fine", [](File& f) { f.globals.totalFine = INFINITY; }, same, "not a number"},
        {"no board files", [](File& f) { f.globals.mapNumber = 9; }, same, "map0009.dat"},
        {"board piece counts too large", [](File& f) { PutU32(&f.pieces[6][4], 1000); }, same, "need"},
        {"a road item of kind 2", [](File& f) {
             MAPSAVECONTENT c;
             c.items.push_back({1, 1, 2});
             f.pieces[6] = EncodeMapSave(c);
         }, same, "kind 2"},
    };
    for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
        WriteUser(SaveFileName(kSnapshotSlotFirst + i), {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File file = DataBuilder::SaveFixture();
        c.edit(file);
        Bytes bytes = EncodeSaveFile(file);
        if (std::string(c.name) == "nine pieces") {
            // Encoding wants ten pieces: drop the last one from the bytes.
            bytes = EncodeSaveFile(DataBuilder::SaveFixture());
            std::vector<uint8_t> body(bytes.begin() + kSaveHeaderSize, bytes.end() - 4);
            ScrambleBody(body, static_cast<uint32_t>(bytes.size() - 104));
            PutU32(body.data(), static_cast<uint32_t>(body.size() - 4));
            ScrambleBody(body, static_cast<uint32_t>(body.size() - 4));
            bytes.resize(kSaveHeaderSize);
            bytes.insert(bytes.end(), body.begin(), body.end());
        }
        ASSERT_FALSE(bytes.empty());
        c.damage(bytes);
        WriteUser("Save0003.dat", bytes);
        const Held held = Hold();
        EXPECT_EQ(CheckSaveSlot(3), 0);
        EXPECT_EQ(backend.Messages().size(), held.messages + 1);
        EXPECT_EQ(LoadGame(3), 0);
        EXPECT_NE(GetSaveError().find("slot 3"), std::string::npos) << GetSaveError();
        EXPECT_NE(GetSaveError().find(c.reason), std::string::npos) << GetSaveError();
        Held after = Hold();
        ASSERT_EQ(after.messages, held.messages + 2);
        EXPECT_EQ(backend.Messages().back().text, GetSaveError());
        after.messages = held.messages;
        EXPECT_TRUE(after == held);
        for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
            EXPECT_TRUE(std::filesystem::exists(UserFile(SaveFileName(kSnapshotSlotFirst + i))));
    }
}

TEST_P(SaveGameTest, AFailedSaveLeavesTheOldFileAndNothingElse)
{
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    const std::vector<uint8_t> old = ReadUser("Save0001.dat");
    gPlayers[0]->cash = 5.0f;
    using Faults = Platform::Files::ReplaceFaults;
    const Faults cases[] = {{0, false},   {1, false},    {99, false},         {100, false},
                            {104, false}, {5000, false}, {old.size() - 1, false}, {std::nullopt, true}};
    for (const Faults& f : cases) {
        SCOPED_TRACE(f.failAtByte ? std::to_string(*f.failAtByte) : "rename");
        Platform::Files::SetReplaceFaults(f);
        EXPECT_EQ(SaveGame(1), 0);
        EXPECT_FALSE(GetSaveError().empty());
        EXPECT_EQ(ReadUser("Save0001.dat"), old);
        EXPECT_TRUE(NoTemporaryFiles());
    }
    Platform::Files::SetReplaceFaults({});
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    EXPECT_NE(ReadUser("Save0001.dat"), old);
}

TEST_P(SaveGameTest, WithoutTheCharactersOwnRecordsNothingIsSavedOrLoaded)
{
    ASSERT_EQ(SaveGame(1), 1) << GetSaveError();
    gSaveRecords = {};
    EXPECT_EQ(SaveGame(2), 0);
    EXPECT_NE(GetSaveError().find("cannot be saved"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(UserFile("Save0002.dat")));
    const Held held = Hold();
    EXPECT_EQ(LoadGame(1), 0);  // its records cannot be read
    Held after = Hold();
    after.messages = held.messages;
    EXPECT_TRUE(after == held);
    // A board with a placed tool cannot be saved without the tools' code.
    gSaveRecords.saveCharacter = SaveFake;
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
        c->attributes[2] = 100 + i;
        c->affection[1] = 7 * i;
        // Whole cells: the figure made at a load stands on whole cells.
        const float pos[2] = {3.0f + static_cast<float>(i), 4.0f};
        c->SetBoardPos(pos);
        if (i == 1) {
            // Seat 1 owns a lot with a building and a house lot whose
            // composed picture slot lies above 1000 (restored into 500).
            MAPCELL lot{};
            lot.type = 7;
            lot.picture = 201;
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
    ASSERT_EQ(before[1].size(), kRecordFixedSize + 2 * kRecordCellSize);
    ASSERT_EQ(SaveGame(0), 1) << GetSaveError();
    ASSERT_EQ(LoadGame(0), 1) << GetSaveError();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CharacterSlot(i)->attributes[2], 100 + i);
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
    EXPECT_EQ(house->picture, 500);
    ASSERT_NE(gPlayers[1]->FindOwnedCell(5, 6), nullptr);
    EXPECT_EQ(gPlayers[1]->FindOwnedCell(5, 6)->image, 500);
    EXPECT_EQ(gPlayers[1]->CountOwnedCellsOfType(7), 1);
    // An owned cell of a type no lot has: refused whole.
    std::vector<uint8_t> bytes = ReadUser("Save0000.dat");
    SAVEFILE file;
    ASSERT_TRUE(DecodeSaveFile(bytes, file, error)) << error;
    file.pieces[2].resize(kRecordFixedSize + kRecordCellSize);
    PutU32(file.pieces[2].data(), static_cast<uint32_t>(file.pieces[2].size() - 4));
    PutU32(&file.pieces[2][kRecordCellCountOffset], 1);
    PutU32(&file.pieces[2][kRecordFixedSize + 12], 5);
    WriteUser("Save0001.dat", EncodeSaveFile(file));
    const Held held = Hold();
    EXPECT_EQ(LoadGame(1), 0);
    EXPECT_NE(GetSaveError().find("has type 5"), std::string::npos) << GetSaveError();
    Held after = Hold();
    after.messages = held.messages;
    EXPECT_TRUE(after == held);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, SaveGameTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
