/*
 * Two badge columns share one animation state, one busy count and one active badge, so one tab
 * journey runs at a time. AddBadge and RemoveBadge only set up an animation; Tick then carries it
 * on, first through the badges of both columns and then through the state machine that moves the
 * tab. The busy count holds the animations still awaited, and WaitIdle steps the game until it is
 * 0. An animated removal leaves the badge in its column until its vanish has ended, which
 * TickColumn notices.
 */
#include "Events/EventPanel.h"

#include "Events/EventBadge.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/ModalStep.h"

namespace {

constexpr uint32_t kTabLoadFlags = 2;
// The hold plays through once and stays on its last frame, since RunStateMachine waits for its
// events and then swaps the tab back in.
constexpr uint32_t kHoldPlayMode = SPRITE_HOLDLAST | SPRITE_ONCE;

SPRITEOBJ* NewTabSprite(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, IMAGE* target)
{
    // A missing pack still gives a sprite (without frames), so the tabs are
    // never null and keep their places.
    if (sequences == nullptr)
        return new SPRITEOBJ();
    return new SPRITEOBJ(sequences, images, kPanelTabSequence, target, kTabLoadFlags);
}

// Events left from an earlier run would be read by the hold state as news of the new run, so the
// queue is emptied before the hold starts again.
void ClearEvents(SPRITEOBJ* sprite)
{
    while (sprite->HasEvent() != 0)
        sprite->TakeEvent();
}

int32_t TabY(const SPRITEOBJ* tab)
{
    int32_t x = 0, y = 0;
    tab->GetPos(&x, &y);
    return y;
}

void SetTabY(SPRITEOBJ* tab, int32_t y)
{
    int32_t x = 0, old = 0;
    tab->GetPos(&x, &old);
    tab->SetPos(x, y);
}

EVENTBADGEOBJ* BadgeOf(LISTNODE* node)
{
    return static_cast<EVENTBADGEOBJ*>(static_cast<LISTITEM*>(node)->object);
}

} // namespace

// Each side gets a travelling tab and a hold sprite. The current pointers only name one of the two
// and own nothing; with both columns closed, neither tab is drawn or ticked yet.
EVENTPANELOBJ::EVENTPANELOBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* images, IMAGE* target)
{
    SetTarget(target);
    leftColumn.Init();
    rightColumn.Init();
    leftTab = NewTabSprite(sequences, images, target);
    rightTab = NewTabSprite(sequences, images, target);
    leftHold = NewTabSprite(sequences, images, target);
    rightHold = NewTabSprite(sequences, images, target);
    leftHold->SetPlayMode(kHoldPlayMode);
    rightHold->SetPlayMode(kHoldPlayMode);
    leftCurrent = leftTab;
    rightCurrent = rightTab;
}

EVENTPANELOBJ::~EVENTPANELOBJ()
{
    ReleaseAll();
}

// Each badge is told that it has no panel before its list item goes, so none keeps a pointer to a
// freed panel. The current pointers are aliases and are only cleared. As the pointers end up null
// and the columns empty, a second call finds nothing to free.
void EVENTPANELOBJ::ReleaseAll()
{
    for (LISTOBJ* column : {&leftColumn, &rightColumn}) {
        while (LISTNODE* node = column->head) {
            BadgeOf(node)->SetPanel(nullptr);
            column->Remove(node);
            delete static_cast<LISTITEM*>(node);
        }
    }
    activeBadge = nullptr;
    leftCurrent = rightCurrent = nullptr;
    for (SPRITEOBJ** sprite : {&leftTab, &rightTab, &leftHold, &rightHold}) {
        delete *sprite;
        *sprite = nullptr;
    }
}

// With bit 0 clear the contents are released here; the destructor's later ReleaseAll then has
// nothing left to do.
void EVENTPANELOBJ::Destroy(uint32_t flags)
{
    if ((flags & 1) == 0)
        ReleaseAll();
    SPRITEOBJ::Destroy(flags);
}

int32_t EVENTPANELOBJ::GetBadgeCount(uint32_t side) const
{
    return side != 0 ? leftColumn.count : rightColumn.count;
}

