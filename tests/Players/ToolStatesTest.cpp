// The human's use-tool state on a small board with a lot beside the seat:
// the turn ends 30 frames after the tool's run, kinds 16 and 18 lead into
// their lot states once, and a tool that acts on nobody is deleted at
// leave while one that lasts stays with its holder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Players/ToolStates.h"
#include "Players/TurnFixture.h"
#include "Tools/TestTool.h"

namespace ToolStatesTest {

using TestSupport::TestTool;

int gLotStateEntries = 0;
uint32_t gLotStateWords[3] = {};

template <uint32_t (PLAYEROBJ::*H)(STATEMACHINE*)>
uint32_t Forward(STATEMACHINE* m)
{
    return (static_cast<PLAYEROBJ*>(m->currentOwner)->*H)(m);
}
// The lot states stand in by going back at once.
uint32_t LotStandIn(STATEMACHINE* m)
{
    if (m->phase == SM_ENTER) {
        ++gLotStateEntries;
        for (int i = 0; i < 3; ++i)
            gLotStateWords[i] = reinterpret_cast<uint32_t*>(m->params)[i];
    }
    if (m->phase == SM_FRAME)
        m->request = SM_GOTO | SM_RETURN;
    return 1;
}

class ToolStates : public TestSupport::TurnFixture {
protected:
    void SetUp() override
    {
        // The seat stands on the road at (2, 1) beside the lot at (2, 2).
        Board({"#####", "#####", "..o..", "....."});
        gFrameTicks = 0;
        gLotStateEntries = 0;
        seat = Placed(0, 2.0f, 1.0f, 3);
        machine.Register(Forward<&PLAYEROBJ::RunUseToolState>, TURN_USETOOL);
        for (uint32_t id : {TURN_LOTASK, TURN_CHOOSEHOUSE, TURN_ASKBUILD})
            machine.Register(LotStandIn, id);
        machine.SetOwner(seat);
        seat->turnMachine = &machine;
    }
    void TearDown() override
    {
        machine.Stop();
        seat->turnMachine = nullptr;
        TurnFixture::TearDown();
    }
    // Uses the kind; the frames the use state steps from the run's end to
    // the turn's end (a lot state's frames meanwhile are its own), and the
    // lot state entered (0: none).
    struct Use {
        int framesAfterEnd = -1;
        uint32_t lotState = 0;
    };
    Use UseTool(uint32_t kind)
    {
        Use use;
        seat->turnOver = 0;
        machine.ParamWord() = kind;
        machine.Enter(TURN_USETOOL);
        EXPECT_EQ(seat->GetFlags() & PSF_STANDBACK, 0u);
        int endFrame = -1;
        for (int frame = 0; frame < 500 && seat->turnOver == 0; ++frame) {
            const bool inUse = machine.CurrentId() == TURN_USETOOL;
            machine.Step();
            gMap->Animate(0);
            gScreen->Present();
            if (machine.CurrentId() != TURN_USETOOL)
                use.lotState = machine.CurrentId();
            if (endFrame >= 0 && inUse)
                ++use.framesAfterEnd;
            if (endFrame < 0 && gToolUse.ended)
                endFrame = frame, use.framesAfterEnd = 0;
        }
        return use;
    }

    STATEMACHINE machine{8};
    PLAYEROBJ* seat = nullptr;
};

TEST_F(ToolStates, TheTurnEndsThirtyFramesAfterTheRunWhateverTheKind)
{
    struct Case {
        const char* name;
        uint32_t kind;
    } const cases[] = {
        {"a kind whose run plays its intro", 0},
        {"a kind the factory cannot make", 29},
        {"kind 20 aimed at nobody", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seat->controlType = CONTROL_COMPUTER;  // no picker: the brain's choice, none
        const Use use = UseTool(c.kind);
        EXPECT_EQ(use.framesAfterEnd, 30);
        EXPECT_EQ(use.lotState, 0u);
        machine.Stop();
        EXPECT_EQ(gToolUse.tool, nullptr);
    }
}

TEST_F(ToolStates, KindsSixteenAndEighteenLeadIntoTheirLotStatesOnce)
{
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t lotType;
        uint32_t state;
    } const cases[] = {
        {"kind 16: the lot question", 16, 7, TURN_LOTASK},
        {"kind 18 beside a plot: a building", 18, 7, TURN_ASKBUILD},
        {"kind 18 beside a house lot: a storey", 18, 12, TURN_CHOOSEHOUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLotStateEntries = 0;
        gLotStateWords[2] = 99;
        // The seat's own lot: the tools act on it. Word 2 holds a price an
        // earlier state left.
        gMap->GetCell(2, 2)->type = c.lotType;
        gMap->GetCell(2, 2)->owner = seat;
        reinterpret_cast<uint32_t*>(machine.params)[2] = 7000;
        const Use use = UseTool(c.kind);
        EXPECT_EQ(use.lotState, c.state);
        EXPECT_EQ(gLotStateEntries, 1) << "the run's end is acted on once";
        EXPECT_EQ(gLotStateWords[0], 2u);
        EXPECT_EQ(gLotStateWords[1], 2u);
        EXPECT_EQ(gLotStateWords[2], 0u) << "nothing to pay for the user's own lot";
        EXPECT_EQ(use.framesAfterEnd, 30);
        machine.Stop();
    }
    // No site beside: the tool refuses (a computer in silence) and the
    // turn ends as for any tool.
    Placed(0, 0.0f, 0.0f, 3);
    seat->controlType = CONTROL_COMPUTER;
    gLotStateEntries = 0;
    const Use use = UseTool(16);
    EXPECT_EQ(gLotStateEntries, 0);
    EXPECT_EQ(use.framesAfterEnd, 30);
}

TEST_F(ToolStates, AtLeaveAToolActingOnNobodyIsDeletedAndAHeldOneStays)
{
    struct Case {
        const char* name;
        uint32_t duration;
        int where;  // 0 nowhere, 1 attached to seat 2, 2 placed on the board
        bool deleted;
    } const cases[] = {
        {"lasting no turns", 0, 0, true},
        {"lasting, but attached to nobody (blocked, or without a target)", 6, 0, true},
        {"attached to another seat", 6, 1, false},
        {"placed on the board", 6, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTool::sDeleted = 0;
        auto* tool = new TestTool;
        tool->SetDuration(c.duration);
        if (c.where == 1)
            gPlayers[2]->AttachTool(tool);
        if (c.where == 2)
            tool->PlaceOn(gMap, 1, 0);
        TOOLOBJ* held = tool;
        ReleaseUsedTool(held);
        EXPECT_EQ(held, nullptr);
        EXPECT_EQ(TestTool::sDeleted, c.deleted ? 1 : 0);
    }
}

} // namespace ToolStatesTest
