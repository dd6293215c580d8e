// The computer's turn states on the fee states' small board (three lots of
// 1,000 at x 0-2 of row 0, a shop, a bank with its building and one without,
// the road on row 1): each asks the brain where a human answers and pays
// and builds as the human states do; the command state by condition, the
// tool it chose, the bank, the shop, the lot questions, the strike, the
// house storeys and the activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "Panels/ActivityTable.h"
#include "Players/AiStates.h"
#include "Players/ToolStates.h"
#include "Players/BrainFixture.h"
#include "Players/CommandDice.h"
#include "Players/FeeBoardFixture.h"
#include "Players/LotStates.h"
#include "Players/Money.h"
#include "Players/ToolStates.h"
#include "Support/FakeTools.h"

namespace AiStatesTestLocal {

using TestSupport::Giving;
using TestSupport::ProfileWith;

// A tool of a duration of turns, counted while it lives.
struct LastingTool final : TOOLOBJ {
    explicit LastingTool(uint32_t turns)
    {
        duration = turns;
        ++live;
    }
    ~LastingTool() override { --live; }
    static inline int live = 0;
};

class AiStatesTest : public TestSupport::FeeBoardFixture {
protected:
    void SetUp() override
    {
        FeeBoardFixture::SetUp();
        // Four computer seats, greeted already.
        for (PLAYEROBJ* p : gPlayers) {
            p->controlType = CONTROL_COMPUTER;
            p->SetFlags(PSF_GREETED);
        }
        SetMoneyObserver(Record, this);
    }
    void TearDown() override
    {
        SetMoneyObserver(nullptr, nullptr);
        FeeBoardFixture::TearDown();
    }
    static void Record(const MONEYEVENT& e, void* self) { static_cast<AiStatesTest*>(self)->flows.push_back(e); }
    // The seat's brain gets a profile of these words (of a type that draws
    // nothing).
    static void GiveBrain(int seat, std::initializer_list<std::pair<uint32_t, int32_t>> words)
    {
        AIPROFILE profile = ProfileWith(words);
        profile.words[PW_TYPE] = 8;
        delete gPlayers[seat]->brain;
        gPlayers[seat]->brain = new AIOBJ(&profile);
    }
    // Runs the computer machine from state id, entered with the words, the
    // board animated between frames, until it is back at the command state
    // or the turn is over; the frames it took (-1: not within limit). The
    // bank members played meanwhile go to sounds.
    int Run(PLAYEROBJ* p, uint32_t id, uint32_t w0, uint32_t w1 = 0, uint32_t w2 = 0, int limit = 2000)
    {
        STATEMACHINE* m = Entered(w0, w1, w2);
        return RunEntered(p, m, id, limit);
    }
    int RunEntered(PLAYEROBJ* p, STATEMACHINE* m, uint32_t id, int limit = 2000)
    {
        p->turnMachine = m;
        m->SetOwner(p);
        p->turnOver = 0;
        sounds.clear();
        SoundsPlayed();
        int frames = -1;
        EXPECT_NE(m->Enter(id), 0u);
        for (int f = 1; f <= limit; ++f) {
            m->Step();
            for (int s : SoundsPlayed())
                sounds.push_back(s);
            if (m->CurrentId() == TURN_COMMAND || p->turnOver != 0) {
                frames = f;
                break;
            }
            gMap->Animate(0);
        }
        m->Stop();
        return frames;
    }
    // The seat's lot on row 0 at x of the type and level, its node in step.
    MAPCELL& OwnLot(int seat, int32_t x, uint32_t type, uint32_t level = 0)
    {
        Lot(seat, x);
        MAPCELL& lot = *gMap->GetCell(x, 0);
        lot.type = type, lot.level = level;
        OWNEDCELL* node = gPlayers[seat]->FindOwnedCell(x, 0);
        node->type = type, node->level = level;
        return lot;
    }
    int Count(int sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    MAPSPRITEOBJ* Building() const { return gMap->GetCell(kBankX, 0)->sprite; }
    // Nodes of house lots far off the board, as many levels of each kind
    // as given; they count and nothing else.
    static void HouseLevels(PLAYEROBJ* p, int32_t levels, uint32_t kind = 0)
    {
        for (int32_t i = 0; i < levels; ++i) {
            auto* node = new OWNEDCELL;
            node->x = 100 + i;
            node->y = 100;
            node->type = 12;
            node->kinds[0] = kind != 0 ? kind : 1 + static_cast<uint32_t>(i % 6);
            p->AppendOwnedCell(node);
        }
    }
    static void Buildings(PLAYEROBJ* p, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            auto* node = new OWNEDCELL;
            node->x = 100 + i;
            node->y = 101;
            node->type = 7;
            p->AppendOwnedCell(node);
        }
    }

