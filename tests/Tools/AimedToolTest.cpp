// Kinds 20 and 23 used by a human (through the target picker) and by a
// computer player (his brain's choice) on another seat, on himself and on
// the heroine: who turns round, whose mood changes, and who says what.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "GameSupport/Screen.h"
#include "Map/Walker.h"
#include "Players/Brain.h"
#include "Players/FigureFixture.h"
#include "Tools/ToolKindsFixture.h"
#include "Tools/Tool.h"

namespace AimedToolTest {

// Towards the wanted face in the picker, else button 1 for every window.
using PickingPad = TestSupport::ToolKindsPad;

class AimedTool : public TestSupport::FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        gFrameTicks = 0;
        picker.onPoll = [this] { Tick(33); };
        for (int i = 0; i < kCharacterCount; ++i) {
            PLAYEROBJ* c = CharacterSlot(i);
            Placed(i, 20.0f + 2.0f * static_cast<float>(i), 20.0f, 0);
            c->SetController(&picker);
            c->SetFlags(PSF_GREETED);
        }
    }
    // The seat made a computer player whose brain chose the target index
    // (every boy has his brain and its question record).
    void Computer(int seat, uint8_t choice)
    {
        PLAYEROBJ* p = gPlayers[seat];
        p->controlType = CONTROL_COMPUTER;
        if (p->query == nullptr)
            p->CreateBrain();
        p->query->target = choice;
    }
    // Runs the tool of the kind for the user as the use-tool state does:
    // a poll, a step, the board and the screen each frame.
    int Use(uint32_t kind, PLAYEROBJ* user)
    {
        TOOLOBJ* tool = CreateTool(kind);
        tool->SetUser(user);
        tool->Start(TOOLSTART_USE);
        int frames = 0;
        for (; frames < 2000; ++frames) {
            picker.Poll();
            const uint32_t done = tool->Step();
            gMap->Animate(0);
            gScreen->Present();
            if (done != 0)
                break;
        }
        tool->Delete(1);
        return frames;
    }
    std::set<int> Sounds()
    {
        std::set<int> out;
        for (int64_t bytes : Created())
            out.insert(static_cast<int>(bytes));
        return out;
    }

    PickingPad picker;
};

uint32_t Opposite(uint32_t facing)
{
    return facing ^ 1;
}

