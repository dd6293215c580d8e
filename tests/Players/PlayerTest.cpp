// The character object: construction of each class under each control,
// the window positions and layouts, and the shared turn machines' life.
#include <gtest/gtest.h>

#include <memory>

#include "GameSupport/Memory.h"
#include "GameSupport/StateMachine.h"
#include "Players/Characters.h"
#include "Players/TurnStates.h"

namespace {

// Builds characters one at a time through CreatePlayer and checks what each holds at birth, the
// window positions it answers, and the three turn machines that live as long as at least one
// character does. The fixture owns what Make returns and destroys it before the shared state is
// checked, so a character left behind by one test fails that test and not the next. The tests
// depend on the count of living characters starting at zero, which is why most loops clear their
// characters each round. Some tests call CreatePlayer directly, where they expect null or hand the
// result to the global slots.
class PlayerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Allocation failure is switched off first, so a test that stopped halfway cannot leave it
        // on for the next one. The fixture's own characters go next, then those in the global
        // slots, and only then can the count be zero and the machines gone.
        SetMemAllocFailAfter(-1);
        made.clear();
        DeleteCharacters();
        EXPECT_EQ(gPlayerObjCount, 0);
        EXPECT_FALSE(TurnMachinesExist());
    }
    // The pointer returned is borrowed: it is good until made is cleared or popped. A refused
    // creation gives null and leaves nothing in made.
    PLAYEROBJ* Make(uint32_t type, uint32_t control, uint32_t index)
    {
        PLAYEROBJ* p = CreatePlayer(type, control, index);
        if (p != nullptr)
            made.emplace_back(p);
        return p;
    }
    // In order of creation, so pop_back destroys the newest character first. A character also put
    // in gPlayers or gHeroine must stay out of here, or it would be deleted twice.
    std::vector<std::unique_ptr<PLAYEROBJ>> made;
};

// First frame of a boy's actions 0-23, counted from his own base. The values are the multiples of
// 4 from 0 to 92, each once, which leaves four frames for the directions of each action.
constexpr uint32_t kBoyOffsets[24] = {88, 16, 8, 4, 0, 52, 48, 80, 76, 68, 72, 84,
                                      20, 56, 12, 24, 60, 44, 92, 40, 36, 28, 32, 64};

TEST_F(PlayerTest, EachClassUnderEachControlStartsWithItsValues)
{
    for (uint32_t type = 0; type < 8; ++type)
        for (uint32_t control = 0; control < 3; ++control) {
            SCOPED_TRACE("type " + std::to_string(type) + " control " + std::to_string(control));
            const bool boy = type < 4;
            // A boy's type serves as his seat here, while the four heroine types, 4 to 7, share
            // index 4.
            const uint32_t index = boy ? type : 4;
            PLAYEROBJ* p = Make(type, control, index);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->GetCharacterId(), type);
            EXPECT_EQ(p->GetIndex(), index);
            EXPECT_EQ(p->GetControlType(), control);
            // Control 0 alone adds bit 0x10000 to the flags; controls 1 and 2 start alike.
            EXPECT_EQ(p->GetFlags(), control == 0 ? 0x10060u : 0x60u);
            EXPECT_EQ(p->actionMask, boy ? 0xFFFu : 0xC0000F7Fu);
            EXPECT_EQ(p->GetPoints(), boy ? 20 : 0);
            for (int k = 0; k < kToolKinds; ++k)
                EXPECT_EQ(p->GetToolCounts()[k], boy ? 1u : 0u) << k;
            EXPECT_EQ(p->cash, 10000.0f);
            EXPECT_EQ(p->bank, 20000.0f);
            // Counted from the first heroine type: type 6 gives 2.
            EXPECT_EQ(p->heroineNumber, boy ? 0u : type - 4);
            EXPECT_EQ(p->gift, -1);
            for (int32_t c : p->dayChoices)
                EXPECT_EQ(c, -1);
            EXPECT_EQ(p->reservedBlock[14], 0xFFFFFFFFu);
            EXPECT_EQ(p->reservedBlock[0], 0u);
            EXPECT_EQ(p->dieFaces, 6u);
            EXPECT_EQ(p->movingAction, 18u);
            EXPECT_EQ(p->figureScale, 1.0f);
            EXPECT_EQ(p->stepValue, 1.0f);
            EXPECT_EQ(p->GetFigure(), nullptr);
            // A boy has his brain whatever his control; a heroine none.
            EXPECT_EQ(p->brain != nullptr, boy);
            EXPECT_EQ(p->query != nullptr, boy);
            // Its side panel of event badges is made with it.
            EXPECT_NE(p->sidePanel, nullptr);
            EXPECT_EQ(p->activeTools.count, 0);
            EXPECT_EQ(p->GetOwnedCells()->head, nullptr);
            EXPECT_EQ(p->IsActive(), 1);
            // Ends the round's character, and the machines with it, so every pairing of type and
            // control is built from nothing.
            made.clear();
        }
}

