// The shop, activity and meeting states. Every way out (the panel done, no
// panel made, the state left early) brings the board's music and the
// portrait back, and the state returns with a non-zero word 0 so that the
// opener goes on wherever the panel stood.
#include "Players/PanelStates.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/Random.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Map/Map.h"
#include "Panels/ActivityPanel.h"
#include "Panels/LocationPanel.h"
#include "Players/FeeStates.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"
#include "Tools/GoodsShop.h"

namespace {

constexpr uint32_t kMusicFlags = 2;
constexpr int32_t kPanelLineLayer = 60;
constexpr int32_t kMetHeroineFace = 2;

GOODSSHOPOBJ* gShopPanel = nullptr;
ACTIVITYPANELOBJ* gActivityPanel = nullptr;
LOCATIONPANELOBJ* gLocationPanel = nullptr;
// The state's own music plays: the board's comes back on the way out.
bool gPanelMusic = false;

template <class PANEL>
void DropPanel(PANEL*& panel)
{
    if (panel == nullptr)
        return;
    panel->Close();
    delete panel;
    panel = nullptr;
}

void StartMusic(int32_t track)
{
    PlayMusic(track, kMusicFlags);
    gPanelMusic = true;
}

void BoardMusicBack()
{
    if (!gPanelMusic)
        return;
    PlayMusic(static_cast<int32_t>(gBoardMusic), kMusicFlags);
    gPanelMusic = false;
}

// The steps the three states share. Entering: enter() plays the state's
// music and makes the panel (or none); the portrait makes way and the panel
// opens for the character. Each frame the panel runs; once it has ended the
// board's music comes back and done() takes its result. Leaving: the panel
// goes and the portrait comes back.
template <class PANEL, class ENTER, class DONE>
uint32_t RunPanelState(PLAYEROBJ* character, STATEMACHINE* machine, PANEL*& panel, ENTER enter, DONE done)
{
    switch (machine->phase) {
    case SM_ENTER:
        DropPanel(panel);
        panel = enter();
        PanelPortraitIn(character);
        if (panel != nullptr)
            panel->Open(character);
        return 1;
    case SM_LEAVE:
        DropPanel(panel);
        BoardMusicBack();
        PanelPortraitOut(character);
        return 1;
    case SM_FRAME:
        break;
    default:
        return 1;
    }
    machine->request = 0;
    if (panel != nullptr) {
        if (panel->Run() == 0)
            return 1;
        BoardMusicBack();
        done(*panel);
    }
    ReturnToOpenerGoingOn(machine);
    return 1;
}

} // namespace

GOODSSHOPOBJ* GetGoodsShop()
{
    return gShopPanel;
}

ACTIVITYPANELOBJ* GetActivityPanel()
{
    return gActivityPanel;
}

LOCATIONPANELOBJ* GetLocationPanel()
{
    return gLocationPanel;
}

uint32_t PLAYEROBJ::RunShopState(STATEMACHINE* machine)
{
    auto enter = [] {
        StartMusic(kShopMusic);
        return new GOODSSHOPOBJ;
    };
    auto done = [this](GOODSSHOPOBJ& shop) {
        if (shop.GetBought() == 0)
            Say(kNothingBoughtLine, nullptr, kPanelLineLayer, 0, 0);
        else
            Say(kBoughtLine, nullptr, kPanelLineLayer, 3, 0);
    };
    return RunPanelState(this, machine, gShopPanel, enter, done);
}

uint32_t PLAYEROBJ::RunActivityState(STATEMACHINE* machine)
{
    auto enter = [machine]() -> ACTIVITYPANELOBJ* {
        StartMusic(kActivityMusic);
        MAPCELL* cell = gMap != nullptr ? gMap->GetCell(static_cast<int32_t>(TurnWord(machine, 0)),
                                                         static_cast<int32_t>(TurnWord(machine, 1)))
                                        : nullptr;
        return cell != nullptr ? new ACTIVITYPANELOBJ(cell) : nullptr;
    };
    auto done = [this](ACTIVITYPANELOBJ& panel) {
        const int32_t kind = panel.GetKind();
        if (panel.IsTaken() == 0 || kind < 0 || kind >= kAttributeCount)
            return;
        DeleteActiveTools();
        SetCondition(9 + static_cast<uint32_t>(kind));
        SetActivityTurns(0, static_cast<int32_t>(panel.GetTurns()));
        for (int i = 0; i < kAttributeCount; ++i)
            activityValues[i] = panel.GetChanges()[i];
        activityMeterChange = panel.GetMeterChange();
    };
    return RunPanelState(this, machine, gActivityPanel, enter, done);
}

uint32_t PLAYEROBJ::RunHeroineMeetingState(STATEMACHINE* machine)
{
    auto enter = [machine] {
        PlaySfx(kMeetingSound);
        if (gHeroineIndex < 4)
            StartMusic(kMeetingMusic[gHeroineIndex]);
        return new LOCATIONPANELOBJ(TurnWord(machine, 0), TurnWord(machine, 1));
    };
    auto done = [this](LOCATIONPANELOBJ&) {
        DeleteActiveTools();
        SetCondition(0);
        AddMeter(-100);
        SetFace(kMetHeroineFace, 0);
        RedrawPortrait(this);
        Say(kMetHeroineLine + static_cast<uint32_t>(RandomBelow(kMetHeroineLines)), nullptr, kPanelLineLayer, 3,
            0);
    };
    return RunPanelState(this, machine, gLocationPanel, enter, done);
}
