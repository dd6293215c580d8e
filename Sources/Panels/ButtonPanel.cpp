/*
 * Runs a panel of buttons worked with a controller: it draws them, moves the selection, calls
 * their callbacks and shows a delayed hint. Update is the regular entry; it draws the animated
 * pictures, then reads the input and reports the selection and a result code. The hit rectangles
 * in the button list are screen positions, derived from the records as given plus the target's
 * place, while the pictures are drawn at positions within the target. A copy of the clean
 * background lets each redraw start without the former pictures.
 */
#include <algorithm>
#include <cstdint>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Panels/Buttons.h"
#include "Panels/PanelPictures.h"

namespace {

// Positions are added as 32-bit words, so that a disabled button (bit 31)
// keeps its mark.
int32_t Offset(int32_t value, int32_t by)
{
    // Unsigned addition cannot overflow into undefined behaviour: 0x80000064 plus 20 gives
    // 0x80000078, still disabled, at 120. The position itself must stay non-negative, or the sum
    // would disturb bit 31.
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(by));
}

int32_t WithEnabledState(int32_t x, bool enabled)
{
    return enabled ? (x & ~kButtonDisabled) : (x | kButtonDisabled);
}

// Index into a neighbour record: up, down, left, right.
int DirectionIndex(uint32_t direction)
{
    // Only an exact match counts; for other values the -1 makes FindTarget find nothing.
    switch (direction) {
    case PAD_UP: return 0;
    case PAD_DOWN: return 1;
    case PAD_LEFT: return 2;
    case PAD_RIGHT: return 3;
    default: return -1;
    }
}

int32_t Neighbour(const BUTTONNEIGHBOURS& n, int d)
{
    // The order must match DirectionIndex, and d must be 0 to 3; FindTarget turns away -1
    // beforehand.
    const int32_t ways[4] = {n.up, n.down, n.left, n.right};
    return ways[d];
}

// Compared with squared distances, so an entry 1000 or more pixels away is not reached by the
// nearest search.
constexpr int64_t kFarthestReach = 1000000;

// Room left between a hint moved beside its entries and the nearest one.
constexpr int32_t kHintGap = 2;

