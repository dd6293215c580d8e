// The album (state 106) and the photo viewer (state 107), an overlay on
// it. A button held when either begins, or when the album comes back from
// the viewer, counts only once it has been let go, so that the press that
// opened or closed a screen does not act again in the next one.
#include "Shell/AlbumScreen.h"

#include "GameSupport/CdAudio.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/Buttons.h"
#include "Panels/HelpLine.h"
#include "Shell/AlbumPrint.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"

// Which heroine and page are shown, and what has been seen; the pictures and sprites that go with
// them are in gObjects.
ALBUMSTATE gAlbum{};

namespace {

constexpr int32_t kAlbumTrack = 17;
constexpr uint32_t kRepeatMusic = 2;
// The music fades out in 20 steps: at 2 ticks a step, as the board's does,
// not 20, which would hold a black screen for 13 seconds on the way out.
constexpr uint32_t kMusicFadeTicks = 2;
constexpr int32_t kBackSound = 123;
constexpr int32_t kPageSound = 126;
constexpr int32_t kChooseSound = 122;
constexpr int32_t kMoveSound = 119;
constexpr uint32_t kBackground = 80;
constexpr uint32_t kPlaceholder = 81;
constexpr uint32_t kFirstButtonPicture = 171;  // button i: 171 + 2i, lit 172 + 2i
constexpr uint32_t kHighlightFrame = 187;
constexpr uint32_t kFirstPageNumber = 511;
constexpr int32_t kPageNumberX = 462, kPageNumberY = 389;
constexpr int32_t kFirstHeroineSequence = 19;
constexpr int32_t kRestingFrame = 5;
// Button 4 keeps its row in the tables so that the indexes after it hold, but it is neither drawn
// nor enabled.
constexpr int32_t kDisabledButton = 4;
constexpr uint32_t kPKey = 25;  // the scan code of P
constexpr uint32_t kNoThumbnail = UINT32_MAX;  // no picture loaded at a place

struct ButtonPlace {
    int32_t x, y, width, height, pictureX, pictureY;
};
// Each row is the button's rectangle, then where its picture goes. Rows 0-7 are the column at the
// right edge, 8-11 the staggered thumbnails. The order is shared with kNeighbours and the kAlbum
// button indexes, so rows cannot be moved alone.
constexpr ButtonPlace kPlaces[kAlbumButtonCount] = {
    {573, 0, 67, 69, 573, 0},       {573, 71, 67, 72, 573, 71},     {573, 144, 67, 71, 573, 144},
    {573, 216, 67, 74, 573, 216},   {573, 297, 67, 59, 573, 297},   {573, 359, 67, 38, 573, 359},
    {573, 398, 67, 39, 573, 398},   {573, 439, 67, 41, 573, 439},   {222, 131, 139, 106, 222, 131},
    {364, 67, 139, 106, 364, 67},   {222, 306, 139, 106, 222, 306}, {364, 242, 139, 106, 364, 242},
};
// Read against kPlaces, a row is up, down, left, right. Button 0 leads up to 7 by wrapping, down
// to 1, left to thumbnail 9 and right, wrapping again, to 8.
constexpr BUTTONNEIGHBOURS kNeighbours[kAlbumButtonCount] = {
    {7, 1, 9, 8},  {0, 2, 9, 8},   {1, 3, 9, 8},  {2, 4, 9, 8},   {3, 5, 11, 10}, {4, 6, 11, 10},
    {5, 7, 11, 10}, {6, 0, 11, 10}, {10, 10, 7, 9}, {11, 11, 8, 7}, {8, 8, 7, 11},  {9, 9, 10, 7},
};

// Filled by EnterAlbum and kept until ReleaseAlbum, also while the viewer lies over the album,
// since ResumeAlbum draws from work without loading anything.
struct AlbumObjects {
    IMAGE* background = nullptr;
    IMAGE* buttons[8][2] = {};
    IMAGE* highlight = nullptr;
    IMAGE* pageNumbers[kAlbumPages] = {};
    IMAGE* thumbnails[kAlbumThumbnails] = {};
    // The entry each place shows (a missing picture is not loaded again).
    uint32_t thumbnailEntries[kAlbumThumbnails] = {kNoThumbnail, kNoThumbnail, kNoThumbnail, kNoThumbnail};
    SPRITEOBJ* heroines[kProgressHeroines] = {};
    IMAGE* work = nullptr;
    BUTTONPANELOBJ* panel = nullptr;
    HeldButtonGuard guard;
    WAITCOUNTER backwardWait;
};
AlbumObjects gObjects;

struct ViewerState {
    int32_t entry = -1;
    int32_t heroine = 0;
    int32_t picture = 0;
    int32_t prints = 0;
    // The state of P in the previous frame; a press is the change from up to down.
    bool pWasDown = false;
    HeldButtonGuard guard;
    // Over the picture's top right corner, away from its caption and its
    // heroine, until the tick it goes.
    HELPLINE line;
    uint32_t lineUntil = 0;
};
ViewerState gViewer;

void ShowViewerLine()
{
    gViewer.line.Show(kViewerHelpLine, HelpPlace::TopRight);
    // The end is an absolute tick that FrameOfViewer compares with, so each call gives the line
    // its full time again.
    gViewer.lineUntil = gTickCount.load() + kHintShowTicks;
}

bool Seen(int32_t heroine, int32_t n)
{
    const int32_t i = kProgressPicturesPerHeroine * heroine + n;
    // Only the combined index is checked, so n must stay within the heroine's own pictures; a
    // larger one would read the next heroine's.
    return i >= 0 && i < kProgressPictures && gAlbum.seen[i] != 0;
}

// The page's four thumbnails, each loaded when its place shows another.
void LoadThumbnails()
{
    for (int32_t i = 0; i < kAlbumThumbnails; ++i) {
        const int32_t n = gAlbum.page * kAlbumThumbnails + i;
        const uint32_t entry = Seen(gAlbum.heroine, n)
                                   ? static_cast<uint32_t>(kProgressPicturesPerHeroine * gAlbum.heroine + n)
                                   : kPlaceholder;
        // Compose calls this every frame, and this test keeps it from reloading unchanged
        // pictures. Two unseen places both hold kPlaceholder, so turning between them loads
        // nothing.
        if (gObjects.thumbnailEntries[i] == entry)
            continue;
        FreeFrontPicture(gObjects.thumbnails[i]);
        gObjects.thumbnails[i] = LoadFrontPicture(entry);
        gObjects.thumbnailEntries[i] = entry;
    }
}

bool ButtonShown(int32_t i)
{
    return i != kDisabledButton && (i != 3 || gAlbum.heroineCount == 4);
}

void DrawButtons(IMAGE* target)
{
    for (int32_t i = 0; i < 8; ++i)
        if (ButtonShown(i))
            DrawPictureAt(gObjects.buttons[i][0], target, kPlaces[i].pictureX, kPlaces[i].pictureY);
}

void DrawThumbnailsAndPage(IMAGE* target)
{
    for (int32_t i = 0; i < kAlbumThumbnails; ++i) {
        const ButtonPlace& p = kPlaces[kAlbumFirstThumbnail + i];
        DrawPictureAt(gObjects.thumbnails[i], target, p.pictureX, p.pictureY);
    }
    DrawPictureAt(gObjects.pageNumbers[gAlbum.page], target, kPageNumberX, kPageNumberY);
}

// The lit picture of button 0-7, or the frame over thumbnail 8-11.
void DrawHighlight(IMAGE* target, int32_t button)
{
    if (button < 0 || button >= kAlbumButtonCount)
        return;
    const ButtonPlace& p = kPlaces[button];
    if (button < kAlbumFirstThumbnail)
        DrawPictureAt(gObjects.buttons[button][1], target, p.pictureX, p.pictureY);
    else
        DrawPictureAt(gObjects.highlight, target, p.pictureX, p.pictureY);
}

void TickAndDraw(SPRITEOBJ* sprite)
{
    sprite->Tick();
    sprite->Draw(0);
}

// The animation run backward and the current one set forward from their
// first frame: the current heroine comes in anew.
void EndBackward()
{
    // The current sprite is reset too because it may have been left halfway through a backward run
    // when another heroine was chosen meanwhile. Needs gAlbum.backward to be 0 or more, as it is
    // used as an index.
    for (SPRITEOBJ* s : {gObjects.heroines[gAlbum.backward], gObjects.heroines[gAlbum.heroine]}) {
        s->SetDirection(1);
        s->SetFrame(0);
    }
    gAlbum.backward = -1;
}

// The heroine's animation: one running backward plays to its first frame
// (kModalWaitSteps frames at most), then the current one plays from there.
void DrawHeroine()
{
    if (gAlbum.backward >= 0) {
        SPRITEOBJ* old = gObjects.heroines[gAlbum.backward];
        // Played backwards, a sequence without frames stands before frame 0.
        if (old->GetFrame() > 0 && !gObjects.backwardWait.GivesUp()) {
            TickAndDraw(old);
            return;
        }
        // Falls through to the draw below, so the new heroine appears in the same frame and none
        // is left without a figure.
        EndBackward();
    }
    TickAndDraw(gObjects.heroines[gAlbum.heroine]);
}

void Compose(int32_t button)
{
    // Drawn from back to front, so the order matters: the background covers the last frame and the
    // highlight has to come last to lie over its button or thumbnail.
    DrawPictureAt(gObjects.background, gCanvas, 0, 0);
    DrawButtons(gCanvas);
    DrawHeroine();
    // The page or heroine may have changed earlier in this frame, so the thumbnails are brought up
    // to date before they are drawn.
    LoadThumbnails();
    DrawThumbnailsAndPage(gCanvas);
    DrawHighlight(gCanvas, button);
    // Keeps a copy of the finished frame, from which ResumeAlbum restores the album after the
    // viewer.
    DrawWholeImage(gObjects.work, gCanvas);
    gAlbum.lastButton = button;
    gAlbum.lastPage = gAlbum.page;
}

void MakePanel()
{
    BUTTON records[kAlbumButtonCount];
    for (int32_t i = 0; i < kAlbumButtonCount; ++i)
        records[i] = SetupButton(kPlaces[i].x, kPlaces[i].y, kPlaces[i].width, kPlaces[i].height);
    gObjects.panel = MakeFrontPanel(kAlbumButtonCount, records, 0, kNeighbours, kMoveSound);
    // Matches ButtonShown, so that a button that is not drawn cannot be selected either.
    if (gAlbum.heroineCount < 4)
        gObjects.panel->EnableButton(3, 0);
    gObjects.panel->EnableButton(kDisabledButton, 0);
}

void EnterAlbum(STATEMACHINE*)
{
    const bool hasFile = ReadProgressForAlbum(gAlbum.seen);
    // The fourth heroine needs both the unlock flag and a progress file; with only one of them
    // there are three.
    gAlbum.heroineCount = gFourthHeroineUnlocked != 0 && hasFile ? 4 : 3;
    PlayMusic(kAlbumTrack, kRepeatMusic);
    gAlbum.heroine = 0;
    gAlbum.page = 0;
    gAlbum.backward = -1;
    gAlbum.lastButton = 0;
    gAlbum.lastPage = 0;
    gObjects.guard.Enter(MenuButtonsAtEntry());
    gObjects.background = LoadFrontPicture(kBackground);
    gObjects.highlight = LoadFrontPicture(kHighlightFrame);
    // Pictures come in pairs: button 2 lit is 171 + 4 + 1 = 176, and the last, button 7 lit, is
    // 186, just below the highlight frame's 187.
    for (uint32_t i = 0; i < 8; ++i)
        for (uint32_t lit = 0; lit < 2; ++lit)
            gObjects.buttons[i][lit] = LoadFrontPicture(kFirstButtonPicture + 2 * i + lit);
    for (uint32_t p = 0; p < kAlbumPages; ++p)
        gObjects.pageNumbers[p] = LoadFrontPicture(kFirstPageNumber + p);
    // Sprites are made for every heroine, even one whose button is hidden. They draw on the back
    // canvas until the fade-in is over.
    for (int32_t h = 0; h < kProgressHeroines; ++h)
        gObjects.heroines[h] =
            MakeFrontSprite(kFirstHeroineSequence + h, gBackCanvas, 0, 0, SPRITE_ONCE | SPRITE_HOLDLAST);
    // Has to exist before the first frame is copied into it below.
    gObjects.work = CreateImage(640, 480, 0);
    LoadThumbnails();

    DrawPictureAt(gObjects.background, gBackCanvas, 0, 0);
    SPRITEOBJ* current = gObjects.heroines[gAlbum.heroine];
    // The first heroine is set straight to this frame instead of coming in from frame 0 as she
    // does when chosen later.
    current->SetFrame(kRestingFrame);
    TickAndDraw(current);
    DrawThumbnailsAndPage(gBackCanvas);
    DrawButtons(gBackCanvas);
    DrawWholeImage(gObjects.work, gBackCanvas);
    DrawHighlight(gBackCanvas, 0);
    FadeInScreen();
    // From here on Compose builds its frames on gCanvas, so the sprites have to follow it there.
    for (SPRITEOBJ* s : gObjects.heroines)
        s->SetTarget(gCanvas);
    MakePanel();
}

void FrameOfAlbum(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    // The filtered buttons must equal BUTTON_2, so button 2 together with another one does not
    // leave the album.
    if (gObjects.guard.Filter(gControllerMgr->GetButtons()) == BUTTON_2) {
        PlaySfx(kBackSound);
        machine->request = SM_GOTO;
        machine->nextId = STATE_TITLE;
        return;
    }
    BUTTONRESULT result{};
    const int32_t s = gObjects.panel->Update(&result);
    // With nothing selected there is no button to light, and the frame is not composed.
    if (s < 0)
        return;
    // A chosen button counts only when button 1 was pressed anew, not
    // while one held into the album is still down.
    if (result.code == BUTTON_RESULT_CHOSEN && (gObjects.guard.Blocked() & BUTTON_1) == 0) {
        if (s == kAlbumPreviousButton) {
            PlaySfx(kPageSound);
            // Adding kAlbumPages - 1 instead of subtracting 1 keeps the value from going negative:
            // page 0 leads to the last page.
            gAlbum.page = (gAlbum.page + kAlbumPages - 1) % kAlbumPages;
        } else if (s == kAlbumNextButton) {
            PlaySfx(kPageSound);
            gAlbum.page = (gAlbum.page + 1) % kAlbumPages;
        } else if (s == kAlbumBackButton) {
            PlaySfx(kBackSound);
            machine->request = SM_GOTO;
            machine->nextId = STATE_TITLE;
            return;
        } else if (s < gAlbum.heroineCount) {
            PlaySfx(kChooseSound);
            // Choosing the heroine already shown plays the sound but keeps her page and animation.
            if (s != gAlbum.heroine) {
                // The old heroine runs backward while heroine already names the new one, so
                // thumbnails and page change at once and the new figure follows once DrawHeroine
                // has finished the old.
                gObjects.heroines[gAlbum.heroine]->SetDirection(0);
                gAlbum.backward = gAlbum.heroine;
                gObjects.backwardWait.Restart();
                gAlbum.page = 0;
                gAlbum.heroine = s;
            }
        } else if (s >= kAlbumFirstThumbnail) {
            PlaySfx(kChooseSound);
            const int32_t thumbnail = s - kAlbumFirstThumbnail;
            // An unseen picture shows the placeholder and answers with the sound alone.
            if (Seen(gAlbum.heroine, gAlbum.page * kAlbumThumbnails + thumbnail)) {
                // SM_NOLEAVE goes with the overlay: the album's objects must survive until the
                // viewer returns, whereas the way to the title releases them.
                machine->request = SM_GOTO | SM_NOLEAVE;
                machine->nextId = STATE_PHOTOVIEW;
                machine->ParamWord() = AlbumPictureCode(gAlbum.heroine, gAlbum.page, thumbnail);
            }
        }
    }
    // Also runs in the frame that asks for the viewer, so work holds the album as it was last
    // seen.
    Compose(s);
}

void ResumeAlbum(STATEMACHINE*)
{
    gObjects.guard.Enter(MenuButtonsAtEntry());
    // A backward run cut off by the viewer is ended at once, and the current heroine starts from
    // her first frame.
    if (gAlbum.backward >= 0)
        EndBackward();
    DrawWholeImage(gBackCanvas, gObjects.work);
    FadeInScreen();
}

} // namespace

