// The two-button race: steps, the runners' place on the screen, finishing
// places, the view, the heroine and the course drawing.
#include "GameSupport/Archive.h"
#include "MiniGames/MiniGameFixture.h"
#include "Support/ScriptedDraws.h"

namespace RaceGameTest {

using namespace MiniGameTest;

class RaceGame : public MiniGameFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        pack.reset();
        race.reset();
        MiniGameFixture::TearDown();
    }
    // A runner of seat s beside a race still in its first stage.
    void MakeRunner(int s)
    {
        race = std::make_unique<Probe<MGAMERACEOBJ>>();
        pack = std::make_unique<ARCHIVEOBJ>();
        ASSERT_EQ(pack->Open("MGame02.GRP", kRacePackCache, 0), 1);
        runner = std::make_unique<MGRACEROBJ>(race.get(), s, pack.get());
    }
    // A race at the first frame of play.
    void StartRace()
    {
        race = std::make_unique<Probe<MGAMERACEOBJ>>();
        ASSERT_TRUE(RunToPlay(*race));
    }
    // Every human steps each frame: button 1, then 2, then 1...
    void Stride(int frame)
    {
        for (auto& pad : pads)
            pad->Hold(0, frame % 2 == 0 ? BUTTON_1 : BUTTON_2);
    }

    std::unique_ptr<Probe<MGAMERACEOBJ>> race;
    std::unique_ptr<ARCHIVEOBJ> pack;
    std::unique_ptr<MGRACEROBJ> runner;
};

// A human steps when the held buttons are exactly the one his foot needs;
// the computer on a draw below 50.
struct STEPCASE {
    bool computer;
    int32_t foot;
    uint32_t buttons;
    int32_t r;
    bool step;
};

TEST_F(RaceGame, ReadStepTakesTheButtonsInTurn)
{
    const STEPCASE cases[] = {
        {false, 0, BUTTON_1, 0, true},  {false, 0, BUTTON_2, 0, false}, {false, 0, BUTTON_1 | BUTTON_2, 0, false},
        {false, 0, 0, 0, false},        {false, 1, BUTTON_2, 0, true},  {false, 1, BUTTON_1, 0, false},
        {true, 0, 0, 49, true},         {true, 1, 0, 0, true},          {true, 0, 0, 50, false},
    };
    for (const STEPCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.foot) + " " + std::to_string(c.buttons) + " " + std::to_string(c.r));
        SetComputer(1, c.computer);
        MakeRunner(1);
        runner->foot = c.foot;
        pads[1]->Hold(0, c.buttons);
        TestSupport::ScriptedDraws draws;
        draws.Assign({DrawFor(100, c.r)});
        EXPECT_EQ(runner->ReadStep(), c.step);
        EXPECT_EQ(runner->foot, c.step ? 1 - c.foot : c.foot);
    }
}

// Holding the first button makes one step only.
TEST_F(RaceGame, AHeldButtonMakesOneStep)
{
    MakeRunner(0);
    pads[0]->Hold(0, BUTTON_1);
    for (int i = 0; i < 20; ++i) {
        runner->Update(0);
        race->EndSeatFrame();
    }
    EXPECT_EQ(runner->distance, 10);
}

// The screen y: the view less the distance, 164 up; past 1,920 (short of
// the finish) the runner leaves the view behind.
struct YCASE {
    int32_t distance;
    int32_t view;
    int32_t y;
};

TEST_F(RaceGame, TheRunnerStandsByDistanceAndView)
{
    const YCASE cases[] = {{0, 0, 164},       {500, 500, 164},  {500, 0, -336},  {1920, 1920, 164},
                           {1930, 1920, 154}, {1990, 1920, 94}, {2000, 1920, 84}, {1950, 1000, 134}};
    SetComputer(2, true);
    for (const YCASE& c : cases) {
        MakeRunner(2);
        runner->distance = c.distance;
        TestSupport::ScriptedDraws draws;
        draws.Assign({DrawFor(100, 99)});  // no step
        runner->Update(c.view);
        EXPECT_EQ(runner->y, c.y) << c.distance << " " << c.view;
        // No step: a wobble of 2 at most (none once finished).
        EXPECT_LE(std::abs(runner->x - runner->laneX), c.distance == 2000 ? 0 : 1);
    }
}

