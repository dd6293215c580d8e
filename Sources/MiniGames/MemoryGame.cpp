/*
 * Runs a timed card game in which seats race to find three target cards in order. Play steps
 * through playPhase once a frame: the cards are revealed one after another, then each round shows
 * its targets in the top slots, lets the seats pick, shows the winner's points and turns the
 * targets back. Lasting changes are drawn into gamePicture, the backdrop Run puts on the canvas,
 * while turning cards are drawn straight onto the canvas. faceBoard keeps the board with open
 * cards and empty slots, from which the backdrop is restored between rounds. Setup must have made
 * the pictures and sprites before Play uses them.
 */
#include "MiniGames/MemoryGame.h"

#include "GameSupport/Archive.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGameDraw.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

// These counters live outside the object and keep their values from one game to the next. Play
// resets the reveal count and the cursors on entry, StartRound the show and win counts and the
// freezes of occupied seats, and RoundWon loads the turn-back count.
int32_t gMemoryRevealCount = 0;
int32_t gMemoryShowCount = 0;
int32_t gMemoryWinCount = 0;
int32_t gMemoryTurnBack = 0;
int32_t gMemoryCursor[kMiniSeats] = {};
int32_t gMemoryFreeze[kMiniSeats] = {};

namespace {

constexpr int32_t kRevealEnd = 61;
constexpr int32_t kShowEnd = 31;
constexpr int32_t kWinShown = 12;
constexpr int32_t kTurnBackFrames = 10;
constexpr int32_t kFreezeFrames = 20;
constexpr int32_t kRoundPoints = 20;
constexpr int32_t kTrayX[kMiniSeats][kMemoryTargets] = {{27, 74, 121}, {180, 227, 274}, {328, 375, 422}, {478, 525, 572}};
constexpr int32_t kTrayY = 280;

// Sounds of the bank.
constexpr int32_t kCursorSound = 113;
constexpr int32_t kRightSound = 110;
constexpr int32_t kRoundSound = 111;
constexpr int32_t kWrongSound = 112;

int32_t SlotX(int32_t k) { return 251 + 48 * k; }
constexpr int32_t kSlotY = 22;
constexpr int32_t kSlotSpriteY = 17;

} // namespace

MGAMEMEMORYOBJ::MGAMEMEMORYOBJ()
{
    gameIndex = 3;
    timeLimit = timeLeft = 1800;
    for (int32_t i = 0; i < kMemoryCards; ++i) {
        // Cards lie in rows of ten; card 13, for example, is at x 213, y 194.
        cardX[i] = (i % 10) * 57 + 42;
        cardY[i] = (i / 10) * 83 + 111;
    }
    gamePack = OpenGamePack("MGame03.GRP", kMemoryPackCache);
    StartStages();
}

MGAMEMEMORYOBJ::~MGAMEMEMORYOBJ()
{
    // The sprites were made from gamePack, so they go before it.
    FreeAll();
    delete gamePack;
    gamePack = nullptr;
}

// Serves Setup, Teardown and the destructor, so it must cope with being called again; picture
// pointers are nulled for that reason. gamePicture isn't included and is handled by the callers.
void MGAMEMEMORYOBJ::FreeAll()
{
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        DropSprite(cursorSprites[s]);
        DropSprite(missSprites[s]);
    }
    for (int32_t i = 0; i < kMemoryFaces; ++i) {
        DropSprite(faceSprites[i]);
        FreeImage(facePictures[i]);
        facePictures[i] = nullptr;
    }
    for (IMAGE** p : {&cardBack, &cleanBackground, &faceBoard}) {
        FreeImage(*p);
        *p = nullptr;
    }
}

// Ignores a null sprite or a card number off the board. The offsets belong to the seat, not to the
// card.
void MGAMEMEMORYOBJ::PlaceOnCard(SPRITEOBJ* sprite, int32_t s, int32_t card) const
{
    if (sprite != nullptr && card >= 0 && card < kMemoryCards)
        sprite->SetPos(cardX[card] + cursorXOffset[s], cardY[card] + cursorYOffset[s]);
}

