/*
 * Composes and slides the characters' portraits: a face picture with expression, gauge and status,
 * plus a corner, a command menu and the money backings with their counters. CreatePortraits makes
 * one for each filled character slot, and the constructor puts its pieces on the screen hidden, at
 * their homes. SetMode only notes a movement; the next Update redraws the face, then RunMovement
 * plays the movement to its end in blocking modal steps. Frame A, the redraw flag, the face delays
 * and the bobbing are shared by the portraits. DeletePortraits takes menus and portraits down
 * again.
 */
#include "Panels/Portrait.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Panels/Buttons.h"
#include "Panels/DigitCounter.h"
#include "Panels/ModalStep.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

PORTRAITOBJ* gPortraits[kPortraitCount] = {};
BUTTONPANELOBJ* gCommandMenus[kPortraitCount] = {};
// Made by the portrait's constructor and deleted by its destructor, unlike the command menus,
// which DeletePortraits deletes.
DIGITCOUNTEROBJ* gCashCounters[kPortraitCount] = {};
DIGITCOUNTEROBJ* gBankCounters[kPortraitCount] = {};
IMAGE* gPortraitFrameA = nullptr;
// Raised by UpdateExpression when it sets a face; the Update that redraws a face clears it.
int32_t gPortraitRedraw = 0;
// This delay serves the ordinary faces and the next one those of condition 1. The portraits share
// both, but each counts its own timer.
uint32_t gFaceDelay = 0;
uint32_t gConditionFaceDelay = 0;
int32_t gIconBob = 0;
int32_t gDigitBob = 0;

namespace {

// Pictures of the sprite pack 2.
constexpr uint32_t kPlayerFaceBases[4] = {448, 459, 470, 481};
// The fourth base breaks the spacing of 11, so a base cannot be computed from the heroine's
// number.
constexpr uint32_t kHeroineFaceBases[4] = {492, 503, 514, 931};
constexpr uint32_t kCashBackingPicture = 956;
constexpr uint32_t kBankBackingPicture = 957;
constexpr uint32_t kGaugePictureNumbers[4] = {923, 924, 925, 930};
constexpr uint32_t kFirstIcon = 942;
constexpr uint32_t kNumberBackingPicture = 976;
constexpr uint32_t kFrameAPicture = 950;
// Only portraits 0 to 3 may add their index to this: 952 + 4 would already be the cash backing's
// picture, 956.
constexpr uint32_t kLowerFirst = 952;
constexpr int16_t kHalfBlend = 128;
constexpr uint32_t kCounterDigits = 9;
// Pixels moved in each modal step: ten steps shift a piece by 200, so portrait 0's face goes from
// x -192 to 8.
constexpr int32_t kStep = 20;
// The counters stand this far right of their backings.
constexpr int32_t kCounterDx = 10;
// The lower picture's place on the face picture.
constexpr int32_t kLowerY = 101;

// Where the pieces rest while the portrait is hidden. The corner is an offset from the face, not a
// place on the screen, so it follows the face wherever that goes.
struct Homes {
    PORTRAITPOINT face, menu, cash, bank, corner;
};
constexpr Homes kHomes[kPortraitCount] = {
    {{-192, 0}, {-64, 37}, {-190, 146}, {-190, 174}, {9, 54}},
    {{712, 0}, {660, 37}, {663, 146}, {663, 174}, {-39, 54}},
    {{-192, 265}, {-64, 302}, {-190, 411}, {-190, 439}, {9, 54}},
    {{712, 265}, {660, 302}, {663, 411}, {663, 439}, {-39, 54}},
    {{712, 0}, {660, 37}, {650, 490}, {-650, 490}, {18, 54}},
};
// The same offset as the corners of portraits 1 and 3 have, since frame A also frames a face on
// the right side.
constexpr PORTRAITPOINT kFrameAOffset{-39, 54};
constexpr PORTRAITPOINT kFrameAParked{640, 480};

// Bobbing of the status icon and the digit: a direction and a count each.
int32_t gIconBobUp = 1;
int32_t gIconBobCount = 0;
int32_t gDigitBobUp = 0;
int32_t gDigitBobCount = 0;

// Moves the offset by one a call and turns on the third call spent beyond an end. Rising from 0 it
// counts at 8, 9 and 10, then falls and counts at 0, -1 and -2, so it swings between -2 and 10.
// The digit starts by falling from 0, so its first dip alone reaches -3.
void Bob(int32_t& offset, int32_t& up, int32_t& count)
{
    if (up != 0) {
        ++offset;
        if (offset > 7 && ++count >= 3) {
            count = 0;
            up = 0;
        }
    } else {
        --offset;
        if (offset < 1 && ++count >= 3) {
            count = 0;
            up = 1;
        }
    }
}

PLAYEROBJ* Character(uint32_t index)
{
    return index < kPortraitCount ? CharacterSlot(static_cast<int>(index)) : nullptr;
}

IMAGE* LoadCorner(uint32_t n)
{
    IMAGE* picture = LoadImage(gSprite2Pack, n | kKeepAsLoaded);
    if (picture != nullptr)
        picture->effect = kHalfBlend;
    return picture;
}

// The command menu's records for seat p.
void MenuRecords(uint32_t p, BUTTON out[4])
{
    // Each seat's pictures lie 36 after those of the seat before: for p 2 the base is 72 and the
    // first record holds 78 and 82. For p 0 the other three records repeat one number in both
    // places.
    const int32_t base = 36 * static_cast<int32_t>(p);
    const bool first = p == 0;
    out[0] = BUTTON{0, 0, 45, 40, 0, 0, -1, 6 + base, 10 + base, 1, HintEntry(31), nullptr, 0};
    out[1] = BUTTON{0, 41, 46, 21, 0, 41, -1, 15 + base, first ? 15 : 19 + base, 0, HintEntry(32), nullptr, 0};
    out[2] = BUTTON{0, 63, 46, 21, 0, 63, -1, 24 + base, first ? 24 : 28 + base, 0, HintEntry(33), nullptr, 0};
    out[3] = BUTTON{0, p == 1 ? 84 : 85, 46, 21, 0, 85, -1, 33 + base, first ? 33 : 37 + base, 0, HintEntry(34),
                    nullptr, 0};
}

} // namespace

