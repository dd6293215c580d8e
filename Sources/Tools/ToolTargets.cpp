// Whom a tool may be aimed at, and the tests the pickers are handed.
#include "Players/EffectRules.h"
#include "GameSupport/StateMachine.h"
#include "Players/Player.h"
#include "Tools/PassiveTools.h"
#include "Tools/Tool.h"

namespace {

constexpr int kBlocked = 3;
constexpr uint32_t kTruceKind = 27;
constexpr uint32_t kNoTargetLine = 644;
constexpr int32_t kNoTargetSound = 16;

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

void TellNoTarget(PLAYEROBJ* user)
{
    if (user != nullptr && user->GetControlType() == CONTROL_HUMAN)
        user->Say(kNoTargetLine, nullptr, kToolLineLayer, kNoTargetSound, 0);
}

bool OfferedAsTarget(TOOLOBJ* tool, PLAYEROBJ* character)
{
    return character != nullptr && character->IsActive() != 0 && tool->IsValidTarget(character) != 0;
}

int AnyTargetFor(TOOLOBJ* tool, PLAYEROBJ* user, int characters)
{
    for (int i = 0; i < characters && i < kCharacterCount; ++i)
        if (OfferedAsTarget(tool, CharacterSlot(i)))
            return 1;
    TellNoTarget(user);
    return 0;
}

bool PicksByHand(const PLAYEROBJ* user)
{
    return user != nullptr && user->GetControlType() == CONTROL_HUMAN;
}

int ChooseToolTarget(TOOLOBJ* tool, PLAYEROBJ** chosen)
{
    *chosen = nullptr;
    PLAYEROBJ* user = tool->GetUser();
    if (user == nullptr)
        return 1;
    if (PicksByHand(user))
        return user->PickTarget(0, chosen, nullptr, nullptr);
    // The brain's choice is a character index, the heroine's 4; one the
    // tool cannot be aimed at is none.
    const uint32_t choice = user->GetQueryChoice();
    PLAYEROBJ* c = choice < static_cast<uint32_t>(kCharacterCount) ? CharacterSlot(static_cast<int>(choice)) : nullptr;
    if (OfferedAsTarget(tool, c))
        *chosen = c;
    return 1;
}

bool TargetChosen(TOOLOBJ* tool, STATEMACHINE* machine, PLAYEROBJ** chosen, uint32_t& answer)
{
    PLAYEROBJ* user = tool->GetUser();
    const bool human = PicksByHand(user);
    if (machine->phase == SM_ENTER && human)
        user->PickTarget(1, nullptr, ToolIsValidTargetCallback, tool);
    // Closed whoever picks now: a seat handed to the computer while its
    // row was open (the player form) leaves no row on the screen.
    if (machine->phase == SM_LEAVE && user != nullptr)
        user->PickTarget(2, nullptr, nullptr, nullptr);
    *chosen = nullptr;
    answer = 1;
    if (!StateFrame(machine))
        return false;
    answer = 0;
    if (ChooseToolTarget(tool, chosen) == 0)
        return false;
    if (*chosen == nullptr) {
        // Nobody to aim at: the run ends, nothing done.
        machine->request = SM_STOP;
        answer = 1;
        return false;
    }
    return true;
}
