// Every game left in any stage frees all it holds (the sanitizer build
// checks for leaks and double frees), and every game runs to its end with
// no pack at all: a missing picture is null, a missing sequence ends at
// once.
#include <filesystem>

#include "MiniGames/MiniGameFixture.h"

namespace MiniGameQuitTest {

using namespace MiniGameTest;

class MiniGameQuit : public MiniGameFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    // Humans holding a button pass every wait; play is cut to 4 frames.
    void Prepare()
    {
        SetSeats("hccc");
        pads[0]->Hold(0, BUTTON_1);
    }
    bool Reach(MINIGAMEOBJ& game, int8_t stage)
    {
        if (!RunToStage(game, std::min<int8_t>(stage, MGSTAGE_PLAY)))
            return false;
        if (stage <= MGSTAGE_PLAY)
            return true;
        SetTimeLeft(game, 4);
        return RunToStage(game, stage);
    }
    // The game runs from the board to the board (play cut to 30 frames)
    // and leaves nothing behind.
    void PlaysToTheEnd()
    {
        Prepare();
        std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(GetParam()));
        ASSERT_TRUE(RunToStage(*game, MGSTAGE_PLAY));
        SetTimeLeft(*game, 30);
        EXPECT_GT(RunToEnd(*game, 3000), 0);
        game.reset();
        ExpectScreenClear();
    }
    // Nothing of a game is left on the screen.
    static void ExpectScreenClear()
    {
        for (int32_t i = 2; i < gScreen->GetSlotCount(); ++i)
            EXPECT_EQ(gScreen->GetSlotObject(i), nullptr) << i;
    }
};

TEST_P(MiniGameQuit, AGameLeftInAnyStageFreesAllItHolds)
{
    Prepare();
    for (int8_t stage = MGSTAGE_TRANSITIONIN; stage <= MGSTAGE_BACKOUT; ++stage) {
        SCOPED_TRACE(stage);
        std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(GetParam()));
        ASSERT_TRUE(Reach(*game, stage));
        // At the stage's first frame, and once into it.
        Frame(*game);
        game.reset();
        ExpectScreenClear();
    }
}

TEST_P(MiniGameQuit, AnAllComputerGameEndsAndFreesAll)
{
    SetSeats("cccc");
    std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(GetParam()));
    EXPECT_EQ(Frame(*game), 1);
    game.reset();
    ExpectScreenClear();
}

constexpr const char* kPackNames[] = {"MiniGame.GRP", "MGame00.GRP", "MGame01.GRP", "MGame02.GRP", "MGame03.GRP"};

TEST_P(MiniGameQuit, AGameRunsToItsEndWithoutItsPacks)
{
    for (const char* name : kPackNames)
        std::filesystem::remove(folders.Root() / "data" / name);
    PlaysToTheEnd();
}

// Packs whose every entry is missing: each member is empty.
TEST_P(MiniGameQuit, AGameRunsToItsEndWithEveryEntryMissing)
{
    std::string error;
    for (const char* name : kPackNames)
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / name,
                                            DataBuilder::BuildPack(MemberList(600), DataBuilder::PackForm::Extended),
                                            error))
            << error;
    PlaysToTheEnd();
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGameQuit, ::testing::Values(0, 1, 2, 3));

} // namespace MiniGameQuitTest
