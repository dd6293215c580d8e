// The shop, activity, meeting and mini-game turn states on the default
// packs: each goes back to its opener with a non-zero word 0 by every way
// out, the board's music comes back, the shop's purchase and the meeting's
// reset reach the character, and a game's scores become tool points for
// the seats that played.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Support/PulseController.h"
#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameState.h"
#include "Players/PanelStates.h"
#include "Players/SpeechWindow.h"
#include "Players/SpeechFixture.h"
#include "Shell/StartupOptions.h"
#include "Support/BuiltOnce.h"
#include "Tools/GoodsShop.h"

namespace {

constexpr uint32_t kBackToOpener = SM_GOTO | SM_RETURN;
constexpr int32_t kPanelStatesBoardMusic = 2;

// A game that is over at its first frame with the scores it is given.
class FinishedGame final : public MINIGAMEOBJ {
public:
    FinishedGame(const int32_t (&scores)[kMiniSeats], const bool (&occupied)[kMiniSeats])
    {
        for (int s = 0; s < kMiniSeats; ++s) {
            score[s] = scores[s];
            seat[s] = occupied[s] ? s : MINISEAT_EMPTY;
        }
    }
    int32_t Run() override { return 1; }
    uint32_t Setup(STATEMACHINE*) override { return 1; }
    uint32_t Play(STATEMACHINE*) override { return 1; }
    uint32_t Teardown(STATEMACHINE*) override { return 1; }
};

// Every other poll presses button 1: windows and panels answer their
// first choice.
class AnsweringPad final : public TestSupport::PulseController {
public:
    void Poll() override
    {
        const bool press = (++polls % 2) == 0;
        directions = newDirections = 0;
        buttons = newButtons = press ? BUTTON_1 : 0;
        enabled = 1;
        if (onPoll)
            onPoll();
        if (silent)
            buttons = newButtons = 0;
    }
    int polls = 0;
    bool silent = false;  // set by onPoll: this poll presses nothing
    std::function<void()> onPoll;
};

class PanelStatesTest : public TestSupport::SpeechFixture {
protected:
    void WriteTestData(const std::filesystem::path& data) override
    {
        std::string packError;
        ASSERT_TRUE(TestSupport::WriteBuiltOnce("minigame-packs", data, DataBuilder::WriteMiniGamePacks, packError))
            << packError;
        for (int track : {2, 7, 9, 11, 14, 15, 16, 22}) {
            std::vector<int16_t> samples(200, 100);
            std::string error;
            ASSERT_TRUE(DataBuilder::WriteMusicTrack(data, track, samples, 1000, Platform::MusicFileKind::Wav, error))
                << error;
        }
    }
    void SetUp() override
    {
        SpeechFixture::SetUp();
        ASSERT_EQ(OpenMusic(0), 1);
        gBoardMusic = kPanelStatesBoardMusic;
        for (PLAYEROBJ* p : gPlayers)
            p->SetController(&answers);
        answers.onPoll = [this] { Tick(33); };
        machine = std::make_unique<STATEMACHINE>(8);
        gMiniGame = nullptr;
        ResetMiniGameCycle();
    }
    void TearDown() override
    {
        delete gMiniGame;
        gMiniGame = nullptr;
        ResetMiniGameCycle();
        gDebugMode = 0;
        gGameSelection = 0;
        gHeroineIndex = 0;
        SetRandomSource(nullptr);
        SetMiniGameSource(nullptr);
        machine.reset();
        CloseMusic();
        SpeechFixture::TearDown();
    }
    using STATE = uint32_t (PLAYEROBJ::*)(STATEMACHINE*);
    void Call(PLAYEROBJ* p, STATE state)
    {
        if (gameTurn)
            RunMiniGameTurn(p, machine.get());
        else
            (p->*state)(machine.get());
    }
    // Entered with the words (word 0 as the opener left it), run until it
    // goes back (the frames; -1 after 600) and left. The music tracks asked
    // for meanwhile go to tracks.
    int Visit(PLAYEROBJ* p, STATE state, uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0)
    {
        std::memset(machine->params, 0, kStateParamBytes);
        auto* words = reinterpret_cast<uint32_t*>(machine->params);
        words[0] = w0, words[1] = w1, words[2] = w2;
        backend.VirtualAudio().ClearCalls();
        machine->phase = SM_ENTER;
        Call(p, state);
        int frames = -1;
        for (int f = 1; f <= 600 && frames < 0; ++f) {
            // As the board does before each turn frame.
            if (p->GetController() != nullptr)
                p->GetController()->Poll();
            machine->phase = SM_FRAME;
            machine->request = 0;
            Call(p, state);
            if (machine->request == kBackToOpener)
                frames = f;
        }
        machine->phase = SM_LEAVE;
        Call(p, state);
        tracks.clear();
        for (const Platform::AudioCall& c : backend.VirtualAudio().CallsOf("music-play"))
            tracks.push_back(static_cast<int32_t>(c.value));
        return frames;
    }
    int VisitGame(PLAYEROBJ* p)
    {
        gameTurn = true;
        const int frames = Visit(p, nullptr, 0);
        gameTurn = false;
        return frames;
    }
    uint32_t Word0() const { return machine->ParamWord(); }
    // A speech window is up.
    static bool ShowsWindow()
    {
        return gScreen->GetSlotObject(kWindowLayer) != nullptr &&
               (gScreen->GetSlotFlags(kWindowLayer) & SLOT_SHOWN) != 0;
    }
    bool gameTurn = false;

