// The frame's own stages: the tile transitions, the panels sliding in, the
// ready wait and the two banners.
#include "GameSupport/Archive.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameDraw.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

namespace {

// Start places of the first game's tiles, paired by index with kShootTileY. Each y is 480 or more,
// below the 480 rows of the picture, so the tiles rise into view one after another.
constexpr int32_t kShootTileX[kMgTileCount] = {
    220, 480, -20, 320, -70, 164, 386, -30, 98,  278, 454, -70, 80,  260, 470, -70, 98,
    278, 454, -70, 98,  278, 454, -70, 98,  278, 454, -70, 98,  278, 454, -70, 98,  278,
    454, -70, 98,  278, 454, 30,  200, 600, -40, 160, 386, 90,  60,  320, 20,  500};
constexpr int32_t kShootTileY[kMgTileCount] = {
    480,  600,  720,  760,  840,  880,  840,  900,  920,  980,  960,  1040, 1080, 1100, 1080, 1200, 1260,
    1220, 1200, 1340, 1320, 1380, 1360, 1440, 1440, 1440, 1440, 1560, 1580, 1640, 1620, 1720, 1760, 1700,
    1680, 1860, 1820, 1840, 1800, 1980, 1920, 1940, 2040, 2080, 2040, 2160, 2160, 2280, 2400, 2520};

// First entry and count of each game's transition pictures.
struct TILESET {
    int32_t first;
    int32_t count;
};
// Indexed by gameIndex. The counts match the limits in the tile code: & 3 for four pictures, 0 to
// 8 for nine, % 6 for six and states below 5 for five.
constexpr TILESET kTileSets[4] = {{kMgShootTiles, 4}, {kMgCatchFrames, 9}, {kMgRaceTiles, 6}, {kMgCardTiles, 5}};

constexpr int32_t kSwept = -260;  // a tile above this has left the screen
constexpr int32_t kTileRise = 36;
constexpr int32_t kCards = kMgCardStates;

// Cards lie 15 to a row, 45 apart across and 61 down: card 16 lands at x 45, y 49.
int32_t CardX(int32_t i) { return (i % 15) * 45; }
int32_t CardY(int32_t i) { return (i / 15) * 61 - 12; }

} // namespace

// True when no occupied seat has a human player, an empty table included. The occupied seats then
// get random scores in hundreds, below 4000, and no bonus. A false return leaves the scores
// untouched.
bool MINIGAMEOBJ::EndWithoutPlay()
{
    int32_t occupied = 0, computers = 0;
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        if (!IsSeatOccupied(s))
            continue;
        ++occupied;
        if (IsComputerSeat(SeatPlayer(s)))
            ++computers;
    }
    if (occupied != 0 && computers != occupied)
        return false;
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        score[s] = IsSeatOccupied(s) ? MiniGameBelow(40) * 100 : 0;
        bonus[s] = 0;
    }
    return true;
}

void MINIGAMEOBJ::SetUpTiles()
{
    // Old pictures go first, so entries beyond the new set's count stay null. An index outside 0
    // to 3 ends with no tiles, and TilesIn and TilesOut then report done at once.
    FreeTilePictures();
    if (gameIndex < 0 || gameIndex > 3)
        return;
    const TILESET& set = kTileSets[gameIndex];
    for (int32_t k = 0; k < set.count; ++k)
        tilePictures[k] = LoadImage(framePack, static_cast<uint32_t>(set.first + k));
    if (gameIndex == 0) {
        for (int32_t i = 0; i < kMgTileCount; ++i) {
            // Tiles 10 to 40 take picture 0 or 1, the ones before and after them picture 2 or 3.
            tileState[i] = MiniGameBelow(2) + (i < 10 || i > 40 ? 2 : 0);
            tileX[i] = kShootTileX[i];
            tileY[i] = kShootTileY[i];
        }
    } else if (gameIndex == 2) {
        for (int32_t i = 0; i < kMgTileCount; ++i) {
            // The tiles run backwards from the bottom right, odd rows shifted left by half the 128
            // spacing: i = 0 gives j = 47, so y = 448 and x = 640 - 64 = 576. Past i = 47, j turns
            // negative and x with it.
            const int32_t j = 47 - i;
            tileY[i] = (j / 6) * 64;
            tileX[i] = (j % 6) * 128 - tileY[i] % 128;
        }
    }
    transitionCounter = 0;
}

void MINIGAMEOBJ::FreeTilePictures()
{
    for (IMAGE*& picture : tilePictures) {
        FreeImage(picture);
        picture = nullptr;
    }
}

