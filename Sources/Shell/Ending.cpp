/*
 * Plays the ending from the heroine's rising picture to the credits, then sends the machine to the
 * logo state. Entering settles who won; after that each frame goes to the function of the current
 * stage, which advances its own subStep and sets up the next stage before handing over. The
 * pictures, sprites and counters live in gEnd, while the speeds, sequences and entries come from
 * the heroine's row of gEndingValues. A human win gets its own text and an end picture that waits
 * for a button before the credits scroll. Leaving releases whatever the stages still hold.
 */
#include "Shell/Ending.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Transitions.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/HelpLine.h"
#include "Players/Player.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameChecks.h"
#include "Shell/GameValues.h"
#include "Shell/ProgressFile.h"
#include "Shell/Screens.h"
#include "Shell/SoakReport.h"

int32_t gEndingHeroine = 0;
int32_t gEndingWinner = -1;
int32_t gEndingHumanWin = 0;

// Numbers are spaced by what is added to them. Text pictures are three apart: 761 is the
// background, 762 the text for a human win and 763 the text otherwise. Winner sequences are four
// apart because the seat is added, and credit sequences because four animations follow each other.
const ENDINGVALUES gEndingValues[4] = {
    {30'000'000.0f, {300, 300, 100, 300, 100, 300}, 1.36f, 54, 761, {0.65f, 0.86f}, 775, 70, 19},
    {20'000'000.0f, {300, 100, 300, 100, 300, 100}, 0.98f, 58, 764, {0.60f, 0.55f}, 776, 74, 20},
    {15'000'000.0f, {100, 300, 300, 100, 100, 100}, 1.9f, 62, 767, {0.51f, 0.64f}, 777, 78, 21},
    {40'000'000.0f, {300, 300, 300, 300, 300, 300}, 1.15f, 66, 770, {0.72f, 0.50f}, 778, 82, 24},
};