    AnsweringPad answers;
    std::unique_ptr<STATEMACHINE> machine;
    std::vector<int32_t> tracks;
};

TEST_F(PanelStatesTest, TheShopSellsAGiftAndGoesBackWithTheBoardsMusic)
{
    PLAYEROBJ* p = gPlayers[0];
    // Button 1 answers the greeting, buys the first good and says yes.
    SeedRandom(5);
    p->cash = 50000.0f;
    // The shop opened at x 0: word 0 is 0 as the opener left it.
    EXPECT_GT(Visit(p, &PLAYEROBJ::RunShopState, 0, 3), 0);
    EXPECT_NE(Word0(), 0u) << "the walk goes on";
    EXPECT_GE(p->GetGift(), 0);
    EXPECT_LT(p->cash, 50000.0f);
    EXPECT_EQ(GetGoodsShop(), nullptr);
    EXPECT_EQ(tracks, (std::vector<int32_t>{kShopMusic, kPanelStatesBoardMusic}));
}

TEST_F(PanelStatesTest, WhileTheBuyerSaysHisLineTheShopsSignPlaysOutOfSight)
{
    PLAYEROBJ* p = gPlayers[0];
    SeedRandom(5);
    p->cash = 50000.0f;
    // Once the shop has closed, the buyer's line stands 20 polls before
    // button 1 closes it; what of the shop's opening is still drawn then.
    int linePolls = 0;
    int drawnAtTheEnd = -1;
    answers.onPoll = [&] {
        Tick(33);
        answers.silent = false;
        const GOODSSHOPOBJ* shop = GetGoodsShop();
        if (shop == nullptr || shop->GetRunState() != PANEL_CLOSED || !ShowsWindow())
            return;
        if (++linePolls < 20) {
            answers.silent = true;
            return;
        }
        drawnAtTheEnd = 0;
        for (int i = 0; i < kPanelSprites; ++i)
            if (const SPRITEOBJ* sprite = shop->GetSprite(i); sprite != nullptr && sprite->IsActive() != 0)
                ++drawnAtTheEnd;
    };
    EXPECT_GT(Visit(p, &PLAYEROBJ::RunShopState, 0, 3), 0);
    EXPECT_GE(p->GetGift(), 0) << "bought";
    EXPECT_GE(linePolls, 20) << "the line was said";
    EXPECT_EQ(drawnAtTheEnd, 0) << "the shop's sprites have played back out of sight";
}

TEST_F(PanelStatesTest, AnActivityWithoutItsLotAndTheMeetingGoBack)
{
    PLAYEROBJ* p = gPlayers[0];
    // No cell there: no panel, nothing taken.
    p->SetCondition(3);
    EXPECT_EQ(Visit(p, &PLAYEROBJ::RunActivityState, 5000, 5000, 1000), 1);
    EXPECT_NE(Word0(), 0u);
    EXPECT_EQ(p->GetCondition(), 3u);
    EXPECT_EQ(GetActivityPanel(), nullptr);
    EXPECT_EQ(tracks, (std::vector<int32_t>{kActivityMusic, kPanelStatesBoardMusic}));

    // The meeting by heroine: her music; condition 0 and the meter down by
    // 100, kept at 0.
    const struct {
        uint32_t heroine;
        int32_t meter, meterAfter;
        std::vector<int32_t> tracks;
    } meetings[] = {
        {0, 60, 0, {7, kPanelStatesBoardMusic}},   {1, 100, 0, {9, kPanelStatesBoardMusic}},
        {2, 0, 0, {11, kPanelStatesBoardMusic}},   {3, 30, 0, {22, kPanelStatesBoardMusic}},
        {4, 50, 0, {kPanelStatesBoardMusic}},
    };
    for (const auto& m : meetings) {
        SCOPED_TRACE(m.heroine);
        gHeroineIndex = m.heroine;
        p->SetCondition(5);
        p->meter = m.meter;
        EXPECT_GT(Visit(p, &PLAYEROBJ::RunHeroineMeetingState, 0, 0), 0);
        EXPECT_NE(Word0(), 0u);
        EXPECT_EQ(p->GetCondition(), 0u);
        EXPECT_EQ(p->meter, m.meterAfter);
        EXPECT_EQ(p->face, 2u);
        EXPECT_EQ(GetLocationPanel(), nullptr);
        if (m.heroine < 4)
            EXPECT_EQ(tracks, m.tracks);
        else
            EXPECT_TRUE(tracks.empty() || tracks == m.tracks);
    }
}

TEST_F(PanelStatesTest, NoGameMadeGoesBackAndGivesTheMusicBack)
{
    PLAYEROBJ* p = gPlayers[0];
    // Nobody may play: no game, no music.
    for (PLAYEROBJ* q : gPlayers)
        q->actionMask &= ~AM_MINIGAME;
    EXPECT_EQ(VisitGame(p), 1);
    EXPECT_NE(Word0(), 0u);
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(gMiniGamesPlayed, 0u);
    // The form closed without an answer is its cancel: the game's music,
    // then the board's.
    gPlayers[2]->actionMask |= AM_MINIGAME;
    gDebugMode = 1;
    gGameSelection = 1;
    EXPECT_EQ(VisitGame(p), 1);
    EXPECT_EQ(gMiniGame, nullptr);
    EXPECT_NE(Word0(), 0u);
    EXPECT_EQ(tracks, (std::vector<int32_t>{kMiniGameMusic, kPanelStatesBoardMusic}));
    EXPECT_EQ(p->GetFlags() & PSF_NOPOLL, 0u);
    // Without the frame's pack or a game's own, the game would show nothing
    // and wait for the seats' buttons: none is made, and the board is back
    // at the next frame as it was.
    gDebugMode = 0;
    for (const char* pack : {"MGame02.GRP", "MiniGame.GRP"}) {
        SCOPED_TRACE(pack);
        gMiniGamesPlayed = 0xB;  // the cycle leaves game 2
        std::filesystem::remove(folders.Root() / "data" / pack);
        EXPECT_EQ(VisitGame(p), 1);
        EXPECT_EQ(gMiniGame, nullptr);
        EXPECT_NE(Word0(), 0u);
        EXPECT_EQ(tracks, (std::vector<int32_t>{kMiniGameMusic, kPanelStatesBoardMusic}));
        EXPECT_EQ(p->GetFlags() & PSF_NOPOLL, 0u);
    }
}

// A condition that keeps a seat from the mini-games acts through the mask
// in force, his base mask unchanged: with all four kept from them no game
// is chosen, no music played, no line said and no cycle slot used.
TEST_F(PanelStatesTest, NobodyWhoMayPlayMeansNoGameAtTheNextFrame)
{
    for (PLAYEROBJ* q : gPlayers) {
        q->actionMask |= AM_MINIGAME;
        q->SetCondition(3);
        ASSERT_EQ(q->GetActionMask() & AM_MINIGAME, 0u);
    }
    // One who may play is out of play: still nobody.
    gPlayers[2]->SetCondition(0);
    gPlayers[2]->SetFlags(PSF_INACTIVE);
    PLAYEROBJ* p = gPlayers[0];
    answers.polls = 0;
    EXPECT_EQ(VisitGame(p), 1);
    EXPECT_EQ(answers.polls, 1) << "a line was said";
    EXPECT_NE(Word0(), 0u);
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(gMiniGamesPlayed, 0u);
    EXPECT_EQ(p->GetFlags() & PSF_NOPOLL, 0u);
    // One in play who may: his game is chosen and made.
    gPlayers[3]->SetCondition(0);
    machine->phase = SM_ENTER;
    RunMiniGameTurn(p, machine.get());
    EXPECT_NE(gMiniGame, nullptr);
    EXPECT_NE(gMiniGamesPlayed, 0u);
    machine->phase = SM_LEAVE;
    RunMiniGameTurn(p, machine.get());
    EXPECT_EQ(gMiniGame, nullptr);
}

// Four computer seats play no game: the turn is back in its first frames
// without any input, every seat with a tenth of a random hundreds score.
TEST_F(PanelStatesTest, FourComputerSeatsGetThroughAGameWithoutInput)
{
    SeedRandom(4242);
    for (PLAYEROBJ* q : gPlayers) {
        q->controlType = CONTROL_COMPUTER;
        q->SetController(nullptr);
        q->actionMask |= AM_MINIGAME;
        q->toolPoints = 0;
    }
    const int frames = VisitGame(gPlayers[1]);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2);
    EXPECT_EQ(gMiniGame, nullptr);
    EXPECT_NE(Word0(), 0u);
    EXPECT_EQ(tracks, (std::vector<int32_t>{kMiniGameMusic, kPanelStatesBoardMusic}));
    int gained = 0;
    for (PLAYEROBJ* q : gPlayers) {
        const int32_t points = q->GetPoints();
        EXPECT_TRUE(points == 99 || (points >= 0 && points < 99 && points % 10 == 0)) << points;
        gained += points;
    }
    EXPECT_GT(gained, 0);
}