uint32_t MGAMEMEMORYOBJ::Setup(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    LoadImages();
    FreeAll();
    FreeImage(gamePicture);
    gamePicture = LoadImage(gamePack, kMemoryBackground);
    cardBack = LoadImage(gamePack, kMemoryCardBack);
    cleanBackground = LoadImage(gamePack, kMemoryBackground);
    faceBoard = LoadImage(gamePack, kMemoryBackground);
    for (int32_t i = 0; i < kMemoryFaces; ++i)
        faces[i] = kMemoryFirstFace + i;
    // Swapping only exchanges entries, so every face still occurs exactly once after the shuffle.
    for (int32_t i = 0; i < kMemoryFaces; ++i)
        std::swap(faces[i], faces[MiniGameBelow(kMemoryFaces)]);
    for (int32_t i = 0; i < kMemoryCards; ++i) {
        // From here on pictures and sprites are indexed by card position, not by face:
        // facePictures[i] is whatever the shuffle put on card i.
        facePictures[i] = LoadImage(gamePack, static_cast<uint32_t>(faces[i]));
        SPRITEOBJ* face = new SPRITEOBJ(gamePack, gamePack, faces[i] + kMemoryFaceSequences, gCanvas, 3);
        face->SetDepth(15);
        // Face sprites sit 5 pixels above their card's picture, the same gap as between
        // kSlotSpriteY and kSlotY.
        face->SetPos(cardX[i], cardY[i] - 5);
        face->SetVisible(1);
        face->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
        faceSprites[i] = face;
    }
    // Only gamePicture gets the card backs; cleanBackground stays bare so that Reveal can rebuild
    // the board from it.
    for (int32_t i = 0; i < kMemoryCards; ++i)
        DrawPictureAt(cardBack, gamePicture, cardX[i], cardY[i]);
    for (int32_t k = 0; k < kMemoryTargets; ++k)
        DrawPictureAt(cardBack, gamePicture, SlotX(k), kSlotY);
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        // Every seat gets its sprites, but Reveal puts only those of occupied seats on the sprite
        // list.
        cursorSprites[s] = new SPRITEOBJ(gamePack, gamePack, kMemoryCursors + s, gCanvas, SPRITE_LAZYIMAGES);
        cursorSprites[s]->SetDepth(18);
        cursorSprites[s]->SetVisible(1);
        missSprites[s] = new SPRITEOBJ(gamePack, gamePack, kMemoryMiss, gCanvas, SPRITE_LAZYIMAGES);
        missSprites[s]->SetDepth(20);
        missSprites[s]->SetVisible(0);
        PlaceOnCard(cursorSprites[s], s, 0);
        PlaceOnCard(missSprites[s], s, 0);
        count[s] = score[s] = 0;
    }
    NextStage(machine);
    return 1;
}

// Later rolls override earlier ones. Away from the target, a computer seat steps in about 4 frames
// of 100 and makes a stray pick in 4 of 1,000. For the direction, cursor 2 and target 15 go left
// through card 0, because 15 is more than 2 + 10; cursor 12 and target 1 go right.
int32_t MGAMEMEMORYOBJ::ChooseCpuAction(int32_t cursor, int32_t target)
{
    int32_t action = MEMORY_PICK;
    if (cursor != target) {
        // The shorter way round the ring; ten either way goes right.
        const bool left = cursor < 10 ? target < cursor || target > cursor + 10
                                      : target > cursor - 10 && target < cursor;
        action = left ? MEMORY_LEFT : MEMORY_RIGHT;
        if (MiniGameBelow(100) > 3)
            action = MEMORY_NONE;
        if (MiniGameBelow(1000) > 995)
            action = MEMORY_PICK;
        return action;
    }
    // On the target each roll spoils the pick in 39 cases of 100, so about 37 frames in 100 pick;
    // the others wait or step off to the left.
    if (MiniGameBelow(100) > 60)
        action = MEMORY_LEFT;
    if (MiniGameBelow(100) > 60)
        action = MEMORY_NONE;
    return action;
}

