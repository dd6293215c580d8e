// The activity state over its panel on a plot of the small report board:
// a regular activity taken becomes the character's condition, turns,
// attribute changes and meter change, its active tools gone; one not taken
// leaves him as he was. Both go back with a non-zero word 0.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ActivityPanel.h"
#include "Panels/ReportPanelFixture.h"
#include "Players/PanelStates.h"

namespace {

using ReportPanelSupport::DrawFor;
using ReportPanelSupport::Draws;
using ReportPanelSupport::kPlotRow;

class ActivityStateTest : public ReportPanelSupport::ReportPanelFixture {};

TEST_F(ActivityStateTest, TheActivityTakenReachesTheCharacter)
{
    struct TAKE {
        float cash;
        std::vector<int> answers;
        bool taken;
        uint32_t condition, turns;
        std::vector<int32_t> values;
        int32_t meterChange;
    };
    // The plot's first level of kind 1: the regular offer of activity 0
    // for four turns at 2,000 a block of two; with 1,000 nothing fits.
    const TAKE takes[] = {
        {10000.0f, {0, 1}, true, 9, 4, {30, -10, 0, 0, 0, 0}, 20},
        {1000.0f, {0, 0, 0}, false, 2, 0, {0, 0, 0, 0, 0, 0}, 0},
    };
    PLAYEROBJ* p = gPlayers[0];
    MAPCELL* cell = gMap->GetCell(1, kPlotRow);
    ASSERT_NE(cell, nullptr);
    STATEMACHINE machine(4);
    for (const TAKE& t : takes) {
        SCOPED_TRACE(t.cash);
        cell->type = 12;
        cell->level = 0;
        cell->kinds[0] = 1;
        p->cash = t.cash;
        p->SetCondition(2);
        p->activityTurns = 0;
        for (int32_t& v : p->activityValues)
            v = 0;
        p->activityMeterChange = 0;
        Draws().push_back(DrawFor(3, 0));
        pad.Answer(t.answers);
        std::memset(machine.params, 0, kStateParamBytes);
        auto* words = reinterpret_cast<uint32_t*>(machine.params);
        words[0] = 1, words[1] = kPlotRow, words[2] = 1000;
        machine.phase = SM_ENTER;
        p->RunActivityState(&machine);
        ASSERT_NE(GetActivityPanel(), nullptr);
        int frames = -1;
        for (int f = 1; f <= 2000 && frames < 0; ++f) {
            machine.phase = SM_FRAME;
            machine.request = 0;
            p->RunActivityState(&machine);
            if (machine.request == (SM_GOTO | SM_RETURN))
                frames = f;
        }
        machine.phase = SM_LEAVE;
        p->RunActivityState(&machine);
        EXPECT_GT(frames, 0);
        EXPECT_NE(machine.ParamWord(), 0u);
        EXPECT_EQ(GetActivityPanel(), nullptr);
        EXPECT_EQ(p->GetCondition(), t.condition);
        EXPECT_EQ(p->activityTurns, t.turns);
        EXPECT_EQ(std::vector<int32_t>(p->activityValues, p->activityValues + 6), t.values);
        EXPECT_EQ(p->activityMeterChange, t.meterChange);
        Draws().clear();
    }
}

} // namespace
