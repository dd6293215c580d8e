// The walking figures of the board.
#include "Map/Walker.h"

#include <cmath>

#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/Map.h"

namespace {

constexpr uint8_t kOnScreenSlotFlags = 0xC0;

// Cuts towards zero, so a walker halfway at 3.5 counts as standing on cell 3.
int32_t Truncated(float v)
{
    return static_cast<int32_t>(v);
}

bool Whole(float v)
{
    return v == std::trunc(v);
}

// Holds only while the numbers of opposite directions differ in their lowest bit alone.
int32_t Opposite(int32_t direction)
{
    return direction ^ 1;
}

} // namespace

// Without both packs no sprites are made. Even with them none is current until SetDirection picks
// one, so the other methods must cope with a null current_.
WALKEROBJ::WALKEROBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* pictures, const int32_t sequenceIds[4], MAPOBJ* map,
                     IMAGE* target)
    : map_(map), target_(target), sequencePack_(sequences), picturePack_(pictures)
{
    next = previous = nullptr;
    if (sequences != nullptr && pictures != nullptr)
        MakeSprites(sequenceIds);
}

WALKEROBJ::~WALKEROBJ()
{
    Destroy();
    FlushRetired();
}

// An id of -1 leaves that direction without a sprite. The kept visibility, effect and front flag
// are passed on to new sprites. Old pointers are overwritten, so DeleteSprites must come first.
void WALKEROBJ::MakeSprites(const int32_t sequenceIds[4])
{
    for (int d = 0; d < 4; ++d) {
        sequenceIds_[d] = sequenceIds[d];
        if (sequenceIds[d] == -1)
            continue;
        auto* sprite = new MAPSPRITEOBJ(sequencePack_, picturePack_, sequenceIds[d], target_, kWalkerLoadFlags);
        sprite->SetVisible(visible_);
        sprite->SetEffect(static_cast<int16_t>(effect_));
        if (inFront_ != 0)
            sprite->SetDepthBias(kWalkerInFrontBias);
        sprites_[d] = sprite;
    }
}

// TakeOff has to run before this: it finds the sprite to remove through current_, which is cleared
// here.
void WALKEROBJ::DeleteSprites()
{
    for (MAPSPRITEOBJ*& sprite : sprites_) {
        if (sprite == nullptr)
            continue;
        // A sprite whose own step is running goes once that step returns.
        if (inCallback_ != 0)
            retired_.push_back(sprite);
        else
            delete sprite;
        sprite = nullptr;
    }
    current_ = nullptr;
}

// Does nothing while a callback of this walker runs, since the sprite being stepped may be among
// the retired. Methods that change sprites call it first, so retired sprites go at the next such
// call.
void WALKEROBJ::FlushRetired()
{
    if (inCallback_ != 0)
        return;
    for (MAPSPRITEOBJ* sprite : retired_)
        delete sprite;
    retired_.clear();
}

MAPSPRITEOBJ* WALKEROBJ::GetSprite(int32_t direction) const
{
    return direction >= 0 && direction < 4 ? sprites_[direction] : nullptr;
}

void WALKEROBJ::ClearCallback()
{
    if (current_ != nullptr)
        current_->SetFrameCallback(nullptr, 0);
}

// onScreen_ must still tell where PutOn placed the sprite, so take a walker off before SetScreen
// changes the flag. The callback is cleared as well and does not come back with PutOn alone.
void WALKEROBJ::TakeOff()
{
    if (current_ == nullptr)
        return;
    ClearCallback();
    if (onScreen_ != 0) {
        if (gScreen != nullptr)
            gScreen->RemoveObject(current_);
    } else if (map_ != nullptr) {
        map_->RemoveSprite(current_);
    }
}

void WALKEROBJ::PutOn()
{
    if (current_ == nullptr)
        return;
    if (onScreen_ != 0) {
        if (gScreen != nullptr) {
            gScreen->AddObject(-1, current_, kOnScreenSlotFlags);
            gScreen->SetSprite(current_, 1);
        }
        // A sprite on the screen is given the map's scroll offset as its shift, so that it lines
        // up with the board.
        int32_t sx = 0, sy = 0;
        if (map_ != nullptr)
            map_->GetScrollOffset(&sx, &sy);
        current_->SetShift(sx, sy);
    } else if (map_ != nullptr) {
        map_->AddSprite(current_);
    }
}