TEST_F(PanelStatesTest, TheFormsAnswers)
{
    const struct {
        int32_t choice, selection;  // before
        int32_t picked;
        bool dontAsk;
        int32_t pressed;
        int32_t code, choiceAfter, selectionAfter;
    } cases[] = {
        {2, 1, 2, false, Platform::kFormOk, 1, 2, 1},
        {0, 1, 6, false, Platform::kFormOk, 1, 6, 1},
        {3, 1, 3, true, Platform::kFormOk, 1, 3, 0},
        {1, 0, 5, false, Platform::kFormCancel, 0, 1, 0},
    };
    for (const auto& c : cases) {
        gMiniGameChoice = c.choice;
        gGameSelection = c.selection;
        Platform::Form form = MakeSelectGameForm();
        EXPECT_EQ(form.name, "SELECTGAME");
        EXPECT_EQ(form.caption, "Select Mini. Game");
        SelectGameDlgProc(form, {Platform::FormMessage::Opened});
        ASSERT_NE(form.Field(kSelectGameChoice), nullptr);
        const auto& items = form.Field(kSelectGameChoice)->items;
        ASSERT_EQ(items.size(), 8u);
        EXPECT_EQ(items.front(), "Mini. Game 00");
        EXPECT_EQ(items.back(), "Mini. Game 07");
        EXPECT_EQ(form.Selection(kSelectGameChoice), c.choice);
        EXPECT_EQ(form.Checked(kSelectGameDontAsk), c.selection == 0);
        form.SetSelection(kSelectGameChoice, c.picked);
        form.SetChecked(kSelectGameDontAsk, c.dontAsk);
        const Platform::FormAnswer a = SelectGameDlgProc(form, {Platform::FormMessage::Pressed, c.pressed});
        EXPECT_TRUE(a.end);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(gMiniGameChoice, c.choiceAfter);
        EXPECT_EQ(gGameSelection, c.selectionAfter);
    }
}