int32_t MGAMEMEMORYOBJ::ReadAction(int32_t s, int32_t cursor, int32_t target)
{
    PLAYEROBJ* player = SeatPlayer(s);
    if (player == nullptr)
        return MEMORY_NONE;
    if (IsComputerSeat(player))
        return ChooseCpuAction(cursor, target);
    const SEATINPUT in = GetSeatInput(s);
    input[0] = in.directions;
    input[1] = in.newDirections;
    input[2] = in.buttons;
    input[3] = in.newButtons;
    uint32_t newDirections = in.newDirections, newButtons = in.newButtons;
    CONTROLLEROBJ* controller = player->GetController();
    // A mouse button taken as a direction is cleared from newButtons, or button 1 would be read as
    // a pick below.
    if (controller != nullptr && controller->GetKind() == CTRL_MOUSE && newButtons != 0) {
        // The mouse's buttons are its left and right; both at once pick.
        if (newButtons == BUTTON_1) {
            newDirections = PAD_LEFT;
            newButtons = 0;
        } else if (newButtons == BUTTON_2) {
            newDirections = PAD_RIGHT;
            newButtons = 0;
        } else {
            newDirections = 0;
            newButtons = BUTTON_1;
        }
    }
    // Comparisons are for equality, so several new buttons or directions at once match nothing,
    // except on the mouse as handled above. A pick wins over a direction in the same frame.
    if (newButtons == BUTTON_1)
        return MEMORY_PICK;
    if (newDirections == PAD_LEFT)
        return MEMORY_LEFT;
    if (newDirections == PAD_RIGHT)
        return MEMORY_RIGHT;
    return MEMORY_NONE;
}

// Opens the cards in turn: card i starts once the count reaches 3 * i, so card 5 waits for 15.
// Until then its back is drawn over the canvas.
void MGAMEMEMORYOBJ::Reveal()
{
    if (gMemoryRevealCount < kRevealEnd)
        ++gMemoryRevealCount;
    if (gMemoryRevealCount == kRevealEnd) {
        CopyFullScreen(gamePicture, cleanBackground);
        for (int32_t i = 0; i < kMemoryCards; ++i)
            DrawPictureAt(facePictures[i], gamePicture, cardX[i], cardY[i]);
        // The copy is taken before the slots get their backs, so faceBoard keeps empty slots that
        // ShowTargets and TurnBack can fill as they need.
        CopyFullScreen(faceBoard, gamePicture);
        for (int32_t k = 0; k < kMemoryTargets; ++k)
            DrawPictureAt(cardBack, gamePicture, SlotX(k), kSlotY);
        for (int32_t s = 0; s < kMiniSeats; ++s)
            if (IsSeatOccupied(s)) {
                // The cursors join the sprite list only now, so they aren't on it during the
                // reveal.
                AddSprite(cursorSprites[s]);
                AddSprite(missSprites[s]);
            }
        playPhase = MEMORY_NEWROUND;
    }
    for (int32_t i = 0; i < kMemoryCards; ++i) {
        if (gMemoryRevealCount / 3 < i) {
            DrawPictureAt(cardBack, gCanvas, cardX[i], cardY[i]);
        } else if (SPRITEOBJ* face = faceSprites[i]) {
            face->Tick();
            face->Draw(1);
        }
    }
}

// Draws three different cards as targets and clears what the seats did in the last round. The
// cursors stay where they were.
void MGAMEMEMORYOBJ::StartRound()
{
    playPhase = MEMORY_SHOWING;
    gMemoryShowCount = 0;
    gMemoryWinCount = 0;
    for (int32_t k = 0; k < kMemoryTargets; ++k) {
        bool again = true;
        // Draws again until the card differs from the earlier targets, since each target needs a
        // face sprite of its own.
        while (again) {
            targets[k] = MiniGameBelow(kMemoryCards);
            again = false;
            for (int32_t j = 0; j < k; ++j)
                again = again || targets[j] == targets[k];
        }
        if (SPRITEOBJ* face = faceSprites[targets[k]]) {
            face->SetDirection(1);
            // The card's own sprite is moved up to the slot. The board can spare it, because after
            // the reveal its open cards come from the backdrop.
            face->SetPos(SlotX(k), kSlotSpriteY);
        }
    }
    for (int32_t s = 0; s < kMiniSeats; ++s)
        if (IsSeatOccupied(s)) {
            progress[s] = 0;
            gMemoryFreeze[s] = 0;
            if (missSprites[s] != nullptr)
                missSprites[s]->SetVisible(0);
            roundWon[s] = 0;
        }
}