TEST_F(PlayerTest, FrameTablesHoldTheListedActionsAndRepeatActionZeroElsewhere)
{
    const uint32_t boyBases[4] = {0, 192, 288, 384};
    for (uint32_t type = 0; type < 4; ++type) {
        PLAYEROBJ* p = Make(type, 1, type);
        for (uint32_t a = 0; a < 33; ++a)
            for (uint32_t d = 0; d < 4; ++d) {
                // Actions 24-32 fall back to the entry of action 0. Type 1, action 5, direction 2
                // gives 192 + 52 + 2 = 246; type 2, action 30, direction 0 gives 288 + 88 = 376.
                const uint32_t expected = boyBases[type] + kBoyOffsets[a < 24 ? a : 0] + d;
                EXPECT_EQ(p->frameTable[0][a][d], expected) << type << " " << a << " " << d;
                EXPECT_EQ(p->frameTable[1][a][d], expected) << type << " " << a << " " << d;
            }
    }
    // The heroines: actions 0, 1, 2, 3, 18, 24 and 25.
    const uint32_t girlA[7] = {492, 484, 480, 488, 496, 500, 504};
    const uint32_t girlD[7] = {595, 587, 583, 591, 599, 603, 607};
    // In step with girlA and girlD: entry i of those is the first frame of the action at entry i
    // here.
    const uint32_t actions[7] = {0, 1, 2, 3, 18, 24, 25};
    for (uint32_t type : {4u, 7u}) {
        PLAYEROBJ* p = Make(type, 2, 4);
        const uint32_t* first = type == 4 ? girlA : girlD;
        // Filled with action 0's frame first, then overwritten for the listed actions; the other
        // order would wipe them out. For type 4, action 24 in direction 3 gives 500 + 3 = 503, and
        // the unlisted action 4 gives 492 + 3 = 495.
        uint32_t expectedFirst[33];
        for (uint32_t& e : expectedFirst)
            e = first[0];
        for (int i = 0; i < 7; ++i)
            expectedFirst[actions[i]] = first[i];
        for (uint32_t a = 0; a < 33; ++a)
            for (uint32_t d = 0; d < 4; ++d) {
                EXPECT_EQ(p->frameTable[0][a][d], expectedFirst[a] + d) << type << " " << a;
                EXPECT_EQ(p->frameTable[1][a][d], expectedFirst[a] + d) << type << " " << a;
            }
    }
}

TEST_F(PlayerTest, PictureTableBySeatAndNoneForTheHeroine)
{
    for (uint32_t seat = 0; seat < 4; ++seat) {
        PLAYEROBJ* p = Make(seat, 0, seat);
        // Entries 1-5 move on by 6 a seat and entries 6-11 by 36, so no two seats share a picture.
        // Seat 2 has 200 + 12 = 212 in entry 1 and 300 + 72 = 372 in entry 6.
        const uint32_t expected[12] = {0,
                                       200 + 6 * seat,
                                       224 + 6 * seat,
                                       248 + 6 * seat,
                                       250 + 6 * seat,
                                       252 + 6 * seat,
                                       300 + 36 * seat,
                                       306 + 36 * seat,
                                       312 + 36 * seat,
                                       318 + 36 * seat,
                                       324 + 36 * seat,
                                       330 + 36 * seat};
        for (uint32_t i = 0; i < 12; ++i)
            EXPECT_EQ(p->GetPieceImage(i, 0), expected[i]) << seat << " " << i;
        EXPECT_EQ(p->GetPieceImage(12), 0u);  // outside the table
    }
    PLAYEROBJ* heroine = Make(5, 2, 4);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(heroine->GetPieceImage(i), 0u);
}

