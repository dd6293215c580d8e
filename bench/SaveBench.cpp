// Saving a game in progress (the default town, five characters, placed
// tools) into its slot, in one run beside one plain write of the same bytes:
// what building the file in memory and replacing it safely costs over
// writing it in place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/SaveFiles.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Shell/SaveGame.h"
#include "Support/FakeTools.h"
#include "Support/TempFolders.h"

namespace {

// A game on the default town on a headless back end, for the whole run.
class Game {
public:
    Game()
    {
        std::string error;
        const auto data = folders_.Root() / "data";
        if (!DataBuilder::WriteDefaultBoards(data, error) ||
            !DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) ||
            !DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (InitPixelFormat(1) != 1)
            return;
        gCanvas = CreateImage(640, 480, 0);
        gMap = OpenBoard(0, error);
        if (gMap == nullptr) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        for (uint32_t seat = 0; seat < 4; ++seat)
            gPlayers[seat] = CreatePlayer(seat, CONTROL_COMPUTER, seat);
        gHeroine = CreatePlayer(CHAR_GIRLA, CONTROL_HEROINE, kHeroineIndex);
        gCurrentPlayer = gHeroine;
        // A game on its first day: the load refuses one without a start date.
        gCalendar = {5, 4, 1, 1, 0, 0, 0, 0, 365};
        gStartDate = gCalendar;
        gSaveRecords.tools = TestSupport::kFakeTools;
        for (int i = 0; i < 20; ++i)
            TestSupport::PlaceFakeTool(*gMap, i, i, 0, TestSupport::MakeTool(static_cast<uint32_t>(i), 0));
        ready_ = SaveGame(kAutoSaveSlot) == 1 && CheckSaveSlot(kAutoSaveSlot) == 1;
        if (!ready_) {
            std::fprintf(stderr, "%s\n", GetSaveError().c_str());
            return;
        }
        std::ifstream in(backend_.GetFiles().UserPath(SaveFileName(kAutoSaveSlot)), std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }
    bool Ready() const { return ready_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::filesystem::path PlainPath() { return backend_.GetFiles().UserPath("plain.dat"); }

private:
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
    std::vector<uint8_t> bytes_;
    bool ready_ = false;
};

Game& TheGame()
{
    static Game game;
    return game;
}

void BM_SaveGame(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.Ready()) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveGame(kAutoSaveSlot));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * game.Bytes().size()));
}
BENCHMARK(BM_SaveGame);

void BM_PlainWrite(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.Ready()) {
        state.SkipWithError("no game");
        return;
    }
    const std::filesystem::path path = game.PlainPath();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(game.Bytes().data(), 1, game.Bytes().size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * game.Bytes().size()));
}
BENCHMARK(BM_PlainWrite);

} // namespace