TEST_F(AimedTool, KindTwentyTurnsRoundWhoeverIsChosen)
{
    struct Case {
        const char* name;
        int user;
        bool human;
        int target;
    } const cases[] = {
        {"a human on another seat", 0, true, 1},
        {"a human on himself", 0, true, 0},
        {"a human on the heroine", 0, true, 4},
        {"a computer on another seat", 2, false, 3},
        {"a computer on himself", 2, false, 2},
        {"a computer on the heroine", 2, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLAYEROBJ* user = gPlayers[c.user];
        PLAYEROBJ* target = CharacterSlot(c.target);
        if (!c.human)
            Computer(c.user, static_cast<uint8_t>(c.target));
        picker.wanted = c.target;
        const uint32_t before = target->facing;
        const uint32_t others[kCharacterCount] = {gPlayers[0]->facing, gPlayers[1]->facing, gPlayers[2]->facing,
                                                  gPlayers[3]->facing, gHeroine->facing};
        EXPECT_LT(Use(20, user), 2000);
        EXPECT_EQ(target->facing, Opposite(before));
        for (int i = 0; i < kCharacterCount; ++i) {
            if (i != c.target) {
                EXPECT_EQ(CharacterSlot(i)->facing, others[i]) << i;
            }
        }
        // The board is alive again and every figure back on it.
        EXPECT_EQ(gMap->IsActive(), 1);
        for (int i = 0; i < kCharacterCount; ++i)
            EXPECT_EQ(CharacterSlot(i)->GetFigure()->IsOnScreen(), 0) << i;
        EXPECT_EQ(user->face, 0u);
    }
}

// The seat handed to the computer while his row of faces is open (the
// player form of debugging mode changes the control at once): his brain's
// choice is taken, and the row goes with it instead of standing on the
// screen for the rest of the game.
TEST_F(AimedTool, ARowOfFacesOpenWhenTheSeatIsHandedToTheComputerGoesWithItsChoice)
{
    PLAYEROBJ* target = gPlayers[3];
    const uint32_t before = target->facing;
    bool handed = false;
    picker.wanted = 1;
    picker.onPoll = [&] {
        Tick(33);
        if (!handed && PickingPad::FacesShown()) {
            Computer(0, 3);
            handed = true;
        }
    };
    EXPECT_LT(Use(20, gPlayers[0]), 2000);
    EXPECT_TRUE(handed);
    EXPECT_EQ(target->facing, Opposite(before)) << "the brain's choice";
    // The picker's frame, its faces and their highlights.
    for (int slot = 62; slot < PickingPad::kPickerHighlightSlot + kCharacterCount; ++slot)
        EXPECT_EQ(gScreen->GetSlotObject(slot), nullptr) << slot;
}

TEST_F(AimedTool, TheHeroineAnswersKindTwentyWithHerVoice)
{
    Created();
    Use(20, gPlayers[0]);
    const std::set<int> none = Sounds();
    picker.wanted = 4;
    Use(20, gPlayers[0]);
    const std::set<int> heroine = Sounds();
    // Line 691 (clip 690) of the heroine's voices.
    const int64_t clip = TestSupport::VoiceClipBytes(static_cast<int32_t>(gHeroine->GetCharacterId() - 4), 0, 690);
    EXPECT_EQ(none.count(static_cast<int>(clip)), 0u);
    EXPECT_EQ(heroine.count(static_cast<int>(clip)), 1u);
}

TEST_F(AimedTool, KindTwentyThreePutsTheHeroineInAGoodMoodAndNobodyElse)
{
    struct Case {
        const char* name;
        int user;
        bool human;
        int target;  // for a computer: his brain's choice
        bool works;
    } const cases[] = {
        {"a human: the picker offers the heroine alone", 0, true, 4, true},
        {"a computer on the heroine", 1, false, 4, true},
        {"a computer on another seat", 1, false, 3, false},
        {"a computer on himself", 1, false, 1, false},
        {"a computer whose choice is no character", 1, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gHeroine->SetMood(0);
        for (PLAYEROBJ* p : gPlayers) {
            p->SetCondition(0);
            p->mood = 0;
        }
        if (!c.human)
            Computer(c.user, static_cast<uint8_t>(c.target));
        picker.wanted = 4;
        TOOLOBJ* probe = CreateTool(23);
        EXPECT_EQ(probe->CanUse(gPlayers[c.user]), 1);
        probe->Delete(1);
        EXPECT_LT(Use(23, gPlayers[c.user]), 2000);
        EXPECT_EQ(gHeroine->mood, c.works ? 1u : 0u);
        EXPECT_EQ(gHeroine->face, c.works ? 2u : 0u);
        for (PLAYEROBJ* p : gPlayers) {
            EXPECT_EQ(p->mood, 0u);
            EXPECT_EQ(p->GetCondition(), 0u);
        }
    }
}

TEST_F(AimedTool, KindTwentyThreeWithoutAHeroineIsRefusedAndAHumanIsToldWhy)
{
    TOOLOBJ* tool = CreateTool(23);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 1);
    // Out of play she would not be offered in the picker: nothing to pay for.
    gHeroine->SetFlags(PSF_INACTIVE);
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
    gHeroine->ClearFlags(PSF_INACTIVE);
    tool->Delete(1);
    // No character passes the heroine-only test: line 644 for a human only.
    gHeroine->controlType = CONTROL_COMPUTER;
    Computer(1, 0);
    tool = CreateTool(23);
    const int polls = picker.polls;
    EXPECT_EQ(tool->CanUse(gPlayers[1]), 0);
    EXPECT_EQ(picker.polls, polls) << "a computer is refused in silence";
    EXPECT_EQ(tool->CanUse(gPlayers[0]), 0);
    EXPECT_GT(picker.polls, polls) << "line 644 is said";
    tool->Delete(1);
    gHeroine->controlType = CONTROL_HEROINE;
}

} // namespace AimedToolTest
