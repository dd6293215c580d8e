// The mini-games' frames on the default data set: for each game a frame
// of its way in (the tiles over the board), of play and of the results,
// each a Run and a presented screen, beside one frame of the bare board
// (its animation step and a presented screen). Seat 0 is a human without a
// device, the others the computer's, so every game plays. A frame must
// stay well within the 33 ms tick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/StartupPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"
#include "MiniGames/MiniGame.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Players/Player.h"
#include "Support/TempFolders.h"

namespace {

// The town, the mini-games' packs, the screen and the players, for the
// whole run.
class Arcade {
public:
    Arcade()
    {
        std::string error;
        const auto data = folders_.Root() / "data";
        if (!DataBuilder::WriteDefaultBoards(data, error) || !DataBuilder::WriteStartupPacks(data, error) ||
            !DataBuilder::WriteMiniGamePacks(data, error) ||
            !DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) ||
            !DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        gPlatform = &backend_;
        if (InitPixelFormat(1) != 1)
            return;
        gScreen = new SCREENOBJ;
        gScreen->Init(100);
        gBackCanvas = CreateImage(640, 480, 0);
        gCanvas = CreateImage(640, 480, 0);
        gScreen->AddObject(0, gBackCanvas, 0);
        gScreen->AddObject(1, gCanvas, 0);
        gMap = OpenBoard(0, error);
        if (gMap == nullptr) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        for (int s = 0; s < kPlayerCount; ++s)
            gPlayers[s] = CreatePlayer(static_cast<uint32_t>(s), s == 0 ? CONTROL_HUMAN : CONTROL_COMPUTER,
                                       static_cast<uint32_t>(s));
        ready_ = gPlayers[3] != nullptr;
    }
    bool Ready() const { return ready_; }

private:
    TestSupport::TempFolders folders_;
    Platform::HeadlessBackend backend_{folders_.Folders()};
    bool ready_ = false;
};

bool ArcadeOrSkip(benchmark::State& state)
{
    static Arcade arcade;
    if (!arcade.Ready())
        state.SkipWithError("the default data set does not load");
    return arcade.Ready();
}

// The time left of any game, through the frame's own field.
struct TimeLeftAccess : MINIGAMEOBJ {
    static int32_t MINIGAMEOBJ::*Field() { return &TimeLeftAccess::timeLeft; }
};

// A game over the board, played on (untimed) to the stage; play is cut
// short when the stage lies past it.
std::unique_ptr<MINIGAMEOBJ> GameAt(int32_t index, int8_t stage)
{
    gMap->Redraw(0);
    std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(index));
    for (int i = 0; i < 20000 && game->GetStage() < stage; ++i) {
        if (game->GetStage() == MGSTAGE_PLAY && stage > MGSTAGE_PLAY)
            (*game).*TimeLeftAccess::Field() = 1;
        game->Run();
        gScreen->Present();  // which ticks the banners
    }
    return game;
}

// Frames of the game while it is in stage, each a Run and a present; a
// game that leaves the stage is made again (untimed).
void TimeStage(benchmark::State& state, int8_t stage)
{
    if (!ArcadeOrSkip(state))
        return;
    const auto index = static_cast<int32_t>(state.range(0));
    std::unique_ptr<MINIGAMEOBJ> game = GameAt(index, stage);
    for (auto _ : state) {
        game->Run();
        gScreen->Present();
        if (game->GetStage() != stage) {
            state.PauseTiming();
            game.reset();
            game = GameAt(index, stage);
            state.ResumeTiming();
        }
    }
}

void BM_WayIn(benchmark::State& state)
{
    TimeStage(state, MGSTAGE_TRANSITIONIN);
}
BENCHMARK(BM_WayIn)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Play(benchmark::State& state)
{
    TimeStage(state, MGSTAGE_PLAY);
}
BENCHMARK(BM_Play)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Results(benchmark::State& state)
{
    TimeStage(state, MGSTAGE_RESULTS);
}
BENCHMARK(BM_Results)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_BareBoardFrame(benchmark::State& state)
{
    if (!ArcadeOrSkip(state))
        return;
    gMap->Redraw(0);
    for (auto _ : state) {
        gMap->Animate(0);
        gScreen->Present();
    }
}
BENCHMARK(BM_BareBoardFrame)->Unit(benchmark::kMillisecond);

} // namespace