// A negative i skips the loop and fails the i == 0 test, so it gives null just as a row past the
// end does.
EVENTBADGEOBJ* EVENTPANELOBJ::GetBadgeAt(uint32_t side, int32_t i) const
{
    const LISTNODE* node = side != 0 ? leftColumn.head : rightColumn.head;
    for (; node != nullptr && i > 0; --i)
        node = node->next;
    return node != nullptr && i == 0 ? BadgeOf(const_cast<LISTNODE*>(node)) : nullptr;
}

void EVENTPANELOBJ::LowerBusy()
{
    // Never below 0: a vanish that ends after the return has already
    // cleared the count must not leave the panel busy for ever.
    if (busy > 0)
        --busy;
}

void EVENTPANELOBJ::AddBadge(uint32_t side, EVENTBADGEOBJ* badge, uint32_t animate)
{
    if (badge == nullptr)
        return;
    // Leaving the old panel comes before the count is read: if the badge was already in this
    // column, its old row must not be counted. With two badges left, the new one gets row 2 at y
    // 64.
    if (badge->GetPanel() != nullptr)
        badge->GetPanel()->ForgetBadge(badge);
    LISTOBJ& column = Column(side);
    const int32_t n = column.count;
    auto* item = new LISTITEM;
    item->object = badge;
    column.Append(item);
    badge->SetPanel(this);
    badge->SetPos(side != 0 ? kBadgeLeftX : kBadgeRightX, n * kBadgeRowHeight);
    badge->SetRowY(n * kBadgeRowHeight);
    activeBadge = badge;
    if (animate != 0) {
        // One count stands for the appear animation, which TickColumn lowers when the active badge
        // reports its end; a tab sliding in adds a second below.
        badge->PlayAppear();
        busy = 1;
    } else {
        badge->ShowCaption(1);
    }
    uint32_t& open = side != 0 ? leftOpen : rightOpen;
    // Only a closed column brings its tab in; later badges join under the tab already there.
    if (open != 0)
        return;
    open = 1;
    // A reference to the member pointer, so that the assignment changes which sprite the panel
    // draws and ticks.
    SPRITEOBJ*& current = side != 0 ? leftCurrent : rightCurrent;
    current = side != 0 ? leftTab : rightTab;
    current->Rewind(0);
    const int32_t tabX = side != 0 ? kTabLeftX : kTabRightX;
    if (animate != 0) {
        current->SetPos(tabX, kTabHiddenY);
        state = side != 0 ? PANEL_LEFT_SLIDEIN : PANEL_RIGHT_SLIDEIN;
        ++busy;
    } else {
        current->SetPos(tabX, 0);
    }
}

int EVENTPANELOBJ::HighlightBadge(uint32_t, EVENTBADGEOBJ* badge)
{
    if (badge == nullptr)
        return 0;
    // TickColumn lowers the busy count only for the active badge, so the badge must be made active
    // for its highlight to end the wait. The side is not needed.
    activeBadge = badge;
    busy = 1;
    return badge->PlayHighlight();
}

void EVENTPANELOBJ::RemoveBadge(uint32_t side, EVENTBADGEOBJ* badge, uint32_t atOnce)
{
    LISTOBJ& column = Column(side);
    int32_t row = 0;
    LISTNODE* node = column.head;
    for (; node != nullptr && BadgeOf(node) != badge; node = node->next)
        ++row;
    if (node == nullptr)
        return;
    // At once, the item is unlinked here and every remaining badge gets the row of its new index.
    // Otherwise the badge stays listed and the tab is sent to fetch it.
    if (atOnce != 0) {
        column.Remove(node);
        delete static_cast<LISTITEM*>(node);
        badge->SetPanel(nullptr);
        // The badges below glide up into the freed row.
        int32_t i = 0;
        for (LISTNODE* below = column.head; below != nullptr; below = below->next, ++i)
            BadgeOf(below)->SetRowY(i * kBadgeRowHeight);
        if (badge == activeBadge) {
            // Its animation is no longer waited for.
            activeBadge = nullptr;
            removalPending = 0;
            LowerBusy();
        }
        return;
    }
    // The row is kept in pixels because the tab is steered by its y: row 2 means y 64.
    removalRowY = row * kBadgeRowHeight;
    state = side != 0 ? PANEL_LEFT_TOROW : PANEL_RIGHT_TOROW;
    activeBadge = badge;
    // One count is for the vanish, which TickColumn lowers; the other is for the tab's journey and
    // is cleared when the tab is back at the top or has closed.
    busy = 2;
    removalPending = 1;
}

