// The active tools of a character: what a new tool meets among them, how
// they are attached, run out and removed, how they react when a step they
// forbid is tried, and the count-down at the start of a day's first turn.
// The events' half is in ActiveEvents.cpp.
//
// A walk that runs tools takes a copy of the list first and passes over a
// tool no longer listed when its turn comes: a run may attach, remove or
// delete tools (its own walks over the list included) without the outer
// walk skipping or repeating one. The list's own cursor is used by none.
#include <vector>

#include "Players/EffectRules.h"
#include "Players/Player.h"
#include "Tools/Tool.h"

namespace {

constexpr int kCheckClear = 1;
constexpr int kCheckCancels = 2;
constexpr int kCheckBlocked = 3;
// The truce: between its user and its holder no tool is aimed.
constexpr uint32_t kTruceKind = 27;

TOOLOBJ* AsTool(LISTNODE* node)
{
    return static_cast<TOOLOBJ*>(node);
}

std::vector<TOOLOBJ*> Snapshot(const LISTOBJ& list)
{
    std::vector<TOOLOBJ*> tools;
    for (LISTNODE* node = list.head; node != nullptr; node = node->next)
        tools.push_back(AsTool(node));
    return tools;
}

} // namespace

bool PLAYEROBJ::HoldsActiveTool(const TOOLOBJ* tool) const
{
    return tool != nullptr && activeTools.Contains(tool);
}

// Unlinked, run in its expire mode to its end, and deleted.
static void RunOut(LISTOBJ& list, TOOLOBJ* tool)
{
    list.Remove(tool);
    tool->Start(TOOLSTART_EXPIRE);
    tool->RunSequence();
    tool->Delete(1);
}

int PLAYEROBJ::CheckToolAgainstTools(TOOLOBJ* tool, TOOLOBJ** out, uint32_t ruleSet) const
{
    if (out != nullptr)
        *out = nullptr;
    if (tool == nullptr)
        return kCheckClear;
    TOOLOBJ* cancelled = nullptr;
    for (LISTNODE* node = activeTools.head; node != nullptr; node = node->next) {
        TOOLOBJ* active = AsTool(node);
        const uint8_t rule = EffectRule(ruleSet, active->GetKind(), tool->GetKind());
        const bool twin = active->IsKind(tool->GetKind()) != 0 && active->GetUser() == tool->GetUser();
        if (twin || rule == EFFECTRULE_BLOCKS) {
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

int PLAYEROBJ::ResolveToolConflicts(TOOLOBJ* tool, uint32_t ruleSet)
{
    FocusView();
    TOOLOBJ* cancelled = nullptr;
    while (CheckToolAgainstTools(tool, &cancelled, ruleSet) == kCheckCancels && HoldsActiveTool(cancelled))
        RunOut(activeTools, cancelled);
    EVENTOBJ* older = nullptr;
    int answer = kCheckClear;
    while ((answer = CheckToolAgainstEvents(tool, &older, ruleSet)) == kCheckCancels && HoldsActiveEvent(older))
        DropActiveEvent(older, 0);
    return answer;
}

int PLAYEROBJ::AttachTool(TOOLOBJ* tool, int32_t)
{
    if (tool == nullptr)
        return 1;
    ResentToolCaster(tool);
    if (tool->GetDuration() != 0 && tool->list == nullptr)
        activeTools.Append(tool);
    return 1;
}

void PLAYEROBJ::RemoveEffects(uint32_t flag, uint32_t mask)
{
    for (TOOLOBJ* tool : Snapshot(activeTools))
        if (HoldsActiveTool(tool) && (tool->TestFlag(flag) != 0 || (tool->GetRemovalClass() & mask) != 0))
            RunOut(activeTools, tool);
    RemoveEvents(flag, mask);
}

void PLAYEROBJ::DeleteActiveTool(TOOLOBJ* tool)
{
    if (!HoldsActiveTool(tool))
        return;
    activeTools.Remove(tool);
    tool->Delete(1);
}

void PLAYEROBJ::DeleteActiveTools()
{
    while (LISTNODE* node = activeTools.head) {
        activeTools.Remove(node);
        AsTool(node)->Delete(1);
    }
}

int PLAYEROBJ::TriggerEffect(uint32_t bit)
{
    for (LISTNODE* node = activeTools.head; node != nullptr; node = node->next) {
        TOOLOBJ* tool = AsTool(node);
        if (tool->TestFlag(bit) == 0)
            continue;
        tool->RestartEffect();
        tool->Start(TOOLSTART_BLOCKING);
        tool->RunSequence();
        return 1;
    }
    return TriggerEvent(bit);
}

int PLAYEROBJ::HasActiveTool(uint32_t kind) const
{
    return FindActiveTool(kind) != nullptr ? 1 : 0;
}

TOOLOBJ* PLAYEROBJ::FindActiveTool(uint32_t kind) const
{
    for (LISTNODE* node = activeTools.head; node != nullptr; node = node->next)
        if (AsTool(node)->IsKind(kind) != 0)
            return AsTool(node);
    return nullptr;
}

int32_t PLAYEROBJ::GetFirstToolTurns() const
{
    return activeTools.head != nullptr ? static_cast<int32_t>(AsTool(activeTools.head)->GetTurnsLeft()) : 0;
}

int PLAYEROBJ::CanTargetPlayer(PLAYEROBJ* other)
{
    if (other == nullptr || other->IsActive() == 0 || (other->GetActionMask() & AM_TARGETABLE) == 0)
        return 0;
    const TOOLOBJ* truce = FindActiveTool(kTruceKind);
    return truce == nullptr || truce->GetUser() != other ? 1 : 0;
}

void PLAYEROBJ::CountDownEffects()
{
    for (TOOLOBJ* tool : Snapshot(activeTools))
        if (HoldsActiveTool(tool) && tool->CountDown() == 0 && HoldsActiveTool(tool))
            RunOut(activeTools, tool);
    CountDownEvents();
}

void PLAYEROBJ::TellActiveTools(uint32_t on)
{
    for (TOOLOBJ* tool : Snapshot(activeTools))
        if (HoldsActiveTool(tool))
            tool->OnOccupyCell(on);
}