// Any index above 4 becomes 4, the last entry of kHomes. The stats start zeroed, so a missing
// character leads to heroine 0 and not to an undefined number.
PORTRAITOBJ::PORTRAITOBJ(uint32_t characterIndex) : index(std::min<uint32_t>(characterIndex, 4))
{
    PLAYEROBJ* character = Character(index);
    PLAYERSTATS stats{};
    if (character != nullptr)
        character->GetStats(&stats);
    const Homes& home = kHomes[index];
    faceHome = home.face;
    menuHome = home.menu;
    cashHome = home.cash;
    bankHome = home.bank;
    cornerOffset = home.corner;
    // Portraits 0 and 2 stand on the left and move right to appear; the others move left.
    inward = index == 0 || index == 2 ? 1 : -1;
    lowerSpot = {IsHeroinePortrait() ? 712 : -192, 335};

    // The first portrait made loads the shared frame. It stays parked and hidden until a mode 5
    // movement needs it.
    if (gPortraitFrameA == nullptr) {
        gPortraitFrameA = LoadCorner(kFrameAPicture);
        MovePicture(gPortraitFrameA, kFrameAParked.x, kFrameAParked.y);
        if (gScreen != nullptr && gPortraitFrameA != nullptr) {
            gScreen->AddObject(kPortraitFrameASlot, gPortraitFrameA, 0);
            gScreen->ShowObject(gPortraitFrameA, 0);
        }
    }
    corner = LoadCorner(IsHeroinePortrait() ? 951 : (index == 0 || index == 2 ? 949 : 950));
    if (!IsHeroinePortrait())
        lower = LoadImage(gSprite2Pack, kLowerFirst + index);
    for (int i = 0; i < 4; ++i)
        gaugePictures[i] = LoadImage(gSprite2Pack, kGaugePictureNumbers[i]);
    for (uint32_t i = 0; i < 7; ++i)
        icons[i] = LoadImage(gSprite2Pack, kFirstIcon + i);
    numberBacking = LoadImage(gSprite2Pack, kNumberBackingPicture);
    // A heroine number outside 0..3 shows heroine 0's faces.
    const uint32_t heroine = stats.values[STAT_HEROINE] < 4 ? stats.values[STAT_HEROINE] : 0;
    // The player table has four entries, so index 4 must take the heroine branch.
    const uint32_t base = IsHeroinePortrait() ? kHeroineFaceBases[heroine] : kPlayerFaceBases[index];
    for (uint32_t e = 0; e < kPortraitExpressions; ++e)
        expressions[e] = LoadImage(gSprite2Pack, base + e);

    face = TransparentPicture(kFaceWidth, kFaceHeight, IMAGE_KEYED);
    menu = TransparentPicture(kMenuWidth, kMenuHeight, IMAGE_KEYED);
    cashBacking = LoadImage(gSprite2Pack, kCashBackingPicture);
    bankBacking = LoadImage(gSprite2Pack, kBankBackingPicture);
    gCashCounters[index] = new DIGITCOUNTEROBJ(gSprite2Pack, kCounterDigits, nullptr);
    gBankCounters[index] = new DIGITCOUNTEROBJ(gSprite2Pack, kCounterDigits, nullptr);

    // The menu's buttons are placed against its shown place; the picture
    // then goes home.
    BUTTON records[4];
    MenuRecords(IsHeroinePortrait() ? 0 : index, records);
    // This is where ten steps inward bring the menu: x -64 + 200 = 136 for portrait 0, 660 - 200 =
    // 460 for portrait 1. It must match the distance moved in RunMovement's modes 3 and 4, or the
    // buttons would not lie where the menu is shown.
    MovePicture(menu, menuHome.x + inward * 10 * kStep, menuHome.y);
    delete gCommandMenus[index];
    auto* buttons = new BUTTONPANELOBJ(4, records, 0, nullptr, gSprite2Pack, menu);
    BUTTONANIM anims[4];
    for (int i = 0; i < 4; ++i)
        anims[i] = BUTTONANIM{records[i].normalPicture, records[i].normalPicture + 8, records[i].normalPicture, 1, 1};
    buttons->SetAnimations(4, anims);
    buttons->SetChooseSound(1);
    buttons->SetMoveSound(2);
    buttons->Redraw();
    gCommandMenus[index] = buttons;

    if (gScreen != nullptr) {
        // Everything goes up hidden; ShowPieces turns on what a movement needs just before it
        // starts.
        auto add = [](int32_t slot, IMAGE* picture) {
            if (picture == nullptr)
                return;
            gScreen->AddObject(slot, picture, 0);
            gScreen->ShowObject(picture, 0);
        };
        add(kPortraitFaceSlot + static_cast<int32_t>(index), face);
        add(kPortraitMenuSlot + static_cast<int32_t>(index), menu);
        add(kPortraitCornerSlot + static_cast<int32_t>(index), corner);
        // Backings and counters take slots in pairs, hence the factor 2: portrait 3 has its cash
        // backing at offset 6 and the counter, added below, at offset 7.
        add(kCashBackingSlot + 2 * static_cast<int32_t>(index), cashBacking);
        add(kBankBackingSlot + 2 * static_cast<int32_t>(index), bankBacking);
        for (auto [counter, slot] : {std::pair{gCashCounters[index], kCashBackingSlot},
                                     std::pair{gBankCounters[index], kBankBackingSlot}}) {
            gScreen->AddObjectFrom(slot + 2 * static_cast<int32_t>(index) + 1, counter, SLOT_TICK_FIRST);
            gScreen->ShowObject(counter, 0);
        }
    }
    PlaceHome();
}

