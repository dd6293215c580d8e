/*
 * Builds and applies the events that stay with a character and count down there, driven by one
 * table with a few types singled out in code. CreateLastingEvent turns a type number into an
 * object, and the shared constructor fills it from the type's row. CanApplyTo answers whether the
 * event fits; Apply then follows the row's kind: straight to the character, to whoever a
 * deflection names, or across the active players with a new event for each further one. The
 * laid-up and shrinking types also change the character's state and undo it when their countdown
 * reaches 0.
 */
#include "Events/LastingEvents.h"

#include <new>

#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Players/Player.h"

namespace {

using enum LastingApply;

constexpr float kNoPrice = 0.0f;
constexpr uint32_t kNone = 0;

// A new type needs a row here as well as a case in CreateLastingEvent. The two text numbers differ
// only in rows that draw a spread flag: 6 and 7 for EVENT_CONTAGION, but 8 and 8 for EVENT_BAN20.
constexpr LASTINGTYPE kLastingTypes[] = {
    {EVENT_EXTRATURN, kNone, AM_EXTRATURN, kNoPrice, 328, false, 2, 2, Plain, 90, kNone},
    {EVENT_PROLONG, kNone, 0x4000, kNoPrice, 329, false, 3, 3, Plain, 92, 93},
    {EVENT_CONTAGION, kNone, 0x4000 | AM_NOSIDE0EVENTS, kNoPrice, 330, true, 6, 7, Spreading, 96, kNone},
    {EVENT_BAN20, AM_PAYFEE, 0, kNoPrice, 331, false, 8, 8, Plain, 97, 98},
    {EVENT_TOOLPROOF, AM_TARGETABLE, 0, kNoPrice, 332, false, 9, 9, Plain, 99, kNone},
    {EVENT_BAN1, AM_TOOL, 0, 500.0f, 333, true, 20, 21, Spreading, 106, kNone},
    {EVENT_BAN2, AM_MOVE, 0, 700.0f, 334, false, 22, 22, Deflectable, 107, kNone},
    {EVENT_BAN4, AM_LOTEFFECT, 0, 1000.0f, 335, false, 23, 23, Deflectable, 108, 109},
    {EVENT_BAN8, AM_BUYLOT, 0, 800.0f, 336, false, 24, 24, Deflectable, 110, 111},
    {EVENT_BAN10, AM_BUILD, 0, 800.0f, 337, false, 25, 25, Deflectable, 112, 113},
    {EVENT_BAN40, AM_FACILITY, 0, 500.0f, 338, false, 26, 26, Deflectable, 114, 115},
    {EVENT_NOMINIGAME, AM_MINIGAME, 0, 500.0f, 339, false, 27, 27, Deflectable, 116, 117},
    {EVENT_LAIDUP, kNone, 0, 2000.0f, 340, false, 28, 28, Deflectable, 118, kNone},
    {EVENT_SHRINK, AM_TOOL | AM_FACILITY | AM_MINIGAME, 0, 800.0f, 341, true, 29, 30, Spreading, 119, kNone},
    {EVENT_FLAG18000, kNone, 0x8000 | AM_NOSIDE1EVENTS, 1000.0f, 342, true, 31, 32, Spreading, 120, 121},
    {EVENT_FLAG8000, kNone, 0x8000, 1000.0f, 343, true, 33, 34, Spreading, 122, kNone},
};

// The spread flag a drawing type is made with: 499 times in 1,000.
uint32_t DrawSpread()
{
    constexpr int32_t kSpreadDraws = 1000;
    constexpr int32_t kSpreadAbove = 500;
    // The comparison is strict: a draw of 500 gives 0, 501 gives 1.
    return RandomBelow(kSpreadDraws) > kSpreadAbove ? 1 : 0;
}

template <class T>
EVENTOBJ* Make()
{
    // Running out of memory gives nullptr instead of an exception, so callers must test the
    // result.
    return new (std::nothrow) T;
}

void RedrawBoard()
{
    if (gMap != nullptr)
        gMap->Redraw(1);
}

} // namespace