// With both flags set, the view-follow callback is installed last.
void WALKEROBJ::InstallCallbacks()
{
    if (current_ == nullptr)
        return;
    current_->SetFrameCallback(nullptr, 0);
    const auto self = reinterpret_cast<uintptr_t>(this);
    if (endNotify_ != 0)
        current_->SetFrameCallback(EndNotifyCallback, self);
    if (viewFollow_ != 0)
        current_->SetFrameCallback(ViewFollowCallback, self);
}

// A neighbour's link is cleared only if it still points here, as the neighbour may have been
// joined to another walker since. The sprite is taken off before the sprites are deleted.
void WALKEROBJ::Destroy()
{
    FlushRetired();
    if (leader_ != nullptr && leader_->follower_ == this)
        leader_->follower_ = nullptr;
    if (follower_ != nullptr && follower_->leader_ == this)
        follower_->leader_ = nullptr;
    leader_ = follower_ = nullptr;
    TakeOff();
    DeleteSprites();
}

// With reuse 0 the sprites are replaced and none is current, so the walker stays off the board
// until SetDirection is called. Otherwise the new sequences are loaded into the existing sprites,
// whose pointers stay valid. Either way the follower is told, with a and reuse passed through.
void WALKEROBJ::SetSequences(const int32_t sequenceIds[4], int32_t a, int32_t reuse)
{
    FlushRetired();
    if (reuse == 0) {
        TakeOff();
        DeleteSprites();
        MakeSprites(sequenceIds);
    } else {
        // Noted before TakeOff, after which the map would no longer list the sprite.
        const bool shown = current_ != nullptr && (onScreen_ != 0 || (map_ != nullptr && map_->HasSprite(current_)));
        TakeOff();
        for (int d = 0; d < 4; ++d) {
            MAPSPRITEOBJ* sprite = sprites_[d];
            sequenceIds_[d] = sequenceIds[d];
            if (sprite == nullptr)
                continue;
            int32_t shiftX, shiftY, anchorX, anchorY;
            // Shift and anchor are read before the load, and put back only for a walker in front.
            sprite->GetShift(&shiftX, &shiftY);
            sprite->GetAnchor(&anchorX, &anchorY);
            sprite->FreeFrames();
            sprite->Load(sequencePack_, picturePack_, sequenceIds[d], target_, kWalkerLoadFlags);
            if (inFront_ != 0) {
                sprite->SetShift(shiftX, shiftY);
                sprite->SetAnchor(anchorX, anchorY);
                sprite->SetDepthBias(kWalkerInFrontBias);
            }
            sprite->SetVisible(visible_);
            sprite->SetEffect(static_cast<int16_t>(effect_));
        }
        // Loading in place forgot the cell: the current sprite stands again.
        if (current_ != nullptr) {
            int32_t ox = 0, oy = 0;
            if (map_ != nullptr)
                map_->GetViewOrigin(&ox, &oy);
            current_->SetFacing(direction_);
            current_->Place(Truncated(x_), Truncated(y_), 0, ox, oy);
            if (shown)
                PutOn();
            InstallCallbacks();
        }
    }
    NotifyFollower(a, reuse);
}

// The position is kept even without a sprite, and SetDirection uses it later. The sprite gets
// whole cells only, while x_ and y_ keep their fractions.
void WALKEROBJ::SetPos(float x, float y)
{
    FlushRetired();
    x_ = x;
    y_ = y;
    if (current_ == nullptr)
        return;
    ClearCallback();
    // Only a sprite that was on the map goes back to it, so moving a hidden walker does not show
    // it.
    const bool listed = onScreen_ == 0 && map_ != nullptr && map_->HasSprite(current_);
    if (listed)
        map_->RemoveSprite(current_);
    current_->SetCell(Truncated(x), Truncated(y), 0, 1);
    if (listed)
        map_->AddSprite(current_);
    InstallCallbacks();
}

// The result tells whether there is a follower, not whether the call succeeded.
int WALKEROBJ::GetPos(float* x, float* y) const
{
    *x = x_;
    *y = y_;
    return follower_ != nullptr ? 1 : 0;
}

