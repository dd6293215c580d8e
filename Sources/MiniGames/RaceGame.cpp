/*
 * Plays the race: runners move up a course of stacked sections while a heroine at its top greets
 * the first one in. Setup builds the pictures, sprites and runners, Play advances them a frame at
 * a time, and Teardown frees them. Run draws the state as it stands and then hands over to the
 * base class. The shared value is view, the height reached on the course: Play sets it, and the
 * course, the signs and the heroine are placed from it.
 */
#include "MiniGames/RaceGame.h"

#include <algorithm>

#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "Panels/PanelPictures.h"
#include "Shell/GameValues.h"

namespace {

constexpr int32_t kCheerSound = 107;
constexpr int32_t kHeroineStep = 5;
constexpr int32_t kPaceLeft = 10, kPaceRight = 400;
constexpr int32_t kHeroineTurn = 321;  // left of it she faces right
constexpr int32_t kFinishShown = 1620;
constexpr int32_t kCourseWidth = 680;

// Takes the pointer by reference, so the owner's copy is cleared and a second call does no harm.
void DeleteSprite(SPRITEOBJ*& sprite)
{
    delete sprite;
    sprite = nullptr;
}

} // namespace

MGAMERACEOBJ::MGAMERACEOBJ()
{
    gameIndex = 2;
    timeLimit = timeLeft = 900;
    // These two globals outlive the object, so a second race has to reset them.
    gRaceFinishCount = 0;
    gRaceMilestone = 0;
    gamePack = OpenGamePack("MGame02.GRP", kRacePackCache);
    StartStages();
}

MGAMERACEOBJ::~MGAMERACEOBJ()
{
    // The runners and sprites were built on gamePack, so they go before it.
    FreeAll();
    delete gamePack;
    gamePack = nullptr;
}

// Frees what Setup builds, except gamePicture, which Setup and Teardown handle themselves.
// Pointers are cleared as they are freed, so it can run before a first Setup fills them again and
// once more from the destructor.
void MGAMERACEOBJ::FreeAll()
{
    for (IMAGE*& p : coursePictures) {
        FreeImage(p);
        p = nullptr;
    }
    MemFree(courseRect);
    courseRect = nullptr;
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        for (IMAGE*& p : laneOverlays[k]) {
            FreeImage(p);
            p = nullptr;
        }
        MemFree(laneRects[k]);
        laneRects[k] = nullptr;
        FreeImage(lanePictures[k]);
        lanePictures[k] = nullptr;
        delete runners[k];
        runners[k] = nullptr;
    }
    for (SPRITEOBJ*& s : finishSprites)
        DeleteSprite(s);
    for (SPRITEOBJ*& s : signSprites)
        DeleteSprite(s);
    // signOrder and heroineSprite only borrow sprites owned by the arrays, so they are cleared and
    // not deleted.
    for (SPRITEOBJ*& s : signOrder)
        s = nullptr;
    for (SPRITEOBJ*& s : heroineSprites)
        DeleteSprite(s);
    heroineSprite = nullptr;
}