// Turns the targets up one after another: target 0 from count 0, target 1 from 10 and target 2
// from 20. The count runs from 0 to 31, so the phase takes 32 frames.
void MGAMEMEMORYOBJ::ShowTargets()
{
    CopyFullScreen(gamePicture, faceBoard);
    for (int32_t k = 0; k < kMemoryTargets; ++k) {
        const int32_t card = targets[k];
        if (gMemoryShowCount / 10 < k) {
            DrawPictureAt(facePictures[card], gamePicture, SlotX(k), kSlotY);
            DrawPictureAt(cardBack, gCanvas, SlotX(k), kSlotY);
        } else if (SPRITEOBJ* face = faceSprites[card]) {
            face->Tick();
            face->Draw(1);
        }
    }
    if (gMemoryShowCount < kShowEnd) {
        ++gMemoryShowCount;
        return;
    }
    // The backdrop was just restored with empty slots, and Pick doesn't draw the face sprites, so
    // the three faces must be painted in to stay visible while the seats search.
    for (int32_t k = 0; k < kMemoryTargets; ++k)
        DrawPictureAt(facePictures[targets[k]], gamePicture, SlotX(k), kSlotY);
    playPhase = MEMORY_PICKING;
}

void MGAMEMEMORYOBJ::SeatPicks(int32_t s)
{
    int32_t& cursor = gMemoryCursor[s];
    // progress is 0 to 2 and picks the one target that counts now; another target of the round is
    // still a wrong pick.
    const int32_t target = targets[progress[s]];
    switch (ReadAction(s, cursor, target)) {
    case MEMORY_LEFT:
        // The cards form a ring, so stepping left from card 0 lands on the last one.
        cursor = cursor == 0 ? kMemoryCards - 1 : cursor - 1;
        PlaySfx(kCursorSound);
        break;
    case MEMORY_RIGHT:
        cursor = cursor == kMemoryCards - 1 ? 0 : cursor + 1;
        PlaySfx(kCursorSound);
        break;
    case MEMORY_PICK:
        if (cursor == target) {
            PlaySfx(kRightSound);
            // Painted into the backdrop, the found card stays in the seat's tray until TurnBack
            // restores faceBoard.
            DrawPictureAt(facePictures[cursor], gamePicture, kTrayX[s][progress[s]], kTrayY);
            if (progress[s] < 2) {
                ++progress[s];
            } else {
                PlaySfx(kRoundSound);
                ++count[s];
                score[s] += kRoundPoints;
                // progress stays at 2 after a win, which keeps the index into targets in range
                // until StartRound clears it.
                roundWon[s] = 1;
                gMemoryWinCount = kWinShown;
                playPhase = MEMORY_ROUNDWON;
            }
        } else {
            PlaySfx(kWrongSound);
            // A wrong pick costs time only; the targets already found are kept.
            gMemoryFreeze[s] = kFreezeFrames;
            PlaceOnCard(missSprites[s], s, cursor);
            if (missSprites[s] != nullptr)
                missSprites[s]->SetVisible(1);
        }
        break;
    default:
        break;
    }
    PlaceOnCard(cursorSprites[s], s, cursor);
}

void MGAMEMEMORYOBJ::Pick()
{
    // The loop goes on after a win, so two seats finishing in the same frame both score, which is
    // why roundWon is kept per seat.
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        if (!IsSeatOccupied(s))
            continue;
        if (gMemoryFreeze[s] == 0) {
            // A frozen seat's input isn't read. After a wrong pick it sits out 20 frames, the miss
            // mark goes in the last of them, and it can act again in the next.
            SeatPicks(s);
        } else if (--gMemoryFreeze[s] == 0 && missSprites[s] != nullptr) {
            missSprites[s]->SetVisible(0);
        }
    }
}

