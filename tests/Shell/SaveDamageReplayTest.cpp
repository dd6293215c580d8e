// Damaged saves loaded into a whole game: whatever the first phase of a
// load accepts, the second loads, the game's invariants hold on the game it
// gives and the game saves again; whatever it refuses leaves the game in
// play as it was. The inputs are the save fuzz target's (DataBuilder/
// SaveDamage.h): a few made here, or every file of the folder named by
// TVO_SAVE_INPUTS (./build.sh replays the fuzz target's corpus so).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "DataBuilder/SaveDamage.h"
#include "GameSupport/InputDevices.h"
#include "Map/MapFixture.h"
#include "Players/Player.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/SaveGame.h"
#include "Support/InputFixture.h"

namespace {

// The boards a save may name; a save naming another is refused by the load
// (its board does not open), not by the checks.
constexpr uint32_t kBoards = 3;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Each save whole, cut, and damaged by a few bytes at a time.
std::vector<Input> MadeInputs(size_t bases)
{
    std::vector<Input> inputs;
    std::mt19937 random(5);
    for (size_t pick = 0; pick < bases; ++pick) {
        const uint8_t b = static_cast<uint8_t>(pick);
        inputs.push_back({"save " + std::to_string(pick) + " whole", {b, 0xFF, 0xFF}});
        inputs.push_back({"save " + std::to_string(pick) + " cut", {b, 0x00, 0x20}});
        for (int n = 0; n < 12; ++n) {
            Input input{"save " + std::to_string(pick) + " damage " + std::to_string(n), {b, 0xFF, 0xFF}};
            for (int patch = 0; patch <= n % 3; ++patch)
                for (int i = 0; i < 3; ++i)
                    input.bytes.push_back(static_cast<uint8_t>(random()));
            inputs.push_back(std::move(input));
        }
    }
    return inputs;
}

std::vector<Input> FolderInputs(const std::filesystem::path& folder)
{
    std::vector<Input> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

class SaveDamageReplay : public TestSupport::MapFixture {
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x03E0}, {{80, 60, 0x001F}}));
        for (uint32_t board = 0; board < kBoards; ++board)
            WriteBoard(static_cast<int>(board), DataBuilder::DamageBoardFile(), &elements);
        Start();
        // The checks as the start-up sets them: off, looking from here.
        ConfigureGameChecks(false, "");
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitMouse();
        MakeControllers();
        gSaveRecords = DefaultSaveRecords();
        std::string error;
        aside_.reset(OpenBoard(0, error));
        ASSERT_NE(aside_, nullptr) << error;
    }
    void TearDown() override
    {
        aside_.reset();
        DeleteHeldGame();
        DeleteControllers();
        DeleteControllerMgr();
        TestSupport::ResetInputDevices();
        TestSupport::MapFixture::TearDown();
    }
    // The first phase as the fuzz target runs it, on the board aside; and
    // the board the file names.
    bool FirstPhasePasses(const std::vector<uint8_t>& bytes, uint32_t& board, std::string& error) const
    {
        SAVEFILE file;
        MAPSAVECONTENT mapPiece;
        const bool passes = CheckSaveFile(bytes, gSaveRecords, file, mapPiece, error) &&
                            CheckSaveOnBoard(file, mapPiece, gSaveRecords, *aside_, error);
        board = file.globals.mapNumber;
        return passes;
    }
    void WriteSlot(const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(folders.Root() / "user");
        TestSupport::WriteBytes(folders.Root() / "user" / "Save0003.dat", bytes);
    }
    void Replay(const std::vector<Input>& inputs)
    {
        const std::vector<DataBuilder::DamageBase> bases = DataBuilder::DamageBases();
        // A game in play to begin with: the first save whole.
        WriteSlot(DataBuilder::StoredSave(bases[0].plain));
        ASSERT_EQ(LoadGame(3), 1) << GetSaveError();
        size_t loaded = 0;
        for (const Input& input : inputs) {
            SCOPED_TRACE(input.name);
            const std::vector<uint8_t> bytes = DataBuilder::DamagedSave(bases, input.bytes);
            std::string why;
            uint32_t board = 0;
            const bool passes = FirstPhasePasses(bytes, board, why) && board < kBoards;
            const std::vector<uint8_t> held = EncodeRunningGame();
            const MAPOBJ* heldMap = gMap;
            WriteSlot(bytes);
            if (!passes) {
                EXPECT_EQ(LoadGame(3), 0) << why;
                EXPECT_EQ(gMap, heldMap);
                EXPECT_TRUE(EncodeRunningGame() == held) << "a refused load changed the game in play";
                continue;
            }
            ASSERT_EQ(LoadGame(3), 1) << GetSaveError();
            ++loaded;
            EXPECT_EQ(FindBrokenInvariant(), "");
            EXPECT_FALSE(EncodeRunningGame().empty()) << GetSaveError();
        }
        std::printf("%zu inputs replayed, %zu of them loaded\n", inputs.size(), loaded);
    }
    std::unique_ptr<MAPOBJ> aside_;
};

TEST_P(SaveDamageReplay, WhatTheFirstPhaseAcceptsLoadsAndWhatItRefusesLeavesTheGameAlone)
{
    if (const char* folder = std::getenv("TVO_SAVE_INPUTS"); folder != nullptr && *folder != '\0') {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << "TVO_SAVE_INPUTS names no folder: " << folder;
        Replay(FolderInputs(folder));
    }
    else
        Replay(MadeInputs(DataBuilder::DamageBases().size()));
}

INSTANTIATE_TEST_SUITE_P(Rgb565, SaveDamageReplay, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