    std::vector<MONEYEVENT> flows;
    std::vector<int> sounds;
};

TEST_F(AiStatesTest, TheBankShiftsTheBrainsSplitWithTheBuildingPlaying)
{
    struct BANKCASE {
        const char* name;
        float cash, bank, interest;
        int32_t share;  // percent in the bank, every word
        int32_t keep;   // word 50
        int sprite;     // 0 the building, 1 none, 2 a building that never steps
        float newCash, newBank;
        int withdrawals, deposits;
    };
    const BANKCASE cases[] = {
        {"the same cash", 10000, 0, 0, 0, 0, 0, 10000, 0, 0, 0},
        {"a withdrawal", 1000, 9000, 0, 10, 0, 0, 9000, 1000, 2, 0},
        {"a deposit", 9000, 1000, 0, 90, 0, 0, 1000, 9000, 0, 2},
        {"no building", 9000, 1000, 0, 90, 0, 1, 1000, 9000, 0, 0},
        {"a building that never reports", 1000, 9000, 0, 10, 0, 2, 9000, 1000, kCellWaitSteps, 0},
        // The interest goes in first; word 50 then keeps the cash as it is.
        {"the interest, once", 10000, 20000, 75, 100, 10000, 0, 10000, 20075, 0, 0},
        {"a fraction kept", 1000, 9000.25f, 0, 10, 0, 0, 9000, 1000.25f, 2, 0},
    };
    PLAYEROBJ* p = StandingAt(2, kBankX);
    MAPSPRITEOBJ* building = Building();
    ASSERT_NE(building, nullptr);
    for (const BANKCASE& c : cases) {
        SCOPED_TRACE(c.name);
        GiveBrain(2, {{50, c.keep}, {51, c.share}, {52, c.share}, {53, c.share}, {54, c.share}, {55, c.share},
                      {56, c.share}, {57, c.share}, {58, c.share}});
        p->cash = c.cash, p->bank = c.bank, p->accruedInterest = c.interest;
        building->SetDelay(c.sprite == 2 ? kSpriteHold : 0);
        MAPSPRITEOBJ* word = c.sprite == 1 ? nullptr : building;
        STATEMACHINE* m = Entered(17185);
        std::memcpy(m->params + sizeof(uint32_t), &word, sizeof word);
        flows.clear();
        EXPECT_GT(RunEntered(p, m, TURN_BANK), 0);
        EXPECT_EQ(p->cash, c.newCash);
        EXPECT_EQ(p->bank, c.newBank);
        EXPECT_EQ(p->accruedInterest, 0.0f);
        EXPECT_EQ(Count(33), c.withdrawals);
        EXPECT_EQ(Count(32), c.deposits);
        for (const MONEYEVENT& e : flows)
            EXPECT_TRUE(e.flow == MONEYFLOW::Accounts || e.flow == MONEYFLOW::Clamp) << static_cast<int>(e.flow);
        // A second visit pays no interest again.
        if (c.interest != 0.0f) {
            EXPECT_GT(Run(p, TURN_BANK, 4660), 0);
            EXPECT_EQ(p->bank, 20075.0f);
        }
    }
    building->SetDelay(0);
}

TEST_F(AiStatesTest, AFreeLotIsBoughtAndBuiltOnAndPaidOnce)
{
    struct BUYCASE {
        const char* name;
        uint32_t condition;     // 3 takes the buying bit
        bool buys;              // the profile's purchase score
        int32_t buildings;      // type-7 buildings held (8 let the house choice stand)
        int32_t houseLevels;
        uint32_t wantType;      // of the lot after, 0 bare
        uint32_t wantKind;      // of a house
    };
    const BUYCASE cases[] = {
        {"no purchase", 0, false, 0, 0, 0, 0},
        {"a building", 0, true, 0, 0, 7, 0},
        {"a house", 0, true, 8, 0, 12, 3},
        // Kinds 1-5 full: kind 3 gives way to kind 6.
        {"89 house levels: still a house", 0, true, 8, 89, 12, 6},
        {"90 house levels: a building", 0, true, 8, 90, 7, 0},
        {"no buying bit", 3, true, 0, 0, 0, 0},
    };
    for (const BUYCASE& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* p = StandingAt(1, 0);
        // Buy (word 16), ask with a score (35), choose the house (48), of kind 3.
        GiveBrain(1, {{16, c.buys ? 30 : 0}, {35, 30}, {48, 100}, {PW_HOUSEKIND, 2}});
        p->cash = 10000.0f;
        p->condition = c.condition;
        Buildings(p, c.buildings);
        HouseLevels(p, c.houseLevels);
        flows.clear();
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(100, 5), Giving(3, 1)});
        EXPECT_GT(Run(p, TURN_BUYLOT, 0, 0, 1000), 0);
        const MAPCELL& lot = *gMap->GetCell(0, 0);
        EXPECT_EQ(lot.type, c.wantType);
        if (c.wantType == 0) {
            EXPECT_EQ(lot.owner, nullptr);
            EXPECT_EQ(p->cash, 10000.0f);
        } else {
            EXPECT_EQ(lot.owner, p);
            EXPECT_EQ(p->cash, 9000.0f) << "the land paid once";
            ASSERT_NE(p->FindOwnedCell(0, 0), nullptr);
            EXPECT_EQ(p->FindOwnedCell(0, 0)->image, lot.picture);
            if (c.wantType == 7)
                EXPECT_EQ(lot.picture, LotPicture(p, 7, 0, 0, 0));
            else
                EXPECT_EQ(lot.kinds[0], c.wantKind);
        }
        int payOuts = 0;
        for (const MONEYEVENT& e : flows)
            payOuts += e.flow == MONEYFLOW::PayOut ? 1 : 0;
        EXPECT_EQ(payOuts, c.wantType == 0 ? 0 : 1);
        // The lot and the nodes go for the next case.
        p->RemoveOwnedCell(0, 0);
        ClearLot(*gMap->GetCell(0, 0));
        gMap->SetBuilding(-1, 0, 0);
        while (LISTNODE* n = p->GetOwnedCells()->head) {
            p->GetOwnedCells()->Remove(n);
            delete static_cast<OWNEDCELL*>(n);
        }
        p->condition = 0;
    }
}