namespace {

// The race's tiles all take the first picture's size.
void DrawRaceTile(IMAGE* picture, const IMAGE* first, int32_t x, int32_t y)
{
    if (picture == nullptr || first == nullptr)
        return;
    BLITRECT rect;
    InitBlitRect(picture, &rect);
    rect.width = first->width < rect.width ? first->width : rect.width;
    rect.height = first->height < rect.height ? first->height : rect.height;
    rect.dx = static_cast<int16_t>(x);
    rect.dy = static_cast<int16_t>(y);
    DrawImage(picture, gCanvas, &rect);
}

} // namespace

// Draws one frame of the covering animation per call and returns true on its last. The counter has
// to be 0 at the first call, which SetUpTiles sees to.
bool MINIGAMEOBJ::TilesIn()
{
    bool done = false;
    switch (gameIndex) {
    case 0:
        // By then the tiles have risen by up to 32 * 36 = 1152. Their places are kept, and
        // TilesOut carries on from them.
        done = ++transitionCounter == 32;
        for (int32_t i = 0; i < kMgTileCount; ++i)
            if (tileY[i] > kSwept) {
                tileY[i] -= kTileRise;
                DrawPictureAt(tilePictures[tileState[i] & 3], gCanvas, tileX[i], tileY[i]);
            }
        break;
    case 1:
        DrawPictureAt(tilePictures[transitionCounter < 9 ? transitionCounter : 8], gCanvas, 0, 0);
        done = ++transitionCounter > 8;
        break;
    case 2:
        // Two more tiles a frame, with the earlier ones redrawn; the counter passes 49 on the 25th
        // call.
        transitionCounter += 2;
        for (int32_t i = 0; i < transitionCounter && i < kMgTileCount; ++i)
            DrawRaceTile(tilePictures[i % 6], tilePictures[0], tileX[i], tileY[i]);
        done = transitionCounter > 49;
        break;
    case 3:
        transitionCounter += 2;
        for (int32_t i = 0; i < transitionCounter && i < kCards; ++i)
            DrawPictureAt(tilePictures[0], gCanvas, CardX(i), CardY(i));
        done = transitionCounter > 119;
        break;
    default:
        done = true;
        break;
    }
    return done;
}

bool MINIGAMEOBJ::TilesOut()
{
    bool done = false;
    switch (gameIndex) {
    case 0:
        ++transitionCounter;
        for (int32_t i = 0; i < kMgTileCount; ++i)
            if (tileY[i] > kSwept) {
                tileY[i] -= kTileRise;
                DrawPictureAt(tilePictures[tileState[i] & 3], gCanvas, tileX[i], tileY[i]);
            }
        // The lowest tile starts at 2520 and needs 78 rises to pass kSwept. TilesIn made 32 of
        // them, so 90 frames here are enough to clear the screen.
        done = transitionCounter >= 90;
        break;
    case 1: {
        // The nine pictures run backwards, from 8 at counter 0 to 0 at counter 8.
        const int32_t k = 8 - transitionCounter;
        DrawPictureAt(tilePictures[k >= 0 && k < 9 ? k : 0], gCanvas, 0, 0);
        done = ++transitionCounter >= 9;
        break;
    }
    case 2:
        transitionCounter += 2;
        // The tiles laid last vanish first: a counter of 2 draws tiles 0 to 47, 48 draws 0 and 1,
        // and 50 draws none and ends the animation.
        for (int32_t i = 0; i <= 49 - transitionCounter; ++i)
            DrawRaceTile(tilePictures[i % 6], tilePictures[0], tileX[i], tileY[i]);
        done = transitionCounter > 49;
        break;
    case 3:
        // Two more cards start to turn each frame. A card shows pictures 1 to 4 on successive
        // frames and is then gone, while its state climbs on to 10 and rests there.
        if (transitionCounter < kCards) {
            ++tileState[transitionCounter];
            if (transitionCounter + 1 < kCards)
                ++tileState[transitionCounter + 1];
        }
        transitionCounter += 2;
        for (int32_t i = 0; i < kCards; ++i) {
            if (tileState[i] < 5)
                DrawPictureAt(tilePictures[tileState[i] < 0 ? 0 : tileState[i]], gCanvas, CardX(i), CardY(i));
            if (tileState[i] >= 1 && tileState[i] <= 9)
                ++tileState[i];
        }
        done = transitionCounter > 124;
        break;
    default:
        done = true;
        break;
    }
    return done;
}

uint32_t MINIGAMEOBJ::StageTransitionIn(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        if (stage == MGSTAGE_TRANSITIONIN) {
            // The canvas is copied before the tiles cover it, to serve as the backdrop. Other
            // stages that share this method keep the earlier copy and just add to the flags.
            FreeImage(boardPicture);
            boardPicture = CreateImage(640, 480, 0);
            CopyFullScreen(boardPicture, gCanvas);
            drawFlags = MGDRAW_BACKDROP;
        }
        drawFlags |= MGDRAW_STEPAFTER;
        SetUpTiles();
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    // Only before play: scores played out are never replaced, whoever holds
    // the seats by the time the game comes back.
    if (stage == MGSTAGE_TRANSITIONIN && EndWithoutPlay())
        return 2;
    if (TilesIn())
        NextStage(machine);
    return 1;
}

