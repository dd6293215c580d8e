/*
 * Runs a timed lane game in three stages, each doing its work on the machine's frame phase and
 * moving on through NextStage. Setup builds one lane per occupied seat and draws it into the
 * composite, which Run shows while setupDone is set. The first frame of Play sets playing and
 * clears setupDone, so Run then updates the lanes on the canvas and copies their score and count
 * out. Teardown frees pictures and lanes, while the pack lives until the destructor.
 */
#include "MiniGames/CatchGame.h"

#include "GameSupport/Archive.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "MiniGames/MiniGameDraw.h"
#include "Panels/PanelPictures.h"

MGAMECATCHOBJ::MGAMECATCHOBJ()
{
    gameIndex = 1;
    timeLimit = timeLeft = 1800;
    gamePack = OpenGamePack("MGame01.GRP", kCatchPackCache);
    StartStages();
}

MGAMECATCHOBJ::~MGAMECATCHOBJ()
{
    // The lanes keep a pointer to gamePack, so they go before it.
    DeleteLanes();
    FreeImage(composite);
    composite = nullptr;
    delete gamePack;
    gamePack = nullptr;
}

void MGAMECATCHOBJ::DeleteLanes()
{
    for (MGCATCHLANEOBJ*& lane : lanes) {
        delete lane;
        lane = nullptr;
    }
}

int32_t MGAMECATCHOBJ::Run()
{
    if ((drawFlags & MGDRAW_GAMEPICTURE) != 0)
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
    if (setupDone != 0)
        DrawPictureAt(composite, gCanvas, 0, 0);
    if (playing != 0)
        for (int32_t s = 0; s < kMiniSeats; ++s)
            if (MGCATCHLANEOBJ* lane = lanes[s]) {
                lane->Update(gCanvas);
                score[s] = lane->score;
                count[s] = lane->count;
            }
    return MINIGAMEOBJ::Run();
}

uint32_t MGAMECATCHOBJ::Setup(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    LoadImages();
    FreeImage(gamePicture);
    FreeImage(composite);
    gamePicture = LoadImage(gamePack, kCatchBackground);
    composite = LoadImage(gamePack, kCatchBackground);
    // The lanes' first frame goes into the composite, which stands for the
    // screen until play starts.
    CopyFullScreen(composite, gamePicture);
    DeleteLanes();
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        if (!IsSeatOccupied(s))
            continue;
        lanes[s] = new MGCATCHLANEOBJ(this, gamePack);
        lanes[s]->Init(s);
        // A lane's first update makes its rows without moving them.
        lanes[s]->Update(composite);
    }
    setupDone = 1;
    NextStage(machine);
    return 1;
}

uint32_t MGAMECATCHOBJ::Play(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    playing = 1;
    setupDone = 0;
    CountDownTimer();
    if (IsTimeUp()) {
        // The last frame of play stays the backdrop.
        CopyFullScreen(gamePicture, gCanvas);
        NextStage(machine);
        // With playing cleared Run stops updating the lanes, so scores stand still and nothing
        // scrolls over the saved backdrop.
        playing = 0;
    }
    return 1;
}

uint32_t MGAMECATCHOBJ::Teardown(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    FreeImage(gamePicture);
    gamePicture = nullptr;
    FreeImage(composite);
    composite = nullptr;
    DeleteLanes();
    FreeImages();
    NextStage(machine);
    return 1;
}