int WALKEROBJ::GetCell(int32_t* x, int32_t* y) const
{
    *x = Truncated(x_);
    *y = Truncated(y_);
    return follower_ != nullptr ? 1 : 0;
}

void WALKEROBJ::SetSpeed(float speed)
{
    speed_ = speed;
    // Any speed but a half step drops the fraction, so 4.5 becomes 4. Otherwise a walker stepping
    // by 1 would stay between cells, and Step would never update its sprite's cell.
    if (speed != 0.5f) {
        x_ = std::trunc(x_);
        y_ = std::trunc(y_);
    }
}

// Also puts the walker on the map or screen, even if Show(0) had taken it off. A direction without
// a sprite leaves current_ null and nothing shown.
void WALKEROBJ::SetDirection(int32_t direction)
{
    FlushRetired();
    TakeOff();
    const int32_t old = direction_;
    direction_ = direction;
    if (current_ != nullptr)
        current_->SetFacing(-1);
    // The second condition matters after SetSequences with reuse 0: the direction may be
    // unchanged, yet the sprite has to be fetched anew.
    if (direction != old || current_ == nullptr)
        current_ = GetSprite(direction);
    if (current_ == nullptr)
        return;
    current_->SetVisible(visible_);
    current_->SetEffect(static_cast<int16_t>(effect_));
    current_->SetFacing(direction);
    current_->Rewind(1);
    int32_t ox = 0, oy = 0;
    if (map_ != nullptr)
        map_->GetViewOrigin(&ox, &oy);
    current_->Place(Truncated(x_), Truncated(y_), 0, ox, oy);
    if (onScreen_ != 0 && gScreen != nullptr) {
        gScreen->AddObject(-1, current_, 0);
        gScreen->SetSprite(current_, 1);
        int32_t sx = 0, sy = 0;
        if (map_ != nullptr)
            map_->GetScrollOffset(&sx, &sy);
        current_->SetShift(sx, sy);
    } else if (onScreen_ == 0 && map_ != nullptr) {
        map_->AddSprite(current_);
    }
    InstallCallbacks();
}

void WALKEROBJ::FacePoint(float x, float y)
{
    const float dx = x - x_, dy = y - y_;
    const auto ax = static_cast<int32_t>(std::fabs(dx)), ay = static_cast<int32_t>(std::fabs(dy));
    if (ax <= ay)
        SetDirection(dy < 0 ? kDirUp : kDirDown);
    else
        SetDirection(dx < 0 ? kDirLeft : kDirRight);
}

void WALKEROBJ::FaceWalker(const WALKEROBJ* other)
{
    if (other != nullptr)
        FacePoint(other->x_, other->y_);
}

void WALKEROBJ::Step(int32_t reproject)
{
    FlushRetired();
    switch (direction_) {
    case kDirUp: y_ -= speed_; break;
    case kDirDown: y_ += speed_; break;
    case kDirLeft: x_ -= speed_; break;
    case kDirRight: x_ += speed_; break;
    default: break;
    }
    // The follower goes after this walker has moved, so that it turns towards the new position. It
    // steps even if this walker has no sprite.
    StepFollower();
    if (current_ == nullptr)
        return;
    // The sprite changes cell only on whole positions, which at speed 0.5 is every second step.
    if (Whole(x_) && Whole(y_))
        current_->SetCell(Truncated(x_), Truncated(y_), 0, reproject);
    if (map_ != nullptr)
        map_->SortSprites();
}

// The follower first steps in its old direction and then turns for the next step. If the leader
// went up from (5, 5) to (5, 4) and the follower came right from (4, 5) to (5, 5), the columns
// match and 5 >= 4 turns it up. Step calls this in turn for each follower, so a chain must not
// close into a ring.
void WALKEROBJ::StepFollower()
{
    WALKEROBJ* f = follower_;
    if (f == nullptr)
        return;
    f->Step(1);
    const float fx = std::trunc(f->x_), fy = std::trunc(f->y_);
    int32_t turn;
    // On the same cell the follower is turned against the leader's direction, so that their next
    // steps part them.
    if (fx == x_ && fy == y_)
        turn = Opposite(direction_);
    else if (fx == x_)
        turn = fy >= y_ ? kDirUp : kDirDown;
    else
        turn = fx >= x_ ? kDirLeft : kDirRight;
    // SetDirection rewinds the sprite, so calling it without a change would restart the animation
    // at each step.
    if (turn != f->direction_)
        f->SetDirection(turn);
}

