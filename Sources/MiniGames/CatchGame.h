// Mini-game 1, the falling-row lanes: 1,800 frames in which every occupied
// seat's lane, a column of picture rows, scrolls down past a fixed catch
// frame. A press on a good row scores 20 and speeds the lane up; a press on
// a bad row slows it, a press on nothing gives it a random speed; either
// costs the frames of the miss. The lanes draw themselves.
#pragma once

#include <cstdint>

#include "MiniGames/MiniGame.h"

class MGAMECATCHOBJ;

constexpr uint32_t kCatchPackCache = 1048576;
constexpr int32_t kCatchRows = 6;
constexpr int32_t kCatchGoodPictures = 21;
constexpr int32_t kCatchBadPictures = 8;
constexpr int32_t kCatchRowSpacing = 90;

// Entries of "MGame01.GRP".
constexpr int32_t kCatchBackground = 0;
constexpr int32_t kCatchGoodRows = 1;   // 1-21
constexpr int32_t kCatchFlash = 22;
constexpr int32_t kCatchBadRows = 23;   // 23-30
constexpr int32_t kCatchFrame = 31;
constexpr int32_t kCatchMiss = 32;
constexpr int32_t kCatchSequence = 40;
constexpr int32_t kCatchDigits = 41;    // 41-50

// Row kinds.
constexpr int32_t CATCHROW_NONE = 0;
constexpr int32_t CATCHROW_GOOD = 1;
constexpr int32_t CATCHROW_BAD = 2;
constexpr int32_t CATCHROW_WORSE = 3;  // behaves as CATCHROW_BAD

// Lane states.
constexpr int32_t CATCHLANE_WAITING = 2;
constexpr int32_t CATCHLANE_RESULT = 3;

// The lane's column of rows, row 0 the lowest.
class MGCATCHSTRIPOBJ {
public:
    explicit MGCATCHSTRIPOBJ(ARCHIVEOBJ* pack);
    ~MGCATCHSTRIPOBJ();
    MGCATCHSTRIPOBJ(const MGCATCHSTRIPOBJ&) = delete;
    MGCATCHSTRIPOBJ& operator=(const MGCATCHSTRIPOBJ&) = delete;

    // Opens nothing (the game's pack serves every lane); loads the pictures.
    void Init();
    void NewRow(int32_t i, IMAGE* target);
    // The first call makes the rows; later ones move them by the step.
    void Update(IMAGE* target);
    // The kind of the one of rows 1-3 whose y lies from y to y + 15; 0.
    int32_t GetKindAt(int32_t y) const;
    void SpeedUp(int32_t n);
    void SlowDown(int32_t n) { speed -= n; }
    void SetSpeed(int32_t n);
    // How far the rows move this frame.
    int32_t Step() const;

    struct ROW {
        IMAGE* picture = nullptr;
        BLITRECT rect{};
        int32_t y = 0;
        int32_t kind = CATCHROW_NONE;
    };

    int32_t x = 0;
    int32_t speed = 4;
    int32_t offset = 0;
    int32_t rowCount = kCatchRows;
    int32_t started = 0;
    int32_t paused = 0;
    ARCHIVEOBJ* pack;
    IMAGE* good[kCatchGoodPictures] = {};
    IMAGE* bad[kCatchBadPictures] = {};
    ROW rows[kCatchRows];

private:
    void DrawRow(const ROW& row, IMAGE* target) const;
    void FreePictures();
};

class MGCATCHLANEOBJ {
public:
    MGCATCHLANEOBJ(MGAMECATCHOBJ* game, ARCHIVEOBJ* pack);
    ~MGCATCHLANEOBJ();
    MGCATCHLANEOBJ(const MGCATCHLANEOBJ&) = delete;
    MGCATCHLANEOBJ& operator=(const MGCATCHLANEOBJ&) = delete;

    void Init(int32_t seat);
    // One frame onto target: the rows, the catch frame, a press or its
    // result. The seat's device is read every frame.
    void Update(IMAGE* target);
    bool WantsPress();
    bool ChooseCpuPress();
    void Press();

    int32_t flash = 0;
    int32_t missDisplay = 0;
    int32_t catchDisplay = 0;
    int32_t cooldown = 0;
    int32_t x = 0;
    int32_t y = 253;
    int32_t score = 0;
    int32_t count = 0;
    int32_t seat = 0;
    int32_t state = CATCHLANE_WAITING;
    ARCHIVEOBJ* pack;
    BLITRECT frameRect{};
    BLITRECT flashRect{};
    BLITRECT resultRect{};
    MGCATCHSTRIPOBJ* strip = nullptr;
    IMAGE* framePicture = nullptr;
    IMAGE* missPicture = nullptr;
    IMAGE* flashPicture = nullptr;
    IMAGE* digitPictures[10] = {};
    SPRITEOBJ* sprite = nullptr;
    // The newly pressed buttons read this frame.
    uint32_t newButtons = 0;

private:
    void ShowMiss();
    void EndResult();
    void DrawResultSprite(IMAGE* target);
    MGAMECATCHOBJ* game;
};

class MGAMECATCHOBJ : public MINIGAMEOBJ {
public:
    MGAMECATCHOBJ();
    ~MGAMECATCHOBJ() override;

    int32_t Run() override;
    uint32_t Setup(STATEMACHINE* machine) override;
    uint32_t Play(STATEMACHINE* machine) override;
    uint32_t Teardown(STATEMACHINE* machine) override;

    MGCATCHLANEOBJ* GetLane(int32_t s) const { return s >= 0 && s < kMiniSeats ? lanes[s] : nullptr; }
    IMAGE* GetComposite() const { return composite; }
    int32_t IsPlaying() const { return playing; }
    int32_t IsSetUp() const { return setupDone; }

private:
    void DeleteLanes();

    ARCHIVEOBJ* gamePack = nullptr;
    MGCATCHLANEOBJ* lanes[kMiniSeats] = {};
    IMAGE* composite = nullptr;
    int32_t playing = 0;
    int32_t setupDone = 0;
};