namespace {

constexpr uint32_t kIntroPicture = 682;
constexpr int32_t kFirstAnimation = 52;
constexpr int32_t kFrameAnimation = 53;
constexpr uint32_t kOverlayPicture = 773;
constexpr uint32_t kCreditsPicture = 774;
constexpr uint32_t kAnimationLoad = 2;
constexpr uint32_t kHoldLast = SPRITE_ONCE | SPRITE_HOLDLAST;
constexpr uint8_t kTickedSprite = SLOT_SPRITE | SLOT_TICK_FIRST;
constexpr int32_t kTextX = 374, kTextY = 253;
constexpr int32_t kEndSlot = 6, kCreditsSlot = 7, kCreditAnimationSlot = 8;
constexpr int32_t kWinnerHold = 45;
constexpr int32_t kStandStill = 180;
// With an end picture the credits begin a screen lower, so the counter starts below zero: the
// first animation appears after 527 scroll steps instead of 127.
constexpr int32_t kCreditHeadStart = -400;
// Scroll counts at which each credit animation appears, and below, at which it starts to run back.
// The first appears at 127, turns at 327, and the second is due at 417. The first must be back at
// frame 0 before then, since ScrollCredits looks for the exact count of the current animation only
// and would miss the second's start.
constexpr int32_t kCreditShown[4] = {127, 417, 707, 997};
constexpr int32_t kCreditBack[4] = {327, 617, 907, 1197};
constexpr int32_t kVoiceSet = 1;
constexpr int32_t kIntroVoice = 73, kHumanTextVoice = 74, kOtherTextVoice = 75;
constexpr uint32_t kRepeat = 2;
constexpr int32_t kScreenHeight = 480;

// Everything one run of the ending holds. The accumulator carries the fraction of a pixel for the
// intro and later for the text, never for both at once.
struct ENDING {
    ENDINGSTATE state;
    float accumulator;
    IMAGE* intro;
    IMAGE* background;
    IMAGE* overlay;
    IMAGE* text;
    IMAGE* endPicture;
    IMAGE* credits;
    SPRITEOBJ* first;
    SPRITEOBJ* frame;
    SPRITEOBJ* winner;
    SPRITEOBJ* creditAnimations[4];
    WAITCOUNTER wait;
    HELPLINE line;
};
ENDING gEnd{};

// On the screen's foot, in the middle: below the credits' last lines and
// the end picture's caption, and in the black below its frame, which ends
// 20 pixels above the foot.
void ShowWaitLine()
{
    gEnd.line.Show(kEndingHelpLine, HelpPlace::BottomMiddle);
    if (const IMAGE* line = gEnd.line.Picture())
        gEnd.line.MoveTo(line->x, kScreenHeight - line->height);
}

const ENDINGVALUES& Values()
{
    return gEndingValues[gEndingHeroine & 3];
}

int32_t HeightOf(const IMAGE* picture)
{
    return picture != nullptr ? picture->height : 0;
}

void PaintBothBlack()
{
    ClearImage(gBackCanvas);
    ClearImage(gCanvas);
}

// Moves the picture up by the accumulated speed; its new y.
int32_t Rise(int32_t y, float speed)
{
    // Turns a fractional speed into whole pixels and keeps the rest for the next frame. At 1.36
    // the first three frames move 1, 1 and 2 pixels, leaving 0.08.
    gEnd.accumulator += speed;
    while (gEnd.accumulator >= 1.0f) {
        --y;
        gEnd.accumulator -= 1.0f;
    }
    return y;
}

// Polls the manager itself, so it sees the state of this moment. It tests for a button being down,
// not newly pressed: one held since earlier counts too.
bool AnyButtonHeld()
{
    if (!gControllerMgr)
        return false;
    gControllerMgr->Poll();
    return gControllerMgr->GetButtons() != 0;
}

void EnterEnding(STATEMACHINE*)
{
    gGeneralFlags |= GF_VOICE;
    ClearImage(gBackCanvas);
    FadeScreen(FadeOutStep, gCanvas, gBackCanvas);
    ClearImage(gCanvas);
    // The line is hidden first because the reset below overwrites it.
    gEnd.line.Hide();
    gEnd = ENDING{};
    gEndingHeroine = gHeroine != nullptr ? static_cast<int32_t>(gHeroine->heroineNumber & 3) : 0;
    // The order matters: the winner is judged by the heroine's requirements, and the human flag by
    // the winner. Both stay set for the later stages.
    gEndingWinner = FindEndingWinner(static_cast<uint32_t>(gEndingHeroine));
    const PLAYEROBJ* winner = gEndingWinner >= 0 ? gPlayers[gEndingWinner] : nullptr;
    gEndingHumanWin = winner != nullptr && winner->GetControlType() == CONTROL_HUMAN ? 1 : 0;
    SoakReportAtEnding();
    if (gEndingHumanWin != 0)
        MarkEndingReached(gEndingHeroine);
    CheckAlbumAtEnding(gEndingHeroine, gEndingHumanWin != 0);
    gEnd.intro = LoadFrontPicture(kIntroPicture + static_cast<uint32_t>(gEndingHeroine));
    if (gEnd.intro != nullptr) {
        gEnd.intro->x = 0;
        gEnd.intro->y = kScreenHeight;
        gScreen->AddObject(-1, gEnd.intro, 0);
    }
    PlayVoice(gEndingHeroine, kVoiceSet, kIntroVoice);
}

SPRITEOBJ* Animation(int32_t sequence, IMAGE* target)
{
    return MakeFrontSprite(sequence, target, 0, 0, kHoldLast, nullptr, nullptr, kAnimationLoad);
}

void Intro()
{
    switch (gEnd.state.subStep) {
    case 0:
        // The picture starts just below the screen and rises until it has wholly passed the top
        // edge. If it did not load, the animation starts at once.
        if (gEnd.intro != nullptr && gEnd.intro->y >= -gEnd.intro->height) {
            gEnd.intro->y = static_cast<int16_t>(Rise(gEnd.intro->y, Values().introSpeed));
            return;
        }
        if (gEnd.intro != nullptr)
            gScreen->RemoveObject(gEnd.intro);
        gEnd.first = Animation(kFirstAnimation, nullptr);
        gScreen->AddObject(-1, gEnd.first, kTickedSprite);
        gEnd.wait.Restart();
        gEnd.state.subStep = 1;
        return;
    case 1:
        // The wait counter, restarted as the animation began, lets the ending go on even if no end
        // is ever reported.
        if (gEnd.first->TakeEvent() != SPRITE_EVENT_END && !gEnd.wait.GivesUp())
            return;
        FreeFrontPicture(gEnd.intro);
        gScreen->RemoveObject(gEnd.first);
        DestroyFrontSprite(gEnd.first);
        gEnd.state.subStep = 2;
        return;
    default:
        gEnd.state.stage = 1;
        gEnd.state.subStep = 0;
        gEnd.frame = Animation(kFrameAnimation, gCanvas);
        // Without a winner the sequence of seat 0 is loaded all the same, so the later draws have
        // a sprite. It gets only the single tick below and then stands still.
        gEnd.winner = Animation(Values().winnerSequence + (gEndingWinner >= 0 ? gEndingWinner : 0), gCanvas);
        gEnd.winner->Tick();
        gEnd.wait.Restart();
        return;
    }
}

// The winner is drawn first so that the frame lies over it.
void DrawAnimations()
{
    gEnd.winner->Draw(0);
    gEnd.frame->Draw(0);
}

void LoadText()
{
    const ENDINGVALUES& v = Values();
    // Drops the fraction left by the intro, so the text starts its rise from zero.
    gEnd.accumulator = 0.0f;
    gEnd.background = LoadFrontPicture(v.textPicture);
    gEnd.overlay = LoadFrontPicture(kOverlayPicture);
    gEnd.state.textEntry = v.textPicture + (gEndingHumanWin != 0 ? 1 : 2);
    gEnd.text = LoadFrontPicture(gEnd.state.textEntry);
    ClearImage(gBackCanvas);
    if (gEnd.background != nullptr)
        DrawWholeImage(gBackCanvas, gEnd.background);
    // Text and overlay go where the first frame of Text draws them, so nothing jumps when the fade
    // ends.
    DrawPictureAt(gEnd.text, gBackCanvas, kTextX, kTextY);
    DrawPictureAt(gEnd.overlay, gBackCanvas, kTextX, 0);
    gEnd.state.textY = kTextY;
    FadeScreen(FadeInStep, gCanvas, gBackCanvas);
    PlayVoice(gEndingHeroine, kVoiceSet, gEndingHumanWin != 0 ? kHumanTextVoice : kOtherTextVoice);
}

void Winner()
{
    switch (gEnd.state.subStep) {
    case 0:
        // Only the frame moves in this step; the winner is drawn but not ticked until the frame
        // has finished.
        gEnd.frame->Tick();
        DrawAnimations();
        if (gEnd.frame->TakeEvent() == SPRITE_EVENT_END || gEnd.wait.GivesUp()) {
            gEnd.state.subStep = 1;
            gEnd.state.counter = 0;
            gEnd.wait.Restart();
        }
        return;
    case 1:
        if (gEndingWinner >= 0) {
            gEnd.winner->Tick();
            DrawAnimations();
            const bool ended = gEnd.winner->TakeEvent() == SPRITE_EVENT_END;
            // An animation that never reports its end is given up on.
            if (gEnd.wait.GivesUp())
                gEnd.state.subStep = 2;
            else if (ended && gEnd.state.counter >= kWinnerHold)
                gEnd.state.subStep = 2;
            else if (ended)
                ++gEnd.state.counter;
            return;
        }
        // Nobody won: the still picture is shown for 180 frames, and the 180th call moves on.
        DrawAnimations();
        if (++gEnd.state.counter >= kStandStill)
            gEnd.state.subStep = 2;
        return;
    default:
        if (gEndingWinner >= 0)
            gEnd.winner->Tick();
        gEnd.frame->Tick();
        DrawAnimations();
        FadeOutScreen();
        DestroyFrontSprite(gEnd.frame);
        DestroyFrontSprite(gEnd.winner);
        gEnd.state.stage = 2;
        gEnd.state.subStep = 0;
        LoadText();
        return;
    }
}

// Scrolls the text until its foot has passed the top, drawing the overlay after it each time so
// that the text slides under it. A missing text ends the stage on its first frame. The speed is
// the first of the pair for a human win, the second otherwise.
void Text()
{
    if (gEnd.state.textY >= -HeightOf(gEnd.text) && gEnd.text != nullptr) {
        DrawPictureAt(gEnd.text, gCanvas, kTextX, gEnd.state.textY);
        DrawPictureAt(gEnd.overlay, gCanvas, kTextX, 0);
        gEnd.state.textY = Rise(gEnd.state.textY, Values().textSpeed[gEndingHumanWin != 0 ? 0 : 1]);
        return;
    }
    FadeOutScreen();
    FreeFrontPicture(gEnd.background);
    FreeFrontPicture(gEnd.text);
    FreeFrontPicture(gEnd.overlay);
    gEnd.state.stage = 3;
    // Chooses where the credits begin: subStep 0 shows the end picture and waits, subStep 1 goes
    // straight to the credits.
    if (gEndingHumanWin != 0) {
        gEnd.state.endEntry = Values().endPicture;
        gEnd.endPicture = LoadFrontPicture(gEnd.state.endEntry);
        gEnd.state.waitFlag = 0;
        gEnd.state.subStep = 0;
    } else {
        gEnd.state.subStep = 1;
    }
    gEnd.credits = LoadFrontPicture(kCreditsPicture);
    for (int k = 0; k < 4; ++k)
        gEnd.creditAnimations[k] = Animation(Values().creditSequence + k, nullptr);
}

// Both ways into the scroll meet here. The counter is left alone because the caller has already
// set it, to -400 after an end picture or to 0 without one.
void StartScroll()
{
    gEnd.line.Hide();
    gEnd.state.subStep = 2;
    gEnd.state.creditIndex = 0;
    PaintBothBlack();
}

void ScrollCredits()
{
    // Stops once the foot of the credits has risen past the foot of the screen. For a picture 1500
    // high the limit is -1020, so the scroll ends at -1021. Missing credits go straight to the
    // last wait.
    if (gEnd.credits == nullptr || gEnd.credits->y < kScreenHeight - gEnd.credits->height) {
        gEnd.state.subStep = 3;
        gEnd.state.waitFlag = 0;
        ShowWaitLine();
        return;
    }
    // Both pictures move by the same pixel, so the credits follow directly under the end picture
    // and push it off the top.
    if (gEnd.endPicture != nullptr)
        --gEnd.endPicture->y;
    --gEnd.credits->y;
    const int32_t c = ++gEnd.state.creditCounter;
    const int32_t k = gEnd.state.creditIndex;
    SPRITEOBJ* animation = gEnd.creditAnimations[k];
    if (c == kCreditShown[k]) {
        animation->SetPos(0, 0);
        gScreen->AddObject(kCreditAnimationSlot, animation, kTickedSprite);
    }
    if (c == kCreditBack[k])
        animation->SetDirection(0);
    // The count has to be tested as well, because an animation also stands at frame 0 when it
    // starts. The index stops at 3 to stay inside the four-entry arrays.
    if (animation->GetFrame() == 0 && c >= kCreditBack[k]) {
        gScreen->ClearSlot(kCreditAnimationSlot);
        if (k < 3)
            ++gEnd.state.creditIndex;
    }
}

void FinishEnding(STATEMACHINE* machine)
{
    gEnd.line.Hide();
    // The screen objects are removed before the fade, so the last 480 rows of the credits are
    // painted onto the canvas for it to start from.
    DrawPicturePart(gEnd.credits, gCanvas, 0, 0, 0, HeightOf(gEnd.credits) - kScreenHeight, 640, kScreenHeight);
    gScreen->Present();
    for (int32_t slot : {kEndSlot, kCreditsSlot, kCreditAnimationSlot})
        gScreen->ClearSlot(slot);
    FadeOutScreen();
    FreeFrontPicture(gEnd.endPicture);
    FreeFrontPicture(gEnd.credits);
    for (SPRITEOBJ*& a : gEnd.creditAnimations)
        DestroyFrontSprite(a);
    StopMusic();
    machine->request = SM_GOTO;
    machine->nextId = STATE_LOGO;
}

void Credits(STATEMACHINE* machine)
{
    switch (gEnd.state.subStep) {
    case 0:
        // The flag is 0 until the picture has been set up, 1 while waiting and 1000 once a button
        // is down; anything above 100 starts the scroll.
        if (gEnd.state.waitFlag == 0) {
            PlayMusic(Values().music, kRepeat);
            gEnd.state.creditCounter = kCreditHeadStart;
            ClearImage(gBackCanvas);
            if (gEnd.endPicture != nullptr)
                DrawWholeImage(gBackCanvas, gEnd.endPicture);
            FadeInScreen();
            if (gEnd.endPicture != nullptr) {
                gEnd.endPicture->x = 0;
                gEnd.endPicture->y = 0;
                gScreen->AddObject(kEndSlot, gEnd.endPicture, 0);
            }
            if (gEnd.credits != nullptr) {
                gEnd.credits->x = 0;
                gEnd.credits->y = kScreenHeight;
                gScreen->AddObject(kCreditsSlot, gEnd.credits, 0);
            }
            gEnd.state.waitFlag = 1;
            ShowWaitLine();
            return;
        }
        if (AnyButtonHeld())
            gEnd.state.waitFlag = 1000;
        if (gEnd.state.waitFlag > 100)
            StartScroll();
        return;
    case 1:
        // Without an end picture the credits fade in already filling the screen, so they start at
        // y 0 and the counter at 0.
        gEnd.state.creditCounter = 0;
        ClearImage(gBackCanvas);
        DrawPicturePart(gEnd.credits, gBackCanvas, 0, 0, 0, 0, 640, kScreenHeight);
        FadeInScreen();
        if (gEnd.credits != nullptr) {
            gEnd.credits->x = 0;
            gEnd.credits->y = 0;
            gScreen->AddObject(kCreditsSlot, gEnd.credits, 0);
        }
        StartScroll();
        return;
    case 2: ScrollCredits(); return;
    case 3:
        if (AnyButtonHeld())
            gEnd.state.subStep = 4;
        return;
    default: FinishEnding(machine); return;
    }
}

void EndingFrame(STATEMACHINE* machine)
{
    machine->request = 0;
    switch (gEnd.state.stage) {
    case 0: Intro(); break;
    case 1: Winner(); break;
    case 2: Text(); break;
    default: Credits(machine); break;
    }
}

void LeaveEnding(STATEMACHINE*)
{
    ReleaseEnding();
    DeleteHeldGame();
    gEndingPending = 0;
}

} // namespace

