// The viewer's pages of the events: a character's side panel (a badge
// added, a second one, a highlight, the middle of three removed, the only
// one removed, a restore), and the event-draw scene of a human seat picking
// with left, right and Delete and of a computer seat, the drawn event then
// applied.
#include <memory>
#include <vector>

#include "Events/Event.h"
#include "Events/EventBadge.h"
#include "Events/EventDrawScene.h"
#include "Events/EventPanel.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/Screen.h"
#include "PanelView/PageView.h"
#include "Players/Player.h"

namespace {

// Presses what the scene's state asks for: button 1 to answer a window,
// and in the pick left, right and then button 1.
class ScenePad final : public CONTROLLEROBJ {
public:
    explicit ScenePad(const EVENTDRAWSCENEOBJ& sceneIn) : scene(sceneIn) {}
    void Poll() override
    {
        directions = newDirections = buttons = newButtons = 0;
        enabled = 1;
        const uint32_t s = scene.GetState();
        if (++polls % 8 != 0)
            return;
        if (s == 1 || s == 4 || s == 9)
            buttons = newButtons = BUTTON_1;
        else if (s == 5)
            PressPick();
    }

private:
    void PressPick()
    {
        constexpr uint32_t kLeft = 4, kRight = 8;
        const uint32_t picks[] = {kLeft, kLeft, kRight};
        if (pick < 3)
            directions = newDirections = picks[pick];
        else
            buttons = newButtons = BUTTON_1;
        ++pick;
    }
    const EVENTDRAWSCENEOBJ& scene;
    int polls = 0;
    int pick = 0;
};

// Frames until the panel is idle (bounded), then the page.
void PanelPage(PAGEVIEW& v, EVENTPANELOBJ* panel)
{
    for (int i = 0; i < 450 && (panel->IsBusy() != 0 || panel->GetState() != PANEL_IDLE); ++i)
        v.Frame();
    v.EndPage();
}

// Frames of the panel animating, halfway, as a page of its own.
void PanelMidPage(PAGEVIEW& v, int frames)
{
    for (int i = 0; i < frames; ++i)
        v.Frame();
    v.Keep();
    v.Turn();
}

void RunScenePage(PAGEVIEW& v, PLAYEROBJ* player, bool human)
{
    EVENTDRAWSCENEOBJ scene;
    ScenePad pad(scene);
    CONTROLLEROBJ* before = player->GetController();
    if (human)
        player->SetController(&pad);
    scene.Begin(player);
    bool pickShown = false, cardShown = false;
    for (int frame = 0; frame < 4000; ++frame) {
        if (human)
            pad.Poll();
        if (scene.Run() == 1)
            break;
        v.Frame();
        if (!pickShown && scene.GetState() == 6) {
            pickShown = true;
            v.Keep();
            v.Turn();
        }
        if (!cardShown && scene.GetState() == 9) {
            cardShown = true;
            v.Keep();
            v.Turn();
        }
    }
    scene.End();
    player->SetController(before);
    std::unique_ptr<EVENTOBJ> drawn(scene.TakeDrawnEvent());
    if (drawn != nullptr && drawn->CanApplyTo(player) != 0 && drawn->Apply(player) != 0 &&
        drawn->GetOwner() != nullptr)
        drawn.release();  // attached: the character's now
    v.EndPage();
}

} // namespace

void EventPanelPages(PAGEVIEW& v)
{
    PLAYEROBJ* player = gPlayers[0];
    EVENTPANELOBJ* panel = player != nullptr ? player->sidePanel : nullptr;
    if (panel == nullptr || gScreen == nullptr)
        return;
    gScreen->AddObject(kSidePanelSlot, panel, kSidePanelSlotFlags);
    std::vector<std::unique_ptr<EVENTOBJ>> events;
    for (uint32_t type : {EVENT_EXTRATURN, EVENT_PROLONG, EVENT_TOOLPROOF, EVENT_BAN8})
        events.emplace_back(CreateEvent(type));
    for (const auto& e : events)
        if (e == nullptr || e->GetBadge() == nullptr)
            return;
    auto badge = [&](int i) { return events[i]->GetBadge(); };
    panel->AddBadge(1, badge(0), 1);
    PanelMidPage(v, 12);
    PanelPage(v, panel);
    panel->AddBadge(1, badge(1), 1);
    PanelPage(v, panel);
    panel->AddBadge(1, badge(2), 1);
    panel->AddBadge(0, badge(3), 1);
    PanelPage(v, panel);
    panel->HighlightBadge(0, badge(3));
    PanelMidPage(v, 4);
    PanelPage(v, panel);
    panel->RemoveBadge(1, badge(1), 0);
    PanelMidPage(v, 40);
    PanelPage(v, panel);
    panel->RemoveBadge(0, badge(3), 0);
    PanelMidPage(v, 20);
    PanelPage(v, panel);
    // A restore: the badges stand at once.
    panel->RemoveBadge(1, badge(0), 1);
    panel->RemoveBadge(1, badge(2), 1);
    for (int i = 0; i < 4; ++i)
        panel->AddBadge(events[i]->GetSide(), badge(i), 0);
    PanelPage(v, panel);
    // The events go, their badges off the panel first.
    events.clear();
    gScreen->RemoveObject(panel);
}

void EventScenePages(PAGEVIEW& v)
{
    if (gPlayers[0] == nullptr || gPlayers[1] == nullptr)
        return;
    RunScenePage(v, gPlayers[0], true);
    // The second seat as a computer picks at random and answers by waiting.
    PLAYEROBJ* seat = gPlayers[1];
    const uint32_t control = seat->controlType;
    seat->controlType = CONTROL_COMPUTER;
    RunScenePage(v, seat, false);
    seat->controlType = control;
}
