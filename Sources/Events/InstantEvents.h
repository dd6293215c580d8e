// The nineteen instant event types: each does its whole work in Apply and
// is never kept by a character. They share INSTANTEVENTOBJ: the order in
// which an event visits several characters, the checks it makes on each,
// the money display, the bounded frame loops of their animations and the
// amounts scaled by the price index.
#pragma once

#include <cstdint>
#include <vector>

#include "Events/Event.h"

struct OWNEDCELL;

// Draws of a cell or an owned lot before the types that choose one give up.
constexpr int kInstantEventDraws = 100;
// The board's zone and area the whirlwind carries its victims to.
constexpr uint32_t kRelocateZone = 3;
constexpr uint32_t kRelocateArea = 3;
// The tools pack's sequence of the disaster's dust.
constexpr int32_t kDisasterSequence = 33;
// The animation pack's sequences of the money display.
constexpr int32_t kMoneyGainSequence = 48;
constexpr int32_t kMoneyLossSequence = 49;
// The lot type a found lot becomes; the ones a building gift raises.
constexpr uint32_t kGainedLotType = 7;
// Frames after the disaster before it ends.
constexpr int kDisasterAfterFrames = 45;

class INSTANTEVENTOBJ : public EVENTOBJ {
protected:
    INSTANTEVENTOBJ(uint32_t eventType, float price);

    // The characters visited: the character given (or, deflect set and the
    // spread flag clear, the caster its deflecting tool names), then with
    // everyPlayer the players 0-3 other than the character given.
    std::vector<PLAYEROBJ*> VisitOrder(PLAYEROBJ* character, bool deflect, bool everyPlayer);
    // The checks before the effect on c: the view on c, and c's mask lets
    // random events and this side's events happen (else c's blocking
    // effect shows itself); false passes c over.
    bool PassesVisitChecks(PLAYEROBJ* c);
    // Adds amount (positive a gain) to c's cash through the money seam,
    // floats it over c's cell, poses c, says the line; with attach the
    // event then meets c's active effects.
    void MoneyDisplay(PLAYEROBJ* c, int32_t amount, uint32_t line, bool attach, int32_t glyphSet = 0);
    // c's flags noted, the pose's bits cleared, the action shown; the
    // caller restores them with RestorePose.
    uint32_t StartPose(PLAYEROBJ* c, uint32_t action);
    void RestorePose(PLAYEROBJ* c, uint32_t flags);
};

// The whole board drawn again, when there is one.
void RedrawEventBoard();
// A spread flag drawn: 1 when RandomBelow(1000) is above the value.
uint32_t DrawEventSpread(int32_t above);
// base x gInflation truncated, computed wide and kept within the money
// limit.
int32_t InflatedAmount(double base);
// Whether any of the character's 29 tool counts is not 0.
bool PlayerHoldsAnyTool(PLAYEROBJ* character);
// Runs board frames (ModalStep) until done answers true, at most
// kModalWaitSteps of them; true when done came.
bool RunEventFrames(bool (*done)(void*), void* argument);

class EVENTGETTOOLOBJ : public INSTANTEVENTOBJ {
public:
    EVENTGETTOOLOBJ();
    uint32_t Apply(PLAYEROBJ* character) override;
    uint32_t Revalidate(PLAYEROBJ* character) override;
    uint32_t GetToolKind() const { return toolKind; }
    void SetToolKind(uint32_t kind);

private:
    uint32_t toolKind = 0;
};

class EVENTGAINLANDOBJ : public INSTANTEVENTOBJ {
public:
    EVENTGAINLANDOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    int32_t GetX() const { return cellX; }
    int32_t GetY() const { return cellY; }

private:
    int32_t cellX = 0;
    int32_t cellY = 0;
};