TEST_F(AiStatesTest, ALevelMoreIsAskedOnlyWhenItCanBeBuilt)
{
    struct LEVELCASE {
        const char* name;
        uint32_t condition;
        uint32_t level;
        float cash;
        bool asked;
        uint32_t levelAfter;
    };
    // A building of type 7, its land 1,000: a level from 0 costs 1,000.
    const LEVELCASE cases[] = {
        {"built", 0, 0, 5000, true, 1},
        {"no building bit", 3, 0, 5000, false, 0},
        {"at the top level", 0, 2, 50000, false, 2},
        {"the price not below the cash", 0, 0, 1000, false, 0},
        {"from level 1: 1,500", 0, 1, 1600, true, 2},
    };
    for (const LEVELCASE& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* p = StandingAt(1, 1);
        MAPCELL& lot = OwnLot(1, 1, 7, c.level);
        GiveBrain(1, {{35, 30}, {36, 30}, {37, 30}, {38, 30}});
        p->cash = c.cash;
        p->condition = c.condition;
        p->query->kind = AIQ_UNUSED2;
        EXPECT_GT(Run(p, TURN_ASKBUILD, 1, 0, 1000), 0);
        EXPECT_EQ(p->query->kind == AIQ_ASKBUILD, c.asked);
        EXPECT_EQ(lot.level, c.levelAfter);
        EXPECT_EQ(p->cash, c.cash - (c.levelAfter != c.level ? (c.level == 0 ? 1000.0f : 1500.0f) : 0.0f));
        p->RemoveOwnedCell(1, 0);
        ClearLot(lot);
        p->condition = 0;
    }
}

