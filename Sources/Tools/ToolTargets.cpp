// Whom a tool may be aimed at, and the tests the pickers are handed.
#include "Players/EffectRules.h"
#include "Players/Player.h"
#include "Tools/PassiveTools.h"
#include "Tools/Tool.h"

namespace {

constexpr int kBlocked = 3;
constexpr uint32_t kTruceKind = 27;

} // namespace

int TOOLOBJ::IsValidTarget(PLAYEROBJ* character)
{
    if (character == nullptr || character->GetControlType() == CONTROL_HEROINE || character->IsActive() == 0)
        return 0;
    if ((character->GetActionMask() & AM_TARGETABLE) == 0)
        return 0;
    if (character->CheckToolAgainstTools(this, nullptr, EFFECTRULES_TOOLS) == kBlocked ||
        character->CheckToolAgainstEvents(this, nullptr, EFFECTRULES_TOOLS) == kBlocked)
        return 0;
    // A truce the character cast on the user.
    if (user != nullptr) {
        const TOOLOBJ* truce = user->FindActiveTool(kTruceKind);
        if (truce != nullptr && truce->GetUser() == character)
            return 0;
    }
    return 1;
}

int TOOLPASSIVE15OBJ::HeroineOnly(const PLAYEROBJ* character)
{
    return character != nullptr && character->GetControlType() == CONTROL_HEROINE ? 1 : 0;
}

int ToolIsValidTargetCallback(PLAYEROBJ* character, void* tool)
{
    return tool != nullptr ? static_cast<TOOLOBJ*>(tool)->IsValidTarget(character) : 0;
}

int ToolCanPlaceAtCallback(int32_t x, int32_t y, void* tool)
{
    return tool != nullptr ? static_cast<TOOLOBJ*>(tool)->CanPlaceAt(x, y) : 0;
}

int IsOtherActivePlayer(const TOOLOBJ* tool, PLAYEROBJ* character)
{
    if (character == nullptr || character->GetControlType() == CONTROL_HEROINE || character->IsActive() == 0)
        return 0;
    return tool == nullptr || character != tool->GetUser() ? 1 : 0;
}
