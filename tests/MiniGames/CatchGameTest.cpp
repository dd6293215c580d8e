// The falling-row lanes: the strip's speeds and rows, a lane's presses,
// results and cooldown, and the computer's presses.
#include "GameSupport/Archive.h"
#include "MiniGames/MiniGameFixture.h"
#include "Support/ScriptedDraws.h"

namespace CatchGameTest {

using namespace MiniGameTest;

class CatchGame : public MiniGameFixture {
protected:
    // A lane of seat s on the fixture's pack, its rows made (none good or
    // bad under the catch line yet) and drawn onto the canvas.
    void MakeLane(int s)
    {
        game = std::make_unique<Probe<MGAMECATCHOBJ>>();
        pack = std::make_unique<ARCHIVEOBJ>();
        ASSERT_EQ(pack->Open("MGame01.GRP", kCatchPackCache, 0), 1);
        lane = std::make_unique<MGCATCHLANEOBJ>(game.get(), pack.get());
        lane->Init(s);
        SetComputer(s, false);
        Update();
        SetRow(2, CATCHROW_NONE, 0);
    }
    void TearDown() override
    {
        lane.reset();
        pack.reset();
        game.reset();
        MiniGameFixture::TearDown();
    }
    // One frame of the lane alone.
    void Update()
    {
        lane->Update(gCanvas);
        game->EndSeatFrame();
    }
    // Row i of the strip of kind at y.
    void SetRow(int i, int32_t kind, int32_t y)
    {
        lane->strip->rows[i].kind = kind;
        lane->strip->rows[i].y = y;
    }
    // Rows 1-3 far from the catch line, row 2 of kind on it.
    void OnTheLine(int32_t kind)
    {
        SetRow(1, CATCHROW_GOOD, 400);
        SetRow(2, kind, 261);
        SetRow(3, CATCHROW_GOOD, 100);
    }

    std::unique_ptr<Probe<MGAMECATCHOBJ>> game;
    std::unique_ptr<ARCHIVEOBJ> pack;
    std::unique_ptr<MGCATCHLANEOBJ> lane;
};

// The rows move speed + 5 px a frame, or 5 once that falls below 1.
TEST_F(CatchGame, TheStepFollowsTheSpeed)
{
    const std::pair<int32_t, int32_t> cases[] = {{-6, 5}, {-5, 5}, {-4, 1}, {-3, 2}, {-2, 3}, {-1, 4}, {0, 5},
                                                 {1, 6},  {4, 9},  {7, 12}, {8, 13}, {12, 17}};
    MGCATCHSTRIPOBJ strip(nullptr);
    for (const auto& [speed, step] : cases) {
        strip.speed = speed;
        strip.paused = 0;
        EXPECT_EQ(strip.Step(), step) << speed;
        strip.paused = 1;
        EXPECT_EQ(strip.Step(), 0) << speed;
    }
}

// Speeding up: +1 while the sum, taken unsigned, is below 9, else 8; so
// -1 gives 0 and -2 or less 8. Slowing down has no floor. A set speed is
// taken from 1 to 12, else drawn from 0 to 7.
TEST_F(CatchGame, SpeedChangesKeepTheirRules)
{
    MGCATCHSTRIPOBJ strip(nullptr);
    const std::pair<int32_t, int32_t> up[] = {{-6, 8}, {-2, 8}, {-1, 0}, {0, 1}, {4, 5}, {7, 8}, {8, 8}, {12, 8}};
    for (const auto& [from, to] : up) {
        strip.speed = from;
        strip.SpeedUp(1);
        EXPECT_EQ(strip.speed, to) << from;
    }
    strip.speed = -6;
    strip.SlowDown(1);
    EXPECT_EQ(strip.speed, -7);
    for (int32_t n : {1, 7, 12}) {
        strip.SetSpeed(n);
        EXPECT_EQ(strip.speed, n);
    }
    for (int32_t n : {0, 13, -1}) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({kRandMax});
        strip.SetSpeed(n);
        EXPECT_EQ(strip.speed, 7) << n;
    }
}

