// The card-picking game: the seats' actions by device, the computer's way
// round the ring, the phases of a round, picks, freezes and winners.
#include "MiniGames/MiniGameFixture.h"
#include "Support/ScriptedDraws.h"

namespace MemoryGameTest {

using namespace MiniGameTest;

class MemoryGame : public MiniGameFixture {
protected:
    void TearDown() override
    {
        cards.reset();
        MiniGameFixture::TearDown();
    }
    void StartCards()
    {
        cards = std::make_unique<Probe<MGAMEMEMORYOBJ>>();
        ASSERT_TRUE(RunToPlay(*cards));
    }
    void ToPhase(int32_t phase, int limit = 300)
    {
        for (int i = 0; i < limit && cards->GetPhase() != phase; ++i)
            Frame(*cards);
        ASSERT_EQ(cards->GetPhase(), phase);
    }
    // Seat s presses button 1 on card (one frame), then lets go (another).
    void Pick(int s, int32_t card)
    {
        gMemoryCursor[s] = card;
        pads[s]->Hold(0, BUTTON_1);
        Frame(*cards);
        pads[s]->Release();
    }

    std::unique_ptr<Probe<MGAMEMEMORYOBJ>> cards;
};

// A keyboard or stick: button 1 picks, left and right move. A mouse: its
// first button is left, its second right, both at once pick.
struct ACTIONCASE {
    int32_t kind;
    uint32_t directions;
    uint32_t buttons;
    int32_t action;
};

TEST_F(MemoryGame, EachDeviceHasItsPickAndItsWays)
{
    const ACTIONCASE cases[] = {
        {CTRL_KEYBOARD, 0, BUTTON_1, MEMORY_PICK},          {CTRL_KEYBOARD, PAD_LEFT, 0, MEMORY_LEFT},
        {CTRL_KEYBOARD, PAD_RIGHT, 0, MEMORY_RIGHT},        {CTRL_KEYBOARD, PAD_LEFT | PAD_UP, 0, MEMORY_NONE},
        {CTRL_KEYBOARD, 0, BUTTON_2, MEMORY_NONE},          {CTRL_KEYBOARD, 0, BUTTON_1 | BUTTON_2, MEMORY_NONE},
        {CTRL_KEYBOARD, PAD_LEFT, BUTTON_1, MEMORY_PICK},   {CTRL_JOYSTICK, PAD_RIGHT, 0, MEMORY_RIGHT},
        {CTRL_MOUSE, 0, BUTTON_1, MEMORY_LEFT},             {CTRL_MOUSE, 0, BUTTON_2, MEMORY_RIGHT},
        {CTRL_MOUSE, 0, BUTTON_1 | BUTTON_2, MEMORY_PICK},  {CTRL_MOUSE, PAD_RIGHT, BUTTON_1, MEMORY_LEFT},
        {CTRL_MOUSE, PAD_LEFT, 0, MEMORY_LEFT},             {CTRL_MOUSE, 0, 0, MEMORY_NONE},
    };
    cards = std::make_unique<Probe<MGAMEMEMORYOBJ>>();
    for (const ACTIONCASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.directions) + " " + std::to_string(c.buttons));
        Pad pad(c.kind);
        gPlayers[2]->SetController(&pad);
        pad.Hold(c.directions, c.buttons);
        EXPECT_EQ(cards->ReadAction(2, 4, 9), c.action);
        cards->EndSeatFrame();
        // Held on, nothing is new.
        EXPECT_EQ(cards->ReadAction(2, 4, 9), MEMORY_NONE);
        cards->EndSeatFrame();
        gPlayers[2]->SetController(nullptr);
    }
}

// The computer goes the shorter way round the ring of 20 (10 either way
// goes right) and picks on its target.
struct WAYCASE {
    int32_t cursor;
    int32_t target;
    int32_t action;
};