void EVENTPANELOBJ::ForgetBadge(EVENTBADGEOBJ* badge)
{
    if (badge == nullptr)
        return;
    // Both sides are tried because the caller does not say which column lists the badge;
    // RemoveBadge does nothing for the wrong one.
    RemoveBadge(1, badge, 1);
    RemoveBadge(0, badge, 1);
    if (badge == activeBadge)
        activeBadge = nullptr;
    badge->SetPanel(nullptr);
}

int32_t EVENTPANELOBJ::WaitIdle()
{
    // The bound keeps an animation that never ends from hanging the game; the caller then gets a
    // count above 0.
    for (int steps = 0; busy > 0 && steps < kModalWaitSteps; ++steps)
        ModalStep();
    if (busy > 0)
        NoteWaitPastBound();
    return busy;
}

int EVENTPANELOBJ::Draw(uint32_t argument)
{
    IMAGE* target = GetTarget();
    // The panel's target is passed on at each draw, so badges and tabs follow a change of it. The
    // tabs come last and so lie over the badges.
    for (LISTOBJ* column : {&leftColumn, &rightColumn})
        for (LISTNODE* node = column->head; node != nullptr; node = node->next) {
            EVENTBADGEOBJ* badge = BadgeOf(node);
            badge->SetTarget(target);
            badge->Draw(argument);
        }
    if (leftOpen != 0 && leftCurrent != nullptr) {
        leftCurrent->SetTarget(target);
        leftCurrent->Draw(argument);
    }
    if (rightOpen != 0 && rightCurrent != nullptr) {
        rightCurrent->SetTarget(target);
        rightCurrent->Draw(argument);
    }
    return 1;
}

void EVENTPANELOBJ::TickColumn(LISTOBJ& column)
{
    int32_t i = 0;
    bool removed = false;
    LISTNODE* node = column.head;
    while (node != nullptr) {
        // The next node is read first, because this one may be freed below.
        LISTNODE* next = node->next;
        EVENTBADGEOBJ* badge = BadgeOf(node);
        // Badges after a removed one move up a row. If row 1 of three goes, i falls to 0 and is
        // raised to 1 again, so the badge from row 2 gets y 32.
        if (removed)
            badge->SetRowY(i * kBadgeRowHeight);
        badge->Tick();
        // The event is only peeked at until it is known to be the end of the awaited animation;
        // other events stay queued in the badge.
        if (badge == activeBadge && badge->HasEvent() != 0 && badge->PeekEvent() == SPRITE_EVENT_END) {
            badge->TakeEvent();
            if (removalPending != 0) {
                removalPending = 0;
                column.Remove(node);
                delete static_cast<LISTITEM*>(node);
                badge->SetPanel(nullptr);
                activeBadge = nullptr;
                removed = true;
                --i;
            }
            LowerBusy();
        }
        ++i;
        node = next;
    }
}

int EVENTPANELOBJ::Tick()
{
    // The columns go first, so a vanish that ends in this tick has already lowered the column's
    // count when the state machine asks whether the column is empty.
    TickColumn(leftColumn);
    TickColumn(rightColumn);
    if (leftOpen != 0 && leftCurrent != nullptr)
        leftCurrent->Tick();
    if (rightOpen != 0 && rightCurrent != nullptr)
        rightCurrent->Tick();
    RunStateMachine();
    return 1;
}