uint32_t MINIGAMEOBJ::StageTransitionOut(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        // TilesIn and TilesOut share this counter, so it has to start again here.
        transitionCounter = 0;
        if (gamePicture != nullptr)
            drawFlags = MGDRAW_OBJECTS | MGDRAW_STEPAFTER;
        // Only the cards use tileState as a turning phase. For the first game it holds the picture
        // numbers from SetUpTiles, which must last until the tiles are gone.
        if (gameIndex == 3)
            for (int32_t& state : tileState)
                state = 0;
        return 1;
    case SM_FRAME: {
        // Taken before NextStage, which may change stage.
        const bool last = stage == MGSTAGE_BACKOUT;
        if (!TilesOut())
            return 1;
        NextStage(machine);
        return last ? 2 : 1;
    }
    case SM_LEAVE:
        drawFlags = MGDRAW_GAMEPICTURE;
        FreeTilePictures();
        return 1;
    default:
        return 1;
    }
}

uint32_t MINIGAMEOBJ::StagePanelsIn(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        drawFlags = MGDRAW_GAMEPICTURE | MGDRAW_OBJECTS;
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    // Each slide may overshoot and is pinned on the next frame: a panelX of 20 goes to 0, then to
    // 7. The fixed end values let the test below work from whatever start, and the stage waits for
    // the slower slide.
    if (panelX < 8) {
        panelX = 7;
    } else {
        panelX -= 20;
        for (MINISEATPANEL* panel : seatPanels)
            if (panel != nullptr)
                panel->SlideIn();
    }
    if (timerY < 432)
        timerY = 431;
    else
        timerY -= 14;
    if (panelX == 7 && timerY == 431)
        NextStage(machine);
    return 1;
}

uint32_t MINIGAMEOBJ::StageWaitReady(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    bool ready = true;
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        MINISEATPANEL* panel = seatPanels[s];
        if (panel == nullptr)
            continue;
        // State 2 starts the panel's animation, and IsReady holds off until its last frame. The
        // stage therefore ends after the last panel has finished, not at the press.
        if (IsSeatOccupied(s) && PlayerAnswers(s))
            panel->SetState(2);
        ready = ready && panel->IsReady() != 0;
    }
    if (ready)
        NextStage(machine);
    return 1;
}

void MINIGAMEOBJ::ShowBanner(int32_t sequence)
{
    FreeBanner();
    banner = new SPRITEOBJ(framePack, framePack, sequence, gCanvas, SPRITE_LAZYIMAGES);
    banner->SetPos(0, 0);
    // Without a screen, or when it gives no slot, this stays false and BannerEnded ticks and draws
    // the sprite itself.
    bannerInSlot = gScreen != nullptr && gScreen->AddObject(-1, banner, SLOT_SPRITE | SLOT_TICK_FIRST) != 0;
}

void MINIGAMEOBJ::FreeBanner()
{
    // The screen has to let go of the banner before it is deleted, or its slot would point at
    // freed memory.
    if (banner != nullptr && gScreen != nullptr)
        gScreen->RemoveObject(banner);
    delete banner;
    banner = nullptr;
    bannerInSlot = false;
}

bool MINIGAMEOBJ::BannerEnded()
{
    // No banner counts as ended, so a stage cannot hang waiting for one.
    if (banner == nullptr)
        return true;
    // Without a display slot nobody else ticks it.
    if (!bannerInSlot) {
        banner->SetTarget(gCanvas);
        banner->Tick();
        banner->Draw(1);
    }
    return TakeSpriteEnd(banner);
}

uint32_t MINIGAMEOBJ::StageStartBanner(STATEMACHINE* machine)
{
    switch (machine->phase) {
    case SM_ENTER:
        ShowBanner(kMgStartBanner);
        drawFlags = MGDRAW_GAMEPICTURE | MGDRAW_OBJECTS;
        return 1;
    case SM_FRAME:
        if (BannerEnded())
            NextStage(machine);
        return 1;
    case SM_LEAVE:
        FreeBanner();
        return 1;
    default:
        return 1;
    }
}

uint32_t MINIGAMEOBJ::StageEndBanner(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        // The race sets endFlag once its runners are all in; with the flag at zero the time-up
        // banner shows.
        ShowBanner(endFlag != 0 ? kMgFinishBanner : kMgTimeUpBanner);
        drawFlags = MGDRAW_GAMEPICTURE | MGDRAW_OBJECTS;
        return 1;
    }
    // Frames and leaving work as for the start banner. The qualified name calls the base version
    // even where a game has its own.
    return MINIGAMEOBJ::StageStartBanner(machine);
}
