// A character's side panel of event badges: favourable events in a column at
// the left edge of the screen, harmful ones at the right, one 32-pixel row
// per badge. Each column has a tab that slides in over its first badge,
// travels to a badge being removed, holds it while it vanishes and slides
// away when the column empties. While an animation runs the panel counts
// itself busy; callers wait for it with WaitIdle. The character owns the
// panel; the panel lists badges but never frees them.
#pragma once

#include <cstdint>

#include "Events/Event.h"
#include "GameSupport/List.h"
#include "GameSupport/Sprite.h"

class ARCHIVEOBJ;
class EVENTBADGEOBJ;
struct IMAGE;

constexpr int32_t kPanelTabSequence = kEventSequenceBase;
constexpr int32_t kBadgeLeftX = 5;
constexpr int32_t kBadgeRightX = 587;
constexpr int32_t kTabLeftX = 26;
constexpr int32_t kTabRightX = 566;
constexpr int32_t kBadgeRowHeight = 32;
constexpr int32_t kTabHiddenY = -48;
// The display slot that shows the current character's panel.
constexpr int32_t kSidePanelSlot = 4;
constexpr uint8_t kSidePanelSlotFlags = 192;

// Animation states of the panel.
enum : uint32_t {
    PANEL_IDLE = 0,
    PANEL_LEFT_SLIDEIN = 1,
    PANEL_RIGHT_SLIDEIN = 2,
    PANEL_LEFT_TOROW = 3,
    PANEL_LEFT_HOLD = 4,
    PANEL_LEFT_RETURN = 5,
    PANEL_RIGHT_TOROW = 6,
    PANEL_RIGHT_HOLD = 7,
    PANEL_RIGHT_RETURN = 8,
    PANEL_LEFT_CLOSE = 9,
    PANEL_RIGHT_CLOSE = 10,
};

class EVENTPANELOBJ : public SPRITEOBJ {
public:
    EVENTPANELOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, IMAGE* target);
    // Frees the tabs and the list items; the badges stay with their events.
    ~EVENTPANELOBJ() override;

    void Destroy(uint32_t flags) override;
    int Draw(uint32_t argument) override;
    int Tick() override;

    // side non-zero: the left column. Without animate the badge shows its
    // caption at once and an opening tab stands at rest.
    void AddBadge(uint32_t side, EVENTBADGEOBJ* badge, uint32_t animate);
    int HighlightBadge(uint32_t side, EVENTBADGEOBJ* badge);
    // A badge not in the side's column is left alone. At once: its row is
    // freed; the badges below close the gap on the next tick.
    void RemoveBadge(uint32_t side, EVENTBADGEOBJ* badge, uint32_t atOnce);
    int32_t IsBusy() const { return busy; }
    // Steps the game (ModalStep) while busy, at most kModalWaitSteps times;
    // the busy count left.
    int32_t WaitIdle();
    // Drops the badge from whichever column lists it, at once (its event is
    // going away).
    void ForgetBadge(EVENTBADGEOBJ* badge);

    uint32_t GetState() const { return state; }
    uint32_t IsOpen(uint32_t side) const { return side != 0 ? leftOpen : rightOpen; }
    SPRITEOBJ* GetCurrentTab(uint32_t side) const { return side != 0 ? leftCurrent : rightCurrent; }
    SPRITEOBJ* GetTab(uint32_t side) const { return side != 0 ? leftTab : rightTab; }
    SPRITEOBJ* GetHoldSprite(uint32_t side) const { return side != 0 ? leftHold : rightHold; }
    int32_t GetBadgeCount(uint32_t side) const;
    // The badge in row i of the side's column, null past its end.
    EVENTBADGEOBJ* GetBadgeAt(uint32_t side, int32_t i) const;
    EVENTBADGEOBJ* GetActiveBadge() const { return activeBadge; }
    uint32_t IsRemovalPending() const { return removalPending; }

private:
    LISTOBJ& Column(uint32_t side) { return side != 0 ? leftColumn : rightColumn; }
    void TickColumn(LISTOBJ& column);
    void RunStateMachine();
    void ReleaseAll();
    void LowerBusy();

    LISTOBJ leftColumn;
    LISTOBJ rightColumn;
    SPRITEOBJ* leftCurrent = nullptr;
    SPRITEOBJ* rightCurrent = nullptr;
    SPRITEOBJ* leftTab = nullptr;
    SPRITEOBJ* rightTab = nullptr;
    SPRITEOBJ* leftHold = nullptr;
    SPRITEOBJ* rightHold = nullptr;
    uint32_t state = PANEL_IDLE;
    uint32_t leftOpen = 0;
    uint32_t rightOpen = 0;
    int32_t removalRowY = 0;
    uint32_t leftPhase = 0;
    uint32_t rightPhase = 0;
    EVENTBADGEOBJ* activeBadge = nullptr;
    int32_t busy = 0;
    uint32_t removalPending = 0;
};