void ReleaseAlbum()
{
    if (gObjects.panel != nullptr)
        gObjects.panel->Delete(1);
    // Cleared so that a second call skips the deletion and GetAlbumSelected answers -1.
    gObjects.panel = nullptr;
    FreeFrontPicture(gObjects.background);
    FreeFrontPicture(gObjects.highlight);
    for (auto& pair : gObjects.buttons)
        for (IMAGE*& p : pair)
            FreeFrontPicture(p);
    for (IMAGE*& p : gObjects.pageNumbers)
        FreeFrontPicture(p);
    for (IMAGE*& p : gObjects.thumbnails)
        FreeFrontPicture(p);
    for (SPRITEOBJ*& s : gObjects.heroines)
        DestroyFrontSprite(s);
    FreeFrontPicture(gObjects.work);
    // Without this the next LoadThumbnails would find its entries unchanged and skip loading
    // pictures that have been freed.
    for (uint32_t& entry : gObjects.thumbnailEntries)
        entry = kNoThumbnail;
    gViewer.line.Hide();
}

namespace {

void LeaveAlbum(STATEMACHINE*)
{
    // The screen goes dark before the pictures are released, and the music fades last.
    FadeOutScreen();
    ReleaseAlbum();
    FadeOutMusic(kMusicFadeTicks);
}

void EnterViewer(STATEMACHINE* machine)
{
    SplitPictureCode(machine->ParamWord(), &gViewer.heroine, &gViewer.picture);
    gViewer.entry = kProgressPicturesPerHeroine * gViewer.heroine + gViewer.picture;
    gViewer.prints = 0;
    gViewer.guard.Enter(MenuButtonsAtEntry());
    // A P already held on entry counts as down, so it has to be released and pressed again to
    // start a print.
    gViewer.pWasDown = IsKeyDown(kPKey) != 0;
    FillImage(gBackCanvas, 0);
    FillImage(gCanvas, 0);
    if (gViewer.entry >= 0) {
        IMAGE* picture = LoadFrontPicture(static_cast<uint32_t>(gViewer.entry), gPicturePack);
        DrawPictureAt(picture, gBackCanvas, 0, 0);
        // The back canvas now holds the pixels, so the picture need not be kept while the viewer
        // is open.
        FreeFrontPicture(picture);
    }
    FadeInScreen();
    // Started after the fade-in, so the fade does not use up the line's time.
    ShowViewerLine();
}

void FrameOfViewer(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    // Any button closes the viewer once the guard lets it through, and SM_RETURN leads back to the
    // album.
    if (gViewer.guard.Filter(gControllerMgr->GetButtons()) != 0) {
        PlaySfx(kChooseSound);
        machine->request = SM_GOTO | SM_RETURN;
        return;
    }
    if (gViewer.line.Shown() != 0 && gTickCount.load() >= gViewer.lineUntil)
        gViewer.line.Hide();
    const bool pDown = IsKeyDown(kPKey) != 0;
    const bool pressed = pDown && !gViewer.pWasDown;
    // Stored before the early return below, so a release is noticed in frames without a press as
    // well.
    gViewer.pWasDown = pDown;
    if (!pressed)
        return;
    PlaySfx(kChooseSound);
    // The heroine's questions stand where the line would.
    gViewer.line.Hide();
    // Blocks until the whole dialogue is over, and adds only the pages that went out.
    gViewer.prints += RunPrintDialogue(gViewer.heroine, gViewer.picture);
    ShowViewerLine();
    // The press that answered the last question must not close the viewer,
    // nor a P still held open the dialogue again.
    gViewer.guard.Enter(MenuButtonsAtEntry());
    gViewer.pWasDown = IsKeyDown(kPKey) != 0;
}

void LeaveViewer(STATEMACHINE*)
{
    gViewer.line.Hide();
    FadeOutScreen();
}

} // namespace

