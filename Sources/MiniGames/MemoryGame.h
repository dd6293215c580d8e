// Mini-game 3, the card-picking game: 1,800 frames over twenty cards of
// twenty faces (drawn from 29) in two rows of ten, turned face up one after
// the other at the start. Each round shows three target cards; every
// occupied seat walks its own cursor round the ring of cards and picks the
// targets in their order. A right pick goes into the seat's tray, a wrong
// one freezes the seat for 20 frames; the first seat with all three wins
// the round (20 points), the targets turn back and a new round begins.
#pragma once

#include <cstdint>

#include "MiniGames/MiniGame.h"

constexpr uint32_t kMemoryPackCache = 4194304;
constexpr int32_t kMemoryCards = 20;
constexpr int32_t kMemoryFaces = 29;
constexpr int32_t kMemoryTargets = 3;

// Entries of "MGame03.GRP".
constexpr int32_t kMemoryBackground = 0;
constexpr int32_t kMemoryFirstFace = 6;     // faces 6-34
constexpr int32_t kMemoryCardBack = 35;
constexpr int32_t kMemoryFaceSequences = 339;  // + face
constexpr int32_t kMemoryCursors = 374;     // + seat
constexpr int32_t kMemoryMiss = 378;

// Play phases.
constexpr int32_t MEMORY_START = 0;
constexpr int32_t MEMORY_REVEAL = 1;
constexpr int32_t MEMORY_NEWROUND = 2;
constexpr int32_t MEMORY_SHOWING = 3;
constexpr int32_t MEMORY_PICKING = 4;
constexpr int32_t MEMORY_ROUNDWON = 5;
constexpr int32_t MEMORY_TURNBACK = 6;

// Actions.
constexpr int32_t MEMORY_NONE = 0;
constexpr int32_t MEMORY_LEFT = 1;
constexpr int32_t MEMORY_RIGHT = 2;
constexpr int32_t MEMORY_PICK = 3;

extern int32_t gMemoryRevealCount;  // 0-61
extern int32_t gMemoryShowCount;    // 0-31
extern int32_t gMemoryWinCount;     // 12-0
extern int32_t gMemoryTurnBack;     // 10-0
extern int32_t gMemoryCursor[kMiniSeats];
extern int32_t gMemoryFreeze[kMiniSeats];

class MGAMEMEMORYOBJ : public MINIGAMEOBJ {
public:
    MGAMEMEMORYOBJ();
    ~MGAMEMEMORYOBJ() override;

    int32_t Run() override;
    uint32_t Setup(STATEMACHINE* machine) override;
    uint32_t Play(STATEMACHINE* machine) override;
    uint32_t Teardown(STATEMACHINE* machine) override;

    // The seat's action this frame: its device, or the computer's choice.
    int32_t ReadAction(int32_t seat, int32_t cursor, int32_t target);
    static int32_t ChooseCpuAction(int32_t cursor, int32_t target);

    int32_t GetPhase() const { return playPhase; }
    int32_t GetTarget(int32_t k) const { return k >= 0 && k < kMemoryTargets ? targets[k] : -1; }
    int32_t GetFace(int32_t card) const { return card >= 0 && card < kMemoryFaces ? faces[card] : -1; }
    int32_t GetProgress(int32_t s) const { return s >= 0 && s < kMiniSeats ? progress[s] : 0; }
    int32_t HasWonRound(int32_t s) const { return s >= 0 && s < kMiniSeats ? roundWon[s] : 0; }
    SPRITEOBJ* GetFaceSprite(int32_t card) const { return card >= 0 && card < kMemoryFaces ? faceSprites[card] : nullptr; }
    SPRITEOBJ* GetCursorSprite(int32_t s) const { return s >= 0 && s < kMiniSeats ? cursorSprites[s] : nullptr; }
    SPRITEOBJ* GetMissSprite(int32_t s) const { return s >= 0 && s < kMiniSeats ? missSprites[s] : nullptr; }
    IMAGE* GetFaceBoard() const { return faceBoard; }
    int32_t CardX(int32_t card) const { return cardX[card]; }
    int32_t CardY(int32_t card) const { return cardY[card]; }

    // The last input record read of a human seat.
    uint32_t input[4] = {};

private:
    void FreeAll();
    void PlaceOnCard(SPRITEOBJ* sprite, int32_t seat, int32_t card) const;
    void StartRound();
    void Reveal();
    void ShowTargets();
    void Pick();
    void SeatPicks(int32_t seat);
    void RoundWon();
    void TurnBack();
    void AdvanceTargets();

    int32_t playPhase = MEMORY_START;
    ARCHIVEOBJ* gamePack = nullptr;
    IMAGE* cardBack = nullptr;
    IMAGE* cleanBackground = nullptr;
    // The background with the twenty faces, once they are all up.
    IMAGE* faceBoard = nullptr;
    SPRITEOBJ* faceSprites[kMemoryFaces] = {};
    IMAGE* facePictures[kMemoryFaces] = {};
    int32_t faces[kMemoryFaces] = {};
    int32_t targets[kMemoryTargets] = {-1, -1, -1};
    SPRITEOBJ* cursorSprites[kMiniSeats] = {};
    SPRITEOBJ* missSprites[kMiniSeats] = {};
    int32_t progress[kMiniSeats] = {};
    int32_t cursorXOffset[kMiniSeats] = {-10, 27, -10, 27};
    int32_t cursorYOffset[kMiniSeats] = {-10, -10, 40, 40};
    int32_t roundWon[kMiniSeats] = {};
    int32_t cardX[kMemoryCards] = {};
    int32_t cardY[kMemoryCards] = {};
};