void WALKEROBJ::ViewFollowCallback(MAPSPRITEOBJ* sprite, uintptr_t argument)
{
    auto* walker = reinterpret_cast<WALKEROBJ*>(argument);
    int32_t hx, hy;
    if (walker->map_ == nullptr || sprite->GetHotSpot(&hx, &hy) == 0)
        return;
    ++walker->inCallback_;
    walker->map_->ScrollPixels(&hx, &hy);
    --walker->inCallback_;
}

// The event is only peeked at, which leaves it for GetChainEvent. The raised count lets the
// notified code replace the sprites, as the running one is then retired instead of deleted. The
// walker itself must survive the call, since the count is lowered afterwards.
void WALKEROBJ::EndNotifyCallback(MAPSPRITEOBJ* sprite, uintptr_t argument)
{
    auto* walker = reinterpret_cast<WALKEROBJ*>(argument);
    if (sprite->PeekEvent() != SPRITE_EVENT_END || walker->notify_ == nullptr)
        return;
    ++walker->inCallback_;
    walker->notify_(walker, 2, 2, 0, walker->notifyUser_);
    --walker->inCallback_;
}

// Turning it on centres the view at once instead of waiting for the next frame. Turning it off
// gives the end notify its callback back.
void WALKEROBJ::SetViewFollow(int32_t flag)
{
    viewFollow_ = flag;
    if (flag != 0) {
        if (current_ != nullptr)
            current_->SetFrameCallback(ViewFollowCallback, reinterpret_cast<uintptr_t>(this));
        CenterView();
    } else {
        ClearCallback();
        if (endNotify_ != 0 && current_ != nullptr)
            current_->SetFrameCallback(EndNotifyCallback, reinterpret_cast<uintptr_t>(this));
    }
}

void WALKEROBJ::SetEndNotify(int32_t flag)
{
    endNotify_ = flag;
    if (flag != 0) {
        if (current_ != nullptr)
            current_->SetFrameCallback(EndNotifyCallback, reinterpret_cast<uintptr_t>(this));
    } else {
        ClearCallback();
        if (viewFollow_ != 0 && current_ != nullptr)
            current_->SetFrameCallback(ViewFollowCallback, reinterpret_cast<uintptr_t>(this));
    }
}

void WALKEROBJ::SetNotify(WALKERNOTIFY callback, void* user)
{
    notify_ = callback;
    notifyUser_ = user;
}

// Calls the follower's own callback, with the follower as the walker and 0 as the code; the end of
// an animation is reported with 2.
void WALKEROBJ::NotifyFollower(int32_t a, int32_t b)
{
    if (follower_ != nullptr && follower_->notify_ != nullptr)
        follower_->notify_(follower_, 0, a, b, follower_->notifyUser_);
}

void WALKEROBJ::CenterView()
{
    if (current_ == nullptr || map_ == nullptr)
        return;
    // Puts the walker on view cell (10, 2), the cell where a pick also starts: a walker on (12, 7)
    // gives the origin (2, 5). The anchor then supplies the remaining pixels.
    map_->SetViewOrigin(Truncated(x_) - 10, Truncated(y_) - 2);
    int32_t ax, ay;
    current_->GetAnchor(&ax, &ay);
    map_->ScrollPixels(&ax, &ay);
    map_->Redraw(1);
}

// Sets the origin only, without the pixel scroll and redraw of CenterView. The result is 1 even
// without a map.
int WALKEROBJ::MoveViewTo()
{
    if (map_ != nullptr)
        map_->SetViewOrigin(Truncated(x_) - 10, Truncated(y_) - 2);
    return 1;
}

// All directions are set, so a turn does not change visibility. The old value is returned so that
// a caller can restore it.
int32_t WALKEROBJ::SetVisible(int32_t flag)
{
    const int32_t old = visible_;
    visible_ = flag;
    for (MAPSPRITEOBJ* sprite : sprites_)
        if (sprite != nullptr)
            sprite->SetVisible(flag);
    return old;
}

void WALKEROBJ::SetChainVisible(int32_t flag)
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_)
        w->SetVisible(flag);
}