// Draws 0, 0, ... then 3: every game of the cycle played starts a new one;
// a played game is drawn again, at most 50 draws in all.
int gCycleDraws = 0;
int CycleSource()
{
    ++gCycleDraws;
    return 0;
}

TEST_F(PanelStatesTest, TheCycleOfGamesAndItsDrawCap)
{
    SetMiniGameSource(CycleSource);
    gMiniGamesPlayed = 0xF;
    gCycleDraws = 0;
    DrawMiniGameChoice();
    EXPECT_EQ(gMiniGameChoice, 0);
    EXPECT_EQ(gMiniGamesPlayed, 1u) << "a new cycle";
    EXPECT_EQ(gCycleDraws, 1);
    gCycleDraws = 0;
    DrawMiniGameChoice();
    EXPECT_EQ(gCycleDraws, kMiniGameDraws);
    EXPECT_EQ(gMiniGameChoice, 0) << "the last draw stands";
    EXPECT_EQ(gMiniGamesPlayed, 1u);
}

TEST_F(PanelStatesTest, ScoresBecomeToolPointsForTheSeatsThatPlayed)
{
    struct SCORECASE {
        const char* what;
        int32_t scores[kMiniSeats];
        bool occupied[kMiniSeats];
        int32_t pointsBefore[kMiniSeats];
        bool inactive[kMiniSeats];
        int32_t pointsAfter[kMiniSeats];
        int32_t bestSound;  // the current seat's line: 18 best (kind 1), 19 beaten (kind 2)
    };
    const SCORECASE cases[] = {
        {"35, 0, 35, 12", {35, 0, 35, 12}, {1, 1, 1, 1}, {0, 0, 0, 0}, {}, {3, 0, 3, 1}, 1},
        {"all 0", {0, 0, 0, 0}, {1, 1, 1, 1}, {5, 5, 5, 5}, {}, {5, 5, 5, 5}, 1},
        {"98 + 50", {50, 0, 0, 0}, {1, 1, 1, 1}, {98, 0, 0, 0}, {}, {99, 0, 0, 0}, 1},
        {"beaten", {9, 0, 80, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {}, {0, 0, 8, 0}, 2},
        {"an inactive player", {0, 0, 90, -19}, {1, 1, 1, 1}, {0, 0, 7, 7}, {0, 0, 1, 0}, {0, 0, 7, 6}, 1},
        {"sat out and an empty seat", {12, kEmptySeatScore, kEmptySeatScore, 40},
         {1, 0, 0, 1}, {0, 20, 20, 0}, {}, {1, 20, 20, 4}, 2},
    };
    for (const SCORECASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 0; s < kMiniSeats; ++s) {
            gPlayers[s]->toolPoints = c.pointsBefore[s];
            gPlayers[s]->actionMask |= AM_MINIGAME;
            if (c.inactive[s])
                gPlayers[s]->SetFlags(PSF_INACTIVE);
            else
                gPlayers[s]->ClearFlags(PSF_INACTIVE);
        }
        machine->phase = SM_ENTER;
        RunMiniGameTurn(gPlayers[0], machine.get());
        ASSERT_NE(gMiniGame, nullptr);
        EXPECT_NE(gPlayers[0]->GetFlags() & PSF_NOPOLL, 0u);
        delete gMiniGame;
        gMiniGame = new FinishedGame(c.scores, c.occupied);
        Created();
        machine->phase = SM_FRAME;
        machine->request = 0;
        RunMiniGameTurn(gPlayers[0], machine.get());
        EXPECT_EQ(machine->request, kBackToOpener);
        EXPECT_NE(Word0(), 0u);
        const std::vector<int64_t> heard = Created();
        machine->phase = SM_LEAVE;
        RunMiniGameTurn(gPlayers[0], machine.get());
        EXPECT_EQ(gMiniGame, nullptr);
        EXPECT_EQ(gPlayers[0]->GetFlags() & PSF_NOPOLL, 0u);
        for (int s = 0; s < kMiniSeats; ++s)
            EXPECT_EQ(gPlayers[s]->GetPoints(), c.pointsAfter[s]) << s;
        EXPECT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), SoundBytes(c.bestSound == 1 ? 14 : 15)) << "the line's sound kind";
        gPlayers[0]->ClearFlags(PSF_INACTIVE);
        for (PLAYEROBJ* q : gPlayers)
            q->ClearFlags(PSF_INACTIVE);
    }
}

} // namespace
