// The mini-game frame: its stages by game, who sits in the seats, the
// all-computer end, the ranking, the results and the frame's drawing.
#include <array>

#include "GameSupport/Archive.h"
#include "MiniGames/MiniGameFixture.h"
#include "Support/ScriptedDraws.h"

namespace MiniGameFrameTest {

using namespace MiniGameTest;

class MiniGameFrame : public MiniGameFixture {
protected:
    // Every seat a human holding button 1: the waits pass at once.
    void HoldButtons()
    {
        for (auto& pad : pads)
            pad->Hold(0, BUTTON_1);
    }
    // Plays on to the end banner with the time cut short.
    template <class GAME>
    void SkipPlay(Probe<GAME>& game)
    {
        ASSERT_TRUE(RunToStage(game, MGSTAGE_PLAY));
        game.timeLeft = 1;
        ASSERT_TRUE(RunToStage(game, MGSTAGE_ENDBANNER));
    }
    // Plays on to the results with these scores (and counts) and on until
    // every row is in: the results' step 4.
    template <class GAME>
    void RunResultsIn(Probe<GAME>& game, const int32_t (&scores)[kMiniSeats], const int32_t* counts = nullptr)
    {
        SkipPlay(game);
        for (int s = 0; s < kMiniSeats; ++s) {
            game.score[s] = scores[s];
            if (counts != nullptr)
                game.count[s] = counts[s];
        }
        ASSERT_TRUE(RunToStage(game, MGSTAGE_RESULTS));
        for (int i = 0; i < 200 && game.GetResultsStep() < 4; ++i)
            Frame(game);
        ASSERT_EQ(game.GetResultsStep(), 4);
    }
};

struct STAGEFRAMES {
    int32_t game;
    std::array<int, 12> frames;
};

// The Run calls that begin in each stage: the tiles of each game, one of
// set-up, 32 of the panels, the ready pictures' 14 steps and the look, the
// two-frame banners, the play time, 97 of results and one of teardown.
TEST_F(MiniGameFrame, EachGameRunsItsStagesForTheirFrames)
{
    const STAGEFRAMES cases[] = {
        {0, {32, 1, 90, 32, 15, 2, 900, 2, 97, 32, 1, 90}},
        {1, {9, 1, 9, 32, 15, 2, 1800, 2, 97, 9, 1, 9}},
        {2, {25, 1, 25, 32, 15, 2, 900, 2, 97, 25, 1, 25}},
        {3, {60, 1, 63, 32, 15, 2, 1800, 2, 97, 60, 1, 63}},
    };
    HoldButtons();
    for (const STAGEFRAMES& c : cases) {
        SCOPED_TRACE(c.game);
        std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(c.game));
        std::array<int, 12> seen{};
        int over = 0;
        for (int i = 0; i < 5000 && over == 0; ++i) {
            const int8_t stage = game->GetStage();
            ASSERT_GE(stage, 0);
            ASSERT_LE(stage, MGSTAGE_BACKOUT);
            ++seen[static_cast<size_t>(stage)];
            over = Frame(*game);
        }
        EXPECT_EQ(over, 1);
        EXPECT_EQ(seen, c.frames);
    }
}

// Every occupied human seat reads its device once a frame in every stage,
// whatever the game asks of it; the computer's seats read none.
TEST_F(MiniGameFrame, EachHumanSeatReadsItsDeviceOnceAFrame)
{
    SetSeats("hhch");
    HoldButtons();
    for (int32_t g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        for (auto& pad : pads)
            pad->polls = 0;
        std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(g));
        int frames = 0, over = 0;
        while (over == 0 && frames < 6000) {
            if (game->GetStage() == MGSTAGE_PLAY && game->GetTimeLeft() > 40)
                SetTimeLeft(*game, 40);
            over = Frame(*game);
            ++frames;
        }
        EXPECT_EQ(over, 1);
        for (int s : {0, 1, 3})
            EXPECT_EQ(pads[s]->polls, frames) << s;
        EXPECT_EQ(pads[2]->polls, 0);
    }
}

TEST_F(MiniGameFrame, OtherGameNumbersMakeNoGame)
{
    for (int32_t index : {-1, 4, 5, 6, 7, MINISEAT_EMPTY})
        EXPECT_EQ(CreateMiniGame(index), nullptr) << index;
}

// A seat is a player's when he is active and may play mini-games; the
// game is not played when no seat is taken or every taken one is the
// computer's: then the first Run ends it with random hundreds.
struct SEATCASE {
    const char* seats;  // h a human with a pad, n one without, c the computer, i inactive, x barred
    const char* occupied;
    bool played;
};