// Code 207 gives heroine 207 / 100 % 10 = 2 and picture 207 - 200 = 7. The picture takes all that
// is left, so a code of 1000 or more would give a picture number far too large.
void SplitPictureCode(uint32_t code, int32_t* heroine, int32_t* picture)
{
    *heroine = static_cast<int32_t>(code / 100 % 10);
    *picture = static_cast<int32_t>(code) - 100 * *heroine;
}

int32_t GetAlbumSelected()
{
    return gObjects.panel != nullptr ? gObjects.panel->GetSelected() : -1;
}

uint32_t GetAlbumThumbnailEntry(int32_t i)
{
    // An index out of range answers with the placeholder's entry, while a valid place with nothing
    // loaded answers kNoThumbnail.
    return i >= 0 && i < kAlbumThumbnails ? gObjects.thumbnailEntries[i] : kPlaceholder;
}

int32_t GetPhotoViewEntry()
{
    // -1 until the viewer is first opened; afterwards the last entry stays, even once the viewer
    // has closed.
    return gViewer.entry;
}

int32_t GetPhotoViewPrints()
{
    // Counted from the last time the viewer was entered, over all its print dialogues.
    return gViewer.prints;
}

int32_t GetViewerLineShown()
{
    return gViewer.line.Shown();
}

IMAGE* GetViewerLinePicture()
{
    return gViewer.line.Picture();
}

uint32_t RunAlbumState(STATEMACHINE* machine)
{
    // The handlers stand in the order enter, frame, resume, leave.
    return RunScreenPhases(machine, {EnterAlbum, FrameOfAlbum, ResumeAlbum, LeaveAlbum});
}

uint32_t RunPhotoViewState(STATEMACHINE* machine)
{
    // The viewer opens no overlay state of its own; its print dialogue runs inside a frame, so
    // there is nothing to resume from.
    return RunScreenPhases(machine, {EnterViewer, FrameOfViewer, nullptr, LeaveViewer});
}