PORTRAITOBJ::~PORTRAITOBJ()
{
    // The wrappers refer to the members themselves, so the null set below reaches them. These five
    // pictures are in display slots and must leave them before they are freed; the ones after this
    // loop were never added to the screen.
    for (IMAGE*& picture : {std::ref(face), std::ref(menu), std::ref(cashBacking), std::ref(bankBacking),
                            std::ref(corner)}) {
        if (gScreen != nullptr && picture != nullptr)
            gScreen->RemoveObject(picture);
        FreeImage(picture);
        picture = nullptr;
    }
    for (IMAGE* picture : expressions)
        FreeImage(picture);
    for (IMAGE* picture : gaugePictures)
        FreeImage(picture);
    for (IMAGE* picture : icons)
        FreeImage(picture);
    FreeImage(numberBacking);
    FreeImage(lower);
    // The shared corner goes with the first portrait deleted, once.
    if (gPortraitFrameA != nullptr) {
        // With the pointer null, later destructors skip this block, and portraits still alive pass
        // over the frame in MovePicture and ShowPieces.
        if (gScreen != nullptr)
            gScreen->RemoveObject(gPortraitFrameA);
        FreeImage(gPortraitFrameA);
        gPortraitFrameA = nullptr;
    }
    for (DIGITCOUNTEROBJ** counters : {gCashCounters, gBankCounters}) {
        if (counters[index] == nullptr)
            continue;
        if (gScreen != nullptr)
            gScreen->RemoveObject(counters[index]);
        delete counters[index];
        counters[index] = nullptr;
    }
}

