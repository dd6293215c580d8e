// The sixteen lasting event types: each stays on its character for some
// rounds with a badge, withholding a permission of the turn or standing for
// a mark of the action mask. They share one base, LASTINGEVENTOBJ, which
// carries the three ways they are applied (plain, deflectable, spreading)
// from one table of the types' values; a class adds only what its type
// does differently.
#pragma once

#include "Events/Event.h"

// How a lasting type is applied.
enum class LastingApply : uint8_t { Plain, Deflectable, Spreading };

// The constants of a lasting type. Texts are event text entries (the second
// for a spreading type whose spread flag is clear); lines are reaction
// lines of the character's own pack (0: none).
struct LASTINGTYPE {
    uint32_t type;
    uint32_t withholds;  // permissions withheld
    uint32_t marks;      // the or-mask
    float price;
    uint32_t caption;
    bool drawsSpread;    // the constructor draws the spread flag
    uint32_t text;
    uint32_t textUnspread;
    LastingApply apply;
    uint32_t reactionLine;
    uint32_t blockedLine;  // said when a withheld step was tried
};
// The entry of a lasting type; null for any other type.
const LASTINGTYPE* FindLastingType(uint32_t type);

class LASTINGEVENTOBJ : public EVENTOBJ {
public:
    // 1 when the event or a copy of it was attached to someone; else 0 and
    // the object stays the caller's (an attached one has its owner set).
    uint32_t Apply(PLAYEROBJ* character) override;
    uint32_t Revalidate(PLAYEROBJ* character) override;
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    void ReactBlocked(PLAYEROBJ* character, uint32_t bit, uint32_t unused) override;

protected:
    explicit LASTINGEVENTOBJ(uint32_t eventType);

    // Whether a character may take this type at all (the shrinking type:
    // only a figure of normal size).
    virtual bool CanTake(PLAYEROBJ*) const { return true; }
    // What happens to the one who takes the event, before its reaction.
    virtual void OnTaken(PLAYEROBJ*) {}
    // The guard mark a spread copy is refused by.
    uint32_t SpreadGuard() const;
    void ComposeText() override;

    const LASTINGTYPE& info;

private:
    uint32_t ApplyPlain(PLAYEROBJ* character);
    uint32_t ApplyDeflectable(PLAYEROBJ* character);
    uint32_t ApplySpreading(PLAYEROBJ* character);
    // The target takes the event: reaction and attachment.
    void GiveTo(PLAYEROBJ* target, EVENTOBJ* event);
};

class EVENTEXTRATURNOBJ : public LASTINGEVENTOBJ {
public:
    EVENTEXTRATURNOBJ() : LASTINGEVENTOBJ(EVENT_EXTRATURN) {}
    // No second extra turn while one is in force.
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
};
class EVENTPROLONGOBJ : public LASTINGEVENTOBJ {
public:
    EVENTPROLONGOBJ() : LASTINGEVENTOBJ(EVENT_PROLONG) {}
};
class EVENTCONTAGIONOBJ : public LASTINGEVENTOBJ {
public:
    EVENTCONTAGIONOBJ() : LASTINGEVENTOBJ(EVENT_CONTAGION) {}
    uint32_t Revalidate(PLAYEROBJ* character) override { return BaseCanApplyTo(character); }
};
class EVENTBAN20OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN20OBJ() : LASTINGEVENTOBJ(EVENT_BAN20) {}
};
class EVENTTOOLPROOFOBJ : public LASTINGEVENTOBJ {
public:
    EVENTTOOLPROOFOBJ() : LASTINGEVENTOBJ(EVENT_TOOLPROOF) {}
};
class EVENTBAN1OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN1OBJ() : LASTINGEVENTOBJ(EVENT_BAN1) {}
};
class EVENTBAN2OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN2OBJ() : LASTINGEVENTOBJ(EVENT_BAN2) {}
};
class EVENTBAN4OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN4OBJ() : LASTINGEVENTOBJ(EVENT_BAN4) {}
};
class EVENTBAN8OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN8OBJ() : LASTINGEVENTOBJ(EVENT_BAN8) {}
};
class EVENTBAN10OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN10OBJ() : LASTINGEVENTOBJ(EVENT_BAN10) {}
};
class EVENTBAN40OBJ : public LASTINGEVENTOBJ {
public:
    EVENTBAN40OBJ() : LASTINGEVENTOBJ(EVENT_BAN40) {}
};
class EVENTNOMINIGAMEOBJ : public LASTINGEVENTOBJ {
public:
    EVENTNOMINIGAMEOBJ() : LASTINGEVENTOBJ(EVENT_NOMINIGAME) {}
};
class EVENTLAIDUPOBJ : public LASTINGEVENTOBJ {
public:
    EVENTLAIDUPOBJ() : LASTINGEVENTOBJ(EVENT_LAIDUP) {}
    // The owner stands up again with the last round.
    uint32_t CountDown() override;
};
class EVENTSHRINKOBJ : public LASTINGEVENTOBJ {
public:
    EVENTSHRINKOBJ() : LASTINGEVENTOBJ(EVENT_SHRINK) {}
    // The owner is of normal size again with the last round.
    uint32_t CountDown() override;

protected:
    bool CanTake(PLAYEROBJ* character) const override;
    void OnTaken(PLAYEROBJ* character) override;
};
class EVENTFLAG18000OBJ : public LASTINGEVENTOBJ {
public:
    EVENTFLAG18000OBJ() : LASTINGEVENTOBJ(EVENT_FLAG18000) {}
};
class EVENTFLAG8000OBJ : public LASTINGEVENTOBJ {
public:
    EVENTFLAG8000OBJ() : LASTINGEVENTOBJ(EVENT_FLAG8000) {}
};