// Four finishers take 400, 300, 250 and 200 in finishing order; two in one
// frame take their places in seat order. The race ends once the heroine
// has greeted the winner and paces again.
TEST_F(RaceGame, FinishersTakeTheirPlacesInOrder)
{
    StartRace();
    const int32_t start[4] = {1980, 1980, 1990, 1970};
    for (int s = 0; s < 4; ++s)
        race->GetRunner(s)->distance = start[s];
    for (int frame = 0; frame < 3; ++frame) {
        Stride(frame);
        Frame(*race);
    }
    EXPECT_EQ(race->GetRunner(2)->place, 1);
    EXPECT_EQ(race->GetRunner(0)->place, 2);
    EXPECT_EQ(race->GetRunner(1)->place, 3);
    EXPECT_EQ(race->GetRunner(3)->place, 4);
    const int32_t scores[4] = {300, 250, 400, 200};
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(race->GetScore(s), scores[s]) << s;
    EXPECT_EQ(gRaceFinishCount, 4);
    EXPECT_EQ(race->heroineTargetX, 307);
    ASSERT_TRUE(RunToStage(*race, MGSTAGE_ENDBANNER, 400));
    EXPECT_EQ(race->endFlag, 1);
    EXPECT_EQ(race->heroineState, HEROINE_PACING);
}

// One runner alone: greeted, and the race ends as soon as the heroine
// paces on; he scores 400.
TEST_F(RaceGame, OneRunnerAloneWinsAndEndsTheRace)
{
    for (int s = 1; s < 4; ++s)
        gPlayers[s]->SetFlags(PSF_INACTIVE);
    StartRace();
    race->GetRunner(0)->distance = 1990;
    Stride(0);
    Frame(*race);
    EXPECT_EQ(race->GetScore(0), 400);
    const int32_t timeLeft = race->GetTimeLeft();
    int frames = 0;
    while (race->GetStage() == MGSTAGE_PLAY && frames < 400) {
        // The heroine is busy with him: the view stays at the finish.
        EXPECT_EQ(race->view, kRaceTopView);
        Frame(*race);
        ++frames;
    }
    EXPECT_EQ(race->GetStage(), MGSTAGE_ENDBANNER);
    EXPECT_EQ(race->endFlag, 1);
    // The timer stopped with the last runner in.
    EXPECT_EQ(race->GetTimeLeft(), timeLeft);
    for (int s = 1; s < 4; ++s)
        EXPECT_EQ(race->GetScore(s), 0);
}

// The view follows the leader among those still running; when it would
// fall back, it slides back 10 px a frame.
TEST_F(RaceGame, TheViewSlidesBackToTheNextRunner)
{
    StartRace();
    race->GetRunner(0)->distance = 2000;
    race->GetRunner(0)->place = 1;
    race->GetRunner(1)->distance = 1500;
    race->GetRunner(2)->distance = 800;
    race->smoothedView = 1920;
    EXPECT_EQ(race->ComputeView(), 1910);
    EXPECT_EQ(race->ComputeView(), 1900);
    race->smoothedView = 1505;
    EXPECT_EQ(race->ComputeView(), 1495);
    EXPECT_EQ(race->ComputeView(), 1500);
    race->GetRunner(1)->distance = 1950;  // at most 1,920
    EXPECT_EQ(race->ComputeView(), 1920);
    for (int s = 1; s < 4; ++s)
        race->GetRunner(s)->place = s + 1;
    race->smoothedView = 0;
    EXPECT_EQ(race->ComputeView(), 0);
}