TEST_F(MemoryGame, TheComputerGoesTheShorterWayRound)
{
    const WAYCASE cases[] = {
        {0, 5, MEMORY_RIGHT},  {5, 0, MEMORY_LEFT},   {0, 10, MEMORY_RIGHT}, {0, 11, MEMORY_LEFT},
        {3, 13, MEMORY_RIGHT}, {3, 14, MEMORY_LEFT},  {9, 19, MEMORY_RIGHT}, {9, 8, MEMORY_LEFT},
        {10, 0, MEMORY_RIGHT}, {10, 1, MEMORY_LEFT},  {15, 5, MEMORY_RIGHT}, {15, 6, MEMORY_LEFT},
        {19, 9, MEMORY_RIGHT}, {19, 10, MEMORY_LEFT}, {19, 0, MEMORY_RIGHT}, {12, 12, MEMORY_PICK},
    };
    for (const WAYCASE& c : cases) {
        TestSupport::ScriptedDraws draws;  // every draw 0: nothing changed
        EXPECT_EQ(MGAMEMEMORYOBJ::ChooseCpuAction(c.cursor, c.target), c.action) << c.cursor << " to " << c.target;
        // The way is never the longer one.
        if (c.action != MEMORY_PICK) {
            const int32_t right = (c.target - c.cursor + 20) % 20;
            EXPECT_EQ(c.action == MEMORY_RIGHT, right <= 10) << c.cursor << " to " << c.target;
        }
    }
}

// It moves on 4 frames in 100, picks wrongly on 4 in 1,000 while it walks;
// on its target it picks unless the first draw turns it left or the
// second stops it.
struct CHANCECASE {
    int32_t cursor;
    std::vector<int> draws;  // results of RandomBelow
    int32_t action;
};

TEST_F(MemoryGame, TheComputersChancesTurnItsAction)
{
    const CHANCECASE cases[] = {
        {0, {3, 995}, MEMORY_RIGHT}, {0, {4, 995}, MEMORY_NONE}, {0, {3, 996}, MEMORY_PICK},
        {0, {50, 999}, MEMORY_PICK}, {7, {60, 60}, MEMORY_PICK}, {7, {61, 60}, MEMORY_LEFT},
        {7, {60, 61}, MEMORY_NONE},  {7, {61, 61}, MEMORY_NONE},
    };
    for (const CHANCECASE& c : cases) {
        TestSupport::ScriptedDraws draws;
        // A pick draws twice below 100, a move below 100 and below 1,000.
        draws.Assign({DrawFor(100, c.draws[0]), DrawFor(c.cursor == 7 ? 100 : 1000, c.draws[1])});
        EXPECT_EQ(MGAMEMEMORYOBJ::ChooseCpuAction(c.cursor, 7), c.action) << c.draws[0] << " " << c.draws[1];
        EXPECT_EQ(draws.Left(), 0u);
    }
}

