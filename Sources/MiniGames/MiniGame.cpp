/*
 * Drives a mini-game one frame per Run call, through a fixed row of stages on a state machine. The
 * constructor opens the shared pack, fixes who sits where and registers the frame's own stages; a
 * game's constructor then adds its three through StartStages, which also enters the first.
 * StageProc carries each machine call to a member function, which can move on with NextStage.
 * Stages and Run talk through drawFlags, which governs the backdrop, the sprites, the step order
 * and the snapshot. Seat input is read on demand, kept for the frame and dropped by EndSeatFrame.
 */
#include "MiniGames/MiniGame.h"

#include "GameSupport/Archive.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGameDraw.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

int32_t gMiniGameOrder[kMiniSeats] = {0, 1, 2, 3};

namespace {

constexpr uint32_t kFramePackCache = 2097152;

// Each stage's handler calls the game's operation for it; a frame call
// starts with no request.
template <uint32_t (MINIGAMEOBJ::*Operation)(STATEMACHINE*)>
uint32_t StageProc(STATEMACHINE* machine)
{
    auto* game = static_cast<MINIGAMEOBJ*>(machine->currentOwner);
    if (game == nullptr)
        return 0;
    if (machine->phase == SM_FRAME)
        machine->request = 0;
    // A call through a member pointer is still virtual, so the handlers registered for Setup, Play
    // and Teardown reach the derived game's overrides.
    return (game->*Operation)(machine);
}

// Only a strictly greater depth gives 1; equal depths give 0, which keeps sprites of one depth in
// the order they were added.
int CompareDepth(LISTNODE* inList, LISTNODE* other, void*)
{
    return static_cast<SPRITEOBJ*>(inList)->GetDepth() > static_cast<SPRITEOBJ*>(other)->GetDepth() ? 1 : 0;
}

// Takes the pointer by reference so the member itself becomes null. FreeImages runs before each
// load and again from the destructor, and a pointer left set would be freed twice.
void FreeAndClear(IMAGE*& image)
{
    FreeImage(image);
    image = nullptr;
}

} // namespace

// Takes events off the sprite until the end event turns up. Other events met on the way are lost,
// while those queued behind it stay for the next call.
bool TakeSpriteEnd(SPRITEOBJ* sprite)
{
    if (sprite == nullptr)
        return true;
    for (int32_t code = sprite->TakeEvent(); code != 0; code = sprite->TakeEvent())
        if (code == SPRITE_EVENT_END)
            return true;
    return false;
}

MINIGAMEOBJ::MINIGAMEOBJ()
{
    stageMachine = new STATEMACHINE(kMiniGameStages);
    // Each transition handler serves two ids: stages 0 and 9, or stages 2 and 11. Ids 1, 6 and 10
    // are left to StartStages.
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageTransitionIn>, MGSTAGE_TRANSITIONIN, 0);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageTransitionOut>, MGSTAGE_TRANSITIONOUT, 1);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageWaitReady>, MGSTAGE_WAITREADY, 2);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StagePanelsIn>, MGSTAGE_PANELSIN, 4);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageStartBanner>, MGSTAGE_STARTBANNER, 3);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageEndBanner>, MGSTAGE_ENDBANNER, 6);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageResults>, MGSTAGE_RESULTS, 7);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageTransitionIn>, MGSTAGE_BACKIN, 8);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::StageTransitionOut>, MGSTAGE_BACKOUT, 10);
    stageMachine->SetOwner(this);
    spriteList.Init();
    framePack = new ARCHIVEOBJ;
    packsOpen = framePack->Open("MiniGame.GRP", kFramePackCache, 0) != 0;
    // A seat in play stores its own index as the player index. The panels start at x -606, -456,
    // -306 and -156 and are given the pack, so it has to exist by now.
    for (int32_t i = 0; i < kMiniSeats; ++i) {
        seat[i] = MINISEAT_EMPTY;
        const PLAYEROBJ* player = gPlayers[i];
        if (player != nullptr && player->IsActive() != 0 && (player->GetActionMask() & AM_MINIGAME) != 0)
            seat[i] = i;
        seatPanels[i] = new MINISEATPANEL(i, seat[i], i * 150 - 606, framePack);
    }
}

