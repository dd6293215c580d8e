// The event base: an effect that strikes one character. Types 0-34 each
// derive from EVENTOBJ and are made by number through CreateEvent. Lasting
// types (1, 2, 5-7, 14-24) stay on a character for some rounds with a
// badge in its side panel; instant types do their work in Apply and are
// never kept.
//
// An event lists itself through the links it begins with: in a character's
// active events (Players/Player.h). An attached event belongs to its owner;
// any other event to whoever made it. The event owns its badge: destroying
// the event takes the badge off its owner's side panel first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GameSupport/List.h"

class PLAYEROBJ;
class EVENTBADGEOBJ;

// The event types.
constexpr uint32_t EVENT_GETTOOL = 0;
constexpr uint32_t EVENT_EXTRATURN = 1;
constexpr uint32_t EVENT_PROLONG = 2;
constexpr uint32_t EVENT_GAINLAND = 3;
constexpr uint32_t EVENT_RAISEBUILDING = 4;
constexpr uint32_t EVENT_CONTAGION = 5;
constexpr uint32_t EVENT_BAN20 = 6;
constexpr uint32_t EVENT_TOOLPROOF = 7;
constexpr uint32_t EVENT_MONEYCHANGE = 8;
constexpr uint32_t EVENT_INTERESTUP = 9;
constexpr uint32_t EVENT_CURE = 10;
constexpr uint32_t EVENT_NOEFFECT = 11;
constexpr uint32_t EVENT_BUILDINGMONEY = 12;
constexpr uint32_t EVENT_TOOLSALE = 13;
constexpr uint32_t EVENT_BAN1 = 14;
constexpr uint32_t EVENT_BAN2 = 15;
constexpr uint32_t EVENT_BAN4 = 16;
constexpr uint32_t EVENT_BAN8 = 17;
constexpr uint32_t EVENT_BAN10 = 18;
constexpr uint32_t EVENT_BAN40 = 19;
constexpr uint32_t EVENT_NOMINIGAME = 20;
constexpr uint32_t EVENT_LAIDUP = 21;
constexpr uint32_t EVENT_SHRINK = 22;
constexpr uint32_t EVENT_FLAG18000 = 23;
constexpr uint32_t EVENT_FLAG8000 = 24;
constexpr uint32_t EVENT_MONEYLOSS = 25;
constexpr uint32_t EVENT_LOSETOOL = 26;
constexpr uint32_t EVENT_DISASTER = 27;
constexpr uint32_t EVENT_INTERESTDOWN = 28;
constexpr uint32_t EVENT_PROPERTYTAX = 29;
constexpr uint32_t EVENT_RELOCATE = 30;
constexpr uint32_t EVENT_BANKCLOSED = 31;
constexpr uint32_t EVENT_UPKEEP = 32;
constexpr uint32_t EVENT_RELOAD = 33;
constexpr uint32_t EVENT_SHAREMONEY = 34;
constexpr uint32_t kEventTypeCount = 35;

// Sides: favourable events (types 0-13) stand in the left badge column,
// harmful ones (14-34) in the right; only harmful ones can be deflected.
constexpr uint32_t EVENTSIDE_HARMFUL = 0;
constexpr uint32_t EVENTSIDE_FAVOURABLE = 1;
constexpr uint32_t kEventFirstHarmful = 14;

// Rounds of a lasting event (the laid-up type lasts 4).
constexpr uint32_t kEventLastingRounds = 5;
constexpr uint32_t kEventLaidUpRounds = 4;
// Every event carries this removal bit; the laid-up type bit 2 too.
constexpr uint32_t kEventRemovalAll = 0x80000000;
constexpr uint32_t kEventRemovalLaidUp = 0x2;
// The permission bits an event can withhold; the and-mask of an event
// that withholds nothing.
constexpr uint32_t kEventPermissionBits = 0xFFF;
// Caption pictures of the lasting types, in gSprite2Pack / the picture pack.
constexpr uint32_t kEventCaptionFirst = 328;
constexpr uint32_t kEventCaptionLast = 343;

// The event texts are entries of this string pack; an event's entry n is
// read at kEventTextBase + n (the board's random events use the entries
// below). The events pack's sequences are numbered the same way.
constexpr int kEventTextPack = 2;
constexpr uint32_t kEventTextBase = 100;
constexpr uint32_t kEventSequenceBase = 100;
// A character's reaction to an event is entry n - 1 of its own string pack
// for the type's line n (89-130).
constexpr uint32_t kEventReactionFirst = 89;
constexpr uint32_t kEventReactionLast = 130;

// The saved form of an active event, EVENTRECORD: 272 bytes, little-endian.
//   0   type (u32)
//   4   the owner's index (i32): 0-3 a player, 4 the heroine, -1 none
//   8   rounds left (u32)
//   12  side (u32)
//   16  256 zero bytes
constexpr uint32_t kEventRecordBytes = 272;
constexpr uint32_t kEventRecordType = 0;
constexpr uint32_t kEventRecordOwner = 4;
constexpr uint32_t kEventRecordRounds = 8;
constexpr uint32_t kEventRecordSide = 12;
constexpr uint32_t kEventRecordZeros = 16;
constexpr int32_t kEventRecordNobody = -1;
using EVENTRECORD = std::array<uint8_t, kEventRecordBytes>;

class EVENTOBJ : public LISTNODE {
public:
    EVENTOBJ(const EVENTOBJ&) = delete;
    EVENTOBJ& operator=(const EVENTOBJ&) = delete;
    // Takes the badge off its owner's panel (it may still list it) and
    // deletes it.
    virtual ~EVENTOBJ();