// The points rise one pixel a frame from y 280 to 268 as the count falls from 12 to 0; the call
// that finds 0 draws them once more and changes phase.
void MGAMEMEMORYOBJ::RoundWon()
{
    for (int32_t s = 0; s < kMiniSeats; ++s)
        if (IsSeatOccupied(s) && roundWon[s] != 0)
            DrawNumber(kTrayX[s][2], kTrayY - (kWinShown - gMemoryWinCount), kRoundPoints, 2);
    if (gMemoryWinCount < 1) {
        playPhase = MEMORY_TURNBACK;
        gMemoryTurnBack = kTurnBackFrames;
    } else {
        --gMemoryWinCount;
    }
}

// Also called by Run once time is up, so that targets caught in the middle of a turn keep moving.
void MGAMEMEMORYOBJ::AdvanceTargets()
{
    for (int32_t card : targets)
        if (SPRITEOBJ* face = GetFaceSprite(card)) {
            face->Tick();
            face->Draw(1);
        }
}

void MGAMEMEMORYOBJ::TurnBack()
{
    // Restoring faceBoard wipes the trays and the slots, so the sprites alone show the targets
    // while they turn.
    CopyFullScreen(gamePicture, faceBoard);
    if (gMemoryTurnBack == kTurnBackFrames)
        for (int32_t card : targets)
            if (SPRITEOBJ* face = GetFaceSprite(card))
                face->SetDirection(0);
    if (gMemoryTurnBack == 0) {
        playPhase = MEMORY_NEWROUND;
        // faceBoard has no backs in its slots, so they're painted in before the next round.
        for (int32_t k = 0; k < kMemoryTargets; ++k)
            DrawPictureAt(cardBack, gamePicture, SlotX(k), kSlotY);
        for (int32_t card : targets)
            if (SPRITEOBJ* face = GetFaceSprite(card)) {
                // Back to the direction used for showing, and drawn without a tick.
                face->SetDirection(1);
                face->Draw(1);
            }
        return;
    }
    // The frame that turns the targets round counts as the first of ten.
    --gMemoryTurnBack;
    AdvanceTargets();
}

uint32_t MGAMEMEMORYOBJ::Play(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        playPhase = MEMORY_START;
        gMemoryRevealCount = 0;
        // Cursors go back to card 0 here, matching where Setup placed the sprites.
        for (int32_t& cursor : gMemoryCursor)
            cursor = 0;
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    switch (playPhase) {
    case MEMORY_START:
        CopyFullScreen(gamePicture, cleanBackground);
        for (int32_t k = 0; k < kMemoryTargets; ++k)
            DrawPictureAt(cardBack, gamePicture, SlotX(k), kSlotY);
        playPhase = MEMORY_REVEAL;
        break;
    case MEMORY_REVEAL:
        Reveal();
        break;
    case MEMORY_NEWROUND:
        StartRound();
        break;
    case MEMORY_SHOWING:
        ShowTargets();
        break;
    case MEMORY_PICKING:
        Pick();
        break;
    case MEMORY_ROUNDWON:
        RoundWon();
        break;
    case MEMORY_TURNBACK:
        TurnBack();
        break;
    default:
        playPhase = MEMORY_NEWROUND;
        break;
    }
    // The clock runs in every phase, the reveal included, and can end play in the middle of a
    // round; a seat that hasn't found all three targets gets nothing for it.
    CountDownTimer();
    if (IsTimeUp())
        NextStage(machine);
    return 1;
}

int32_t MGAMEMEMORYOBJ::Run()
{
    // The backdrop goes down before the base class's Run.
    if ((drawFlags & MGDRAW_GAMEPICTURE) != 0 ||
        ((drawFlags & MGDRAW_STEPAFTER) != 0 && stage < MGSTAGE_TEARDOWN))
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
    if ((drawFlags & MGDRAW_OBJECTS) != 0 && IsTimeUp() != 0)
        AdvanceTargets();
    return MINIGAMEOBJ::Run();
}

uint32_t MGAMEMEMORYOBJ::Teardown(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    // FreeAll leaves gamePicture alone, so it's released here.
    FreeImage(gamePicture);
    gamePicture = nullptr;
    // The sprites leave the list before they go.
    while (spriteList.head != nullptr)
        spriteList.Remove(spriteList.head);
    FreeAll();
    FreeImages();
    NextStage(machine);
    return 1;
}