TEST_F(AiStatesTest, AStoreyGoesOnTheOwnHouseLotBelowTheTopOfAFreeKind)
{
    struct STOREYCASE {
        const char* name;
        uint32_t level;
        uint8_t choice;      // house kind - 1
        uint32_t fullKind;   // a kind of 15 levels already (0 none)
        bool allFull;
        uint32_t kindAdded;  // 0: nothing built
    };
    const STOREYCASE cases[] = {
        {"level 0", 0, 2, 0, false, 3},
        {"level 1", 1, 4, 0, false, 5},
        {"level 2: nothing", 2, 2, 0, false, 0},
        {"a full kind gives way", 0, 2, 3, false, 1},
        {"every kind full: nothing", 0, 2, 0, true, 0},
    };
    for (const STOREYCASE& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* p = StandingAt(3, 2);
        MAPCELL& lot = OwnLot(3, 2, 12, c.level);
        lot.kinds[0] = 6, lot.kinds[1] = c.level >= 1 ? 6 : 0, lot.kinds[2] = c.level >= 2 ? 6 : 0;
        std::copy(std::begin(lot.kinds), std::end(lot.kinds), std::begin(p->FindOwnedCell(2, 0)->kinds));
        if (c.fullKind != 0)
            HouseLevels(p, 15, c.fullKind);
        if (c.allFull)
            for (uint32_t k = 1; k <= 6; ++k)
                HouseLevels(p, 15, k);
        p->cash = 9000.0f;
        p->query->choice = c.choice;
        const float price = c.level == 0 ? 1000.0f : 1500.0f;
        EXPECT_GT(Run(p, TURN_CHOOSEHOUSE, 2, 0, 1000), 0);
        if (c.kindAdded == 0) {
            EXPECT_EQ(lot.level, c.level);
            EXPECT_EQ(p->cash, 9000.0f) << "nothing paid";
        } else {
            EXPECT_EQ(lot.level, c.level + 1);
            EXPECT_EQ(lot.kinds[c.level + 1], c.kindAdded);
            EXPECT_EQ(p->cash, 9000.0f - price);
            EXPECT_EQ(p->FindOwnedCell(2, 0)->level, c.level + 1);
            EXPECT_EQ(p->FindOwnedCell(2, 0)->image, lot.picture);
        }
        EXPECT_EQ(lot.sprite, nullptr) << "nothing written past the three storeys";
        while (LISTNODE* n = p->GetOwnedCells()->head) {
            p->GetOwnedCells()->Remove(n);
            delete static_cast<OWNEDCELL*>(n);
        }
        gMap->FreeHouseSlot(2, 0);
        ClearLot(lot);
    }
}