class EVENTRAISEBUILDINGOBJ : public INSTANTEVENTOBJ {
public:
    EVENTRAISEBUILDINGOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    uint32_t Revalidate(PLAYEROBJ* character) override { return BaseCanApplyTo(character); }
    int32_t GetX() const { return cellX; }
    int32_t GetY() const { return cellY; }

private:
    int32_t cellX = 0;
    int32_t cellY = 0;
};

class EVENTCUREOBJ : public INSTANTEVENTOBJ {
public:
    EVENTCUREOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    uint32_t Revalidate(PLAYEROBJ* character) override { return BaseCanApplyTo(character); }
};

class EVENTNOEFFECTOBJ : public INSTANTEVENTOBJ {
public:
    EVENTNOEFFECTOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ*) override { return 1; }
};

class EVENTLOSETOOLOBJ : public INSTANTEVENTOBJ {
public:
    EVENTLOSETOOLOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;

protected:
    void ComposeText() override;
};

class EVENTDISASTEROBJ : public INSTANTEVENTOBJ {
public:
    EVENTDISASTEROBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    // The player struck last and the cells that fell.
    PLAYEROBJ* GetVictim() const { return victim; }
    int32_t GetFallenCount() const { return fallen; }

private:
    PLAYEROBJ* victim = nullptr;
    int32_t fallen = 0;
};

class EVENTRELOCATEOBJ : public INSTANTEVENTOBJ {
public:
    EVENTRELOCATEOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;

protected:
    void ComposeText() override;
};

// Money and game-wide events.
class EVENTMONEYCHANGEOBJ : public INSTANTEVENTOBJ {
public:
    EVENTMONEYCHANGEOBJ();
    uint32_t Apply(PLAYEROBJ* character) override;

protected:
    void ComposeText() override;
};

class EVENTINTERESTUPOBJ : public INSTANTEVENTOBJ {
public:
    EVENTINTERESTUPOBJ();
    uint32_t Apply(PLAYEROBJ* character) override;
    float GetInterestAmount() const { return amount; }

private:
    float amount = 0.0f;
};

class EVENTBUILDINGMONEYOBJ : public INSTANTEVENTOBJ {
public:
    EVENTBUILDINGMONEYOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    uint32_t GetBuiltCount() const { return built; }

private:
    uint32_t built = 0;
};

class EVENTTOOLSALEOBJ : public INSTANTEVENTOBJ {
public:
    EVENTTOOLSALEOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
};

class EVENTMONEYLOSSOBJ : public INSTANTEVENTOBJ {
public:
    EVENTMONEYLOSSOBJ();
    uint32_t Apply(PLAYEROBJ* character) override;

protected:
    void ComposeText() override;
};

class EVENTINTERESTDOWNOBJ : public INSTANTEVENTOBJ {
public:
    EVENTINTERESTDOWNOBJ();
    uint32_t Apply(PLAYEROBJ* character) override;
    float GetInterestAmount() const { return amount; }

private:
    float amount = 0.0f;
};

class EVENTPROPERTYTAXOBJ : public INSTANTEVENTOBJ {
public:
    EVENTPROPERTYTAXOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
};

class EVENTBANKCLOSEDOBJ : public INSTANTEVENTOBJ {
public:
    EVENTBANKCLOSEDOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
};

class EVENTUPKEEPOBJ : public INSTANTEVENTOBJ {
public:
    EVENTUPKEEPOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
};

class EVENTRELOADOBJ : public INSTANTEVENTOBJ {
public:
    EVENTRELOADOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
    int32_t GetSlot() const { return slot; }

private:
    int32_t slot = -1;
};

class EVENTSHAREMONEYOBJ : public INSTANTEVENTOBJ {
public:
    EVENTSHAREMONEYOBJ();
    uint32_t CanApplyTo(PLAYEROBJ* character) override;
    uint32_t Apply(PLAYEROBJ* character) override;
};

// The upkeep of one owned cell before the price index: house lots 200,
// strike buildings 250, types 7 and 8 by level 0-2: 20, 30, 50; else 0.
int32_t UpkeepOfCell(const OWNEDCELL& cell);