// Nothing moves yet: the next Update carries the request out, and a second call before that
// replaces the first. The argument matters only to portrait 1 in modes 3 and 4.
void PORTRAITOBJ::SetMode(uint32_t newMode, uint32_t argument)
{
    mode = newMode;
    modeArgument = argument;
}

// The layout is kept in the character, not here. RunMovement records 2, 3 or 7 after showing in
// modes 5, 7 and 9, and 4 after hiding in modes 6, 8 and 10; modes 3 and 4 leave it alone.
void PORTRAITOBJ::SetLayout(uint32_t layout)
{
    if (PLAYEROBJ* character = Character(index))
        character->SetWindowLayout(layout);
}

// Alternates a normal face with a briefly shown second one, 6 and 7 in condition 1, 0 and 1
// otherwise. Condition 2 holds face 8, leaves the timer where it stood and asks for a redraw on
// each call.
void PORTRAITOBJ::UpdateExpression()
{
    PLAYEROBJ* character = Character(index);
    if (character == nullptr)
        return;
    const uint32_t condition = character->GetCondition();
    if (condition == 2) {
        character->SetFace(8, 0);
        gPortraitRedraw = 1;
        return;
    }
    const bool ill = condition == 1;
    uint32_t& delay = ill ? gConditionFaceDelay : gFaceDelay;
    const uint32_t normalFace = ill ? 6 : 0;
    const uint32_t otherFace = ill ? 7 : 1;
    ++faceTimer;
    // "At or beyond": another portrait may have changed the shared delay
    // while this timer stood past its target.
    if (faceTimer >= delay + 55) {
        character->SetFace(normalFace, 0);
        gPortraitRedraw = 1;
        faceTimer = 0;
        delay = static_cast<uint32_t>(RandomBelow(30));
    } else if (faceTimer >= delay + 50 && character->face != otherFace) {
        // With a delay of 10 this face is set when the timer reads 60. The extra increment makes
        // that 61, so the normal face returns four calls later, at 65. The face test above keeps
        // the extra increment to one per cycle.
        character->SetFace(otherFace, 0);
        gPortraitRedraw = 1;
        ++faceTimer;
    }
}

void PORTRAITOBJ::Update(int32_t redraw, int32_t refreshMoney)
{
    PLAYEROBJ* character = Character(index);
    if (refreshMoney != 0 && character != nullptr)
        character->ClampMoney();
    // Before the stats are read and the face drawn, so that a face changed in this call is also
    // redrawn in it.
    UpdateExpression();
    PLAYERSTATS stats{};
    if (character != nullptr)
        character->GetStats(&stats);
    // A face outside the expressions shows expression 0.
    const uint32_t expression = stats.values[STAT_FACE] < kPortraitExpressions ? stats.values[STAT_FACE] : 0;
    if (face != nullptr && (redraw != 0 || gPortraitRedraw != 0)) {
        FillImage(face, kTransparentColour);
        DrawPictureAt(expressions[expression], face, 0, 0);
        gPortraitRedraw = 0;
    }
    // The lower picture every time: it also wipes the icon's last place.
    if (!IsHeroinePortrait())
        DrawPictureAt(lower, face, 0, kLowerY);
    // Gauge and status are drawn over the lower picture on each call, even when the expression
    // itself is not redrawn.
    if (character != nullptr && character->GetControlType() != CONTROL_HEROINE) {
        DrawGauge(1, 63, face, character->GetGaugeValue(), 100);
        DrawStatus(face);
    }
    // The copy must be current before RunMovement, which presents many frames of its own before it
    // returns.
    if (face != nullptr)
        UpdateImageCopy(face);
    RunMovement();
    if (face != nullptr)
        UpdateImageCopy(face);
}