void EVENTPANELOBJ::RunStateMachine()
{
    // The one state also tells the side. PANEL_IDLE falls to the right here, which does no harm
    // because its case handles both sides by name.
    const bool left = state == PANEL_LEFT_SLIDEIN || state == PANEL_LEFT_TOROW || state == PANEL_LEFT_HOLD ||
                      state == PANEL_LEFT_RETURN || state == PANEL_LEFT_CLOSE;
    SPRITEOBJ*& current = left ? leftCurrent : rightCurrent;
    SPRITEOBJ* hold = left ? leftHold : rightHold;
    SPRITEOBJ* tab = left ? leftTab : rightTab;
    LISTOBJ& column = left ? leftColumn : rightColumn;
    switch (state) {
    case PANEL_IDLE:
        if (leftOpen != 0) {
            // While idle, an open tab bobs by a shift from the table. Its position stays
            // untouched, so the journeys still start from a true y.
            leftCurrent->SetShift(0, kEventBob[leftPhase]);
            leftPhase = (leftPhase + 1) % kBobSteps;
        }
        if (rightOpen != 0) {
            rightCurrent->SetShift(0, kEventBob[rightPhase]);
            rightPhase = (rightPhase + 1) % kBobSteps;
        }
        return;
    case PANEL_LEFT_SLIDEIN:
    case PANEL_RIGHT_SLIDEIN:
        // Two pixels a tick: from -48 the tab reaches 0 after 24 ticks, and the same tick lowers
        // the busy count.
        if (TabY(current) < 0)
            SetTabY(current, TabY(current) + 2);
        if (TabY(current) >= 0) {
            LowerBusy();
            state = PANEL_IDLE;
        }
        return;
    case PANEL_LEFT_TOROW:
    case PANEL_RIGHT_TOROW: {
        const int32_t y = TabY(current);
        // One pixel a tick in either direction. From the top, row 2 takes 64 ticks, while row 0 is
        // reached in the first tick without a move.
        if (y != removalRowY)
            SetTabY(current, y < removalRowY ? y + 1 : y - 1);
        if (TabY(current) == removalRowY) {
            int32_t x = 0, ignored = 0;
            current->GetPos(&x, &ignored);
            // The hold sprite takes the tab's place at the same x, rewound and with an empty event
            // queue.
            current = hold;
            ClearEvents(hold);
            hold->Rewind(0);
            hold->SetPos(x, removalRowY);
            state = left ? PANEL_LEFT_HOLD : PANEL_RIGHT_HOLD;
        }
        return;
    }
    case PANEL_LEFT_HOLD:
    case PANEL_RIGHT_HOLD: {
        // A hold without frames never reports: it counts as played.
        const bool missing = hold->GetFrameCount() == 0;
        if (!missing && hold->HasEvent() == 0)
            return;
        const int32_t code = missing ? 0 : hold->TakeEvent();
        // The toggle event starts the vanish and the hold plays on; the next event of another code
        // sends the tab back. Without frames both happen in this tick, as no event would ever
        // come.
        if (missing || code == kBadgeToggleEvent) {
            if (activeBadge != nullptr)
                activeBadge->PlayVanish();
            if (!missing)
                return;
        }
        int32_t x = 0, y = 0;
        hold->GetPos(&x, &y);
        current = tab;
        tab->Rewind(0);
        tab->SetPos(x, y);
        state = left ? PANEL_LEFT_RETURN : PANEL_RIGHT_RETURN;
        return;
    }
    case PANEL_LEFT_RETURN:
    case PANEL_RIGHT_RETURN:
        if (TabY(current) > 0)
            SetTabY(current, TabY(current) - 1);
        if (TabY(current) <= 0) {
            // A last badge that is still vanishing counts as gone, so the tab closes rather than
            // resting over a column about to be empty.
            if (column.count == 0 || (column.count == 1 && removalPending != 0)) {
                state = left ? PANEL_LEFT_CLOSE : PANEL_RIGHT_CLOSE;
            } else {
                busy = 0;
                state = PANEL_IDLE;
            }
        }
        return;
    case PANEL_LEFT_CLOSE:
    case PANEL_RIGHT_CLOSE:
        // One pixel a tick from 0 to -48 takes 48 ticks. Only then is the column marked closed,
        // which lets the next AddBadge slide the tab in again.
        if (TabY(current) > kTabHiddenY)
            SetTabY(current, TabY(current) - 1);
        if (TabY(current) <= kTabHiddenY) {
            (left ? leftOpen : rightOpen) = 0;
            busy = 0;
            state = PANEL_IDLE;
        }
        return;
    default:
        state = PANEL_IDLE;
        return;
    }
}