// Only rows 1-3 whose y lies from 261 to 276 are under the catch line.
TEST_F(CatchGame, TheKindUnderTheLineIsOneOfRowsOneToThree)
{
    MakeLane(0);
    const struct {
        int row;
        int32_t y;
        int32_t kind;
    } cases[] = {{1, 261, CATCHROW_GOOD}, {2, 276, CATCHROW_BAD},  {3, 268, CATCHROW_WORSE},
                 {1, 260, CATCHROW_NONE}, {2, 277, CATCHROW_NONE}, {0, 261, CATCHROW_NONE},
                 {4, 265, CATCHROW_NONE}, {5, 270, CATCHROW_NONE}};
    for (const auto& c : cases) {
        for (int i = 0; i < kCatchRows; ++i)
            SetRow(i, CATCHROW_GOOD, -500);
        SetRow(c.row, c.kind == CATCHROW_NONE ? CATCHROW_GOOD : c.kind, c.y);
        EXPECT_EQ(lane->strip->GetKindAt(261), c.kind) << c.row << " at " << c.y;
    }
}

// A press on a good row scores 20 and speeds up; on a bad one slows down;
// on nothing gives a random speed; only a good row scores.
struct PRESSCASE {
    int32_t kind;
    int32_t speedBefore;
    int32_t speedAfter;
    int32_t score;
    int sound;
};

TEST_F(CatchGame, APressActsByTheRowUnderTheLine)
{
    const PRESSCASE cases[] = {
        {CATCHROW_GOOD, 4, 5, 20, 103},  {CATCHROW_GOOD, 8, 8, 20, 103}, {CATCHROW_BAD, 4, 3, 0, 104},
        {CATCHROW_WORSE, 0, -1, 0, 104}, {CATCHROW_NONE, 9, 6, 0, 104},
    };
    for (const PRESSCASE& c : cases) {
        SCOPED_TRACE(c.kind);
        MakeLane(1);
        OnTheLine(c.kind);
        lane->strip->speed = c.speedBefore;
        SoundsPlayed();
        TestSupport::ScriptedDraws draws;
        draws.Assign({DrawFor(8, 6)});
        lane->Press();
        EXPECT_EQ(lane->strip->speed, c.speedAfter);
        EXPECT_EQ(lane->score, c.score);
        EXPECT_EQ(lane->count, c.score / 20);
        EXPECT_EQ(lane->state, CATCHLANE_RESULT);
        EXPECT_EQ(lane->strip->paused, 1);
        EXPECT_EQ(lane->flash, 8);
        EXPECT_EQ(lane->catchDisplay, c.kind == CATCHROW_GOOD ? 60 : 0);
        EXPECT_EQ(lane->missDisplay, c.kind == CATCHROW_GOOD ? 0 : 8);
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{c.sound});
    }
}

// After a press: the result for 30 frames (a catch) or 8 (a miss), the
// rows still; then 10 frames of cooldown before a press is looked at.
TEST_F(CatchGame, AResultThenTheCooldownHoldTheNextPress)
{
    for (const auto& [kind, resultFrames] : {std::pair{CATCHROW_GOOD, 30}, {CATCHROW_BAD, 8}}) {
        SCOPED_TRACE(kind);
        pads[0]->Release();
        MakeLane(0);
        OnTheLine(kind);
        pads[0]->Hold(0, BUTTON_1);
        SoundsPlayed();
        Update();
        const std::vector<int> sounds = SoundsPlayed();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), 102);
        int inResult = 1;
        while (lane->state == CATCHLANE_RESULT && inResult < 100) {
            const int32_t y = lane->strip->rows[2].y;
            Update();
            if (lane->state == CATCHLANE_RESULT) {
                EXPECT_EQ(lane->strip->rows[2].y, y);
            }
            ++inResult;
        }
        EXPECT_EQ(inResult, resultFrames);
        EXPECT_EQ(lane->cooldown, 10);
        for (int i = 0; i < 10; ++i)
            Update();
        EXPECT_EQ(lane->cooldown, 0);
    }
}