// Play: the start, the reveal (a card turns up every 3 frames, 61 frames),
// a new round, the targets shown one every 10 frames, then the picking;
// every cursor starts on card 0.
TEST_F(MemoryGame, ARoundRunsItsPhases)
{
    StartCards();
    std::vector<std::pair<int32_t, int>> phases;
    bool checkedReveal = false;
    for (int i = 0; i < 200 && cards->GetPhase() != MEMORY_PICKING; ++i) {
        const int32_t phase = cards->GetPhase();
        if (phases.empty() || phases.back().first != phase)
            phases.emplace_back(phase, 0);
        ++phases.back().second;
        Frame(*cards);
        if (cards->GetPhase() == MEMORY_REVEAL && gMemoryRevealCount == 30) {
            // Cards 0-10 are up (the clean table at their middle), 11-19 down.
            for (int card = 0; card < kMemoryCards; ++card)
                EXPECT_EQ(Shows(kCardPack, kMemoryCardBack, cards->CardX(card) + 20, cards->CardY(card) + 30), card > 10)
                    << card;
            checkedReveal = true;
        }
    }
    EXPECT_TRUE(checkedReveal);
    EXPECT_EQ(phases, (std::vector<std::pair<int32_t, int>>{
                          {MEMORY_START, 1}, {MEMORY_REVEAL, 61}, {MEMORY_NEWROUND, 1}, {MEMORY_SHOWING, 32}}));
    for (int s = 0; s < kMiniSeats; ++s)
        EXPECT_EQ(gMemoryCursor[s], 0);
    // Three different targets, each face sprite at its slot.
    const int32_t a = cards->GetTarget(0), b = cards->GetTarget(1), c = cards->GetTarget(2);
    EXPECT_TRUE(a != b && b != c && a != c);
    int32_t x = 0, y = 0;
    cards->GetFaceSprite(b)->GetPos(&x, &y);
    EXPECT_EQ(x, 251 + 48);
    EXPECT_EQ(y, 17);
    // The board shows the twenty faces.
    for (int card = 0; card < kMemoryCards; ++card)
        EXPECT_EQ(PixelAt(cards->GetFaceBoard(), cards->CardX(card) + 20, cards->CardY(card) + 30),
                  Native(FixtureColour(kCardPack, cards->GetFace(card))));
}

TEST_F(MemoryGame, TheTargetsAreDrawnAgainUntilTheyDiffer)
{
    StartCards();
    ToPhase(MEMORY_NEWROUND);
    TestSupport::ScriptedDraws draws;
    draws.Assign({DrawFor(20, 5), DrawFor(20, 5), DrawFor(20, 7), DrawFor(20, 5), DrawFor(20, 7),
                  DrawFor(20, 9)});
    Frame(*cards);
    EXPECT_EQ(cards->GetTarget(0), 5);
    EXPECT_EQ(cards->GetTarget(1), 7);
    EXPECT_EQ(cards->GetTarget(2), 9);
}

// The cursor wraps round the ring, each move with sound 113.
TEST_F(MemoryGame, TheCursorWrapsRoundTheRing)
{
    StartCards();
    ToPhase(MEMORY_PICKING);
    SoundsPlayed();
    pads[1]->Hold(PAD_LEFT);
    Frame(*cards);
    EXPECT_EQ(gMemoryCursor[1], 19);
    pads[1]->Release();
    Frame(*cards);
    pads[1]->Hold(PAD_RIGHT);
    Frame(*cards);
    EXPECT_EQ(gMemoryCursor[1], 0);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{113, 113}));
    int32_t x = 0, y = 0;
    cards->GetCursorSprite(1)->GetPos(&x, &y);
    EXPECT_EQ(x, cards->CardX(0) + 27);
    EXPECT_EQ(y, cards->CardY(0) - 10);
}

// Right picks in order fill the tray; a right card out of order is a
// wrong pick: 20 frames frozen with the cross on the card; the third
// right pick wins the round.
TEST_F(MemoryGame, PicksFillTheTrayFreezeOrWin)
{
    StartCards();
    ToPhase(MEMORY_PICKING);
    const int32_t t[3] = {cards->GetTarget(0), cards->GetTarget(1), cards->GetTarget(2)};
    SoundsPlayed();
    Pick(0, t[1]);
    EXPECT_EQ(gMemoryFreeze[0], 20);
    EXPECT_EQ(cards->GetMissSprite(0)->IsVisible(), 1);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{112});
    for (int i = 0; i < 19; ++i)
        Frame(*cards);
    EXPECT_EQ(gMemoryFreeze[0], 1);
    gMemoryCursor[0] = t[0];
    pads[0]->Hold(0, BUTTON_1);
    Frame(*cards);  // the last frozen frame: the press is not seen
    EXPECT_EQ(gMemoryFreeze[0], 0);
    EXPECT_EQ(cards->GetMissSprite(0)->IsVisible(), 0);
    EXPECT_EQ(cards->GetProgress(0), 0);
    pads[0]->Release();
    Frame(*cards);
    Pick(0, t[0]);
    EXPECT_EQ(cards->GetProgress(0), 1);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{110});
    // The card in seat 0's first tray slot.
    EXPECT_EQ(PixelAt(cards->gamePicture, 27 + 20, 280 + 30), Native(FixtureColour(kCardPack, cards->GetFace(t[0]))));
    Frame(*cards);
    Pick(0, t[1]);
    Frame(*cards);
    Pick(0, t[2]);
    EXPECT_EQ(cards->GetPhase(), MEMORY_ROUNDWON);
    EXPECT_EQ(cards->GetScore(0), 20);
    EXPECT_EQ(cards->GetCount(0), 1);
    EXPECT_EQ(cards->HasWonRound(0), 1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{110, 110, 111}));
}