MINIGAMEOBJ::~MINIGAMEOBJ()
{
    FreeBanner();
    FreeTilePictures();
    FreeImages();
    // The panels go after FreeImages, which still walks them, and before the pack they point to.
    for (MINISEATPANEL*& panel : seatPanels) {
        delete panel;
        panel = nullptr;
    }
    // The games have taken their sprites away; whatever is left only leaves.
    while (spriteList.head != nullptr)
        spriteList.Remove(spriteList.head);
    delete framePack;
    framePack = nullptr;
    FreeAndClear(gamePicture);
    FreeAndClear(boardPicture);
    delete stageMachine;
    stageMachine = nullptr;
}

ARCHIVEOBJ* MINIGAMEOBJ::OpenGamePack(const char* name, uint32_t cacheSize)
{
    auto* pack = new ARCHIVEOBJ;
    // Open stands first in the condition so that it runs even after an earlier failure; one
    // failure keeps packsOpen false for good. The frame keeps no pointer to the pack, so the
    // caller has to delete it.
    packsOpen = pack->Open(name, cacheSize, 0) != 0 && packsOpen;
    return pack;
}

// Has to wait for the end of the derived constructor: while the base constructor runs, the game's
// overrides cannot be reached yet and these three are pure virtual.
void MINIGAMEOBJ::StartStages()
{
    stageMachine->Register(StageProc<&MINIGAMEOBJ::Setup>, MGSTAGE_SETUP, 0);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::Play>, MGSTAGE_PLAY, 5);
    stageMachine->Register(StageProc<&MINIGAMEOBJ::Teardown>, MGSTAGE_TEARDOWN, 9);
    stageMachine->Enter(MGSTAGE_TRANSITIONIN);
}

int32_t MINIGAMEOBJ::GetScore(int32_t s) const
{
    return s >= 0 && s < kMiniSeats ? score[s] : 0;
}

bool MINIGAMEOBJ::IsSeatOccupied(int32_t s) const
{
    return s >= 0 && s < kMiniSeats && seat[s] != MINISEAT_EMPTY;
}

PLAYEROBJ* MINIGAMEOBJ::SeatPlayer(int32_t s) const
{
    if (!IsSeatOccupied(s) || seat[s] < 0 || seat[s] >= kPlayerCount)
        return nullptr;
    return gPlayers[seat[s]];
}

SEATINPUT MINIGAMEOBJ::GetSeatInput(int32_t s)
{
    PLAYEROBJ* player = SeatPlayer(s);
    if (player == nullptr || IsComputerSeat(player))
        return SEATINPUT{};
    if (!seatRead[s]) {
        seatInput[s] = ReadSeatInput(player);
        seatRead[s] = true;
    }
    return seatInput[s];
}

// Uses p both as player index and as seat number, which works because an occupied seat always
// holds its own index.
bool MINIGAMEOBJ::PlayerAnswers(int32_t p)
{
    if (p < 0 || p >= kPlayerCount)
        return false;
    PLAYEROBJ* player = gPlayers[p];
    if (!IsSeatOccupied(p) || player == nullptr || IsComputerSeat(player) || player->GetController() == nullptr)
        return SeatAnswers(player);
    return InputAnswers(GetSeatInput(p));
}

void MINIGAMEOBJ::EndSeatFrame()
{
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        // The result is dropped; the call is here for the device read it makes if no stage has
        // asked for this seat.
        GetSeatInput(s);
        seatRead[s] = false;
    }
}

void MINIGAMEOBJ::NextStage(STATEMACHINE* machine)
{
    if (stage >= MGSTAGE_BACKOUT) {
        machine->request = SM_STOP;
        return;
    }
    // The new stage number counts at once, so when the step comes before the drawing, the rest of
    // that Run already draws by it: leaving stage 1 brings the panels up in the same frame.
    ++stage;
    machine->request = SM_GOTO;
    machine->nextId = static_cast<uint32_t>(stage);
}