TEST_F(MiniGameFrame, SeatsAreTakenByActivePlayersAllowedToPlay)
{
    const SEATCASE cases[] = {
        {"hccc", "1111", true},  {"cccc", "1111", false}, {"iccc", "0111", false}, {"xhcc", "0111", true},
        {"iiii", "0000", false}, {"nccc", "1111", true},  {"xxxx", "0000", false}, {"hixn", "1001", true},
        {"cicx", "1010", false},
    };
    for (const SEATCASE& c : cases) {
        SCOPED_TRACE(c.seats);
        for (int s = 0; s < kPlayerCount; ++s) {
            PLAYEROBJ* p = gPlayers[s];
            const char k = c.seats[s];
            SetComputer(s, k == 'c');
            p->SetController(k == 'n' ? nullptr : pads[s].get());
            p->ClearFlags(PSF_INACTIVE | PSF_RESTRAINED);
            if (k == 'i')
                p->SetFlags(PSF_INACTIVE);
            if (k == 'x')
                p->SetFlags(PSF_RESTRAINED);  // takes the mini-game bit away
        }
        Probe<MGAMESHOOTOBJ> game;
        TestSupport::ScriptedDraws draws;
        draws.Assign({32767, 0, 16384, 32767});
        for (int s = 0; s < kMiniSeats; ++s)
            EXPECT_EQ(game.IsSeatOccupied(s), c.occupied[s] == '1') << s;
        const int over = Frame(game);
        EXPECT_EQ(over == 0, c.played);
        if (c.played)
            continue;
        // The draws went to the taken seats in order.
        int next = 0;
        const int32_t hundreds[] = {3900, 0, 2000, 3900};
        for (int s = 0; s < kMiniSeats; ++s)
            EXPECT_EQ(game.GetScore(s), game.IsSeatOccupied(s) ? hundreds[next++] : 0) << s;
        EXPECT_EQ(game.GetStage(), MGSTAGE_TRANSITIONIN);
    }
}

TEST_F(MiniGameFrame, AnAllComputerGameShowsOnlyTheBoard)
{
    SetSeats("cccc");
    IMAGE* picture = CreateImage(640, 480, DataBuilder::FileRgb(3, 9, 27));
    DrawWholeImage(gCanvas, picture);
    FreeImage(picture);
    for (int32_t g = 0; g < 4; ++g) {
        std::unique_ptr<MINIGAMEOBJ> game(CreateMiniGame(g));
        EXPECT_EQ(Frame(*game), 1) << g;
        EXPECT_EQ(PixelAt(gCanvas, 320, 240), Native(DataBuilder::FileRgb(3, 9, 27))) << g;
        for (int s = 0; s < kMiniSeats; ++s) {
            EXPECT_EQ(game->GetScore(s) % 100, 0);
            EXPECT_GE(game->GetScore(s), 0);
            EXPECT_LE(game->GetScore(s), 3900);
        }
    }
}

// Ranks by score plus bonus, descending; equal totals keep seat order;
// empty seats score -1234 and rank last.
struct RANKCASE {
    std::array<int32_t, 4> scores;
    const char* seats;
    std::array<int32_t, 4> order;
};

TEST_F(MiniGameFrame, TheResultsRankBySeatOrderOnTiesAndEmptySeatsLast)
{
    const RANKCASE cases[] = {
        {{35, 0, 35, 12}, "hhhh", {0, 2, 3, 1}},
        {{0, 0, 0, 0}, "hhhh", {0, 1, 2, 3}},
        {{10, 20, 30, 40}, "hhhh", {3, 2, 1, 0}},
        {{0, 5, 0, 0}, "ihih", {1, 3, 0, 2}},
        {{7, 7, 0, 0}, "hhii", {0, 1, 2, 3}},
    };
    for (const RANKCASE& c : cases) {
        SCOPED_TRACE(c.seats);
        for (int s = 0; s < kPlayerCount; ++s) {
            gPlayers[s]->ClearFlags(PSF_INACTIVE);
            if (c.seats[s] == 'i')
                gPlayers[s]->SetFlags(PSF_INACTIVE);
            pads[s]->Hold(0, BUTTON_1);
        }
        Probe<MGAMEMEMORYOBJ> game;
        SkipPlay(game);
        for (int s = 0; s < kMiniSeats; ++s)
            game.score[s] = c.scores[static_cast<size_t>(s)];
        ASSERT_TRUE(RunToStage(game, MGSTAGE_RESULTS));
        EXPECT_EQ((std::array<int32_t, 4>{gMiniGameOrder[0], gMiniGameOrder[1], gMiniGameOrder[2], gMiniGameOrder[3]}),
                  c.order);
        for (int s = 0; s < kMiniSeats; ++s)
            EXPECT_EQ(game.GetScore(s), c.seats[s] == 'i' ? kEmptySeatScore : c.scores[static_cast<size_t>(s)]);
    }
}