// Two seats completing the round in one frame both win it.
TEST_F(MemoryGame, TwoSeatsCanWinTheSameRound)
{
    StartCards();
    ToPhase(MEMORY_PICKING);
    const int32_t t[3] = {cards->GetTarget(0), cards->GetTarget(1), cards->GetTarget(2)};
    for (int k = 0; k < 2; ++k) {
        for (int s : {1, 3}) {
            gMemoryCursor[s] = t[k];
            pads[s]->Hold(0, BUTTON_1);
        }
        Frame(*cards);
        for (int s : {1, 3})
            pads[s]->Release();
        Frame(*cards);
    }
    for (int s : {1, 3}) {
        gMemoryCursor[s] = t[2];
        pads[s]->Hold(0, BUTTON_1);
    }
    Frame(*cards);
    EXPECT_EQ(cards->GetScore(1), 20);
    EXPECT_EQ(cards->GetScore(3), 20);
    EXPECT_EQ(cards->GetScore(0), 0);
    EXPECT_EQ(cards->HasWonRound(1) + cards->HasWonRound(3), 2);
}

// After a round the rising 20 shows for 13 frames, the targets turn back
// over 11 and a new round begins, with targets of its own.
TEST_F(MemoryGame, ANewRoundFollowsTheTurnBack)
{
    StartCards();
    ToPhase(MEMORY_PICKING);
    const int32_t t[3] = {cards->GetTarget(0), cards->GetTarget(1), cards->GetTarget(2)};
    for (int k = 0; k < 3; ++k) {
        Pick(2, t[k]);
        if (k < 2)
            Frame(*cards);
    }
    ASSERT_EQ(cards->GetPhase(), MEMORY_ROUNDWON);
    int won = 0, back = 0;
    while (cards->GetPhase() == MEMORY_ROUNDWON && won < 100) {
        Frame(*cards);
        ++won;
    }
    EXPECT_EQ(won, 13);
    EXPECT_EQ(gMemoryTurnBack, 10);
    while (cards->GetPhase() == MEMORY_TURNBACK && back < 100) {
        Frame(*cards);
        ++back;
    }
    EXPECT_EQ(back, 11);
    EXPECT_EQ(cards->GetPhase(), MEMORY_NEWROUND);
    ToPhase(MEMORY_PICKING);
    EXPECT_EQ(cards->GetProgress(2), 0);
    EXPECT_EQ(cards->HasWonRound(2), 0);
}

// A round still open when the time runs out scores nothing.
TEST_F(MemoryGame, ARoundOpenAtTheEndScoresNothing)
{
    StartCards();
    ToPhase(MEMORY_PICKING);
    Pick(0, cards->GetTarget(0));
    Frame(*cards);
    Pick(0, cards->GetTarget(1));
    EXPECT_EQ(cards->GetProgress(0), 2);
    cards->timeLeft = 1;
    Frame(*cards);
    EXPECT_EQ(cards->GetStage(), MGSTAGE_ENDBANNER);
    EXPECT_EQ(cards->GetScore(0), 0);
}

} // namespace MemoryGameTest
