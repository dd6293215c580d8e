#include "MiniGames/ShootGame.h"

#include "GameSupport/Archive.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "Panels/PanelPictures.h"

MGAMESHOOTOBJ::MGAMESHOOTOBJ()
{
    gameIndex = 0;
    timeLimit = timeLeft = 900;
    gamePack = OpenGamePack("MGame00.GRP", kShootPackCache);
    StartStages();
}

MGAMESHOOTOBJ::~MGAMESHOOTOBJ()
{
    DeleteTargets();
    DeleteSeatObjects();
    delete gamePack;
    gamePack = nullptr;
}

void MGAMESHOOTOBJ::MakeTargets()
{
    DeleteTargets();
    for (int32_t k = 0; k < kShootTargets; ++k) {
        targets[k] = new MGTARGETOBJ(this, k);
        hitFlags[k] = 0;
    }
}

void MGAMESHOOTOBJ::DeleteTargets()
{
    for (MGTARGETOBJ*& target : targets) {
        delete target;
        target = nullptr;
    }
}

void MGAMESHOOTOBJ::DeleteSeatObjects()
{
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        delete shooters[s];
        delete shots[s];
        delete popups[s];
        shooters[s] = nullptr;
        shots[s] = nullptr;
        popups[s] = nullptr;
    }
}

int32_t MGAMESHOOTOBJ::Run()
{
    if ((drawFlags & MGDRAW_GAMEPICTURE) != 0 || stage == MGSTAGE_TRANSITIONOUT)
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
    return MINIGAMEOBJ::Run();
}

uint32_t MGAMESHOOTOBJ::Setup(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    LoadImages();
    FreeImage(gamePicture);
    gamePicture = LoadImage(gamePack, kShootBackground);
    shooterCount = 0;
    DeleteSeatObjects();
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        if (!IsSeatOccupied(s))
            continue;
        shooters[s] = new MGSHOOTEROBJ(this, s);
        shots[s] = new MGSHOTOBJ(this, s);
        popups[s] = new MGSCOREPOPOBJ(this, s);
        ++shooterCount;
    }
    NextStage(machine);
    return 1;
}

uint32_t MGAMESHOOTOBJ::Play(STATEMACHINE* machine)
{
    if (machine->phase == SM_ENTER) {
        MakeTargets();
        return 1;
    }
    if (machine->phase != SM_FRAME)
        return 1;
    for (MGTARGETOBJ* target : targets)
        if (target != nullptr) {
            target->Update();
            target->Publish(targetTable);
        }
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        seatHit[s] = -1;
        if (shooters[s] == nullptr || shots[s] == nullptr || popups[s] == nullptr)
            continue;
        shooters[s]->ReadInput();
        shooters[s]->Update();
        if (fireRequest[s] != 0 && shotReady[s] != 0)
            shots[s]->x = shooters[s]->GetShotStartX();
        shots[s]->Update();
        popups[s]->Update();
        const int32_t points = shots[s]->points & 0xFF;
        score[s] = points * 10;
        count[s] = points;
    }
    CountDownTimer();
    if (IsTimeUp()) {
        DeleteTargets();
        NextStage(machine);
    }
    return 1;
}

uint32_t MGAMESHOOTOBJ::Teardown(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    FreeImage(gamePicture);
    gamePicture = nullptr;
    DeleteSeatObjects();
    FreeImages();
    NextStage(machine);
    return 1;
}