// Holding the button presses once; a new press counts again.
TEST_F(CatchGame, AHeldButtonPressesOnce)
{
    MakeLane(2);
    OnTheLine(CATCHROW_BAD);
    pads[2]->Hold(0, BUTTON_1);
    int presses = 0;
    for (int i = 0; i < 60; ++i) {
        const int32_t before = lane->cooldown;
        Update();
        presses += lane->cooldown == 10 && before != 10 ? 1 : 0;
    }
    EXPECT_EQ(presses, 1);
    pads[2]->Release();
    Update();
    pads[2]->Hold(0, BUTTON_1 | BUTTON_2);
    Update();
    EXPECT_EQ(lane->cooldown, 0) << "both buttons are no press";
    pads[2]->Release();
    Update();
    pads[2]->Hold(0, BUTTON_1);
    Update();
    EXPECT_EQ(lane->cooldown, 10);
}

// A computer looks on one frame in five; then it presses by the row under
// the line: a good one below 85 (seat 1) or 55 (the others), a bad one
// below 10, none below 5.
struct CPUCASE {
    int seat;
    int32_t kind;
    int32_t r;
    bool press;
};

TEST_F(CatchGame, TheComputerPressesByItsThresholds)
{
    const CPUCASE cases[] = {
        {1, CATCHROW_GOOD, 84, true},  {1, CATCHROW_GOOD, 85, false}, {0, CATCHROW_GOOD, 54, true},
        {2, CATCHROW_GOOD, 55, false}, {3, CATCHROW_BAD, 9, true},    {3, CATCHROW_WORSE, 10, false},
        {0, CATCHROW_NONE, 4, true},   {0, CATCHROW_NONE, 5, false},
    };
    for (const CPUCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.kind) + " " + std::to_string(c.r));
        MakeLane(c.seat);
        SetComputer(c.seat, true);
        OnTheLine(c.kind);
        TestSupport::ScriptedDraws draws;
        draws.Assign({DrawFor(5, 1), DrawFor(100, c.r)});
        EXPECT_EQ(lane->WantsPress(), c.press);
        draws.Assign({DrawFor(5, 0), DrawFor(100, 0)});
        EXPECT_FALSE(lane->WantsPress());
        EXPECT_EQ(draws.Left(), 1u);
    }
}

// The first update makes rows 0-5 from y 390 up to -60 and moves nothing;
// then the rows move and shift, a new row coming in at the top.
TEST_F(CatchGame, TheStripMakesItsRowsAndShiftsThem)
{
    MGCATCHSTRIPOBJ strip(nullptr);
    strip.x = 54;
    strip.Update(gCanvas);
    for (int i = 0; i < kCatchRows; ++i)
        EXPECT_EQ(strip.rows[i].y, 390 - 90 * i);
    EXPECT_EQ(strip.offset, 0);
    strip.speed = 4;  // 9 a frame
    for (int i = 0; i < 10; ++i)
        strip.Update(gCanvas);
    EXPECT_EQ(strip.offset, 0);  // 90 px: one shift
    EXPECT_EQ(strip.rows[0].y, 390);
    EXPECT_EQ(strip.rows[5].y, -60);
}

// In play each lane's score and count are the seat's; an empty seat has
// no lane.
TEST_F(CatchGame, LanesPlayForTheirSeatsOnly)
{
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    SetSeats("cccc");
    SetComputer(0, false);
    pads[0]->Hold(0, BUTTON_1);
    Probe<MGAMECATCHOBJ> catchGame;
    ASSERT_TRUE(RunToStage(catchGame, MGSTAGE_PLAY));
    EXPECT_EQ(catchGame.GetLane(3), nullptr);
    ASSERT_NE(catchGame.GetLane(1), nullptr);
    EXPECT_NE(catchGame.GetComposite(), nullptr);
    for (int i = 0; i < 600; ++i)
        Frame(catchGame);
    EXPECT_EQ(catchGame.IsPlaying(), 1);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(catchGame.GetScore(s), catchGame.GetLane(s)->score);
        EXPECT_EQ(catchGame.GetCount(s), catchGame.GetLane(s)->count);
    }
    EXPECT_EQ(catchGame.GetScore(3), 0);
    catchGame.timeLeft = 1;
    Frame(catchGame);
    EXPECT_EQ(catchGame.GetStage(), MGSTAGE_ENDBANNER);
    EXPECT_EQ(catchGame.IsPlaying(), 0);
}

} // namespace CatchGameTest