// Serves the normal end and an ending left half way, so any pointer may be null here. Each object
// is taken off the screen before it is freed, and pictures that were only painted onto a canvas
// simply take the same path.
void ReleaseEnding()
{
    gEnd.line.Hide();
    for (IMAGE** picture : {&gEnd.intro, &gEnd.background, &gEnd.text, &gEnd.overlay, &gEnd.endPicture,
                            &gEnd.credits}) {
        if (*picture != nullptr && gScreen != nullptr)
            gScreen->RemoveObject(*picture);
        FreeFrontPicture(*picture);
    }
    for (SPRITEOBJ** sprite : {&gEnd.first, &gEnd.frame, &gEnd.winner, &gEnd.creditAnimations[0],
                               &gEnd.creditAnimations[1], &gEnd.creditAnimations[2], &gEnd.creditAnimations[3]}) {
        if (*sprite != nullptr && gScreen != nullptr)
            gScreen->RemoveObject(*sprite);
        DestroyFrontSprite(*sprite);
    }
}

IMAGE* GetEndingLinePicture()
{
    return gEnd.line.Picture();
}

// A player must reach the assets and every attribute the heroine asks for; among those who do, the
// highest affection wins. The best starts at 0 and must be exceeded, so a player without affection
// cannot win, and a tie goes to the lower seat: 12, 30 and 30 in seats 0 to 2 give seat 1. Without
// a heroine the result is -1.
int32_t FindEndingWinner(uint32_t heroineNumber)
{
    const ENDINGVALUES& v = gEndingValues[heroineNumber & 3];
    int32_t winner = -1;
    int32_t best = 0;
    for (int i = 0; i < kPlayerCount; ++i) {
        const PLAYEROBJ* p = gPlayers[i];
        if (p == nullptr || p->GetTotalAssets() < v.assets)
            continue;
        bool reaches = true;
        for (int a = 0; a < kAttributeCount; ++a)
            reaches = reaches && p->attributes[a] >= v.attributes[a];
        if (!reaches)
            continue;
        const int32_t affection = gHeroine != nullptr ? gHeroine->GetAffection(static_cast<uint32_t>(i)) : 0;
        if (affection > best) {
            best = affection;
            winner = i;
        }
    }
    return winner;
}

const ENDINGSTATE& GetEndingState()
{
    return gEnd.state;
}

uint32_t RunEndingState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterEnding, EndingFrame, nullptr, LeaveEnding});
}