TEST_F(AiStatesTest, TheHouseLotOffersAStoreyOnlyBelowTheCashAndAnActivityForNothing)
{
    PLAYEROBJ* p = StandingAt(0, 2);
    MAPCELL& lot = OwnLot(0, 2, 12);
    lot.kinds[0] = 3;
    p->FindOwnedCell(2, 0)->kinds[0] = 3;
    // A storey is worth asking (word 35); house kind 2 from the profile.
    GiveBrain(0, {{35, 30}, {36, 30}, {37, 30}, {38, 30}, {PW_HOUSEKIND, 1}});
    struct ASKCASE {
        const char* name;
        float cash;
        uint32_t levelAfter;
    };
    const ASKCASE cases[] = {{"cash above the price", 1500, 1}, {"the price equal to the cash", 1000, 1}};
    for (const ASKCASE& c : cases) {
        SCOPED_TRACE(c.name);
        lot.level = 0;
        lot.kinds[1] = 0;
        p->cash = c.cash;
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(3, 1)});
        EXPECT_GT(Run(p, TURN_SITEASK, 2, 0, 1000), 0);
        EXPECT_EQ(lot.level, c.cash > 1000.0f ? 1u : 0u);
        EXPECT_EQ(p->cash, c.cash > 1000.0f ? c.cash - 1000.0f : c.cash);
    }
    // Far back in her favour and not last in money: the level's activity.
    gMap->FreeHouseSlot(2, 0);
    lot.level = 0, lot.kinds[1] = 0;
    p->cash = 800.0f;  // no storey
    AIOBJ* brain = p->brain;
    const int8_t money[4] = {1, 0, 2, 3};
    const int8_t affection[4] = {1, 2, 3, 0};
    std::copy(std::begin(money), std::end(money), brain->moneyRanking);
    std::copy(std::begin(affection), std::end(affection), brain->affectionRanking);
    {
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(3, 1), Giving(2, 0)});
        EXPECT_GT(Run(p, TURN_SITEASK, 2, 0, 1000), 0);
    }
    // Kind 3's activity (kind 2 of the table), for the answer's 3 turns.
    const ACTIVITYOPTION& regular = gActivityTable[2].options[0][0];
    EXPECT_EQ(p->GetCondition(), 11u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p->activityValues[i], regular.changes[i] * 10) << i;
    EXPECT_EQ(p->activityMeterChange, regular.meter * 10);
    EXPECT_EQ(p->activityTurns, 2u) << "3 turns, the first of them over with the command state left";
    EXPECT_EQ(p->cash, 800.0f) << "the activity costs the computer nothing";
    p->SetCondition(0);
}

TEST_F(AiStatesTest, AStrikeBuildingStrikesWithTenToolPoints)
{
    PLAYEROBJ* p = StandingAt(0, 0);
    OwnLot(0, 0, 9);
    GiveBrain(0, {});
    for (int32_t points : {9, 10}) {
        SCOPED_TRACE(points);
        OwnLot(1, 2, 7);
        p->toolPoints = points;
        EXPECT_GT(Run(p, TURN_SEEKSITE, 0, 0, 1000), 0);
        EXPECT_EQ(Count(points >= 10 ? 24 : 25), 1);
        EXPECT_EQ(gMap->GetCell(2, 0)->owner, points >= 10 ? nullptr : gPlayers[1]);
        EXPECT_EQ(p->toolPoints, points >= 10 ? 0 : points);
        gPlayers[1]->RemoveOwnedCell(2, 0);
        ClearLot(*gMap->GetCell(2, 0));
    }
}