struct Area {
    int32_t left, top, right, bottom;  // right and bottom exclusive
    bool Empty() const { return right <= left || bottom <= top; }
    bool Meets(const Area& o) const
    {
        // With exclusive edges, areas that only touch do not meet: one ending at 100 and one
        // starting at 100 are apart.
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void Take(const Area& o)
    {
        // Empty areas are skipped on both sides, so that a union started from zeros is not
        // stretched to the screen's corner.
        if (o.Empty())
            return;
        if (Empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

// Where the hint picture stands when shown for an entry at (x, y): as
// HINTOBJ::ShowHint places it for (x, y - 50).
Area PartHintArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (x + width > gScreenWidth)
        x = gScreenWidth - width;
    // On a screen 480 high, a hint 40 high for y 470 would end at 490, so it moves up from 450 to
    // 390.
    int32_t top = y - 20;
    if (top + height > gScreenHeight)
        top = y - 80;
    return Area{x, top, x + width, top + height};
}

} // namespace

BUTTONPANELOBJ::BUTTONPANELOBJ(uint32_t count, const BUTTON* records, int32_t firstSelected,
                               CONTROLLEROBJ* controllerObject, ARCHIVEOBJ* pack, IMAGE* background)
    : BUTTONLISTOBJ(count, records, pack, background), controller(controllerObject)
{
    // Taken before the shift below, so that Reposition can later work out the places afresh from
    // the records as given.
    relative = buttons;
    if (background != nullptr) {
        for (BUTTON& b : buttons) {
            b.x = Offset(b.x, background->x);
            b.y = Offset(b.y, background->y);
        }
        // Copied before any button is drawn on the background, so that drawing it back wipes the
        // old pictures.
        backgroundCopy = CreateImageLike(background, 0x7FFF);
        if (backgroundCopy != nullptr) {
            DrawWholeImage(backgroundCopy, background);
            UpdateImageCopy(backgroundCopy);
        }
    }
    selected = firstSelected;
    hintShowTime = gTickCount.load() + kHintDelayTicks;
    if (controller != nullptr)
        controller->Settle();
}

void BUTTONPANELOBJ::SetController(CONTROLLEROBJ* c)
{
    // A controller already in use is not settled again. With null, HandleInput still runs the hint
    // times but reads no input.
    if (c != nullptr && c != controller)
        c->Settle();
    controller = c;
}

BUTTONPANELOBJ::~BUTTONPANELOBJ()
{
    FreeImage(backgroundCopy);
}

void BUTTONPANELOBJ::Delete(uint32_t flags)
{
    // With bit 0 set the object is gone on return and must not be used again. Otherwise it stays
    // usable, and the null pointer keeps the destructor from freeing the copy twice.
    if ((flags & 1) != 0) {
        delete this;
        return;
    }
    // Kept by its owner: only what it holds on the screen and in memory goes.
    HideHint();
    FreeImage(backgroundCopy);
    backgroundCopy = nullptr;
}

int32_t BUTTONPANELOBJ::Update(BUTTONRESULT* result)
{
    // Drawing comes before input, so with animations a moved selection is seen at the next Update.
    AnimatePictures();
    HandleInput();
    if (result != nullptr) {
        result->selected = selected;
        result->zero1 = 0;
        result->code = resultCode;
        result->zero3 = result->zero4 = result->zero5 = result->zero6 = 0;
        if (controller != nullptr)
            result->newDirections = lastNewDirections;
    }
    return selected;
}

int32_t BUTTONPANELOBJ::Notify(uint32_t index, int32_t code, uint32_t held, uint32_t fresh, uint32_t heldButtons,
                               uint32_t newButtons)
{
    // A button without a callback answers 1, which HandleInput takes as leave to move the
    // selection; a callback that returns 0 for BUTTON_DIRECTION holds it in place.
    if (index >= buttons.size() || buttons[index].callback == nullptr)
        return 1;
    const BUTTON& b = buttons[index];
    BUTTONEVENT event{0, held, fresh, b.drawX, b.drawY, heldButtons, newButtons, code, target};
    return b.callback(b.argument, &event);
}

int32_t BUTTONPANELOBJ::FindTarget(uint32_t direction) const
{
    const int d = DirectionIndex(direction);
    if (d < 0 || selected < 0 || static_cast<uint32_t>(selected) >= buttons.size())
        return -1;
    const int32_t count = static_cast<int32_t>(buttons.size());
    if (neighbours.empty()) {
        const BUTTON& from = buttons[selected];
        // The selected button may itself be disabled, so the mark is removed before measuring.
        const int64_t fromX = from.x & ~kButtonDisabled, fromY = from.y;
        int64_t best = kFarthestReach;
        int32_t found = -1;
        for (int32_t i = 0; i < count; ++i) {
            const BUTTON& b = buttons[i];
            if (i == selected || !IsEnabled(b))
                continue;
            const int64_t dx = b.x - fromX, dy = b.y - fromY;
            // Being ahead needs only the right sign on one axis, however far off to the side.
            // Going down from (100, 100), a button at (160, 120) with 4000 beats one at (100, 180)
            // with 6400. On a tie the lower index wins.
            const bool ahead = (d == 0 && dy < 0) || (d == 1 && dy > 0) || (d == 2 && dx < 0) || (d == 3 && dx > 0);
            const int64_t distance = dx * dx + dy * dy;
            if (ahead && distance < best) {
                best = distance;
                found = i;
            }
        }
        return found;
    }
    bool otherEnabled = false;
    for (int32_t i = 0; i < count; ++i)
        otherEnabled |= i != selected && IsEnabled(buttons[i]);
    if (!otherEnabled || static_cast<size_t>(selected) >= neighbours.size())
        return -1;
    // Disabled entries are passed over by following their own neighbour in the same direction: if
    // 0 leads right to 1, which is disabled, and 1 leads to 2, the move ends at 2. The step limit
    // stops a ring of disabled entries from looping forever.
    int32_t next = Neighbour(neighbours[selected], d);
    for (int32_t steps = 0; steps < count; ++steps) {
        if (next < 0 || next >= count || static_cast<size_t>(next) >= neighbours.size())
            return -1;
        if (IsEnabled(buttons[next]))
            return next == selected ? -1 : next;
        next = Neighbour(neighbours[next], d);
    }
    return -1;
}

int32_t BUTTONPANELOBJ::HandleInput()
{
    const uint32_t now = gTickCount.load();
    // A time of 0 means that nothing is pending. Showing sets the hide time to a later tick, so
    // the test below does not hide the hint in the same call.
    if (hintShowTime != 0 && now > hintShowTime) {
        hintShowTime = 0;
        hintHideTime = now + kHintShowTicks;
        if (selected >= 0 && static_cast<uint32_t>(selected) < buttons.size())
            ShowSelectedHint();
    }
    if (hintHideTime != 0 && now > hintHideTime) {
        hintHideTime = 0;
        HideHint();
    }
    // Cleared on each call, so a choice is reported by one Update only.
    resultCode = 0;
    if (controller == nullptr)
        return selected;

    uint32_t newButtons = 0, fresh = 0;
    const uint32_t heldButtons = controller->ReadButtons(&newButtons);
    const uint32_t held = controller->ReadDirections(&fresh);
    lastNewDirections = fresh;
    const bool hasSelection = selected >= 0 && static_cast<uint32_t>(selected) < buttons.size();
    if (hasSelection && (held | fresh) != 0) {
        const bool mayMove = Notify(static_cast<uint32_t>(selected), BUTTON_DIRECTION, held, fresh) != 0;
        // Only a fresh press moves the selection; a direction that is merely held still reaches
        // the callback but does not repeat the move.
        const int32_t found = mayMove && fresh != 0 ? FindTarget(fresh) : -1;
        if (found >= 0) {
            PlaySfx(moveSound);
            HideHint();
            hintShowTime = gTickCount.load() + kHintDelayTicks;
            // The old button hears of the change while selected still names it, the new one after
            // selected has been changed.
            Notify(static_cast<uint32_t>(selected), BUTTON_DESELECTED);
            selected = found;
            Notify(static_cast<uint32_t>(selected), BUTTON_SELECTED);
        }
    }
    // With animations, AnimatePictures already draws the buttons on each Update that has a
    // background copy.
    if (held != 0 && animations.empty())
        Redraw();
    if ((newButtons & BUTTON_1) != 0) {
        PlaySfx(chooseSound);
        // A move made above is already in effect, so direction and button pressed together choose
        // the new entry. Without a selection the result code is still set.
        if (hasSelection)
            Notify(static_cast<uint32_t>(selected), BUTTON_CHOSEN, 0, 0, heldButtons, newButtons);
        resultCode = BUTTON_RESULT_CHOSEN;
    }
    return selected;
}

void BUTTONPANELOBJ::ShowSelectedHint()
{
    const BUTTON& chosen = buttons[static_cast<size_t>(selected)];
    // The hint is shown first because its picture gives the size for the checks below. The caller
    // must have made sure that selected is in range.
    ShowHint(chosen.hint, chosen.x & ~kButtonDisabled, chosen.y - 50);
    if (hintPicture == nullptr)
        return;
    // What each entry covers on the screen: its hit rectangle and the
    // pictures drawn for it, whatever their size in the data set.
    std::vector<Area> entries;
    entries.reserve(buttons.size());
    Area all{0, 0, 0, 0};
    // The pictures stand where the hit rectangles were placed from: the
    // records as given plus the target's place then (the target itself may
    // have slid since).
    const bool placedFromRelative = relative.size() == buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const BUTTON& b = buttons[i];
        const int32_t x = b.x & ~kButtonDisabled;
        // Subtracting the given record from the placed one recovers the target's place at that
        // time: placed at 240 with a record of 40 gives 200, so a picture with drawX 35 starts at
        // 235.
        const int32_t originX = placedFromRelative ? x - (relative[i].x & ~kButtonDisabled)
                                                   : (target != nullptr ? target->x : 0);
        const int32_t originY = placedFromRelative ? b.y - relative[i].y : (target != nullptr ? target->y : 0);
        Area covered{x, b.y, x + b.width, b.y + b.height};
        for (const int32_t n : {b.normalPicture, b.selectedPicture, b.markedPicture}) {
            if (n < 0 || picturePack == nullptr)
                continue;
            // Loaded only to learn its size and freed again straight away.
            IMAGE* picture = LoadImage(picturePack, static_cast<uint32_t>(n));
            if (picture == nullptr)
                continue;
            covered.Take(Area{originX + b.drawX, originY + b.drawY, originX + b.drawX + picture->width,
                              originY + b.drawY + picture->height});
            FreeImage(picture);
        }
        // One area is stored per button, empty or not, so that an index means the same button in
        // both lists.
        entries.push_back(covered);
        all.Take(covered);
    }
    const int32_t width = hintPicture->width;
    const int32_t height = hintPicture->height;
    // The hints keep the place over their entries unless one of them would
    // cover another entry there; then every hint of the panel stands beside
    // the entries, level with its own, so that they all read alike.
    bool crowded = false;
    for (size_t i = 0; i < buttons.size() && !crowded; ++i) {
        if (buttons[i].hint == 0)
            continue;
        // The size of the hint now shown stands for all the hints of the panel, so the answer does
        // not depend on measuring each one.
        const Area at = PartHintArea(buttons[i].x & ~kButtonDisabled, buttons[i].y, width, height);
        for (size_t j = 0; j < entries.size() && !crowded; ++j)
            crowded = j != i && at.Meets(entries[j]);
    }
    if (!crowded)
        return;
    const Area& own = entries[static_cast<size_t>(selected)];
    // The inner max keeps the upper limit from falling below 0 when the hint is taller than the
    // screen, which std::clamp does not allow.
    const int32_t level = std::clamp(own.top, 0, std::max(0, gScreenHeight - height));
    // Compares the middle of all entries with the middle of the screen, both doubled: entries from
    // 20 to 220 give 240, below a width of 640, so the right side is tried first.
    const int32_t towardsRight = all.left + all.right < gScreenWidth ? 1 : 0;
    const Area right{all.right + kHintGap, level, all.right + kHintGap + width, level + height};
    const Area left{all.left - kHintGap - width, level, all.left - kHintGap, level + height};
    const int32_t column = std::clamp(own.left, 0, std::max(0, gScreenWidth - width));
    const Area above{column, all.top - kHintGap - height, column + width, all.top - kHintGap};
    const Area below{column, all.bottom + kHintGap, column + width, all.bottom + kHintGap + height};
    const Area order[4] = {towardsRight != 0 ? right : left, towardsRight != 0 ? left : right, above, below};
    // The first place wholly on the screen wins. If none fits, the hint stays where ShowHint put
    // it.
    for (const Area& place : order) {
        if (place.left < 0 || place.top < 0 || place.right > gScreenWidth || place.bottom > gScreenHeight)
            continue;
        // The old rectangle is marked before the move and the new one after it, so that both parts
        // of the screen are drawn again.
        if (gScreen != nullptr)
            gScreen->InvalidateImageRect(hintPicture, 0, 0, hintPicture->width, hintPicture->height);
        hintPicture->x = static_cast<int16_t>(place.left);
        hintPicture->y = static_cast<int16_t>(place.top);
        if (gScreen != nullptr)
            gScreen->InvalidateImageRect(hintPicture, 0, 0, hintPicture->width, hintPicture->height);
        return;
    }
}

void BUTTONPANELOBJ::DrawPicture(int32_t n, int32_t x, int32_t y)
{
    DrawPackPicture(picturePack, n, target, x, y);
}

void BUTTONPANELOBJ::DrawAnimatedButtons()
{
    StepAnimatedButtons();
    DrawNotedButtons();
}

void BUTTONPANELOBJ::StepAnimatedButtons()
{
    // Notes what to draw without drawing it; DrawNotedButtons uses the list until the next step
    // replaces it.
    noted.clear();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const BUTTON& b = buttons[i];
        BUTTONANIM* anim = i < animations.size() ? &animations[i] : nullptr;
        if (static_cast<int32_t>(i) != selected) {
            if (anim != nullptr) {
                // A button that is not selected is wound back, so its animation starts from the
                // first picture when it is selected.
                anim->current = anim->first;
                anim->countdown = anim->delay;
            }
            noted.push_back({b.marked != 0 ? b.markedPicture : b.normalPicture, b.drawX, b.drawY});
            continue;
        }
        if (anim == nullptr) {
            noted.push_back({b.selectedPicture, b.drawX, b.drawY});
            continue;
        }
        // The picture is noted before the count advances, so the first one is shown too. With
        // first 10, last 12 and delay 2, each picture stays for three steps, then 10 follows 12.
        noted.push_back({anim->current, b.drawX, b.drawY});
        if (anim->countdown != 0) {
            --anim->countdown;
        } else {
            anim->countdown = anim->delay;
            if (++anim->current > anim->last)
                anim->current = anim->first;
        }
    }
}

