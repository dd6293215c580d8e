/*
 * Takes a panel from the loading of its pictures to its closing sprite. Open loads what all four
 * players need and sets redraw, so the first Process paints a page. After that Process turns
 * controller input into changes of page and shown, and DrawPage repaints from those two, drawing
 * the common frame itself and leaving the body to one of the page methods. Both numbers must stay
 * within 0 to 3, because they index the picture arrays and the players with no further check.
 * FreePictures is shared by the destructor, Close and a repeated Open.
 */
#include "Panels/StatusPanel.h"

#include <cstdio>
#include <utility>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/PanelPictures.h"
#include "Panels/ReportParts.h"
#include "Players/Player.h"

namespace {

// Changes visibility only: DrawPage later shows the same backdrop and marker again without adding
// them a second time.
void Hide(const IMAGE* picture)
{
    if (gScreen != nullptr && picture != nullptr)
        gScreen->ShowObject(picture, 0);
}

} // namespace

STATUSPANELOBJ::~STATUSPANELOBJ()
{
    FreePictures();
}

// A new IMAGE member has to be added to one of these lists, or it is not released. The method also
// meets members that are still null, as when a panel is destroyed without having been opened. The
// base's picture and sprites are not handled here.
void STATUSPANELOBJ::FreePictures()
{
    for (IMAGE** p : {&blank, &titleFrame, &backdrop, &tabs, &marker, &profile, &barFrame, &barColumn})
        TakeOffPicture(*p);
    for (IMAGE** set : {headingsA, headingsB, badges})
        for (int i = 0; i < 4; ++i)
            TakeOffPicture(set[i]);
    for (IMAGE*& p : titles)
        TakeOffPicture(p);
    for (IMAGE*& p : labels)
        TakeOffPicture(p);
    for (IMAGE*& p : gifts)
        TakeOffPicture(p);
}

int STATUSPANELOBJ::Open(PLAYEROBJ* player)
{
    // Opened again: what the last opening made goes first.
    Release();
    FreePictures();
    PANELOBJ::Open(player);
    const uint32_t index = player != nullptr ? player->GetIndex() : 0;
    picture = TransparentPicture(kStatusWidth, kStatusHeight, IMAGE_KEYED);
    // Opaque, so that drawing it clears the page.
    blank = TransparentPicture(kStatusWidth, kStatusHeight, IMAGE_OPAQUE);
    MovePicture(picture, 0, kPanelWaitingY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(kStatusPictureSlot, picture, SLOT_SHOWN);
    // Index 4 has an opening of its own, 18, but no record: shown falls back to 0 below, so the
    // panel opens with 18 and then shows player 0.
    sprites[0] = NewPanelSprite(gInterfacePack, kStatusOpenings[index <= 4 ? index : 0], kStatusOpeningSlot);
    page = 0;
    shown = index < 4 ? index : 0;
    redraw = 1;

    // Loaded for all four players now, since left and right change the shown player later without
    // loading anything.
    for (uint32_t p = 0; p < 4; ++p) {
        headingsA[p] = LoadImage(gSprite2Pack, kStatusHeadingA + p);
        headingsB[p] = LoadImage(gSprite2Pack, kStatusHeadingB + p);
        badges[p] = LoadBlendedPicture(gSprite2Pack, kStatusBadges + p, EFFECT_HALF, kStatusBadgeX, kStatusBadgeY);
    }
    titleFrame = LoadImage(gSprite2Pack, kStatusTitleFrame);
    tabs = LoadImage(gSprite2Pack, kStatusTabs);
    backdrop = LoadBlendedPicture(gSprite2Pack, kStatusBackdrop, EFFECT_HALF, kStatusBackdropX, kStatusBackdropY);
    marker = LoadBlendedPicture(gSprite2Pack, kStatusMarker, EFFECT_ADD, kStatusMarkerX, kStatusMarkerY[0]);
    for (uint32_t i = 0; i < kStatusPages; ++i)
        titles[i] = LoadImage(gSprite2Pack, kStatusTitles[i]);
    for (uint32_t i = 0; i < kStatusLabelCount; ++i)
        labels[i] = LoadImage(gSprite2Pack, kStatusLabels + i);
    for (uint32_t i = 0; i < kStatusGiftCount; ++i)
        gifts[i] = LoadImage(gSprite2Pack, kStatusGifts + i);
    profile = LoadImage(gSprite2Pack, kStatusProfile);
    barFrame = LoadImage(gSprite2Pack, kStatusBarFrame);
    barColumn = LoadImage(gSprite2Pack, kStatusBarColumn);
    // Placed, hidden until the first page is drawn.
    if (gScreen != nullptr) {
        // Only the badge of the player shown first is placed here; DrawPage puts each later one
        // into the same slot.
        for (auto [part, slot] : {std::pair{badges[shown], kStatusBadgeSlot}, std::pair{backdrop, kStatusBackdropSlot},
                                  std::pair{marker, kStatusMarkerSlot}})
            if (part != nullptr) {
                gScreen->AddObject(slot, part, 0);
                Hide(part);
            }
    }
    return 1;
}

int STATUSPANELOBJ::Close()
{
    FreePictures();
    return PANELOBJ::Close();
}

// Takes the picture's number in the pack, not a row index: Label(656) gives labels[28]. The lower
// limit is tested before the subtraction, which is unsigned and would wrap below 628.
IMAGE* STATUSPANELOBJ::Label(uint32_t n) const
{
    return n >= kStatusLabels && n < kStatusLabels + kStatusLabelCount ? labels[n - kStatusLabels] : nullptr;
}

void STATUSPANELOBJ::Draw(IMAGE* part, int32_t x, int32_t y)
{
    DrawPictureAt(part, picture, x, y);
}

// Pads with zeros to three digits, so 7 prints as 007, while 1234 prints whole. Sixteen characters
// hold any int32_t with its sign and the end mark.
void STATUSPANELOBJ::Number(int32_t value, int32_t x, int32_t y)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    DrawReportText(picture, text, x, y);
}