TEST_F(AiStatesTest, TheCommandStateStartsTheTurnByTheCondition)
{
    struct STARTCASE {
        const char* name;
        uint32_t condition;
        int32_t meter;
        std::vector<int> draws;
        int32_t meterAfter;
        int32_t attribute0After;
        bool rolls;  // else the turn ends
    };
    // Activity values 10 and -4 at meter 50: 5 and -4 (a loss stays whole).
    const STARTCASE cases[] = {
        {"condition 0: the meter falls 2 and a draw", 0, 50, {Giving(3, 2)}, 46, 100, true},
        {"condition 1: the meter falls once by its step", 1, 50, {Giving(10, 3)}, 42, 100, false},
        {"condition 2: it rises once", 2, 50, {Giving(10, 0)}, 55, 100, false},
        {"condition 5: it rises, the turn goes on", 5, 50, {Giving(10, 9)}, 64, 100, true},
        {"condition 9: the activity, once", 9, 50, {}, 53, 105, false},
        {"condition 3: a line only", 3, 50, {}, 50, 100, true},
    };
    PLAYEROBJ* p = Placed(1, 1.0f, 1.0f, 3);
    for (const STARTCASE& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetFlags(PSF_GREETED);
        p->condition = c.condition;
        p->meter = c.meter;
        p->attributes[0] = 100, p->attributes[1] = 100;
        p->activityValues[0] = 10, p->activityValues[1] = -4;
        p->activityMeterChange = 3;
        p->activityTurns = 5;
        TestSupport::ScriptedDraws draws;
        draws.Assign(c.draws.begin(), c.draws.end());
        STATEMACHINE* m = gComputerTurnMachine;
        p->turnMachine = m;
        m->SetOwner(p);
        p->turnOver = 0;
        m->Enter(TURN_COMMAND);
        for (int f = 0; f < 1500 && m->CurrentId() == TURN_COMMAND && p->turnOver == 0; ++f)
            m->Step();
        EXPECT_EQ(p->meter, c.meterAfter);
        EXPECT_EQ(p->attributes[0], c.attribute0After);
        if (c.condition == 9) {
            EXPECT_EQ(p->attributes[1], 96);
        }
        EXPECT_EQ(m->CurrentId() == TURN_ROLLDICE, c.rolls);
        EXPECT_EQ(p->turnOver != 0, !c.rolls);
        m->Stop();
        p->SetCondition(0);
    }
}

TEST_F(AiStatesTest, WithoutTheMoveBitOrWithAFullMeterTheComputerStopsAsTheHumanDoes)
{
    PLAYEROBJ* p = Placed(2, 1.0f, 1.0f, 3);
    p->SetFlags(PSF_GREETED);
    STATEMACHINE* m = gComputerTurnMachine;
    auto run = [&] {
        p->turnMachine = m;
        m->SetOwner(p);
        p->turnOver = 0;
        m->Enter(TURN_COMMAND);
        for (int f = 0; f < 1500 && m->CurrentId() == TURN_COMMAND && p->turnOver == 0; ++f)
            m->Step();
    };
    // Frozen: only the roll; without the move bit at all no roll either.
    p->actionMask &= ~AM_MOVE;
    run();
    EXPECT_EQ(p->turnOver, 1u);
    EXPECT_EQ(m->CurrentId(), TURN_COMMAND) << "no roll";
    m->Stop();
    p->actionMask |= AM_MOVE;
    // A full meter: the worn-out line and condition, lasting as long as
    // the kind-0 tool he now holds; the turn ends without a roll.
    p->meter = 100;
    TestSupport::ScriptedDraws draws;
    run();
    EXPECT_EQ(p->GetCondition(), 1u);
    EXPECT_EQ(p->HasActiveTool(0), 1);
    EXPECT_LT(p->meter, 100);
    EXPECT_EQ(p->turnOver, 1u);
    EXPECT_EQ(m->CurrentId(), TURN_COMMAND) << "no roll";
    m->Stop();
}