// Row r (occupied seats only, in rank order) shows its seat's plate at
// y 68 r + 76, the even rows' from x 200 + 26, the odd rows' from 168 + 26.
TEST_F(MiniGameFrame, TheResultsShowOneRowPerOccupiedSeatInRankOrder)
{
    gPlayers[1]->SetFlags(PSF_INACTIVE);
    HoldButtons();
    Probe<MGAMEMEMORYOBJ> game;
    // The results end on their first step-4 frame: every seat holds a button.
    RunResultsIn(game, {10, 0, 30, 20});
    const int32_t rows[3] = {2, 3, 0};  // seat 1 sits out
    for (int r = 0; r < 3; ++r) {
        const int plateX = (r % 2 == 0 ? 200 : 168) + 26;
        EXPECT_TRUE(Shows(kFramePack, kMgResultPlates + rows[r], plateX + 90, 68 * r + 76 + 19)) << r;
        EXPECT_TRUE(Shows(kFramePack, kMgScoreBox, (r % 2 == 0 ? 200 : 168) + 8 + 1, 68 * r + 81 + 1)) << r;
    }
    // No fourth row.
    EXPECT_FALSE(Shows(kFramePack, kMgResultPlates + 1, 226 + 90, 68 * 3 + 76 + 19));
    // The names: even rows left of x 184, odd ones right of their plate.
    EXPECT_TRUE(Shows(kFramePack, kMgResultTags + 2, 184 - 40, 68 * 0 + 101 - 16));
    EXPECT_TRUE(Shows(kFramePack, kMgResultTags + 3, 184 + 100 + 15, 68 * 1 + 101 - 3));
}