int32_t STATUSPANELOBJ::DrawBar(int32_t x, int32_t y, int32_t value, int32_t maximum)
{
    return DrawColumnBar(picture, barColumn, x, y, value, maximum);
}

void STATUSPANELOBJ::DrawPage()
{
    if (gScreen != nullptr) {
        if (backdrop != nullptr)
            gScreen->ShowObject(backdrop, 1);
        if (badges[shown] != nullptr)
            gScreen->AddObject(kStatusBadgeSlot, badges[shown], SLOT_SHOWN);
    }
    // Must come before the other drawing: it wipes the last page, whose text would otherwise show
    // through the new one.
    if (picture != nullptr && blank != nullptr)
        DrawWholeImage(picture, blank);
    Draw(headingsB[shown], 61, 60);
    Draw(headingsA[shown], 92, 36);
    Draw(titleFrame, 120, 75);
    Draw(tabs, 75, 222);
    if (marker != nullptr) {
        MovePicture(marker, kStatusMarkerX, kStatusMarkerY[page]);
        if (gScreen != nullptr)
            gScreen->ShowObject(marker, 1);
    }
    // The opening has played: the page stands in its place.
    if (sprites[0] != nullptr) {
        // Taken off the screen before it is destroyed, so the screen does not keep a dead sprite.
        // The null set afterwards tells later redraws that nothing is left to remove.
        if (gScreen != nullptr)
            gScreen->RemoveObject(sprites[0]);
        sprites[0]->Destroy(1);
        sprites[0] = nullptr;
    }
    const PLAYEROBJ* p = gPlayers[shown];
    // The page methods use the player unchecked, so this test has to stand before them. A missing
    // or inactive player still gets the headings, tabs and marker, with an empty body.
    if (p != nullptr && p->IsActive() != 0) {
        switch (page) {
        case 0:
            DrawMoneyPage();
            break;
        case 1:
            DrawSecondPage();
            break;
        case 2:
            DrawThirdPage();
            break;
        default:
            DrawFourthPage();
            break;
        }
    }
    if (picture != nullptr)
        UpdateImageCopy(picture);
}

int STATUSPANELOBJ::Process()
{
    uint32_t freshDirections = 0, freshButtons = 0;
    if (controller != nullptr) {
        controller->ReadDirections(&freshDirections);
        controller->ReadButtons(&freshButtons);
    }
    // One direction alone; two at once do nothing.
    switch (freshDirections) {
    case PAD_UP:
    case PAD_DOWN:
        // Played before the limits are tested, so a press at the first or last page still sounds
        // though nothing moves.
        PlaySfx(kStatusPageSound);
        // The ends do not join. Since page is unsigned, the test against 0 also keeps it from
        // wrapping to a huge index.
        if (freshDirections == PAD_UP ? page > 0 : page + 1 < kStatusPages) {
            page = freshDirections == PAD_UP ? page - 1 : page + 1;
            redraw = 1;
        }
        break;
    case PAD_LEFT:
    case PAD_RIGHT:
        PlaySfx(kStatusPlayerSound);
        // The same limits for the players, 0 to 3. The page is kept, so one page can be compared
        // across players.
        if (freshDirections == PAD_LEFT ? shown > 0 : shown + 1 < 4) {
            shown = freshDirections == PAD_LEFT ? shown - 1 : shown + 1;
            redraw = 1;
        }
        break;
    default:
        break;
    }
    // Comes before the closing test: a direction and a button new in the same frame draw the new
    // page and then close.
    if (redraw != 0) {
        DrawPage();
        redraw = 0;
    }
    // Only a new press closes: a button still held from the command menu
    // would close the panel in the frame it opens.
    if (freshButtons != 0) {
        PlaySfx(kStatusCloseSound);
        if (sprites[0] != nullptr) {
            if (gScreen != nullptr)
                gScreen->RemoveObject(sprites[0]);
            sprites[0]->Destroy(1);
        }
        // Chosen by the shown player, not by the owner: with player 2 on show it is 8 + 2 = 10.
        sprites[0] =
            NewPanelSprite(gInterfacePack, kStatusOpenings[0] + static_cast<int32_t>(shown), kStatusOpeningSlot);
        // These stand in slots of their own beside the panel's picture, so each has to be hidden
        // separately.
        for (const IMAGE* part : {static_cast<const IMAGE*>(badges[shown]), static_cast<const IMAGE*>(backdrop),
                                  static_cast<const IMAGE*>(marker)})
            Hide(part);
        return 1;
    }
    if (picture != nullptr)
        UpdateImageCopy(picture);
    return 0;
}