// Fills rows from the bottom by the share value / maximum. The full rows use picture 0 below 40
// per cent, 1 below 80 and 2 from there on; the remaining rows use picture 3. A value of 50 out of
// 100 fills half the rows with picture 1. A maximum of 0 gives an empty gauge, and a value above
// the maximum fills it without running over.
void PORTRAITOBJ::DrawGauge(int32_t gx, int32_t gy, IMAGE* target, int32_t value, int32_t maximum)
{
    const float share = maximum != 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
    const int32_t filled = std::clamp(static_cast<int32_t>(share * kGaugeRows), 0, kGaugeRows);
    const float percent = share * 100.0f;
    IMAGE* full = gaugePictures[percent < 40.0f ? 0 : percent < 80.0f ? 1 : 2];
    // Row 0 is the top one, so kGaugeRows - r is the row's height counted from the bottom, 1 for
    // the lowest.
    for (int32_t r = 0; r < kGaugeRows; ++r)
        DrawPictureAt(kGaugeRows - r <= filled ? full : gaugePictures[3], target, gx, gy + r);
}

void PORTRAITOBJ::DrawStatus(IMAGE* target)
{
    PLAYEROBJ* character = Character(index);
    if (character == nullptr)
        return;
    DrawPictureAt(numberBacking, target, 10, 118);
    char points[16];
    std::snprintf(points, sizeof points, "%2d", character->GetPoints());
    DrawGlyphsAt(points, target, 30, 125, 2);
    const uint32_t condition = character->GetCondition();
    // Conditions 1 to 6 use icons 0 to 5 and condition 8 uses icon 6; 0, 7 and anything else show
    // none.
    int icon = -1;
    if (condition >= 1 && condition <= 6)
        icon = static_cast<int>(condition) - 1;
    else if (condition == 8)
        icon = 6;
    if (icon < 0)
        return;
    // Reached only when an icon is shown, so the bobbing rests otherwise. The offsets are shared:
    // two portraits with icons advance them twice in a round of updates.
    Bob(gIconBob, gIconBobUp, gIconBobCount);
    Bob(gDigitBob, gDigitBobUp, gDigitBobCount);
    DrawPictureAt(icons[icon], target, 79, 104 + gIconBob);
    // Only a single digit has a picture here: 7 turns draw picture 55, while 10 or a negative
    // number draw nothing.
    const int32_t turns = character->GetFirstToolTurns();
    if (turns >= 0 && turns <= 9 && gFontsPack != nullptr)
        DrawPackPicture(gFontsPack, 48 + turns, target, 99, 104 + gDigitBob);
}

// Moves only the chosen pieces and ignores the points of the others, so callers may pass the homes
// for those. Corner and frame A are placed from the face's point, and each counter goes with its
// backing.
void PORTRAITOBJ::Place(const Pieces& pieces, PORTRAITPOINT faceAt, PORTRAITPOINT cashAt, PORTRAITPOINT bankAt,
                        PORTRAITPOINT menuAt)
{
    if (pieces.face)
        MovePicture(face, faceAt.x, faceAt.y);
    if (pieces.corner)
        MovePicture(corner, faceAt.x + cornerOffset.x, faceAt.y + cornerOffset.y);
    if (pieces.frameA)
        MovePicture(gPortraitFrameA, faceAt.x + kFrameAOffset.x, faceAt.y + kFrameAOffset.y);
    if (pieces.menu)
        MovePicture(menu, menuAt.x, menuAt.y);
    if (pieces.backings) {
        MovePicture(cashBacking, cashAt.x, cashAt.y);
        MovePicture(bankBacking, bankAt.x, bankAt.y);
        if (gCashCounters[index] != nullptr)
            gCashCounters[index]->SetPos(cashAt.x + kCounterDx, cashAt.y);
        if (gBankCounters[index] != nullptr)
            gBankCounters[index]->SetPos(bankAt.x + kCounterDx, bankAt.y);
    }
}