TEST_F(PlayerTest, CreatePlayerRefusesAnUnknownTypeOrControlAndMakesNothing)
{
    struct Case {
        uint32_t type, control;
    };
    // 8 and 3 are the first values past the valid types and controls. 0xFFFFFFFF would pass as -1
    // if the type were compared as a signed number.
    for (const Case c : {Case{8, 0}, Case{99, 1}, Case{0xFFFFFFFFu, 0}, Case{0, 3}, Case{4, 7}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.control));
        EXPECT_EQ(CreatePlayer(c.type, c.control, 0), nullptr);
        EXPECT_EQ(gPlayerObjCount, 0);
        EXPECT_FALSE(TurnMachinesExist());
    }
}

TEST_F(PlayerTest, MachinesAreMadeOnceAndAgainAfterTheLastCharacterGoes)
{
    PLAYEROBJ* first = Make(0, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(TurnMachinesExist());
    // Kept to show below that later characters share this very machine.
    STATEMACHINE* human = gHumanTurnMachine;
    // Every state of each machine, once: the player machines are full.
    const uint32_t playerIds[] = {0, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17,
                                  18, 20, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36};
    for (STATEMACHINE* m : {gHumanTurnMachine, gComputerTurnMachine}) {
        for (uint32_t id : playerIds)
            EXPECT_NE(m->Find(id), 0u) << id;
        // FindFree answers 0 when no place is left, so places are counted from 1.
        EXPECT_EQ(m->FindFree(), 0u);
    }
    for (uint32_t id : {0u, 2u, 7u, 9u, 34u})
        EXPECT_NE(gHeroineTurnMachine->Find(id), 0u) << id;
    EXPECT_EQ(gHeroineTurnMachine->Find(3), 0u);
    EXPECT_EQ(gHeroineTurnMachine->FindFree(), 6u);  // five states held

    Make(1, 1, 1);
    Make(4, 2, 4);
    EXPECT_EQ(gPlayerObjCount, 3);
    EXPECT_EQ(gHumanTurnMachine, human);  // not made again
    EXPECT_EQ(gHeroineTurnMachine->FindFree(), 6u);  // not registered again

    // The two newest go and the first boy stays, which is enough to keep the machines alive.
    made.pop_back();
    made.pop_back();
    EXPECT_TRUE(TurnMachinesExist());
    made.clear();
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_EQ(gHumanTurnMachine, nullptr);
    EXPECT_EQ(gComputerTurnMachine, nullptr);
    EXPECT_EQ(gHeroineTurnMachine, nullptr);

    // A boy alone brings back the heroine's machine too, with its five states registered afresh.
    Make(2, 0, 2);
    EXPECT_TRUE(TurnMachinesExist());
    EXPECT_EQ(gHeroineTurnMachine->FindFree(), 6u);
}

TEST_F(PlayerTest, NoCharacterWhenItsMachinesCannotBeMade)
{
    // The first machine's tables cannot be allocated: that machine could
    // hold no state, so no turn could start.
    SetMemAllocFailAfter(0);
    EXPECT_EQ(CreatePlayer(0, 0, 0), nullptr);
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_FALSE(TurnMachinesExist());
    // Only the first machine's parameter block, or only the last machine:
    // still nothing is made.
    for (int32_t after : {1, 4}) {
        SetMemAllocFailAfter(after);
        EXPECT_EQ(CreatePlayer(0, 0, 0), nullptr) << after;
        EXPECT_EQ(gPlayerObjCount, 0);
        EXPECT_FALSE(TurnMachinesExist());
    }
    SetMemAllocFailAfter(-1);
    // The failed attempts leave nothing behind that stops a later creation.
    EXPECT_NE(Make(0, 0, 0), nullptr);
    EXPECT_TRUE(TurnMachinesExist());
}

TEST_F(PlayerTest, WindowPositionsBySeatAndLayout)
{
    struct Pos {
        int32_t x, y;
    };
    // Per seat (0-3, heroine): layouts 0/1 (position 0, 1), 2, 3, 5/6, 8.
    struct Case {
        uint32_t seat;
        uint32_t storedLayout;
        Pos p0, p1, pair6;
    };
    const Case cases[] = {
        {0, 0, {108, 21}, {108, 35}, {108, 346}},
        {1, 1, {147, 21}, {326, 35}, {108, 346}},
        {2, 0, {108, 286}, {108, 300}, {108, 346}},
        {3, 1, {147, 286}, {326, 300}, {108, 346}},
        {4, 1, {147, 21}, {326, 35}, {147, 346}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seat " + std::to_string(c.seat));
        PLAYEROBJ* p = Make(c.seat < 4 ? c.seat : 4, c.seat < 4 ? 0 : 2, c.seat);
        // Checked before the loop below, which overwrites the layout the constructor chose.
        EXPECT_EQ(p->windowLayout, c.storedLayout);
        EXPECT_EQ(p->side, c.seat == 0 || c.seat == 2 ? 0u : 1u);
        struct Expect {
            uint32_t layout;
            Pos at0, at1;
        };
        // Layouts 0 and 1 give the same places, set by the seat: seat 3 has (147, 286) and (326,
        // 300) under both. Layouts 2, 3 and 8 ignore the seat, and 5 and 6 differ only for the
        // heroine.
        const Expect expects[] = {
            {0, c.p0, c.p1},
            {1, c.p0, c.p1},
            {2, {147, 21}, {326, 35}},
            {3, {283, 166}, {283, 166}},
            {5, c.pair6, c.pair6},
            {6, c.pair6, c.pair6},
            {8, {108, 35}, {108, 35}},
        };
        for (const Expect& e : expects) {
            // Written straight to the field, since SetWindowLayout would turn 4 and 7 into other
            // layouts.
            p->windowLayout = e.layout;
            int32_t x = -1, y = -1;
            p->GetWindowPos(0, &x, &y);
            EXPECT_EQ(x, e.at0.x) << e.layout;
            EXPECT_EQ(y, e.at0.y) << e.layout;
            p->GetWindowPos(1, &x, &y);
            EXPECT_EQ(x, e.at1.x) << e.layout;
            EXPECT_EQ(y, e.at1.y) << e.layout;
        }
        // Layouts that never stand leave the outputs alone.
        for (uint32_t layout : {4u, 7u, 9u}) {
            p->windowLayout = layout;
            // Two different values that are no window position, so a write to either output shows.
            int32_t x = -5, y = -6;
            p->GetWindowPos(1, &x, &y);
            EXPECT_EQ(x, -5);
            EXPECT_EQ(y, -6);
        }
        made.clear();
    }
}

TEST_F(PlayerTest, SetWindowLayoutTurnsFourAndSevenBySeat)
{
    struct Case {
        uint32_t seat, mode, stored;
    };
    // Mode 4 becomes 0 for seats 0 and 2 and 1 for the others; mode 7 becomes 5 for a player and 6
    // for the heroine. Other modes, here 8 and 3, are stored as given.
    const Case cases[] = {
        {0, 4, 0}, {1, 4, 1}, {2, 4, 0}, {3, 4, 1}, {4, 4, 1},
        {0, 7, 5}, {3, 7, 5}, {4, 7, 6}, {2, 8, 8}, {4, 3, 3},
    };
    for (const Case& c : cases) {
        PLAYEROBJ* p = Make(c.seat < 4 ? c.seat : 6, c.seat < 4 ? 1 : 2, c.seat);
        p->SetWindowLayout(c.mode);
        EXPECT_EQ(p->windowLayout, c.stored) << c.seat << " " << c.mode;
        made.clear();
    }
}

TEST_F(PlayerTest, TheFiveAreWalkedWithoutIndexingPastThePlayers)
{
    // These belong to the global slots and not to made, because DeleteCharacters destroys them.
    for (int i = 0; i < 4; ++i)
        gPlayers[i] = CreatePlayer(static_cast<uint32_t>(i), 1, static_cast<uint32_t>(i));
    gHeroine = CreatePlayer(4, 2, 4);
    // Index 4 must lead to gHeroine, which is a variable of its own and not a fifth entry of
    // gPlayers.
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_EQ(CharacterSlot(i)->GetIndex(), static_cast<uint32_t>(i));
    // A second pointer to the heroine, not an owner. It must be null after the deletion, or it
    // would point at a destroyed character.
    gCurrentPlayer = gHeroine;
    // TearDown calls this again, so it has to accept slots that are already empty.
    DeleteCharacters();
    for (int i = 0; i < kCharacterCount; ++i)
        EXPECT_EQ(CharacterSlot(i), nullptr);
    EXPECT_EQ(gCurrentPlayer, nullptr);
    EXPECT_EQ(gPlayerObjCount, 0);
    EXPECT_FALSE(TurnMachinesExist());
}

} // namespace
