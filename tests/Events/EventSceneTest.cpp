// The event-draw scene state by state over the default data set: a
// computer seat through every state to the end, a human picking with left,
// right and button 1 within the cards, the side the guards choose, the
// bounded draw and the form that may replace the drawn event.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Events/Event.h"
#include "Events/EventDrawScene.h"
#include "GameSupport/MapSprite.h"
#include "Panels/PanelFixture.h"
#include "Players/Player.h"
#include "Shell/StartupOptions.h"

namespace {

class EventSceneTest : public TestSupport::PanelFixture {
protected:
    void TearDown() override
    {
        scene.reset();
        for (PLAYEROBJ*& p : gPlayers)
            p = nullptr;
        player.reset();
        gDebugMode = 0;
        gEventSelection = 0;
        PanelFixture::TearDown();
    }
    void MakePlayer(uint32_t control)
    {
        player.reset(CreatePlayer(0, control, 0));
        ASSERT_NE(player, nullptr);
        player->SetController(&pad);
        gPlayers[0] = player.get();
        scene = std::make_unique<EVENTDRAWSCENEOBJ>();
    }
    // Frames until Run answers 1 (at most limit), each presented; the
    // states in the order they came. onFrame runs before each Run.
    std::vector<uint32_t> RunScene(int limit = 4000, const std::function<void()>& onFrame = {})
    {
        std::vector<uint32_t> states;
        for (int frame = 0; frame < limit; ++frame) {
            if (states.empty() || states.back() != scene->GetState())
                states.push_back(scene->GetState());
            if (onFrame)
                onFrame();
            if (scene->Run() == 1)
                break;
            gScreen->Present();
        }
        return states;
    }