const LASTINGTYPE* FindLastingType(uint32_t type)
{
    for (const LASTINGTYPE& entry : kLastingTypes)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The lookup is dereferenced untested, so eventType must have a row in kLastingTypes.
LASTINGEVENTOBJ::LASTINGEVENTOBJ(uint32_t eventType) : info(*FindLastingType(eventType))
{
    SetUp(eventType, info.withholds, info.marks, info.price, info.caption);
    if (info.drawsSpread)
        spreadFlag = DrawSpread();
    // Composed last because the choice of text depends on the spread flag drawn just above.
    LASTINGEVENTOBJ::ComposeText();
}

void LASTINGEVENTOBJ::ComposeText()
{
    ClearText();
    AppendEntry(spreadFlag != 0 || !info.drawsSpread ? info.text : info.textUnspread);
}

EVENTOBJ* CreateLastingEvent(uint32_t type)
{
    switch (type) {
    case EVENT_EXTRATURN: return Make<EVENTEXTRATURNOBJ>();
    case EVENT_PROLONG: return Make<EVENTPROLONGOBJ>();
    case EVENT_CONTAGION: return Make<EVENTCONTAGIONOBJ>();
    case EVENT_BAN20: return Make<EVENTBAN20OBJ>();
    case EVENT_TOOLPROOF: return Make<EVENTTOOLPROOFOBJ>();
    case EVENT_BAN1: return Make<EVENTBAN1OBJ>();
    case EVENT_BAN2: return Make<EVENTBAN2OBJ>();
    case EVENT_BAN4: return Make<EVENTBAN4OBJ>();
    case EVENT_BAN8: return Make<EVENTBAN8OBJ>();
    case EVENT_BAN10: return Make<EVENTBAN10OBJ>();
    case EVENT_BAN40: return Make<EVENTBAN40OBJ>();
    case EVENT_NOMINIGAME: return Make<EVENTNOMINIGAMEOBJ>();
    case EVENT_LAIDUP: return Make<EVENTLAIDUPOBJ>();
    case EVENT_SHRINK: return Make<EVENTSHRINKOBJ>();
    case EVENT_FLAG18000: return Make<EVENTFLAG18000OBJ>();
    case EVENT_FLAG8000: return Make<EVENTFLAG8000OBJ>();
    default: return nullptr;
    }
}

uint32_t LASTINGEVENTOBJ::Revalidate(PLAYEROBJ*)
{
    return 1;
}

uint32_t LASTINGEVENTOBJ::SpreadGuard() const
{
    return side == EVENTSIDE_FAVOURABLE ? AM_NOSIDE1EVENTS : AM_NOSIDE0EVENTS;
}

// An unspread event must suit the character itself, while a spreading one needs just one active
// player who can take it. So a character who is already small can still set off a spreading
// EVENT_SHRINK if another player is not small.
uint32_t LASTINGEVENTOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (BaseCanApplyTo(character) == 0)
        return 0;
    if (info.apply != Spreading)
        return 1;
    if (spreadFlag == 0)
        return CanTake(character) ? 1 : 0;
    for (PLAYEROBJ* player : gPlayers)
        if (player != nullptr && player->IsActive() != 0 && CanTake(player) && BaseCanApplyTo(player) != 0)
            return 1;
    return 0;
}

void LASTINGEVENTOBJ::ReactBlocked(PLAYEROBJ* character, uint32_t, uint32_t)
{
    if (info.blockedLine != kNone)
        React(character, info.blockedLine);
}

uint32_t LASTINGEVENTOBJ::Apply(PLAYEROBJ* character)
{
    if (character == nullptr)
        return 0;
    switch (info.apply) {
    case Plain:
        return ApplyPlain(character);
    case Deflectable:
        return ApplyDeflectable(character);
    case Spreading:
        return ApplySpreading(character);
    }
    return 0;
}

// OnTaken runs on this object even when event is a copy, and comes before React, so a shrunk
// character is already small when it reacts.
void LASTINGEVENTOBJ::GiveTo(PLAYEROBJ* target, EVENTOBJ* event)
{
    OnTaken(target);
    React(target, info.reactionLine);
    target->AttachEvent(event);
}

uint32_t LASTINGEVENTOBJ::ApplyPlain(PLAYEROBJ* character)
{
    character->AttachEvent(this);
    React(character, info.reactionLine);
    return 1;
}

// Returns 1 whether the event lands on the character or on the player DeflectEvent names; the view
// moves to that target before anything is attached.
uint32_t LASTINGEVENTOBJ::ApplyDeflectable(PLAYEROBJ* character)
{
    PLAYEROBJ* target = character;
    if (PLAYEROBJ* other = character->DeflectEvent(this))
        target = other;
    target->FocusView();
    // This type attaches first and sets the condition before reacting, unlike GiveTo;
    // EVENTLAIDUPOBJ::CountDown clears the condition again.
    if (type == EVENT_LAIDUP) {
        target->AttachEvent(this);
        target->SetConditionOne();
        React(target, info.reactionLine);
        return 1;
    }
    GiveTo(target, this);
    if (type == EVENT_NOMINIGAME)
        target->FocusView();
    return 1;
}