// Only turns pieces on. Hiding moves them back to their homes instead; frame A alone is switched
// off again, at the end of mode 6.
void PORTRAITOBJ::ShowPieces(const Pieces& pieces)
{
    if (gScreen == nullptr)
        return;
    if (pieces.face)
        gScreen->ShowObject(face, 1);
    if (pieces.corner && corner != nullptr)
        gScreen->ShowObject(corner, 1);
    if (pieces.frameA && gPortraitFrameA != nullptr)
        gScreen->ShowObject(gPortraitFrameA, 1);
    if (pieces.menu)
        gScreen->ShowObject(menu, 1);
    if (pieces.backings) {
        gScreen->ShowObject(cashBacking, 1);
        gScreen->ShowObject(bankBacking, 1);
        if (gCashCounters[index] != nullptr)
            gScreen->ShowObject(gCashCounters[index], 1);
        if (gBankCounters[index] != nullptr)
            gScreen->ShowObject(gBankCounters[index], 1);
    }
}

void PORTRAITOBJ::PlaceHome()
{
    // Frame A stays out: it is shared, and another portrait may be using it.
    Pieces all;
    all.face = all.corner = all.menu = all.backings = true;
    Place(all, faceHome, cashHome, bankHome, menuHome);
}

// Plays a whole movement before returning. Each round presents a frame, then calls at with 1, 2
// and so on up to steps; the last call flips shown, which ends the loop. The final place is
// therefore presented only by the next frame after the loop. When nothing has to move, at is never
// called, but step and mode are still cleared so that the request is not repeated.
template <typename At>
void PORTRAITOBJ::Move(int steps, bool show, At at)
{
    // A show while shown, or a hide while hidden, does nothing more.
    while ((shown != 0) != show) {
        ModalStep();
        ++step;
        at(static_cast<int32_t>(step));
        if (static_cast<int>(step) >= steps)
            shown = show ? 1 : 0;
    }
    step = 0;
    mode = 0;
}

// Carries out the mode set by SetMode. Modes 3 and 4 slide the portrait at its own home, 5 and 6
// at the top right with frame A, 7 and 8 the heroine's face from middleLeft, 9 and 10 the face
// from lowerSpot.
void PORTRAITOBJ::RunMovement()
{
    if (mode == 0)
        return;
    // Modes 11 and 12 (the heroine beside player 1's corner, asked for by
    // the tools) move as 7 and 8.
    const uint32_t requested = mode == 11 || mode == 12 ? mode - 4 : mode;
    if (requested < 3 || requested > 10 || ((requested == 7 || requested == 8) && !IsHeroinePortrait())) {
        mode = 0;  // nothing of this portrait moves in these modes
        return;
    }
    // Odd modes show, even ones hide; a show while shown or a hide while
    // hidden moves nothing, so it is not heard either.
    if ((shown != 0) != (requested % 2 == 1))
        PlaySfx(kPortraitSound);
    // With a non-zero argument portrait 1 moves its menu alone in modes 3 and 4, and the face and
    // money stay where they are.
    const bool menuOnly = index == 1 && modeArgument != 0;
    Pieces pieces;
    const int32_t in = inward * kStep;
    switch (requested) {
    case 3:
    case 4: {
        if (IsHeroinePortrait()) {
            pieces.face = pieces.corner = true;
        } else if (menuOnly) {
            pieces.menu = true;
        } else {
            pieces.face = pieces.corner = pieces.menu = pieces.backings = true;
        }
        const bool show = requested == 3;
        if (show)
            ShowPieces(pieces);
        // A menu comes out only for a human standing at it: a computer's
        // never leaves its home, nor does one whose seat is shown in
        // another's turn or on the weekend, where nobody can choose from
        // it. A menu that is out goes back whoever plays the seat now.
        Pieces moved = pieces;
        PLAYEROBJ* character = Character(index);
        moved.menu = pieces.menu && (show ? character != nullptr && character->GetControlType() == CONTROL_HUMAN &&
                                                character->IsAtCommand() != 0
                                          : menu != nullptr && (menu->x != menuHome.x || menu->y != menuHome.y));
        Move(10, show, [&](int32_t s) {
            // Hiding runs the same path backwards and ends at distance 0, the home. For portrait
            // 1, step 3 of showing gives -60 and face x 652; step 3 of hiding gives -140 and x
            // 572.
            const int32_t d = in * (show ? s : 10 - s);
            Place(moved, {faceHome.x + d, faceHome.y}, {cashHome.x + d, cashHome.y}, {bankHome.x + d, bankHome.y},
                  {menuHome.x + d, menuHome.y});
        });
        break;
    }
    case 5:
    case 6: {
        const bool show = requested == 5;
        if (IsHeroinePortrait()) {
            pieces.face = pieces.corner = true;
        } else {
            pieces.face = pieces.frameA = pieces.backings = true;
        }
        if (show) {
            Pieces visible = pieces;
            // The menu is turned on but not moved, because pieces, which Place gets below, leaves
            // it out.
            visible.menu = !IsHeroinePortrait();
            ShowPieces(visible);
        }
        Move(10, show, [&](int32_t s) {
            // Always to the left, whatever side the portrait's own home is on, since this place is
            // at the right edge.
            const int32_t d = -kStep * (show ? s : 10 - s);
            Place(pieces, {topRightFace.x + d, topRightFace.y}, {topRightCash.x + d, topRightCash.y},
                  {topRightBank.x + d, topRightBank.y}, menuHome);
        });
        if (show) {
            SetLayout(2);
        } else {
            SetLayout(4);
            // The slide ends at the top right starting points, which need not be this portrait's
            // homes, so the pieces are put back for the next mode 3.
            PlaceHome();
            if (!IsHeroinePortrait() && gPortraitFrameA != nullptr) {
                MovePicture(gPortraitFrameA, kFrameAParked.x, kFrameAParked.y);
                if (gScreen != nullptr)
                    gScreen->ShowObject(gPortraitFrameA, 0);
            }
        }
        break;
    }
    case 7:
    case 8:
        // Twenty steps of 20 pixels, so the face travels 400 to the right of middleLeft.
        MoveFaceAlone(requested == 7, 20, middleLeft, kStep, 3, false);
        break;
    default:  // 9 and 10
        MoveFaceAlone(requested == 9, 10, lowerSpot, IsHeroinePortrait() ? -kStep : kStep, 7, true);
        break;
    }
}

