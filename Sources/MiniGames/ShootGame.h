// Mini-game 0, the shooting gallery: 900 frames in which every occupied
// seat's shooter walks along the bottom of the screen and fires one shot at
// a time straight up at twelve targets that appear, rise, sway and leave.
// A target kind is worth its points (kind 1 costs three); a seat's points
// times 10 are its score. Every sprite is in the frame's sprite list.
#pragma once

#include <cstdint>

#include "MiniGames/MiniGame.h"

class MGAMESHOOTOBJ;

constexpr int32_t kShootTargets = 12;
constexpr uint32_t kShootPackCache = 102400;

// Entries of "MGame00.GRP".
constexpr int32_t kShootBackground = 159;
constexpr int32_t kShooterSequences = 160;  // + 4 x seat: fire, reload, walk, walk with a shot out
constexpr int32_t kShotSequence = 190;

// Poses.
constexpr uint8_t SHOOTER_WALK = 1, SHOOTER_FIRE = 2, SHOOTER_FLYING = 3, SHOOTER_RELOAD = 4;
constexpr uint8_t SHOT_READY = 0, SHOT_FLYING = 10;
constexpr uint8_t POPUP_IDLE = 0, POPUP_RISING = 2;
constexpr uint8_t TARGET_WAITING = 0, TARGET_RISING = 1, TARGET_SWAYING = 2, TARGET_LEAVING = 3;
// The frame of the fire sequence at which the shot leaves.
constexpr int32_t kShotFrame = 15;

// What computer shooters see of a target.
struct MGTARGETINFO {
    int32_t x;
    int32_t y;
    uint8_t kind;
    uint8_t points;  // the low byte of the target's points
};

// What the four records share: one sprite of the game pack at a time, at
// the record's place and depth in the frame's sprite list.
class MGSHOOTRECORD {
public:
    MGSHOOTRECORD(MGAMESHOOTOBJ* game, int32_t depth);
    ~MGSHOOTRECORD();
    MGSHOOTRECORD(const MGSHOOTRECORD&) = delete;
    MGSHOOTRECORD& operator=(const MGSHOOTRECORD&) = delete;

    SPRITEOBJ* GetSprite() const { return sprite; }
    int32_t x = 0;
    int32_t y = 0;
    int32_t depth;

protected:
    // The old sprite leaves the list and goes; a sequence from 0 gives the
    // new one (placed, shown, ticked once and listed).
    void ShowSequence(int32_t sequence);
    void Follow();
    void Hide();

    SPRITEOBJ* sprite = nullptr;
    MGAMESHOOTOBJ* game;
};

class MGSHOOTEROBJ : public MGSHOOTRECORD {
public:
    MGSHOOTEROBJ(MGAMESHOOTOBJ* game, int32_t seat);
    void SetPose(uint8_t pose);
    // The held bits of this frame: the human's device or the computer's
    // choice.
    void ReadInput();
    // The computer's directions and buttons from the target table.
    void ChooseInput();
    void Update();
    int32_t GetShotStartX() const { return x + 54; }

    uint8_t seat;
    uint8_t pose = 0;
    uint32_t directions = 0;
    uint32_t buttons = 0;

private:
    void Walk();
};

class MGSHOTOBJ : public MGSHOOTRECORD {
public:
    MGSHOTOBJ(MGAMESHOOTOBJ* game, int32_t seat);
    void SetPose(uint8_t pose);
    void Reset();
    void Update();

    uint8_t seat;
    uint8_t pose = SHOT_READY;
    int32_t points = 0;

private:
    void HitTest();
};

class MGSCOREPOPOBJ : public MGSHOOTRECORD {
public:
    MGSCOREPOPOBJ(MGAMESHOOTOBJ* game, int32_t seat);
    void SetPose(uint8_t pose);
    void Reset();
    void Update();

    int32_t seat;
    int32_t counter = 8;
    uint8_t kind = 0;
    uint8_t pose = POPUP_IDLE;
};

class MGTARGETOBJ : public MGSHOOTRECORD {
public:
    MGTARGETOBJ(MGAMESHOOTOBJ* game, int32_t index);
    void SetPose(uint8_t pose);
    void Respawn();
    void Update();
    void Publish(MGTARGETINFO* table) const;
    MGTARGETINFO GetInfo() const;

    int32_t index;
    int32_t baseX = 0;
    int32_t baseY = 0;
    int32_t hold = 60;
    int32_t wait = 0;
    int32_t points = 0;
    uint8_t kind = 0;
    uint8_t pose = TARGET_WAITING;
    uint8_t swayDirection = 1;

private:
    void Sway();
};

class MGAMESHOOTOBJ : public MINIGAMEOBJ {
public:
    MGAMESHOOTOBJ();
    ~MGAMESHOOTOBJ() override;

    int32_t Run() override;
    uint32_t Setup(STATEMACHINE* machine) override;
    uint32_t Play(STATEMACHINE* machine) override;
    uint32_t Teardown(STATEMACHINE* machine) override;

    ARCHIVEOBJ* GetPack() const { return gamePack; }
    MGSHOOTEROBJ* GetShooter(int32_t s) const { return s >= 0 && s < kMiniSeats ? shooters[s] : nullptr; }
    MGSHOTOBJ* GetShot(int32_t s) const { return s >= 0 && s < kMiniSeats ? shots[s] : nullptr; }
    MGSCOREPOPOBJ* GetPopup(int32_t s) const { return s >= 0 && s < kMiniSeats ? popups[s] : nullptr; }
    MGTARGETOBJ* GetTarget(int32_t k) const { return k >= 0 && k < kShootTargets ? targets[k] : nullptr; }

    uint8_t shooterCount = 0;
    MGTARGETINFO targetTable[kShootTargets] = {};
    int32_t fireRequest[kMiniSeats] = {};
    int32_t shotReady[kMiniSeats] = {1, 1, 1, 1};
    int32_t hitFlags[kShootTargets] = {};
    uint8_t lastHit = 0;
    // The target each seat's shot hit last in this frame, -1 when none: a
    // seat's pop-up shows only its own hits.
    int32_t seatHit[kMiniSeats] = {-1, -1, -1, -1};

private:
    void MakeTargets();
    void DeleteTargets();
    void DeleteSeatObjects();

    ARCHIVEOBJ* gamePack = nullptr;
    MGSHOOTEROBJ* shooters[kMiniSeats] = {};
    MGTARGETOBJ* targets[kShootTargets] = {};
    MGSHOTOBJ* shots[kMiniSeats] = {};
    MGSCOREPOPOBJ* popups[kMiniSeats] = {};
};