// Which figure stands where once the results are in: row r's six digits,
// 8 px right of its score box (at y 68 r + 73), are its own seat's score;
// the seats' panels below keep their two-digit counts at (48 + 149 seat,
// 410).
TEST_F(MiniGameFrame, EachResultsRowShowsItsSeatsScoreAndThePanelsTheirCounts)
{
    gPlayers[1]->SetFlags(PSF_INACTIVE);
    HoldButtons();
    Probe<MGAMEMEMORYOBJ> game;
    const int32_t counts[4] = {20, 0, 7, 19};
    RunResultsIn(game, {250, 0, 400, 1234567}, counts);
    const struct {
        int seat;
        const char* digits;
    } rows[3] = {{3, "234567"}, {2, "000400"}, {0, "000250"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const int x = (r % 2 == 0 ? 200 : 168) + 8 + 30 + 8;
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(Shows(kFramePack, kMgDigits + static_cast<uint32_t>(rows[r].digits[k] - '0'), x + 22 * k + 5,
                              68 * r + 73 + 5))
                << k;
    }
    const char* const shownCounts[4] = {"20", nullptr, "07", "19"};
    for (int s = 0; s < kMiniSeats; ++s) {
        if (shownCounts[s] == nullptr)
            continue;
        SCOPED_TRACE(s);
        for (int k = 0; k < 2; ++k)
            EXPECT_TRUE(Shows(kFramePack, kMgDigits + static_cast<uint32_t>(shownCounts[s][k] - '0'),
                              48 + 149 * s + 22 * k + 5, 410 + 5))
                << k;
    }
}

// One human among three computers: the results end on their first step-4
// frame, and the game still runs each stage after them, teardown too.
TEST_F(MiniGameFrame, OneHumanAmongComputersEndsTheResultsOneStageAtATime)
{
    SetSeats("hccc");
    pads[0]->Hold(0, BUTTON_1);
    Probe<MGAMESHOOTOBJ> game;
    SkipPlay(game);
    pads[0]->Release();
    ASSERT_TRUE(RunToStage(game, MGSTAGE_RESULTS));
    std::vector<int8_t> stages;
    int over = 0;
    for (int i = 0; i < 1000 && over == 0; ++i) {
        if (stages.empty() || stages.back() != game.GetStage())
            stages.push_back(game.GetStage());
        over = Frame(game);
    }
    EXPECT_EQ(over, 1);
    EXPECT_EQ(stages, (std::vector<int8_t>{8, 9, 10, 11}));
    // Teardown freed the pictures it loaded.
    EXPECT_EQ(game.gamePicture, nullptr);
    EXPECT_EQ(game.GetSpriteList().count, 0);
}

// F11 during play hands a human's seat to the computer: the way back does
// not replace the scores played, and teardown runs.
TEST_F(MiniGameFrame, AHumanHandedToTheComputerKeepsThePlayedScores)
{
    SetSeats("hccc");
    pads[0]->Hold(0, BUTTON_1);
    Probe<MGAMEMEMORYOBJ> game;
    SkipPlay(game);
    const int32_t scores[4] = {35, 0, 35, 12};
    for (int s = 0; s < kMiniSeats; ++s)
        game.score[s] = scores[s];
    ASSERT_TRUE(RunToStage(game, MGSTAGE_RESULTS));
    SetComputer(0, true);
    bool tornDown = false;
    int over = 0;
    for (int i = 0; i < 1000 && over == 0; ++i) {
        over = Frame(game);
        tornDown = tornDown || game.GetStage() == MGSTAGE_BACKOUT;
    }
    EXPECT_TRUE(tornDown);
    for (int s = 0; s < kMiniSeats; ++s)
        EXPECT_EQ(game.GetScore(s), scores[s]) << s;
}

// A human seat without a device never holds a wait: it is ready at once
// and ends the results; in play it reads nothing.
// A human seat without a device, or with one that reports itself absent (a
// joystick unplugged), is ready at once, idles in play and lets the
// results go.
TEST_F(MiniGameFrame, AHumanWithoutADeviceHoldsNoWait)
{
    for (const bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "absent devices" : "no devices");
        SetSeats("hhhh");
        for (int s = 0; s < kPlayerCount; ++s) {
            gPlayers[s]->SetController(absent ? pads[s].get() : nullptr);
            pads[s]->Hold(absent ? PAD_ABSENT : 0);
        }
        Probe<MGAMESHOOTOBJ> game;
        ASSERT_TRUE(RunToStage(game, MGSTAGE_WAITREADY));
        int waited = 0;
        while (game.GetStage() == MGSTAGE_WAITREADY && waited < 100) {
            Frame(game);
            ++waited;
        }
        EXPECT_EQ(waited, 15);
        ASSERT_TRUE(RunToStage(game, MGSTAGE_PLAY));
        const int32_t x = game.GetShooter(0)->x;
        for (int i = 0; i < 50; ++i)
            Frame(game);
        EXPECT_EQ(game.GetShooter(0)->x, x);
        game.timeLeft = 1;
        EXPECT_GT(RunToEnd(game, 2000), 0);
    }
}

// The ready wait needs every taken seat: a human's button, the computer
// at once; an empty seat never holds it up.
TEST_F(MiniGameFrame, TheReadyWaitWaitsForEveryHumanButton)
{
    SetSeats("hhcc");
    gPlayers[3]->SetFlags(PSF_INACTIVE);
    Probe<MGAMESHOOTOBJ> game;
    ASSERT_TRUE(RunToStage(game, MGSTAGE_WAITREADY));
    pads[0]->Hold(0, BUTTON_2);
    for (int i = 0; i < 60; ++i)
        Frame(game);
    EXPECT_EQ(game.GetStage(), MGSTAGE_WAITREADY);
    EXPECT_EQ(game.GetSeatPanel(0)->frame, kMgSeatFrameCount - 1);
    EXPECT_EQ(game.GetSeatPanel(1)->frame, 0);
    EXPECT_EQ(game.GetSeatPanel(2)->frame, kMgSeatFrameCount - 1);
    EXPECT_EQ(game.GetSeatPanel(3)->IsReady(), 1);
    // 14 steps of its pictures, the look that sees it ready, two of the banner.
    pads[1]->Hold(0, BUTTON_1);
    for (int i = 0; i < 16; ++i)
        Frame(game);
    EXPECT_EQ(game.GetStage(), MGSTAGE_STARTBANNER);
    Frame(game);
    EXPECT_EQ(game.GetStage(), MGSTAGE_PLAY);
}