uint32_t MGAMERACEOBJ::Setup(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    LoadImages();
    FreeAll();
    FreeImage(gamePicture);
    // The finish and heroine sprites below take this picture as their target, so it has to be
    // loaded before they are made.
    gamePicture = LoadImage(gamePack, kRaceCourse);
    for (int32_t s = 0; s < kRaceSections; ++s)
        coursePictures[s] = LoadImage(gamePack, static_cast<uint32_t>(kRaceCourse + s));
    courseRect = static_cast<BLITRECT*>(MemAlloc(sizeof(BLITRECT)));
    if (courseRect != nullptr)
        *courseRect = BLITRECT{0, 0, 0, 0, kCourseWidth, kRaceSectionHeight};
    static constexpr int32_t kLaneRectX[kMiniSeats] = {79, 218, 355, 490};
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        // Lanes 0 and 1 share one overlay, lanes 2 and 3 the next. The second entry is the lane's
        // own overlay for section 4.
        laneOverlays[k][0] = LoadImage(gamePack, static_cast<uint32_t>(kRaceLaneOverlay + k / 2));
        laneOverlays[k][1] = LoadImage(gamePack, static_cast<uint32_t>(kRaceTopOverlays + k));
        const IMAGE* overlay = laneOverlays[k][0];
        laneRects[k] = static_cast<BLITRECT*>(MemAlloc(sizeof(BLITRECT)));
        if (laneRects[k] != nullptr) {
            *laneRects[k] = BLITRECT{};
            if (overlay != nullptr)
                InitBlitRect(overlay, laneRects[k]);
            laneRects[k]->dx = static_cast<int16_t>(kLaneRectX[k]);
        }
        // Without an overlay there is no lane picture, and DrawCourse and DrawLanes then skip the
        // lane.
        if (overlay != nullptr)
            lanePictures[k] = TransparentPicture(overlay->width, overlay->height, IMAGE_KEYED);
    }
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        runners[s] = new MGRACEROBJ(this, s, gamePack);
        score[s] = count[s] = 0;
    }
    for (int32_t k = 0; k < 3; ++k)
        finishSprites[k] = new SPRITEOBJ(gamePack, gamePack, kRaceFinishSprites + k, gamePicture, SPRITE_LAZYIMAGES);
    finishSprites[0]->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    heroineX = 205;
    heroineY = 0;
    const auto h = static_cast<int32_t>(gHeroineIndex < 4 ? gHeroineIndex : 0);
    // The order is 3 * facing + pose, with facing 0 for left and 1 for right, and pose 0 standing,
    // 1 walking, 2 greeting. ShowHeroine's callers count on it: walking right is 3 * 1 + 1 = 4.
    const int32_t sequences[6] = {kRaceStandLeft + h, kRaceWalkLeft + h,  kRaceGreetLeft + h,
                                  kRaceStandRight + h, kRaceWalkRight + h, kRaceGreetRight + h};
    for (int32_t k = 0; k < 6; ++k) {
        heroineSprites[k] = new SPRITEOBJ(gamePack, gamePack, sequences[k], gamePicture, SPRITE_LAZYIMAGES);
        // Standing and greeting play once, because UpdateHeroine waits for their end. The walks
        // keep the default mode, as arrival at a target ends them.
        if (k % 3 != 1)
            heroineSprites[k]->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
    }
    for (int32_t k = 0; k < 4; ++k)
        signSprites[k] = new SPRITEOBJ(gamePack, gamePack, kRaceSigns + k, gCanvas, SPRITE_LAZYIMAGES);
    for (SPRITEOBJ* s : finishSprites) {
        s->SetDepth(10);
        s->SetVisible(1);
        s->Tick();
    }
    for (SPRITEOBJ* s : heroineSprites) {
        s->SetDepth(10);
        s->SetPos(205, 0);
        s->SetVisible(1);
        s->Tick();
    }
    for (SPRITEOBJ* s : signSprites) {
        s->SetDepth(10);
        s->SetVisible(1);
        s->Tick();
    }
    heroineSprite = heroineSprites[0];
    // The order in which the signs are met on the way up, matched by index with signHeights.
    signOrder[0] = signSprites[2];
    signOrder[1] = signSprites[3];
    signOrder[2] = signSprites[0];
    signOrder[3] = signSprites[1];
    view = 0;
    heroineState = HEROINE_STANDING;
    heroineFacing = 0;
    queueCount = 0;
    smoothedView = 0;
    allFinished = 0;
    NextStage(machine);
    return 1;
}

