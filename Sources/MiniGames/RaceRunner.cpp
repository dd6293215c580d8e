// A runner of the two-button race.
#include <cmath>

#include "GameSupport/Controllers.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "MiniGames/RaceGame.h"
#include "MiniGames/SeatInput.h"
#include "Panels/PanelPictures.h"

int32_t gRaceFinishCount = 0;
int32_t gRaceMilestone = 0;

namespace {

constexpr int32_t kLaneX[kMiniSeats] = {31, 170, 307, 442};
constexpr int32_t kPlaceBonus[5] = {0, 200, 100, 50, 0};
constexpr int32_t kStepSound = 106;
constexpr int32_t kFinishSound = 108;

} // namespace

MGRACEROBJ::MGRACEROBJ(MGAMERACEOBJ* gameIn, int32_t seatIn, ARCHIVEOBJ* pack) : seat(seatIn), game(gameIn)
{
    laneX = kLaneX[seat & 3];
    x = laneX;
    runningSprite = new SPRITEOBJ(pack, pack, kRaceRunning + seat, gCanvas, 3);
    finishSprite = new SPRITEOBJ(pack, pack, kRaceFinished + seat, gCanvas, 3);
    finishSprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    for (SPRITEOBJ* s : {runningSprite, finishSprite}) {
        s->SetDepth(15);
        s->SetPos(laneX, 164);
        s->SetVisible(1);
        s->Tick();
    }
    sprite = runningSprite;
    markerPicture = LoadImage(pack, static_cast<uint32_t>(kRaceMarkers + seat));
    if (markerPicture != nullptr)
        InitBlitRect(markerPicture, &markerRect);
    markerRect.dx = static_cast<int16_t>(laneX);
    markerRect.dy = 270;
    phase = MiniGameBelow(7);
}

MGRACEROBJ::~MGRACEROBJ()
{
    delete runningSprite;
    delete finishSprite;
    FreeImage(markerPicture);
}

bool MGRACEROBJ::ReadStep()
{
    PLAYEROBJ* player = game->SeatPlayer(seat);
    if (IsComputerSeat(player)) {
        if (MiniGameBelow(100) >= 50)
            return false;
        foot ^= 1;
        return true;
    }
    const SEATINPUT in = game->GetSeatInput(seat);
    input[0] = in.directions;
    input[1] = in.newDirections;
    input[2] = in.buttons;
    input[3] = in.newButtons;
    const uint32_t wanted = foot == 0 ? BUTTON_1 : BUTTON_2;
    if (in.buttons != wanted)
        return false;
    foot ^= 1;
    return true;
}

void MGRACEROBJ::Update(int32_t view)
{
    const bool step = ReadStep();
    y = distance <= kRaceTopView || distance == kRaceFinish ? view - distance + 164 : kRaceFinish + 84 - distance;
    double amplitude = 2.0;
    if (step && distance < kRaceFinish) {
        PlaySfx(kStepSound);
        if (sprite != nullptr)
            sprite->Tick();
        distance += kRaceStep;
        if (distance >= kRaceFinish) {
            distance = kRaceFinish;
            count = 20;
            Finish();
        }
        amplitude = 10.0 - (y > 480 ? view : distance) * wobbleFactor;
        markerRect.dx = static_cast<int16_t>(laneX + (foot == 1 ? 27 : 33));
    }
    if (distance == kRaceFinish)
        amplitude = 0.0;
    x = laneX + static_cast<int32_t>(std::trunc(std::sin(static_cast<double>(phase)) * amplitude));
    if (sprite != nullptr) {
        sprite->SetPos(x, y);
        if (distance == kRaceFinish)
            sprite->Tick();
    }
    count = distance / 100;
    if (place == 0)
        score = count * 10;
    ++phase;
}

void MGRACEROBJ::Finish()
{
    sprite = finishSprite;
    place = ++gRaceFinishCount;
    score = count * 10 + kPlaceBonus[place >= 1 && place <= 4 ? place : 0];
    finishedFlag = 1;
    PlaySfx(kFinishSound);
}

void MGRACEROBJ::DrawMarker(IMAGE* target) const
{
    if (y > 316 && markerPicture != nullptr)
        DrawImage(markerPicture, target, &markerRect);
}