// An empty seat's number is no player: its panel loads no picture and
// draws nothing, and its marker entry is never asked for.
TEST_F(MiniGameFrame, AnEmptySeatNamesNoPicture)
{
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    HoldButtons();
    Probe<MGAMESHOOTOBJ> game;
    ASSERT_TRUE(RunToStage(game, MGSTAGE_PANELSIN));
    const MINISEATPANEL* panel = game.GetSeatPanel(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->player, MINISEAT_EMPTY);
    EXPECT_EQ(panel->marker, nullptr);
    for (IMAGE* picture : panel->playerFrames)
        EXPECT_EQ(picture, nullptr);
    EXPECT_NE(game.GetSeatPanel(1)->marker, nullptr);
    // Nothing was asked for past the pack's end.
    EXPECT_NE(game.framePack->GetLastError(), ARCHIVE_BADINDEX);
    ASSERT_TRUE(RunToStage(game, MGSTAGE_STARTBANNER));
    // Seat 1's panel shows its last picture, seat 2's none.
    EXPECT_TRUE(Shows(kFramePack, kMgSeatFrames + 8 * 1 + 7, 150 + 34 - 8 + 30, 365));
    EXPECT_FALSE(Shows(kFramePack, kMgSeatFrames + 8 * 2 + 7, 300 + 34 - 8 + 30, 365));
}

// A screen whose two slots hold the canvases.
class MiniGameFrameFullScreen : public MiniGameFrame {
protected:
    void SetUp() override
    {
        slots = 2;
        MiniGameFrame::SetUp();
    }
};

// With no display slot free the banner stage ticks its banner itself.
TEST_F(MiniGameFrameFullScreen, ABannerWithoutADisplaySlotStillEnds)
{
    HoldButtons();
    Probe<MGAMESHOOTOBJ> game;
    ASSERT_TRUE(RunToStage(game, MGSTAGE_STARTBANNER));
    int frames = 0;
    while (game.GetStage() == MGSTAGE_STARTBANNER && frames < 500) {
        Frame(game);
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(game.banner, nullptr);
}

// Digits: a negative value counts as 0; exactly the digits asked for,
// leading zeros included, higher ones dropped.
struct NUMBERCASE {
    int32_t value;
    int32_t digits;
    const char* shown;
};

TEST_F(MiniGameFrame, DrawNumberDrawsExactlyItsDigits)
{
    const NUMBERCASE cases[] = {{-5, 2, "00"},       {7, 2, "07"},          {100, 2, "00"},     {99, 2, "99"},
                                {1000000, 6, "000000"}, {1234567, 6, "234567"}, {305, 6, "000305"}, {0, 1, "0"}};
    HoldButtons();
    Probe<MGAMESHOOTOBJ> game;
    ASSERT_TRUE(RunToStage(game, MGSTAGE_TRANSITIONOUT));
    for (const NUMBERCASE& c : cases) {
        SCOPED_TRACE(c.value);
        FillImage(gCanvas, 0);
        game.DrawNumber(100, 200, c.value, c.digits);
        const std::string shown = c.shown;
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(Shows(kFramePack, kMgDigits + static_cast<uint32_t>(shown[i] - '0'), 100 + 22 * static_cast<int>(i) + 5, 205))
                << i;
        EXPECT_EQ(PixelAt(gCanvas, 100 + 22 * static_cast<int>(shown.size()) + 5, 205), 0);
    }
}

// The timer's fill grows as the time runs out: none while the time is
// whole, all of it when the time is up (drawn in the ready wait, which
// seat 0 holds).
TEST_F(MiniGameFrame, TheTimerFillGrowsAsTimeRunsOut)
{
    HoldButtons();
    pads[0]->Release();
    Probe<MGAMESHOOTOBJ> game;
    ASSERT_TRUE(RunToStage(game, MGSTAGE_WAITREADY));
    EXPECT_EQ(game.GetTimerY(), 431);
    // Fill 100 px wide at (18, 431), over the frame at (20, 433).
    const auto filledTo = [&](int32_t left) {
        game.timeLeft = left;
        Frame(game);
        int w = 0;
        while (w < 100 && Shows(kFramePack, kMgTimerFill, 18 + w, 432))
            ++w;
        return w;
    };
    EXPECT_EQ(filledTo(900), 0);
    EXPECT_EQ(filledTo(899), 1);
    EXPECT_EQ(filledTo(450), 50);
    EXPECT_EQ(filledTo(1), 100);
    EXPECT_EQ(filledTo(0), 100);
    EXPECT_EQ(game.GetStage(), MGSTAGE_WAITREADY);
}

} // namespace MiniGameFrameTest