    // The twelve operations, in their slot order.
    // Rounds left minus 1 (never below 0), shown on the badge; 1 while
    // rounds are left, 0 when the count has reached 0.
    virtual uint32_t CountDown();
    // Withholds the permissions of the and-mask (its low twelve bits only)
    // and adds the marks of the or-mask.
    virtual void ApplyFlagMasks(uint32_t* mask) const;
    // A permission bit (below 0x1000): 1 when this event withholds it; any
    // other bit: 1 when the or-mask carries it; 0 for 0.
    virtual uint32_t TestFlag(uint32_t bit) const;
    // The text shown when the event comes (composed by the constructor, or
    // by CanApplyTo for the types that choose there).
    virtual const std::string& GetText() const;
    // The effect on the character: 1 when it was carried out (a lasting
    // type: when the event, or a copy, was attached to someone), else 0 and
    // the object stays the caller's.
    virtual uint32_t Apply(PLAYEROBJ* character);
    // The badge shows the rounds left; 1.
    virtual uint32_t Revalidate(PLAYEROBJ* character);
    virtual uint32_t AlwaysTrue(uint32_t) { return 1; }
    virtual uint32_t GetDuration() const { return duration; }
    virtual uint32_t GetRoundsLeft() const { return roundsLeft; }
    // gInflation times the base price.
    virtual float GetPrice() const;
    // Whether the event may strike the character: no active tool or event
    // blocks it, random events may happen to the character and its side's
    // guard is off.
    virtual uint32_t CanApplyTo(PLAYEROBJ* character);
    // The character's step that this event withheld was tried (the badge
    // was highlighted); the base does nothing.
    virtual void ReactBlocked(PLAYEROBJ* character, uint32_t bit, uint32_t unused);

    uint32_t IsType(uint32_t t) const { return t == type ? 1 : 0; }
    uint32_t GetSide() const { return side; }
    // A new badge with the caption and side, showing the rounds left; none
    // when it cannot be made.
    void CreateBadge();
    EVENTRECORD Save() const;
    // Owner (an index of 0-4; -1 leaves it), rounds left and side from the
    // record, shown on the badge. The record was checked by
    // CanLoadEventRecord.
    void Load(const EVENTRECORD& record);

    uint32_t GetType() const { return type; }
    PLAYEROBJ* GetOwner() const { return owner; }
    void SetOwner(PLAYEROBJ* character) { owner = character; }
    EVENTBADGEOBJ* GetBadge() const { return badge; }
    uint32_t GetBadgePicture() const { return badgePicture; }
    uint32_t GetAndMask() const { return andMask; }
    uint32_t GetOrMask() const { return orMask; }
    float GetBasePrice() const { return basePrice; }
    uint32_t GetSpreadFlag() const { return spreadFlag; }
    // Sets the spread flag and composes the text it chooses again.
    void SetSpreadFlag(uint32_t flag);
    uint32_t GetRemovalClass() const { return removalClass; }
    // One round more (an event arriving outside its owner's turn).
    void AddRound();
    void SetRoundsLeft(uint32_t rounds);

protected:
    EVENTOBJ();
    // Type, side, masks, price, caption and rounds of the type; a lasting
    // type (caption non-zero) gets its badge.
    void SetUp(uint32_t eventType, uint32_t withholds, uint32_t marks, float price, uint32_t caption);
    // The base applicability test, whatever the class.
    uint32_t BaseCanApplyTo(PLAYEROBJ* character);
    // The text of a type whose text follows its spread flag, composed
    // again (the base: nothing).
    virtual void ComposeText() {}
    // Text composition: start again, append an event text entry (a missing
    // one adds nothing), append a number ("%d" or "%d ").
    void ClearText() { text.clear(); }
    void AppendEntry(uint32_t entry);
    void AppendNumber(int32_t n, bool blank);
    // The character's reaction with the type's line (89-130).
    void React(PLAYEROBJ* character, uint32_t line) const;
    // Draws the rounds left on the badge (when there is one).
    void ShowRounds();

    uint32_t type = 0;
    uint32_t duration = 0;
    uint32_t roundsLeft = 0;
    uint32_t side = EVENTSIDE_FAVOURABLE;
    PLAYEROBJ* owner = nullptr;
    uint32_t badgePicture = 0;
    uint32_t andMask = kEventPermissionBits;
    uint32_t orMask = 0;
    float basePrice = 0.0f;
    uint32_t spreadFlag = 0;
    EVENTBADGEOBJ* badge = nullptr;
    std::string text;
    uint32_t removalClass = kEventRemovalAll;
};

// The event of a type 0-34, or null (another type, or no memory). The
// caller owns it.
EVENTOBJ* CreateEvent(uint32_t type);
// The factory's two halves: the lasting types (Events/LastingEvents.cpp)
// and the instant ones (Events/InstantEventFactory.cpp); null for a type
// of the other family.
EVENTOBJ* CreateLastingEvent(uint32_t type);
EVENTOBJ* CreateInstantEvent(uint32_t type);
// 1 for the lasting types.
int IsLastingEventType(uint32_t type);
// The side a type's events stand on.
uint32_t EventTypeSide(uint32_t type);
// The rounds a type's events last (0 for an instant type).
uint32_t EventTypeDuration(uint32_t type);

// Whether a record read from a file can be restored onto the character of
// holderIndex (0-4): a lasting type, the owner -1 or the holder, rounds
// left 1 to the duration + 1, the type's side. False with
// the reason.
bool CanLoadEventRecord(const uint8_t* record, uint32_t holderIndex, std::string& error);
// The event of the record's type with the record put back, its owner the
// holder; null when the type has no event.
EVENTOBJ* EventFromRecord(const uint8_t* record, PLAYEROBJ* holder);