// Reaches the whole chain, but returns the old effect of this walker alone; the followers may have
// had others.
int32_t WALKEROBJ::SetEffect(int32_t effect)
{
    const int32_t old = effect_;
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_) {
        w->effect_ = effect;
        for (MAPSPRITEOBJ* sprite : w->sprites_)
            if (sprite != nullptr)
                sprite->SetEffect(static_cast<int16_t>(effect));
    }
    return old;
}

void WALKEROBJ::SetInFront(int32_t flag)
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_) {
        w->inFront_ = flag;
        for (MAPSPRITEOBJ* sprite : w->sprites_)
            if (sprite != nullptr)
                sprite->SetDepthBias(flag != 0 ? kWalkerInFrontBias : 0);
    }
}

void WALKEROBJ::Realign()
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_) {
        if (w->current_ == nullptr)
            continue;
        w->current_->SetFacing(-1);
        if (w->map_ != nullptr)
            w->map_->SortSprites();
        // Half a cell along x is 20 pixels right and 10 down, half a cell along y 20 left and 10
        // down. The exact comparison works because halves are exact in a float.
        if (w->speed_ == 0.5f) {
            if (w->x_ - std::trunc(w->x_) == 0.5f)
                w->current_->SetAnchor(20, 10);
            else if (w->y_ - std::trunc(w->y_) == 0.5f)
                w->current_->SetAnchor(-20, 10);
        }
    }
}

// Only reports whether a walker in the chain has an event waiting; it turns nobody and takes no
// event.
int WALKEROBJ::ApplyTurn()
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_)
        if (w->current_ != nullptr && w->current_->HasEvent() != 0)
            return 1;
    return 0;
}

// Takes one event per call, from the first walker in the chain that has one, so several waiting
// events need several calls. With none the result is -1 and who is null.
int32_t WALKEROBJ::GetChainEvent(WALKEROBJ** who)
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_)
        if (w->current_ != nullptr && w->current_->HasEvent() != 0) {
            if (who != nullptr)
                *who = w;
            return w->current_->TakeEvent();
        }
    if (who != nullptr)
        *who = nullptr;
    return -1;
}

void WALKEROBJ::Show(int32_t flag)
{
    FlushRetired();
    if (flag != 0) {
        InstallCallbacks();
        PutOn();
    } else {
        TakeOff();
    }
}

// Works from the tail of the chain to its head, so this walker is put on last.
void WALKEROBJ::ShowChain(int32_t flag)
{
    if (follower_ != nullptr)
        follower_->ShowChain(flag);
    Show(flag);
}

// Only whether screen is null counts; drawing goes through gScreen. No sprite is moved here, so
// hide the chain before the change and show it afterwards.
void WALKEROBJ::SetScreen(SCREENOBJ* screen)
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_) {
        w->onScreen_ = screen != nullptr ? 1 : 0;
        if (screen == nullptr)
            for (MAPSPRITEOBJ* sprite : w->sprites_)
                if (sprite != nullptr)
                    sprite->SetTarget(w->target_);
    }
}

// The old leader lets go only if it still names this walker. Both ends of the new link are set
// here, so SetFollower need not be called as well.
void WALKEROBJ::SetLeader(WALKEROBJ* leader)
{
    if (leader_ != nullptr && leader_->follower_ == this)
        leader_->follower_ = nullptr;
    leader_ = leader;
    if (leader != nullptr)
        leader->follower_ = this;
}

void WALKEROBJ::SetFollower(WALKEROBJ* follower)
{
    if (follower_ != nullptr && follower_->leader_ == this)
        follower_->leader_ = nullptr;
    follower_ = follower;
    if (follower != nullptr)
        follower->leader_ = this;
}

// Unlike visibility and effect, the delay is not kept in the walker, so sprites made later by
// MakeSprites do not receive it.
void WALKEROBJ::SetFrameDelay(int32_t delay)
{
    for (MAPSPRITEOBJ* sprite : sprites_)
        if (sprite != nullptr)
            sprite->SetDelay(delay);
}

void WALKEROBJ::SetChainFrameDelay(int32_t delay)
{
    for (WALKEROBJ* w = this; w != nullptr; w = w->follower_)
        w->SetFrameDelay(delay);
}