// The result is 1 when anyone received the event, which may be other players only, with this
// object itself left unattached.
uint32_t LASTINGEVENTOBJ::ApplySpreading(PLAYEROBJ* character)
{
    bool attached = false;
    // Contagion goes to the character without a CanTake test or a chance to deflect, whether or
    // not it spreads.
    if (type == EVENT_CONTAGION) {
        if (BaseCanApplyTo(character) != 0) {
            character->AttachEvent(this);
            React(character, info.reactionLine);
            attached = true;
        }
    } else if (CanTake(character) && BaseCanApplyTo(character) != 0) {
        // Only an unspread event can be deflected; a spreading one stays with the character and
        // goes on to the others below.
        if (spreadFlag == 0) {
            PLAYEROBJ* target = character;
            if (PLAYEROBJ* other = character->DeflectEvent(this))
                target = other;
            target->FocusView();
            GiveTo(target, this);
            return 1;
        }
        GiveTo(character, this);
        attached = true;
    }
    if (spreadFlag == 0) {
        // Only the shrinking type shows the character again when nothing
        // spread.
        if (type == EVENT_SHRINK) {
            character->FocusView();
            character->UpdateMoney();
        }
        return attached ? 1 : 0;
    }
    const uint32_t guard = SpreadGuard();
    for (PLAYEROBJ* player : gPlayers) {
        if (player == nullptr || player == character || player->IsActive() == 0 || !CanTake(player))
            continue;
        // Contagion passes over unsuitable players before the view moves. The other types make
        // this test after the mask checks, so a blocking effect is still shown.
        if (type == EVENT_CONTAGION && BaseCanApplyTo(player) == 0)
            continue;
        player->FocusView();
        RedrawBoard();
        const uint32_t mask = player->GetActionMask();
        // The two bits work in opposite senses: AM_EVENTS must be set for the event to pass, the
        // guard bit must be clear.
        if ((mask & AM_EVENTS) == 0) {
            player->TriggerEffect(AM_EVENTS);
            continue;
        }
        if ((mask & guard) != 0) {
            player->TriggerEffect(guard);
            continue;
        }
        if (type != EVENT_CONTAGION && BaseCanApplyTo(player) == 0)
            continue;
        // This object may already be attached to the character, so each further player gets a
        // separate event; if none can be made, that player is passed over.
        EVENTOBJ* copy = CreateEvent(type);
        if (copy == nullptr)
            continue;
        GiveTo(player, copy);
        attached = true;
    }
    // The loop moved the view from player to player, so it is brought back to the character.
    character->FocusView();
    character->UpdateMoney();
    if (type != EVENT_SHRINK)
        RedrawBoard();
    return attached ? 1 : 0;
}

uint32_t EVENTEXTRATURNOBJ::CanApplyTo(PLAYEROBJ* character)
{
    if (LASTINGEVENTOBJ::CanApplyTo(character) == 0)
        return 0;
    // Refuses a character who already has the bit this type marks, so extra turns do not pile up.
    return (character->GetActionMask() & AM_EXTRATURN) == 0 ? 1 : 0;
}

uint32_t EVENTLAIDUPOBJ::CountDown()
{
    const uint32_t left = LASTINGEVENTOBJ::CountDown();
    // Undoes the SetConditionOne of ApplyDeflectable once no count is left; an event without an
    // owner has nothing to undo.
    if (left == 0 && owner != nullptr)
        owner->ClearCondition();
    return left;
}

uint32_t EVENTSHRINKOBJ::CountDown()
{
    const uint32_t left = LASTINGEVENTOBJ::CountDown();
    if (left == 0 && owner != nullptr)
        owner->SetSmall(0);
    return left;
}

bool EVENTSHRINKOBJ::CanTake(PLAYEROBJ* character) const
{
    // Keeps a character to one shrinking at a time; with two, the first to run out would restore
    // the size while the other still counted.
    return character->IsSmall() == 0;
}

void EVENTSHRINKOBJ::OnTaken(PLAYEROBJ* character)
{
    character->SetSmall(1);
}