TEST_F(AiStatesTest, TheCommandQuestionCarriesTheLandPriceBesideThePlayer)
{
    PLAYEROBJ* p = StandingAt(1, 2);
    p->SetFlags(PSF_GREETED);
    gInflation = 1.5f;
    gHeroine->SetBoardPos(std::array<float, 2>{3.7f, 1.2f}.data());
    STATEMACHINE* m = gComputerTurnMachine;
    p->turnMachine = m;
    m->SetOwner(p);
    m->Enter(TURN_COMMAND);
    m->Step();
    EXPECT_EQ(m->CurrentId(), TURN_ROLLDICE);
    ASSERT_NE(p->query, nullptr);
    EXPECT_EQ(p->query->kind, AIQ_COMMAND);
    EXPECT_EQ(p->query->price, 1500u) << "the land price, as every state takes it";
    EXPECT_EQ(p->query->cellX, 2);
    EXPECT_EQ(p->query->cellY, 1);
    EXPECT_EQ(p->query->heroineX, 3);
    EXPECT_EQ(p->query->heroineY, 1);
    m->Stop();
}

TEST_F(AiStatesTest, AToolThatCannotBeMadeOrUsedEndsTheTurnThirtyFramesOn)
{
    // Kind 17 answers that it cannot be used until its own run exists (it
    // was paid for when chosen); one past the kinds is made by nobody and
    // costs nothing.
    struct Case {
        uint32_t kind;
        int32_t pointsAfter;
    };
    PLAYEROBJ* p = StandingAt(1, 1);
    for (const Case& c : {Case{17, 0}, Case{kToolKindCount, 50}}) {
        SCOPED_TRACE(c.kind);
        p->toolPoints = 50;
        p->query->choice = c.kind;
        const int frames = Run(p, TURN_CHOOSETOOL, 0);
        EXPECT_EQ(p->turnOver, 1u);
        EXPECT_EQ(frames, 2 + kToolEndFrames);
        EXPECT_EQ(p->toolPoints, c.pointsAfter);
    }
}

TEST_F(AiStatesTest, AfterClearingHisLotWithTheLotToolTheComputerBuildsAgainForNothing)
{
    // Seat 1 beside his own building at (1, 0); word 2 still holds a price
    // another seat's turn left in the machine all computer seats share.
    PLAYEROBJ* p = StandingAt(1, 1);
    OwnLot(1, 1, 7);
    // The lot question scores above 0 at every price.
    GiveBrain(1, {{35, 30}, {36, 30}, {37, 30}, {38, 30}});
    p->cash = 10000.0f;
    p->toolPoints = 50;
    p->query->choice = 16;
    STATEMACHINE* m = Entered(0, 0, 7000);
    p->turnMachine = m;
    m->SetOwner(p);
    p->turnOver = 0;
    m->Enter(TURN_CHOOSETOOL);
    // The tool's animations play on the screen's ticks.
    for (int f = 0; f < 3000 && p->turnOver == 0; ++f) {
        m->Step();
        gMap->Animate(0);
        gScreen->Present();
    }
    m->Stop();
    EXPECT_EQ(p->turnOver, 1u);
    const MAPCELL& lot = *gMap->GetCell(1, 0);
    EXPECT_EQ(lot.owner, p) << "built again";
    EXPECT_EQ(lot.type, 7u);
    EXPECT_EQ(p->cash, 10000.0f) << "the lot was his: nothing to pay";
    EXPECT_EQ(p->GetPoints(), 50 - gToolCosts[16]);
    p->RemoveOwnedCell(1, 0);
    ClearLot(*gMap->GetCell(1, 0));
    gMap->SetBuilding(-1, 1, 0);
}

TEST_F(AiStatesTest, AUsedToolThatLastsStaysOnlyWhereItIsHeld)
{
    // Of no duration, or lasting but held by nobody: deleted.
    for (uint32_t turns : {0u, 3u}) {
        TOOLOBJ* tool = new LastingTool(turns);
        ReleaseUsedTool(tool);
        EXPECT_EQ(tool, nullptr);
        EXPECT_EQ(LastingTool::live, 0) << turns;
    }
    // Lasting and placed on the board: the board keeps it.
    auto* placed = new LastingTool(3);
    gMap->GetCellItems(1, 1)->tools[0] = placed;
    gMap->AddPlacedTool(placed);
    TOOLOBJ* tool = placed;
    ReleaseUsedTool(tool);
    EXPECT_EQ(tool, nullptr);
    EXPECT_EQ(LastingTool::live, 1);
}