void MINIGAMEOBJ::CountDownTimer()
{
    if (timeLeft > 0)
        --timeLeft;
}

void MINIGAMEOBJ::AddSprite(SPRITEOBJ* sprite)
{
    // A sprite that is already in a list stays where it is, so adding it again does nothing.
    if (sprite != nullptr && sprite->list == nullptr)
        spriteList.Insert(sprite, CompareDepth, nullptr);
}

void MINIGAMEOBJ::RemoveSprite(SPRITEOBJ* sprite)
{
    if (sprite != nullptr)
        spriteList.Remove(sprite);
}

void MINIGAMEOBJ::DropSprite(SPRITEOBJ*& sprite)
{
    if (sprite == nullptr)
        return;
    // Both unlinkings must come before the delete, or the next walk over the sprites would reach
    // freed memory.
    RemoveSprite(sprite);
    if (gScreen != nullptr)
        gScreen->RemoveObject(sprite);
    delete sprite;
    sprite = nullptr;
}

void MINIGAMEOBJ::LoadImages()
{
    // Prevents a leak on a second load, but FreeImages also zeroes drawFlags, so a stage has to
    // set its flags after this call.
    FreeImages();
    panelPictures[0] = LoadImage(framePack, kMgBottomPanel | kKeepAsLoaded);
    if (panelPictures[0] != nullptr)
        panelPictures[0]->effect = EFFECT_HALF;
    panelPictures[1] = LoadImage(framePack, kMgPanelStrip);
    panelPictures[2] = LoadImage(framePack, kMgSeparator);
    timerPictures[0] = LoadImage(framePack, kMgTimerFill);
    timerPictures[1] = LoadImage(framePack, kMgTimerFrame);
    timerPictures[2] = LoadImage(framePack, kMgTimerLeftEnd);
    timerPictures[3] = LoadImage(framePack, kMgTimerRightEnd);
    scoreBox = LoadImage(framePack, kMgScoreBox);
    for (int32_t d = 0; d < 10; ++d)
        digits[d] = LoadImage(framePack, static_cast<uint32_t>(kMgDigits + d));
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        resultPlates[s] = LoadImage(framePack, static_cast<uint32_t>(kMgResultPlates + s));
        resultTags[s] = LoadImage(framePack, static_cast<uint32_t>(kMgResultTags + s));
        if (seatPanels[s] != nullptr)
            seatPanels[s]->LoadImages();
    }
}

void MINIGAMEOBJ::FreeImages()
{
    for (IMAGE*& p : panelPictures)
        FreeAndClear(p);
    for (IMAGE*& p : timerPictures)
        FreeAndClear(p);
    FreeAndClear(scoreBox);
    for (IMAGE*& p : digits)
        FreeAndClear(p);
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        FreeAndClear(resultPlates[s]);
        FreeAndClear(resultTags[s]);
        if (seatPanels[s] != nullptr)
            seatPanels[s]->FreeImages();
    }
    drawFlags = 0;
}

// Fills the places from the right: 7 with n = 2 puts 7 at x + 22, then 0 at x, and 123 shows as
// 23. The count is called n here because the name digits would hide the picture array.
void MINIGAMEOBJ::DrawNumber(int32_t x, int32_t y, int32_t value, int32_t n)
{
    uint32_t v = value < 0 ? 0u : static_cast<uint32_t>(value);
    for (int32_t i = n - 1; i >= 0; --i) {
        DrawPictureAt(digits[v % 10], gCanvas, x + 22 * i, y);
        v /= 10;
    }
}