// Follows the leader among runners still without a place. A higher value is taken at once, a lower
// one is approached by 10 a frame, so the picture glides back when the leader drops out: from 500
// towards 300 it returns 490, then 480.
int32_t MGAMERACEOBJ::ComputeView()
{
    int32_t v = 0;
    for (int32_t s = 0; s < kMiniSeats; ++s)
        if (IsSeatOccupied(s) && runners[s] != nullptr && runners[s]->place == 0)
            v = std::max(v, runners[s]->distance);
    v = std::min(v, kRaceTopView);
    if (v < smoothedView) {
        smoothedView -= 10;
        return smoothedView;
    }
    smoothedView = v;
    return v;
}

void MGAMERACEOBJ::CheckFinishers()
{
    // Assumes the end and lets the first occupied seat without a place disprove it.
    allFinished = 1;
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        MGRACEROBJ* runner = runners[s];
        if (!IsSeatOccupied(s) || runner == nullptr)
            continue;
        // A finish is noticed once: the flag goes from 1 to 2 whether or not the seat is queued.
        // winnerGreeted lets just the first finisher into the queue.
        if (runner->finishedFlag == 1) {
            if (winnerGreeted == 0 && queueCount < kMiniSeats) {
                finishQueue[queueCount++] = s;
                winnerGreeted = 1;
            }
            runner->finishedFlag = 2;
        }
        if (runner->place == 0)
            allFinished = 0;
    }
}

uint32_t MGAMERACEOBJ::Play(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    // The race can end only while nobody is queued and the heroine stands or paces, so a greeting
    // under way is played out. Until then the view stays at the top, where she is.
    if (queueCount == 0 && (heroineState == HEROINE_STANDING || heroineState == HEROINE_PACING)) {
        if (allFinished == 0) {
            view = ComputeView();
        } else {
            endFlag = 1;
            NextStage(machine);
        }
    } else {
        view = kRaceTopView;
    }
    for (int32_t s = 0; s < kMiniSeats; ++s) {
        MGRACEROBJ* runner = runners[s];
        if (!IsSeatOccupied(s) || runner == nullptr)
            continue;
        runner->Update(view);
        CheckFinishers();
        count[s] = runner->count;
        score[s] = runner->score;
    }
    UpdateHeroine();
    // The clock stops once the runners are all in, so a long greeting cannot turn a finished race
    // into a time-up.
    if (allFinished == 0) {
        CountDownTimer();
        if (IsTimeUp())
            NextStage(machine);
    }
    return 1;
}

void MGAMERACEOBJ::ShowHeroine(int32_t k)
{
    heroineSprite = heroineSprites[k];
    if (heroineSprite == nullptr)
        return;
    heroineSprite->Rewind(0);
    // Drains old events, since a leftover end would make UpdateHeroine leave the new pose at once.
    while (heroineSprite->TakeEvent() != 0) {
    }
}

// Sets the target, the facing and the walking sprite but not heroineState, which is left to the
// caller.
void MGAMERACEOBJ::HeroineWalkTo(int32_t target)
{
    heroineTargetX = target;
    heroineFacing = target > heroineX ? 1 : 0;
    ShowHeroine(3 * heroineFacing + 1);
}

bool MGAMERACEOBJ::HeroineAtTarget() const
{
    // Reached or passed: a walk from a finisher's lane meets no end exactly.
    return heroineFacing == 1 ? heroineX >= heroineTargetX : heroineX <= heroineTargetX;
}

void MGAMERACEOBJ::TakeFinisher()
{
    if (queueCount == 0)
        return;
    const int32_t s = finishQueue[0];
    for (int32_t k = 1; k < queueCount; ++k)
        finishQueue[k - 1] = finishQueue[k];
    --queueCount;
    // Callers run this after their own step, so a waiting finisher overrides a walk or stand begun
    // on the same frame.
    heroineState = HEROINE_TOFINISHER;
    // Without a runner the target is her own place, so she arrives on the next update.
    HeroineWalkTo(runners[s] != nullptr ? runners[s]->laneX : heroineX);
}