// Slides face and corner from start by way pixels a step; hiding ends at start and then puts them
// back home. With showAll the menu and backings are turned on too but stay at their places. The
// layout is recorded even when Move had nothing to do.
void PORTRAITOBJ::MoveFaceAlone(bool show, int steps, PORTRAITPOINT start, int32_t way, uint32_t shownLayout,
                                bool showAll)
{
    Pieces pieces;
    pieces.face = pieces.corner = true;
    if (show) {
        Pieces visible = pieces;
        visible.menu = visible.backings = showAll;
        ShowPieces(visible);
    }
    Move(steps, show, [&](int32_t s) {
        const int32_t d = way * (show ? s : steps - s);
        Place(pieces, {start.x + d, start.y}, cashHome, bankHome, menuHome);
    });
    SetLayout(show ? shownLayout : 4);
    if (!show)
        Place(pieces, faceHome, cashHome, bankHome, menuHome);
}

// Makes only the portraits that are missing, so existing ones are kept on a second call, though
// the shared delays and the bobbing start again. Empty character slots get none.
void CreatePortraits()
{
    // The bobbing starts again with the board: the icon rising, the digit
    // falling; so do the faces' shared delays, which no save keeps, so a
    // game in a running program goes as in a fresh one.
    gFaceDelay = gConditionFaceDelay = 0;
    gPortraitRedraw = 0;
    gIconBob = gDigitBob = 0;
    gIconBobUp = 1;
    gDigitBobUp = 0;
    gIconBobCount = gDigitBobCount = 0;
    for (int i = 0; i < kPortraitCount; ++i)
        if (gPortraits[i] == nullptr && CharacterSlot(i) != nullptr)
            gPortraits[i] = new PORTRAITOBJ(static_cast<uint32_t>(i));
}

void DeletePortraits()
{
    for (int i = 0; i < kPortraitCount; ++i) {
        // The menu was given the portrait's menu picture, so it goes before the portrait that
        // frees it. The nulls let CreatePortraits build both anew.
        delete gCommandMenus[i];
        gCommandMenus[i] = nullptr;
        delete gPortraits[i];
        gPortraits[i] = nullptr;
    }
}