void MINIGAMEOBJ::DrawTimerBar()
{
    IMAGE* fill = timerPictures[0];
    const int32_t w = fill != nullptr ? fill->width : 0;
    DrawPictureAt(timerPictures[1], gCanvas, 20, timerY + 2);
    if (fill != nullptr && timeLimit > 0) {
        BLITRECT rect;
        InitBlitRect(fill, &rect);
        // The bar grows as time runs out. With w = 600, timeLimit = 1800 and timeLeft = 450, 150
        // is taken off and 450 px are shown; at full time the result is 0 and nothing is drawn.
        const int32_t shown = w - timeLeft * w / timeLimit;
        if (shown > 0) {
            rect.width = static_cast<uint16_t>(shown);
            rect.dx = 18;
            rect.dy = static_cast<int16_t>(timerY);
            DrawImage(fill, gCanvas, &rect);
        }
    }
    // The end pieces stay on the bottom edge at 480, whereas the frame and the fill follow timerY.
    if (IMAGE* left = timerPictures[2])
        DrawPictureAt(left, gCanvas, 20, 480 - left->height);
    if (IMAGE* right = timerPictures[3])
        DrawPictureAt(right, gCanvas, 20 + w - right->width, 480 - right->height);
}

void MINIGAMEOBJ::DrawPanels()
{
    if (stage <= MGSTAGE_RESULTS && resultsStep < 2)
        DrawPictureAt(panelPictures[0], gCanvas, panelX, 345);
    DrawPictureAt(panelPictures[1], gCanvas, panelX + 18, 407);
    for (int32_t k = 0; k < 3; ++k)
        DrawPictureAt(panelPictures[2], gCanvas, panelX + 157 + 150 * k, 389);
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        MINISEATPANEL* panel = seatPanels[s];
        if (panel == nullptr)
            continue;
        panel->Animate();
        panel->Draw(gCanvas);
        if (IsSeatOccupied(s) && panel->IsReady() != 0)
            DrawNumber(48 + 149 * s, 410, count[s], 2);
    }
    DrawTimerBar();
}

// Replacing drawFlags as a whole makes the snapshot happen once and also stops the sprites, which
// from now on are part of the picture. Without a game picture the flags stay, so the request is
// tried again next frame.
void MINIGAMEOBJ::TakeSnapshot()
{
    if (gamePicture == nullptr)
        return;
    if (stage == MGSTAGE_RESULTS && resultsStep == 1)
        MakeDarkCopy(gamePicture, gCanvas);
    else
        CopyFullScreen(gamePicture, gCanvas);
    drawFlags = MGDRAW_BACKDROP;
}

int32_t MINIGAMEOBJ::Run()
{
    bool over = false;
    bool stepped = false;
    // Stages 2 to 9 stand on the game picture, the others on the board. The stage is read before
    // the step here, so a change made by this frame's step shows in the backdrop only next frame.
    if ((drawFlags & MGDRAW_BACKDROP) != 0)
        CopyFullScreen(gCanvas, stage >= MGSTAGE_TRANSITIONOUT && stage <= MGSTAGE_BACKIN ? gamePicture : boardPicture);
    if (stage > MGSTAGE_TEARDOWN)
        CopyFullScreen(gCanvas, boardPicture);
    // By default the stage steps first and the sprites and panels cover what it draws; with
    // MGDRAW_STEPAFTER it draws on top of them.
    if ((drawFlags & MGDRAW_STEPAFTER) == 0) {
        over = stageMachine->Step() == 2;
        stepped = true;
    }
    if ((drawFlags & MGDRAW_OBJECTS) != 0)
        for (LISTNODE* node = spriteList.First(); node != nullptr; node = spriteList.Next()) {
            auto* sprite = static_cast<SPRITEOBJ*>(node);
            // Drawing before ticking shows a newly added sprite in its starting state for one
            // frame.
            sprite->Draw(1);
            sprite->Tick();
        }
    if (stage >= MGSTAGE_TRANSITIONOUT && stage <= MGSTAGE_BACKIN)
        DrawPanels();
    // One stage step a frame, even when the stage that ran turned the
    // order round.
    if (!stepped && (drawFlags & MGDRAW_STEPAFTER) != 0)
        over = stageMachine->Step() == 2;
    if ((drawFlags & MGDRAW_SNAPSHOT) != 0)
        TakeSnapshot();
    UpdateImageCopy(gCanvas);
    EndSeatFrame();
    return over ? 1 : 0;
}
