// A figure walking on the board: four map sprites, one per direction, of
// which one is current and shown; a position in cells kept in floating
// point, so that a figure can stand halfway between two cells; a speed of
// one or half a cell per step; an optional chain of followers trailing one
// cell behind; and two frame callbacks, one keeping the view on the figure
// while it walks and one telling the owner that its animation ended.
#pragma once

#include <cstdint>
#include <vector>

#include "GameSupport/List.h"

class ARCHIVEOBJ;
class MAPOBJ;
class MAPSPRITEOBJ;
class SCREENOBJ;
class WALKEROBJ;
struct IMAGE;

// Told with (walker, code, a, b, user data); code 2 is the end of the
// figure's animation, 0 a leader's word passed on.
using WALKERNOTIFY = int (*)(WALKEROBJ* walker, int32_t code, int32_t a, int32_t b, void* user);

constexpr int32_t kWalkerInFrontBias = 9;
constexpr uint32_t kWalkerLoadFlags = 3;

class WALKEROBJ : public LISTNODE {
public:
    // A sprite for each direction whose sequence is not -1 (none when a
    // pack is null). Speed 1, direction 0, visible, no links or callbacks.
    WALKEROBJ(ARCHIVEOBJ* sequences, ARCHIVEOBJ* pictures, const int32_t sequenceIds[4], MAPOBJ* map, IMAGE* target);
    ~WALKEROBJ();
    WALKEROBJ(const WALKEROBJ&) = delete;
    WALKEROBJ& operator=(const WALKEROBJ&) = delete;

    // Unlinks leader and follower, takes the current sprite off the board
    // (or out of its display slot) and deletes the four sprites.
    void Destroy();
    // New sequences; with reuse each sprite loads its new sequence in place.
    // Safe from inside the figure's own frame callback: the replaced
    // sprites are deleted once that step has returned.
    void SetSequences(const int32_t sequenceIds[4], int32_t a, int32_t reuse);
    void SetPos(float x, float y);
    void SetCell(int32_t x, int32_t y) { SetPos(static_cast<float>(x), static_cast<float>(y)); }
    int GetPos(float* x, float* y) const;
    int GetCell(int32_t* x, int32_t* y) const;
    // Any speed but 0.5 also truncates the position to whole cells.
    void SetSpeed(float speed);
    float GetSpeed() const { return speed_; }
    void SetDirection(int32_t direction);
    int32_t GetDirection() const { return direction_; }
    void FacePoint(float x, float y);
    void FaceWalker(const WALKEROBJ* other);
    // One step in the direction, the followers too.
    void Step(int32_t reproject);
    void SetViewFollow(int32_t flag);
    void SetEndNotify(int32_t flag);
    void SetNotify(WALKERNOTIFY callback, void* user);
    void NotifyFollower(int32_t a, int32_t b);
    void CenterView();
    int MoveViewTo();
    int32_t SetVisible(int32_t flag);
    void SetChainVisible(int32_t flag);
    int32_t SetEffect(int32_t effect);
    void SetInFront(int32_t flag);
    void Realign();
    // 1 when the figure's or a follower's sprite has an event pending.
    int ApplyTurn();
    // The first pending event of the chain, taken, and its figure; -1 and
    // null when none.
    int32_t GetChainEvent(WALKEROBJ** who);
    void Show(int32_t flag);
    void ShowChain(int32_t flag);
    // Non-null: the chain is drawn through display slots of the screen
    // instead of the board; null gives it back to the board.
    void SetScreen(SCREENOBJ* screen);
    int32_t IsOnScreen() const { return onScreen_; }
    void SetLeader(WALKEROBJ* leader);
    void SetFollower(WALKEROBJ* follower);
    WALKEROBJ* GetLeader() const { return leader_; }
    WALKEROBJ* GetFollower() const { return follower_; }
    // The mark word (bit 31: the figure whose landing is being handled).
    uint32_t& GetMark() { return mark_; }
    // A follower's participation word: 0 takes no part and ends the chain.
    uint32_t& GetParticipation() { return participation_; }
    void SetFrameDelay(int32_t delay);
    void SetChainFrameDelay(int32_t delay);

    MAPSPRITEOBJ* GetSprite(int32_t direction) const;
    MAPSPRITEOBJ* GetCurrentSprite() const { return current_; }
    int32_t IsViewFollowing() const { return viewFollow_; }

private:
    void MakeSprites(const int32_t sequenceIds[4]);
    void DeleteSprites();
    void FlushRetired();
    void TakeOff();
    void PutOn();
    void InstallCallbacks();
    void ClearCallback();
    void StepFollower();
    static void ViewFollowCallback(MAPSPRITEOBJ* sprite, uintptr_t walker);
    static void EndNotifyCallback(MAPSPRITEOBJ* sprite, uintptr_t walker);

    MAPSPRITEOBJ* sprites_[4] = {};
    MAPSPRITEOBJ* current_ = nullptr;
    WALKEROBJ* leader_ = nullptr;
    WALKEROBJ* follower_ = nullptr;
    float x_ = 0, y_ = 0;
    MAPOBJ* map_;
    int32_t onScreen_ = 0;
    int32_t viewFollow_ = 0;
    int32_t endNotify_ = 0;
    int32_t inFront_ = 0;
    int32_t visible_ = 1;
    int32_t effect_ = 0;
    int32_t sequenceIds_[4] = {-1, -1, -1, -1};
    float speed_ = 1.0f;
    int32_t direction_ = 0;
    IMAGE* target_;
    ARCHIVEOBJ* sequencePack_;
    ARCHIVEOBJ* picturePack_;
    WALKERNOTIFY notify_ = nullptr;
    void* notifyUser_ = nullptr;
    uint32_t mark_ = 0;
    uint32_t participation_ = 1;
    // Inside a frame callback of the current sprite; sprites replaced then
    // wait in retired_ until the step has returned.
    int32_t inCallback_ = 0;
    std::vector<MAPSPRITEOBJ*> retired_;
};