TEST_F(AiStatesTest, TheShopPaysTheGiftTheBrainChoseAndTheSaleIsNeverMade)
{
    PLAYEROBJ* p = StandingAt(2, kShopX);
    GiveBrain(2, {{247, 50}});
    p->cash = 10000.0f;
    std::vector<int> inOrder;
    for (int i = 0; i < 42; ++i)
        inOrder.push_back(Giving(42, i));
    TestSupport::ScriptedDraws draws;
    draws.Assign(inOrder.begin(), inOrder.end());
    flows.clear();
    EXPECT_GT(Run(p, TURN_SHOP, kShopX, 0), 0);
    EXPECT_EQ(p->GetGift(), 8);
    EXPECT_EQ(p->cash, 5000.0f);
    ASSERT_FALSE(flows.empty());
    EXPECT_EQ(flows.front().flow, MONEYFLOW::PayOut);
    EXPECT_EQ(flows.front().cash, -5000.0);
    // The sale returns at its first frame.
    EXPECT_EQ(Run(p, TURN_SELLLOT, 0), 1);
}

TEST_F(AiStatesTest, AThreeOptionToolTakesTheFirstAffordableOptionFromADrawnStart)
{
    struct OPTIONCASE {
        int32_t points;
        int start;
        int32_t option;
    };
    // Options cost 20, 25 and 15.
    const OPTIONCASE cases[] = {{14, 1, 1}, {15, 0, 2}, {15, 2, 2}, {20, 1, 2}, {20, 0, 0}, {25, 1, 1}, {25, 2, 2}};
    PLAYEROBJ* p = gPlayers[1];
    for (const OPTIONCASE& c : cases) {
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(3, c.start)});
        p->toolPoints = c.points;
        EXPECT_EQ(p->PickToolOption(), c.option) << c.points << " from " << c.start;
    }
}

TEST_F(AiStatesTest, FeesAndToolsFeedTheGrudgesTheRankingsRead)
{
    GiveBrain(0, {{PW_TOOLGRUDGE, 5}, {PW_FEEGRUDGE, 9}});
    PLAYEROBJ* p = gPlayers[0];
    p->ResentPlayer(gPlayers[2], 3);
    p->ResentPlayer(p, 4);        // his own lot
    gHeroine->ResentPlayer(gPlayers[2], 1);
    {
        TestSupport::ScriptedDraws draws;
        draws.Assign({Giving(4, 1)});
        p->ResentPlayer(gHeroine, 1);  // none of the seats: one drawn
    }
    auto* tool = TestSupport::MakeTool(3, 0);
    tool->SetUser(gPlayers[3]);
    p->ResentToolCaster(tool);
    tool->SetUser(p);
    p->ResentToolCaster(tool);  // his own tool
    tool->Delete(1);
    uint32_t grudges[4];
    p->GetGrudges(grudges);
    EXPECT_EQ(grudges[0], 0u);
    EXPECT_EQ(grudges[1], 9u);
    EXPECT_EQ(grudges[2], 27u);
    EXPECT_EQ(grudges[3], 5u);
    // The least resented seat by the four brains' average: seat 0.
    int32_t most = -1;
    EXPECT_EQ(FindTopPlayer(5, &most), 0);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(p->GetQueryChoice(), 0u);
    p->query->target = 4;
    p->query->targetX = 6, p->query->targetY = 7;
    int32_t x = 0, y = 0;
    EXPECT_EQ(p->GetAiTarget(&x, &y), 1);
    EXPECT_EQ(CharacterSlot(static_cast<int>(p->GetQueryChoice())), gHeroine);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);
}

} // namespace AiStatesTestLocal
