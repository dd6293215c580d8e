/*
 * Holds the state shared by the event types and the default behaviour that a type can override.
 * SetUp fills in side and rounds from the type number, then makes a badge for a type with a
 * caption. CountDown lowers the rounds and mirrors them on the badge, while ApplyFlagMasks and
 * TestFlag answer what the event withholds or marks. CreateEvent checks the number and passes it
 * to the lasting or the instant factory.
 */
#include "Events/Event.h"

#include <cstdio>
#include <new>

#include "Events/EventBadge.h"

#include "GameSupport/DataPacks.h"
#include "Panels/PackText.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

EVENTOBJ::EVENTOBJ() = default;

// The badge leaves the panel that lists it as it goes.
EVENTOBJ::~EVENTOBJ()
{
    delete badge;
}

void EVENTOBJ::SetUp(uint32_t eventType, uint32_t withholds, uint32_t marks, float price, uint32_t caption)
{
    type = eventType;
    side = EventTypeSide(eventType);
    andMask = ~withholds;
    orMask = marks;
    basePrice = price;
    badgePicture = caption;
    duration = EventTypeDuration(eventType);
    roundsLeft = duration;
    spreadFlag = 0;
    if (eventType == EVENT_LAIDUP)
        removalClass |= kEventRemovalLaidUp;
    // Must come last, because CreateBadge reads badgePicture, side and roundsLeft, which are set
    // above.
    if (caption != 0)
        CreateBadge();
}

void EVENTOBJ::ShowRounds()
{
    if (badge != nullptr)
        badge->SetDigit(roundsLeft);
}

void EVENTOBJ::CreateBadge()
{
    // A repeated call replaces the badge. If the allocation gives null, ShowRounds skips it and
    // the event goes on without a badge.
    delete badge;
    badge = new (std::nothrow) EVENTBADGEOBJ(gEventsPack, gSprite1Pack, gPicturePack, badgePicture, side);
    ShowRounds();
}

uint32_t EVENTOBJ::CountDown()
{
    if (roundsLeft > 0)
        --roundsLeft;
    ShowRounds();
    return roundsLeft != 0 ? 1 : 0;
}

void EVENTOBJ::ApplyFlagMasks(uint32_t* mask) const
{
    // OR-ing in the complement of 0xFFF keeps the higher bits, so only permissions can be cleared.
    // An event withholding 0x20 turns 0x10FF into 0x10DF before its marks are added.
    if (mask == nullptr)
        return;
    *mask &= andMask | ~kEventPermissionBits;
    *mask |= orMask;
}

uint32_t EVENTOBJ::TestFlag(uint32_t bit) const
{
    if (bit == 0)
        return 0;
    // andMask has a 0 where a permission is withheld, so it is inverted before the test.
    if (bit <= kEventPermissionBits)
        return (bit & ~andMask & kEventPermissionBits) != 0 ? 1 : 0;
    return (bit & orMask) != 0 ? 1 : 0;
}

const std::string& EVENTOBJ::GetText() const
{
    return text;
}

uint32_t EVENTOBJ::Apply(PLAYEROBJ*)
{
    return 0;
}

uint32_t EVENTOBJ::Revalidate(PLAYEROBJ*)
{
    ShowRounds();
    return 1;
}

float EVENTOBJ::GetPrice() const
{
    return gInflation * basePrice;
}

uint32_t EVENTOBJ::CanApplyTo(PLAYEROBJ* character)
{
    return BaseCanApplyTo(character);
}

uint32_t EVENTOBJ::BaseCanApplyTo(PLAYEROBJ* character)
{
    if (character == nullptr)
        return 0;
    constexpr int kBlocked = 3;
    if (character->CheckEventAgainstTools(this, nullptr) == kBlocked ||
        character->CheckEventAgainstEvents(this, nullptr) == kBlocked)
        return 0;
    const uint32_t mask = character->GetActionMask();
    if ((mask & AM_EVENTS) == 0)
        return 0;
    // The guard is the one against the event's own side: AM_NOSIDE1EVENTS refuses favourable
    // events, AM_NOSIDE0EVENTS harmful ones.
    const uint32_t guard = side == EVENTSIDE_FAVOURABLE ? AM_NOSIDE1EVENTS : AM_NOSIDE0EVENTS;
    return (mask & guard) == 0 ? 1 : 0;
}

void EVENTOBJ::ReactBlocked(PLAYEROBJ*, uint32_t, uint32_t) {}

void EVENTOBJ::AddRound()
{
    // The ceiling is one above the duration: 5 can grow to 6, then further calls change nothing.
    // The badge keeps its digit until the next ShowRounds.
    if (roundsLeft < duration + 1)
        ++roundsLeft;
}

void EVENTOBJ::SetRoundsLeft(uint32_t rounds)
{
    roundsLeft = rounds;
    ShowRounds();
}

void EVENTOBJ::AppendEntry(uint32_t entry)
{
    std::string piece;
    if (ReadPackText(gStringPacks[kEventTextPack], static_cast<int32_t>(kEventTextBase + entry), piece))
        text += piece;
}

void EVENTOBJ::AppendNumber(int32_t n, bool blank)
{
    // The longest result, "-2147483648 ", needs 12 characters and a terminator.
    char number[16];
    std::snprintf(number, sizeof number, blank ? "%d " : "%d", n);
    text += number;
}

void EVENTOBJ::React(PLAYEROBJ* character, uint32_t line) const
{
    if (character == nullptr)
        return;
    constexpr int32_t kReactionLayer = 60;
    character->Say(line, nullptr, kReactionLayer, side == EVENTSIDE_FAVOURABLE ? 1 : 2, 0);
}

void EVENTOBJ::SetSpreadFlag(uint32_t flag)
{
    spreadFlag = flag;
    ComposeText();
}

EVENTOBJ* CreateEvent(uint32_t type)
{
    if (type >= kEventTypeCount)
        return nullptr;
    return IsLastingEventType(type) != 0 ? CreateLastingEvent(type) : CreateInstantEvent(type);
}
