// Mini-game 2, the two-button race: 900 frames up a course of five 480 px
// sections. A human runner steps each time the held button changes from
// the first to the second and back; a computer runner steps on half of the
// frames. A step is 10 px; the finish is 2,000 px up. The view follows the
// leading runner; the heroine paces at the finish line, walks to the first
// runner in and greets him. The race ends when every runner is in and the
// heroine paces again, or when the time runs out.
#pragma once

#include <cstdint>

#include "MiniGames/MiniGame.h"

class MGAMERACEOBJ;

constexpr uint32_t kRacePackCache = 1048576;
constexpr int32_t kRaceSections = 5;
constexpr int32_t kRaceSectionHeight = 480;
constexpr int32_t kRaceFinish = 2000;
constexpr int32_t kRaceTopView = 1920;
constexpr int32_t kRaceStep = 10;

// Entries of "MGame02.GRP".
constexpr int32_t kRaceGreetLeft = 258;     // + heroine
constexpr int32_t kRaceGreetRight = 262;
constexpr int32_t kRaceStandLeft = 266;
constexpr int32_t kRaceStandRight = 270;
constexpr int32_t kRaceWalkLeft = 274;
constexpr int32_t kRaceWalkRight = 278;
constexpr int32_t kRaceRunning = 282;       // + seat
constexpr int32_t kRaceFinished = 286;      // + seat
constexpr int32_t kRaceFinishSprites = 290; // 290-292
constexpr int32_t kRaceSigns = 293;         // 293-296
constexpr int32_t kRaceCourse = 297;        // 297-301, 297 also the game picture
constexpr int32_t kRaceLaneOverlay = 302;   // 302 lanes 0-1, 303 lanes 2-3
constexpr int32_t kRaceTopOverlays = 304;   // 304-307, the top section's
constexpr int32_t kRaceMarkers = 308;       // + seat

// Heroine states.
constexpr int32_t HEROINE_STANDING = 0;
constexpr int32_t HEROINE_PACING = 1;
constexpr int32_t HEROINE_TURNING = 2;
constexpr int32_t HEROINE_TOFINISHER = 3;
constexpr int32_t HEROINE_GREETING = 4;

// Racers finished so far in the running race, and the sign being shown.
extern int32_t gRaceFinishCount;
extern int32_t gRaceMilestone;

class MGRACEROBJ {
public:
    MGRACEROBJ(MGAMERACEOBJ* game, int32_t seat, ARCHIVEOBJ* pack);
    ~MGRACEROBJ();
    MGRACEROBJ(const MGRACEROBJ&) = delete;
    MGRACEROBJ& operator=(const MGRACEROBJ&) = delete;

    // Whether the runner steps this frame (the seat's device or the coin).
    bool ReadStep();
    void Update(int32_t view);
    void Finish();
    void DrawMarker(IMAGE* target) const;

    int32_t seat;
    SPRITEOBJ* sprite = nullptr;
    SPRITEOBJ* runningSprite = nullptr;
    SPRITEOBJ* finishSprite = nullptr;
    IMAGE* markerPicture = nullptr;
    BLITRECT markerRect{};
    uint32_t input[4] = {};
    int32_t phase = 0;
    double wobbleFactor = 1.0 / 192.0;
    int32_t score = 0;
    int32_t count = 0;
    int32_t foot = 0;
    int32_t finishedFlag = 0;
    int32_t place = 0;
    int32_t distance = 0;
    int32_t x = 0;
    int32_t y = 164;
    int32_t laneX = 0;

private:
    MGAMERACEOBJ* game;
};

class MGAMERACEOBJ : public MINIGAMEOBJ {
public:
    MGAMERACEOBJ();
    ~MGAMERACEOBJ() override;

    int32_t Run() override;
    uint32_t Setup(STATEMACHINE* machine) override;
    uint32_t Play(STATEMACHINE* machine) override;
    uint32_t Teardown(STATEMACHINE* machine) override;

    int32_t ComputeView();
    void CheckFinishers();
    void UpdateHeroine();
    void TakeFinisher();
    void DrawCourse(int32_t view);
    void DrawLanes();
    void DrawMilestones();

    MGRACEROBJ* GetRunner(int32_t s) const { return s >= 0 && s < kMiniSeats ? runners[s] : nullptr; }
    SPRITEOBJ* GetHeroineSprite(int32_t k) const { return k >= 0 && k < 6 ? heroineSprites[k] : nullptr; }
    IMAGE* GetLanePicture(int32_t k) const { return k >= 0 && k < kMiniSeats ? lanePictures[k] : nullptr; }

    int32_t winnerGreeted = 0;
    SPRITEOBJ* heroineSprite = nullptr;
    int32_t view = 0;
    int32_t finishQueue[kMiniSeats] = {};
    int32_t queueCount = 0;
    int32_t heroineState = HEROINE_STANDING;
    int32_t heroineX = 205;
    int32_t heroineY = 0;
    int32_t heroineTargetX = 0;
    int32_t heroineFacing = 0;
    int32_t signHeights[4] = {160, 640, 1120, 1600};
    int32_t allFinished = 0;
    int32_t smoothedView = 0;

private:
    void FreeAll();
    // The heroine's sprite k (0-2 facing left: standing, walking, greeting;
    // 3-5 the same facing right), rewound with no event left pending.
    void ShowHeroine(int32_t k);
    void HeroineWalkTo(int32_t target);
    bool HeroineAtTarget() const;
    // A section's part, rows [fromRow, fromRow + rows), at y of target.
    static void DrawRows(IMAGE* picture, IMAGE* target, int32_t fromRow, int32_t rows, int32_t y, int32_t width);

    ARCHIVEOBJ* gamePack = nullptr;
    IMAGE* coursePictures[kRaceSections] = {};
    BLITRECT* courseRect = nullptr;
    IMAGE* laneOverlays[kMiniSeats][2] = {};
    BLITRECT* laneRects[kMiniSeats] = {};
    IMAGE* lanePictures[kMiniSeats] = {};
    MGRACEROBJ* runners[kMiniSeats] = {};
    SPRITEOBJ* finishSprites[3] = {};
    SPRITEOBJ* signSprites[4] = {};
    SPRITEOBJ* signOrder[4] = {};
    SPRITEOBJ* heroineSprites[6] = {};
};