void BUTTONPANELOBJ::DrawNotedButtons()
{
    for (const NOTEDPICTURE& n : noted)
        DrawPicture(n.picture, n.x, n.y);
}

void BUTTONPANELOBJ::AnimatePictures()
{
    if (animations.empty() || backgroundCopy == nullptr)
        return;
    // The background goes first to wipe the previous pictures. Unlike Redraw, this path sends the
    // buttons no drawn codes.
    DrawWholeImage(target, backgroundCopy);
    DrawAnimatedButtons();
}

void BUTTONPANELOBJ::Redraw()
{
    if (backgroundCopy != nullptr && target != nullptr)
        DrawWholeImage(target, backgroundCopy);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const BUTTON& b = buttons[i];
        int32_t code = BUTTON_DRAWN_NORMAL;
        int32_t picture = b.normalPicture;
        // Being selected takes precedence over being marked.
        if (static_cast<int32_t>(i) == selected) {
            code = BUTTON_DRAWN_SELECTED;
            picture = b.selectedPicture;
        } else if (b.marked != 0) {
            code = BUTTON_DRAWN_MARKED;
            picture = b.markedPicture;
        }
        DrawPicture(picture, b.drawX, b.drawY);
        // Sent after the picture is drawn, so a callback that draws into the event's target lands
        // on top of it.
        Notify(static_cast<uint32_t>(i), code);
    }
}