// The heroine: standing, pacing, walking to the winner, turning and
// greeting him, walking on; she is at a target once she reaches or passes
// it, so a walk from a finisher's lane ends too.
TEST_F(RaceGame, TheHeroineGreetsTheWinnerAndPacesOn)
{
    for (int seat : {3, 0}) {
        SCOPED_TRACE(seat);
        StartRace();
        race->view = kRaceTopView;
        race->finishQueue[0] = seat;
        race->queueCount = 1;
        std::vector<int32_t> states;
        for (int i = 0; i < 400; ++i) {
            race->UpdateHeroine();
            if (states.empty() || states.back() != race->heroineState)
                states.push_back(race->heroineState);
            if (states.size() >= 7)
                break;
        }
        EXPECT_EQ(states, (std::vector<int32_t>{HEROINE_TOFINISHER, HEROINE_TURNING, HEROINE_GREETING,
                                                HEROINE_PACING, HEROINE_STANDING, HEROINE_PACING, HEROINE_STANDING}));
        EXPECT_EQ(race->queueCount, 0);
    }
    // A pace that would step past its end stops there.
    race->heroineX = 203;
    race->heroineState = HEROINE_PACING;
    race->heroineTargetX = 400;
    race->heroineFacing = 1;
    int calls = 0;
    while (race->heroineState == HEROINE_PACING && calls < 100) {
        race->UpdateHeroine();
        ++calls;
    }
    EXPECT_EQ(race->heroineState, HEROINE_STANDING);
    EXPECT_EQ(race->heroineX, 403);
    EXPECT_EQ(race->heroineTargetX, 10);
}

// Without her sprite the heroine's waits count as ended.
TEST_F(RaceGame, TheHeroineWithoutASpriteStillGreets)
{
    StartRace();
    race->view = kRaceTopView;
    race->heroineState = HEROINE_TURNING;
    race->heroineSprite = nullptr;
    race->UpdateHeroine();
    EXPECT_EQ(race->heroineState, HEROINE_GREETING);
    race->heroineSprite = nullptr;
    race->UpdateHeroine();
    EXPECT_EQ(race->heroineState, HEROINE_PACING);
}

// The course at view v: section v / 480 with its top at y v % 480, the
// next section's bottom rows above it; past the top section nothing more.
struct COURSECASE {
    int32_t view;
    int32_t y;
    int section;
    int row;
};

TEST_F(RaceGame, TheCourseShowsTheSectionsOfTheView)
{
    StartRace();
    const COURSECASE cases[] = {
        {0, 0, 0, 0},       {0, 479, 0, 479},   {479, 479, 0, 0},   {479, 0, 1, 1},     {479, 478, 1, 479},
        {480, 0, 1, 0},     {480, 479, 1, 479}, {1919, 479, 3, 0},  {1919, 200, 4, 201}, {1920, 200, 4, 200},
        {1920, 479, 4, 479}, {2500, 300, 4, 300}, {-5, 10, 0, 10},
    };
    for (const COURSECASE& c : cases) {
        race->DrawCourse(c.view);
        EXPECT_EQ(PixelAt(race->gamePicture, 300, c.y), Native(CourseColour(c.section, c.row)))
            << c.view << " at " << c.y;
    }
    // The lanes: each piece with its own section's overlay.
    race->DrawCourse(1919);
    for (int k = 0; k < 4; ++k) {
        IMAGE* lane = race->GetLanePicture(k);
        ASSERT_NE(lane, nullptr);
        EXPECT_EQ(PixelAt(lane, 0, 0), Native(FixtureColour(kRacePack, kRaceTopOverlays + k))) << k;
        EXPECT_EQ(PixelAt(lane, 0, 479), Native(FixtureColour(kRacePack, kRaceLaneOverlay + k / 2))) << k;
    }
}

// Out of time: the race ends with end banner 7; a runner not in scores
// his distance.
TEST_F(RaceGame, TheTimeRunsOut)
{
    StartRace();
    race->GetRunner(1)->distance = 1230;
    race->timeLeft = 2;
    Frame(*race);
    EXPECT_EQ(race->GetStage(), MGSTAGE_PLAY);
    Frame(*race);
    EXPECT_EQ(race->GetStage(), MGSTAGE_ENDBANNER);
    EXPECT_EQ(race->endFlag, 0);
    EXPECT_EQ(race->GetScore(1), 120);
    EXPECT_EQ(race->GetCount(1), 12);
}

} // namespace RaceGameTest