// Her round is standing, pacing and standing again. A finisher breaks into either: she walks to
// the lane, turns, greets and goes back to pacing.
void MGAMERACEOBJ::UpdateHeroine()
{
    // Zero at the top view and negative below it: 100 short of the top puts her 100 rows higher,
    // so she scrolls with the course.
    heroineY = view - kRaceTopView;
    // Taken before the switch, so the end belongs to the sprite shown until now and not to one
    // chosen below.
    const bool ended = TakeSpriteEnd(heroineSprite);
    const int32_t toward = heroineTargetX > heroineX ? kHeroineStep : -kHeroineStep;
    switch (heroineState) {
    case HEROINE_STANDING:
        if (ended) {
            heroineState = HEROINE_PACING;
            HeroineWalkTo(heroineX < kHeroineTurn ? kPaceRight : kPaceLeft);
        }
        TakeFinisher();
        break;
    case HEROINE_PACING:
        if (HeroineAtTarget()) {
            heroineState = HEROINE_STANDING;
            ShowHeroine(3 * heroineFacing);
            heroineTargetX = heroineTargetX == kPaceLeft ? kPaceRight : kPaceLeft;
        } else {
            heroineX += toward;
        }
        TakeFinisher();
        break;
    case HEROINE_TURNING:
        if (ended) {
            heroineState = HEROINE_GREETING;
            ShowHeroine(3 * heroineFacing + 2);
        }
        break;
    case HEROINE_TOFINISHER:
        // Lanes need not lie on her steps of 5, so one step's distance counts as arrival. From 205
        // to a target of 218 she stops at 215; an exact test would have her swing back and forth.
        if (heroineX - heroineTargetX <= kHeroineStep && heroineTargetX - heroineX <= kHeroineStep) {
            heroineState = HEROINE_TURNING;
            heroineFacing = heroineX < kHeroineTurn ? 1 : 0;
            ShowHeroine(3 * heroineFacing);
        } else {
            heroineX += toward;
        }
        break;
    case HEROINE_GREETING:
        if (ended) {
            heroineState = HEROINE_PACING;
            HeroineWalkTo(heroineFacing == 1 ? kPaceRight : kPaceLeft);
        }
        break;
    default:
        break;
    }
    if (heroineSprite != nullptr) {
        heroineSprite->SetPos(heroineX, heroineY);
        heroineSprite->Tick();
    }
}

void MGAMERACEOBJ::DrawRows(IMAGE* picture, IMAGE* target, int32_t fromRow, int32_t rows, int32_t y, int32_t width)
{
    if (picture == nullptr || target == nullptr || rows <= 0)
        return;
    BLITRECT rect;
    InitBlitRect(picture, &rect);
    // Past the last row the height below would be negative and wrap to a huge value in uint16_t.
    if (fromRow >= rect.height)
        return;
    rect.sy = static_cast<uint16_t>(fromRow);
    rect.height = static_cast<uint16_t>(std::min<int32_t>(rows, rect.height - fromRow));
    rect.width = static_cast<uint16_t>(std::min<int32_t>(width, rect.width));
    rect.dy = static_cast<int16_t>(y);
    DrawImage(picture, target, &rect);
}

void MGAMERACEOBJ::DrawCourse(int32_t atView)
{
    const int32_t v = std::clamp(atView, 0, kRaceTopView);
    // Section s slides down by r rows and the bottom r rows of the section above fill the gap.
    // With r = 100, section s loses its lowest 100 rows and the lowest 100 of s + 1 appear at the
    // top. The last section has nothing above it, hence the checks on s + 1.
    const int32_t s = v / kRaceSectionHeight, r = v % kRaceSectionHeight;
    const int32_t width = courseRect != nullptr ? courseRect->width : kCourseWidth;
    DrawRows(coursePictures[s], gamePicture, 0, kRaceSectionHeight - r, r, width);
    if (s + 1 < kRaceSections)
        DrawRows(coursePictures[s + 1], gamePicture, kRaceSectionHeight - r, r, 0, width);
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        IMAGE* lane = lanePictures[k];
        if (lane == nullptr)
            continue;
        // The lane picture is reused from frame to frame, so the old overlay is wiped first.
        FillImage(lane, 0x7FFF);
        // Each piece takes the overlay of its own section.
        const auto overlay = [this, k](int32_t section) { return laneOverlays[k][section == 4 ? 1 : 0]; };
        DrawRows(overlay(s), lane, 0, kRaceSectionHeight - r, r, lane->width);
        if (s + 1 < kRaceSections)
            DrawRows(overlay(s + 1), lane, kRaceSectionHeight - r, r, 0, lane->width);
    }
}

