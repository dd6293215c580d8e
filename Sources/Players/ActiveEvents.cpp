// The active events of a character: what a new event meets among the
// active tools and events, how it is attached or turned away, and how an
// event leaves. Every badge change runs under the panel swap: the
// character's side panel stands in display slot 4 while the badge animates
// and the game waits for it, then what stood there before comes back.
//
// Walks that destroy events take a copy of the list first and pass over an
// event no longer listed, as the tools' walks do.
#include <vector>

#include "Events/Event.h"
#include "Events/EventBadge.h"
#include "Events/EventPanel.h"
#include "GameSupport/Screen.h"
#include "Players/EffectRules.h"
#include "Players/Player.h"
#include "Tools/Tool.h"

namespace {

constexpr int kCheckClear = 1;
constexpr int kCheckCancels = 2;
constexpr int kCheckBlocked = 3;
// The deflecting tool: it turns a harmful event to its target.
constexpr uint32_t kDeflectKind = 17;

EVENTOBJ* AsEvent(LISTNODE* node)
{
    return static_cast<EVENTOBJ*>(node);
}

uint32_t EventNumber(const EVENTOBJ* event)
{
    return kEventEffectFirst + event->GetType();
}

// The walk of the rule checks over a list: 3 at the first active effect
// that blocks the new one, else 2 with the last one it cancels, else 1.
template <class T, class Number>
int CheckAgainst(const LISTOBJ& list, uint32_t ruleSet, uint32_t fresh, T** out, Number number)
{
    T* cancelled = nullptr;
    for (LISTNODE* node = list.head; node != nullptr; node = node->next) {
        T* active = static_cast<T*>(node);
        const uint8_t rule = EffectRule(ruleSet, number(active), fresh);
        if (rule == EFFECTRULE_BLOCKS) {
            if (out != nullptr)
                *out = active;
            return kCheckBlocked;
        }
        if (rule == EFFECTRULE_CANCELS)
            cancelled = active;
    }
    if (out != nullptr)
        *out = cancelled;
    return cancelled != nullptr ? kCheckCancels : kCheckClear;
}

} // namespace

template <class Op>
static void UnderPanelSwap(EVENTPANELOBJ* panel, Op op)
{
    if (panel == nullptr)
        return;
    if (gScreen == nullptr) {
        op(*panel);
        panel->WaitIdle();
        return;
    }
    void* former = gScreen->GetSlotObject(kSidePanelSlot);
    const uint8_t formerFlags = gScreen->GetSlotFlags(kSidePanelSlot);
    gScreen->AddObject(kSidePanelSlot, panel, kSidePanelSlotFlags);
    op(*panel);
    panel->WaitIdle();
    if (former == nullptr)
        gScreen->ClearSlot(kSidePanelSlot);
    else if ((formerFlags & SLOT_SPRITE) != 0)
        gScreen->AddObject(kSidePanelSlot, static_cast<SPRITEOBJ*>(former), formerFlags);
    else
        gScreen->AddObject(kSidePanelSlot, static_cast<IMAGE*>(former), formerFlags);
}

bool PLAYEROBJ::HoldsActiveEvent(const EVENTOBJ* event) const
{
    return event != nullptr && activeEvents.Contains(event);
}

int PLAYEROBJ::CheckEventAgainstTools(EVENTOBJ* event, TOOLOBJ** out, uint32_t) const
{
    if (out != nullptr)
        *out = nullptr;
    if (event == nullptr)
        return kCheckClear;
    return CheckAgainst<TOOLOBJ>(activeTools, EFFECTRULES_EVENTS, EventNumber(event), out,
                                 [](const TOOLOBJ* tool) { return tool->GetKind(); });
}

int PLAYEROBJ::CheckEventAgainstEvents(EVENTOBJ* event, EVENTOBJ** out, uint32_t) const
{
    if (out != nullptr)
        *out = nullptr;
    if (event == nullptr)
        return kCheckClear;
    return CheckAgainst<EVENTOBJ>(activeEvents, EFFECTRULES_EVENTS, EventNumber(event), out, EventNumber);
}

int PLAYEROBJ::CheckToolAgainstEvents(TOOLOBJ* tool, EVENTOBJ** out, uint32_t ruleSet) const
{
    if (out != nullptr)
        *out = nullptr;
    if (tool == nullptr)
        return kCheckClear;
    return CheckAgainst<EVENTOBJ>(activeEvents, ruleSet, tool->GetKind(), out, EventNumber);
}

void PLAYEROBJ::DropActiveEvent(EVENTOBJ* event, uint32_t atOnce)
{
    if (!HoldsActiveEvent(event))
        return;
    activeEvents.Remove(event);
    if (EVENTBADGEOBJ* badge = event->GetBadge())
        UnderPanelSwap(sidePanel, [&](EVENTPANELOBJ& panel) { panel.RemoveBadge(event->GetSide(), badge, atOnce); });
    delete event;
}