    TestSupport::TestController pad;
    std::unique_ptr<PLAYEROBJ> player;
    std::unique_ptr<EVENTDRAWSCENEOBJ> scene;
};

TEST_F(EventSceneTest, AComputerSeatGoesThroughEveryStateAndKeepsTheDrawnEvent)
{
    MakePlayer(CONTROL_COMPUTER);
    scene->Begin(player.get());
    EXPECT_NE(scene->GetPresenter(), nullptr);
    EXPECT_NE(scene->GetCursorSprite(), nullptr);
    const std::vector<uint32_t> states = RunScene();
    EXPECT_EQ(states, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_LT(scene->GetCursor(), 3u);
    EVENTOBJ* drawn = scene->GetDrawnEvent();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetSide(), scene->GetSideChoice());
    EXPECT_EQ(drawn->CanApplyTo(player.get()), 1u);
    EXPECT_EQ(drawn->GetOwner(), nullptr);
    const int used = TestSupport::UsedSlots();
    scene->End();
    EXPECT_LT(TestSupport::UsedSlots(), used);
    EXPECT_EQ(scene->GetWindow(), nullptr);
    // The event is the caller's: End leaves it.
    std::unique_ptr<EVENTOBJ> taken(scene->TakeDrawnEvent());
    EXPECT_EQ(taken.get(), drawn);
}

TEST_F(EventSceneTest, AHumanPicksWithinTheThreeCards)
{
    MakePlayer(CONTROL_HUMAN);
    scene->Begin(player.get());
    std::vector<uint32_t> cursors;
    int pressesIn5 = 0;
    const uint32_t keys[] = {4, 4, 4, 8, 0};  // left, left, left (kept at 2), right, then pick
    RunScene(4000, [&] {
        const uint32_t s = scene->GetState();
        if (s == 5) {
            if (pressesIn5 < 5) {
                if (keys[pressesIn5] != 0)
                    pad.Press(keys[pressesIn5]);
                else
                    pad.PressButton1();
                if (pressesIn5 > 0)
                    cursors.push_back(scene->GetCursor());
                ++pressesIn5;
            }
        } else if (s == 1 || s == 4 || s == 9) {
            pad.PressButton1();
        } else {
            pad.Release();
        }
        if (s == 6 && cursors.size() == 4)
            cursors.push_back(scene->GetCursor());
    });
    EXPECT_EQ(cursors, (std::vector<uint32_t>{1, 2, 2, 1, 1}));
    EXPECT_EQ(scene->GetState(), 12u);
    scene->End();
    delete scene->TakeDrawnEvent();
}

TEST_F(EventSceneTest, TheGuardsChooseTheSide)
{
    MakePlayer(CONTROL_COMPUTER);
    scene->Begin(player.get());
    // A guard against favourable events draws a harmful one.
    player->actionMask |= AM_NOSIDE1EVENTS;
    RunScene();
    EXPECT_EQ(scene->GetSideChoice(), 0u);
    scene->End();
    delete scene->TakeDrawnEvent();
}

TEST_F(EventSceneTest, TheDrawGivesUpWhenNothingApplies)
{
    MakePlayer(CONTROL_COMPUTER);
    // Random events may not happen to him at all.
    player->SetFlags(PSF_FROZEN);
    scene->Begin(player.get());
    for (uint32_t side : {0u, 1u}) {
        scene->SetSideChoice(side);
        scene->Draw();
        EXPECT_EQ(scene->GetDrawnEvent(), nullptr);
    }
    // Without the flag the same draw finds one.
    player->ClearFlags(PSF_FROZEN);
    scene->Draw();
    EXPECT_NE(scene->GetDrawnEvent(), nullptr);
    scene->End();
    delete scene->TakeDrawnEvent();
}

TEST_F(EventSceneTest, SelectEventPicksOrKeepsTheDrawnEvent)
{
    MakePlayer(CONTROL_COMPUTER);
    gDebugMode = 1;
    gEventSelection = 1;
    scene->Begin(player.get());
    std::string why;
    // OK with event 9 (the interest rises, which always applies) and
    // "Don't ask again": the form is not shown a second time.
    ASSERT_TRUE(backend.ScriptedDialogs().AddAnswer({"SELECTEVENT", "1000=9", "1001=1", "press", "1"}, why)) << why;
    scene->SetSideChoice(1);
    scene->Draw();
    ASSERT_NE(scene->GetDrawnEvent(), nullptr);
    EXPECT_EQ(scene->GetDrawnEvent()->GetType(), 9u);
    EXPECT_EQ(gSelectedEvent, 9);
    EXPECT_EQ(gEventSelection, 0);
    ASSERT_EQ(backend.ScriptedDialogs().forms.size(), 1u);
    EXPECT_EQ(backend.ScriptedDialogs().forms[0].caption, "Select Event");
    scene->Draw();
    EXPECT_EQ(backend.ScriptedDialogs().forms.size(), 1u);
    // Cancel keeps the drawn candidate.
    gEventSelection = 1;
    ASSERT_TRUE(backend.ScriptedDialogs().AddAnswer({"SELECTEVENT", "1000=20", "press", "2"}, why)) << why;
    scene->SetSideChoice(0);
    scene->Draw();
    ASSERT_NE(scene->GetDrawnEvent(), nullptr);
    EXPECT_EQ(scene->GetDrawnEvent()->GetSide(), 0u);
    EXPECT_EQ(gEventSelection, 1);
    scene->End();
    delete scene->TakeDrawnEvent();
}

TEST_F(EventSceneTest, TheFormListsEveryEventAndTheChecks)
{
    Platform::Form form = MakeSelectEventForm();
    EXPECT_EQ(form.name, "SELECTEVENT");
    gEventSelection = 0;
    gSelectedEventGlobal = 1;
    SelectEventDlgProc(form, Platform::FormEvent{Platform::FormMessage::Opened});
    ASSERT_EQ(form.Field(kSelectEventList)->items.size(), 35u);
    EXPECT_EQ(form.Field(kSelectEventList)->items[34], "Event 34");
    EXPECT_EQ(form.Selection(kSelectEventList), 0);
    EXPECT_TRUE(form.Checked(kSelectEventDontAsk));
    EXPECT_FALSE(form.Checked(kSelectEventGlobal));
    EXPECT_EQ(gSelectedEventGlobal, 0);
    form.SetChecked(kSelectEventGlobal, true);
    form.SetSelection(kSelectEventList, 5);
    const Platform::FormAnswer ok = SelectEventDlgProc(form, {Platform::FormMessage::Pressed, Platform::kFormOk});
    EXPECT_TRUE(ok.end);
    EXPECT_EQ(ok.code, 1);
    EXPECT_EQ(gSelectedEvent, 5);
    EXPECT_EQ(gSelectedEventGlobal, 1);
}

} // namespace