void MGAMERACEOBJ::DrawLanes()
{
    for (int32_t k = 0; k < kMiniSeats; ++k) {
        if (lanePictures[k] == nullptr || laneOverlays[k][0] == nullptr)
            continue;
        BLITRECT rect;
        // The lane picture was made in the overlay's size, so the overlay's rectangle fits it.
        InitBlitRect(laneOverlays[k][0], &rect);
        rect.dx = static_cast<int16_t>((runners[k] != nullptr ? runners[k]->x : 0) + 48);
        rect.dy = 0;
        DrawImage(lanePictures[k], gamePicture, &rect);
    }
}

void MGAMERACEOBJ::DrawMilestones()
{
    int32_t& k = gRaceMilestone;
    if (k < 0 || k > 3)
        k = 0;
    // A sign's y is view minus its height, so past 479 it has left the bottom and the next takes
    // over. A sign at 600 is at y 100 for a view of 700 and gives way at 1080.
    if (view - signHeights[k] > 479 && k < 3)
        ++k;
    if (SPRITEOBJ* sign = signOrder[k]) {
        sign->Tick();
        sign->SetPos(0, view - signHeights[k]);
        sign->Draw(1);
    }
    // The next sign is drawn ahead of its turn, except the last, which appears once it is the
    // current one.
    if (k < 2)
        if (SPRITEOBJ* next = signOrder[k + 1]) {
            next->Tick();
            next->SetPos(0, view - signHeights[k + 1]);
            next->Draw(1);
        }
}

int32_t MGAMERACEOBJ::Run()
{
    if (MiniGameBelow(100) < 1)
        PlaySfx(kCheerSound);
    if ((drawFlags & MGDRAW_GAMEPICTURE) != 0)
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
    if ((drawFlags & MGDRAW_OBJECTS) != 0 && gamePicture != nullptr) {
        // The finish sprites are ticked only from here on, so the one that plays once does not run
        // out before the view gets near the top.
        if (view > kFinishShown)
            for (SPRITEOBJ* s : finishSprites)
                if (s != nullptr) {
                    s->Tick();
                    s->Draw(1);
                }
        if (heroineSprite != nullptr)
            heroineSprite->Draw(1);
        DrawCourse(view);
        DrawLanes();
        DrawPictureAt(gamePicture, gCanvas, 0, 0);
        for (int32_t s = 0; s < kMiniSeats; ++s)
            if (IsSeatOccupied(s) && runners[s] != nullptr && runners[s]->sprite != nullptr)
                runners[s]->sprite->Draw(1);
        // Signs go over the runners, and the markers come last so that neither hides them.
        DrawMilestones();
        for (int32_t s = 0; s < kMiniSeats; ++s)
            if (IsSeatOccupied(s) && runners[s] != nullptr)
                runners[s]->DrawMarker(gCanvas);
    }
    return MINIGAMEOBJ::Run();
}

uint32_t MGAMERACEOBJ::Teardown(STATEMACHINE* machine)
{
    if (machine->phase != SM_FRAME)
        return 1;
    FreeImage(gamePicture);
    // Null also tells Run to skip the race's objects from now on, as the sprites and runners go
    // next.
    gamePicture = nullptr;
    FreeAll();
    FreeImages();
    NextStage(machine);
    return 1;
}