int PLAYEROBJ::AttachEvent(EVENTOBJ* event)
{
    if (event == nullptr)
        return 1;
    TOOLOBJ* tool = nullptr;
    while (CheckEventAgainstTools(event, &tool, EFFECTRULES_EVENTS) == kCheckCancels && HoldsActiveTool(tool)) {
        activeTools.Remove(tool);
        tool->Start(TOOLSTART_EXPIRE);
        tool->RunSequence();
        tool->Delete(1);
    }
    EVENTOBJ* older = nullptr;
    while (CheckEventAgainstEvents(event, &older, EFFECTRULES_EVENTS) == kCheckCancels && HoldsActiveEvent(older))
        DropActiveEvent(older, 0);
    // An event already listed (here or with another character) is not
    // taken twice.
    if (event->GetDuration() == 0 || event->list != nullptr)
        return 1;
    activeEvents.Append(event);
    if ((stateFlags & PSF_COMMANDENTERED) == 0 && (stateFlags & PSF_TOOLSCOUNTED) != 0)
        event->AddRound();
    event->SetOwner(this);
    if (EVENTBADGEOBJ* badge = event->GetBadge())
        UnderPanelSwap(sidePanel, [&](EVENTPANELOBJ& panel) { panel.AddBadge(event->GetSide(), badge, 1); });
    return 1;
}

PLAYEROBJ* PLAYEROBJ::DeflectEvent(EVENTOBJ* event)
{
    if (event == nullptr || event->GetSide() != EVENTSIDE_HARMFUL)
        return nullptr;
    TOOLOBJ* tool = FindActiveTool(kDeflectKind);
    if (tool == nullptr)
        return nullptr;
    activeTools.Remove(tool);
    PLAYEROBJ* other = tool->GetTarget();
    if (other != nullptr && other != this && other->IsActive() != 0 && event->CanApplyTo(other) != 0) {
        tool->Start(TOOLSTART_BLOCKING);
        tool->RunSequence();
        for (PLAYEROBJ* character : {other, this}) {
            character->FocusView();
            character->UpdateMoney();
        }
        tool->Delete(1);
        return other;
    }
    tool->Delete(1);
    return nullptr;
}

int PLAYEROBJ::TriggerEvent(uint32_t bit)
{
    for (LISTNODE* node = activeEvents.head; node != nullptr; node = node->next) {
        EVENTOBJ* event = AsEvent(node);
        if (event->TestFlag(bit) == 0)
            continue;
        EVENTBADGEOBJ* badge = event->GetBadge();
        if (badge == nullptr)
            return 0;
        const bool shown = gScreen != nullptr && gScreen->GetSlotObject(kSidePanelSlot) == sidePanel;
        if (shown) {
            if (sidePanel != nullptr) {
                sidePanel->HighlightBadge(event->GetSide(), badge);
                sidePanel->WaitIdle();
            }
        } else {
            UnderPanelSwap(sidePanel,
                           [&](EVENTPANELOBJ& panel) { panel.HighlightBadge(event->GetSide(), badge); });
        }
        // The reaction may change the list: the event is looked at no more.
        event->ReactBlocked(this, bit, 0);
        return 1;
    }
    return 0;
}

void PLAYEROBJ::RemoveEvents(uint32_t flag, uint32_t mask)
{
    std::vector<EVENTOBJ*> events;
    for (LISTNODE* node = activeEvents.head; node != nullptr; node = node->next)
        events.push_back(AsEvent(node));
    for (EVENTOBJ* event : events)
        if (HoldsActiveEvent(event) && (event->TestFlag(flag) != 0 || (event->GetRemovalClass() & mask) != 0))
            DropActiveEvent(event, 0);
}

void PLAYEROBJ::CountDownEvents()
{
    std::vector<EVENTOBJ*> events;
    for (LISTNODE* node = activeEvents.head; node != nullptr; node = node->next)
        events.push_back(AsEvent(node));
    for (EVENTOBJ* event : events)
        if (HoldsActiveEvent(event) && event->CountDown() == 0)
            DropActiveEvent(event, 0);
}

void PLAYEROBJ::ApplyEventMasks(uint32_t* mask) const
{
    for (LISTNODE* node = activeEvents.head; node != nullptr; node = node->next)
        AsEvent(node)->ApplyFlagMasks(mask);
}

void PLAYEROBJ::DeleteActiveEvents()
{
    while (LISTNODE* node = activeEvents.head) {
        activeEvents.Remove(node);
        delete AsEvent(node);
    }
}