void BUTTONPANELOBJ::Select(int32_t index)
{
    // Selecting clears all marks, puts off the hint by the full delay and draws at once, but sends
    // no selected or deselected codes. The index is stored unchecked; one outside the list leaves
    // nothing selected.
    for (BUTTON& b : buttons)
        b.marked = 0;
    selected = index;
    resultCode = 0;
    hintShowTime = gTickCount.load() + kHintDelayTicks;
    hintHideTime = 0;
    HideHint();
    Redraw();
}

void BUTTONPANELOBJ::Reposition()
{
    if (target == nullptr)
        return;
    for (size_t i = 0; i < buttons.size() && i < relative.size(); ++i) {
        // The enabled state is the button's own, whatever it was when the
        // records were given.
        const bool enabled = IsEnabled(buttons[i]);
        // Starting from the given records keeps repeated calls from adding up: a record at 40
        // stands at 240 with the target at 200, and at 190 once the target is at 150.
        buttons[i].x = WithEnabledState(Offset(relative[i].x, target->x), enabled);
        buttons[i].y = Offset(relative[i].y, target->y);
    }
}

void BUTTONPANELOBJ::SetCallback(uint32_t index, BUTTONCALLBACK callback, intptr_t argument)
{
    if (index >= buttons.size())
        return;
    buttons[index].callback = callback;
    buttons[index].argument = argument;
    // The record as given is kept in step with the placed one.
    if (index < relative.size()) {
        relative[index].callback = callback;
        relative[index].argument = argument;
    }
}

int BUTTONPANELOBJ::SetAnimations(uint32_t count, const BUTTONANIM* records)
{
    // Records match buttons by index; a button beyond the last record shows its plain selected
    // picture. An empty list turns the animation off.
    animations.clear();
    if (records != nullptr)
        animations.assign(records, records + count);
    return 1;
}

void BUTTONPANELOBJ::SetNeighbours(uint32_t count, const BUTTONNEIGHBOURS* records)
{
    // An empty table sends FindTarget back to searching for the nearest button.
    neighbours.clear();
    if (records != nullptr)
        neighbours.assign(records, records + count);
}

void BUTTONPANELOBJ::SetNeighbour(uint32_t index, const BUTTONNEIGHBOURS& record)
{
    if (index >= buttons.size())
        return;
    // The first record set this way switches the whole panel from the nearest search to the table.
    // Buttons without a record of their own get -1 in all four directions, so the selection cannot
    // leave them until theirs is set.
    if (neighbours.size() < buttons.size())
        neighbours.resize(buttons.size(), BUTTONNEIGHBOURS{-1, -1, -1, -1});
    neighbours[index] = record;
}
