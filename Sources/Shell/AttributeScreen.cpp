/*
 * Lets one human seat spend its points on attributes, traits and specials. Entering copies the
 * seat's stored record into gSetupEdit, the changes are made there, and leaving writes it back, so
 * the back button and Done both keep them. Attribute rows change through the panel's callbacks,
 * while options, Done and Reset come back to the frame phase as a chosen button. The column is
 * composed without a focus and kept in gEdit.clean; the focus picture is then laid over a canvas
 * restored from that copy.
 */
#include "Shell/AttributeScreen.h"

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Panels/Buttons.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"

SETUPRECORD gSetupEdit{};

namespace {

constexpr int32_t kBackSound = 123;
constexpr int32_t kStepSound = 121;
constexpr int32_t kChooseSound = 122;
constexpr int32_t kMoveSound = 119;
constexpr int kButtonCount = 24;
constexpr int32_t kDoneButton = 22;
constexpr int32_t kResetButton = 23;
constexpr int kRows = 6;

constexpr uint32_t kBarPicture = 87;
constexpr uint32_t kFocusPicture = 236;
constexpr uint32_t kMarkPicture = 195;
// Digit d is picture 137 + d, so 9 is picture 146.
constexpr uint32_t kFirstDigit = 137;

// What differs from seat to seat: the x positions, the pictures' entry numbers and the size of
// Done. The y positions are shared and stand outside.
struct SeatLayout {
    int32_t panelX;
    uint32_t panel, done, doneFocused, reset, resetFocused;
    int32_t rowX, firstOptionX, secondOptionX, doneX, doneW, doneH, resetX;
    int32_t areaX, valueX, barX, pointsX;
};
constexpr SeatLayout kSeats[kSetupSeats] = {
    {6, 205, 198, 199, 200, 201, 13, 13, 83, 94, 57, 28, 15, 22, 123, 51, 87},
    {164, 215, 208, 209, 210, 211, 170, 170, 240, 252, 27, 26, 173, 180, 280, 208, 245},
    {322, 225, 218, 219, 220, 221, 327, 329, 399, 410, 27, 26, 331, 338, 439, 367, 403},
    {480, 235, 228, 229, 230, 231, 484, 486, 556, 568, 27, 26, 489, 496, 595, 523, 561},
};
constexpr int32_t kOptionY[kTraitPairs] = {202, 219, 236, 253, 269, 286};
constexpr int32_t kSpecialY[2] = {338, 355};
constexpr int32_t kPointsY = 39;
constexpr int32_t kDigitWidth = 14;

// The first two numbers follow a column (button 8 has 6 and 10), the last two the numbering (7 and
// 9). The attribute rows have -1 there, because left and right step their value instead.
constexpr BUTTONNEIGHBOURS kNeighbours[kButtonCount] = {
    {22, 1, -1, -1},  {0, 2, -1, -1},   {1, 3, -1, -1},   {2, 4, -1, -1},   {3, 5, -1, -1},   {4, 6, -1, -1},
    {5, 8, 5, 7},     {5, 9, 6, 8},     {6, 10, 7, 9},    {7, 11, 8, 10},   {8, 12, 9, 11},   {9, 13, 10, 12},
    {10, 14, 11, 13}, {11, 15, 12, 14}, {12, 16, 13, 15}, {13, 17, 14, 16}, {14, 18, 15, 17}, {15, 19, 16, 18},
    {16, 20, 17, 19}, {17, 21, 18, 20}, {18, 22, 19, 21}, {19, 22, 20, 22}, {21, 23, 23, 0},  {22, 0, 22, 22},
};

struct AttributeState {
    int32_t seat;
    BUTTONPANELOBJ* panel;
    // The whole canvas as last composed, without a focus picture.
    IMAGE* clean;
    // The button whose focus picture is on the canvas now.
    int32_t drawnFocus;
    // Set by a chosen option or a reset, as changed is by an attribute step; either one has the
    // frame compose the column again.
    bool redraw;
    bool changed;
    IMAGE *panelPicture, *done, *doneFocused, *reset, *resetFocused, *bar, *focus, *mark;
    BUTTON buttons[kButtonCount];
    HeldButtonGuard guard;
};
AttributeState gEdit{};

void MakeButtons(int seat)
{
    const SeatLayout& l = kSeats[seat];
    for (int r = 0; r < kRows; ++r)
        gEdit.buttons[r] = SetupButton(l.rowX, 63 + 17 * r, 8, 13);
    // Button 6 + i stands for traits[i], so pair 2 has buttons 10 and 11, both at y 236.
    // ComposeColumn and ChooseSetupOption rely on this numbering.
    for (int k = 0; k < kTraitPairs; ++k) {
        gEdit.buttons[6 + 2 * k] = SetupButton(l.firstOptionX, kOptionY[k], 8, 13);
        gEdit.buttons[7 + 2 * k] = SetupButton(l.secondOptionX, kOptionY[k], 8, 13);
    }
    // The specials fill two columns line by line: button 20 (i = 2) opens the second line, at y
    // 355.
    for (int i = 0; i < kSpecialCount; ++i)
        gEdit.buttons[18 + i] = SetupButton(i % 2 == 0 ? l.firstOptionX : l.secondOptionX, kSpecialY[i / 2], 8, 13);
    gEdit.buttons[kDoneButton] = SetupButton(l.doneX, 389, l.doneW, l.doneH);
    gEdit.buttons[kResetButton] = SetupButton(l.resetX, 389, 77, 28);
}

void DrawRow(int r)
{
    const SeatLayout& l = kSeats[gEdit.seat];
    const int32_t value = gSetupEdit.attributes[r];
    // The bar is cut to the value's share of its width. Without the picture the number is still
    // drawn.
    if (gEdit.bar != nullptr)
        DrawPicturePart(gEdit.bar, gCanvas, l.barX, 68 + 17 * r, 0, 0, AttributeBarWidth(value, gEdit.bar->width),
                        gEdit.bar->height);
    DrawDigitNumber(l.valueX, 59 + 17 * r, value, 2, kDigitWidth);
}

void DrawPoints()
{
    DrawDigitNumber(kSeats[gEdit.seat].pointsX, kPointsY, gSetupEdit.pointsLeft, 3, kDigitWidth);
}

// The panel picture goes first to cover the old marks, bars and digits, then comes what gSetupEdit
// holds, and last the canvas is saved into gEdit.clean. The focus must be drawn after this call,
// or the clean copy would keep it and it would stay behind when the focus moves on.
void ComposeColumn()
{
    const SeatLayout& l = kSeats[gEdit.seat];
    DrawPictureAt(gEdit.panelPicture, gCanvas, l.panelX, 0);
    DrawPictureAt(gEdit.done, gCanvas, gEdit.buttons[kDoneButton].x, gEdit.buttons[kDoneButton].y);
    DrawPictureAt(gEdit.reset, gCanvas, gEdit.buttons[kResetButton].x, gEdit.buttons[kResetButton].y);
    DrawPoints();
    for (int i = 0; i < 2 * kTraitPairs; ++i)
        if (gSetupEdit.traits[i] == 1)
            DrawPictureAt(gEdit.mark, gCanvas, gEdit.buttons[6 + i].x + 5, gEdit.buttons[6 + i].y - 2);
    for (int i = 0; i < kSpecialCount; ++i)
        if (gSetupEdit.specials[i] == 1)
            DrawPictureAt(gEdit.mark, gCanvas, gEdit.buttons[18 + i].x + 5, gEdit.buttons[18 + i].y - 2);
    for (int r = 0; r < kRows; ++r)
        DrawRow(r);
    DrawWholeImage(gEdit.clean, gCanvas);
}

// Done and Reset have focused pictures of their own, the other buttons share one. A number outside
// the buttons draws nothing.
void DrawFocus(int32_t s)
{
    IMAGE* picture = s == kDoneButton ? gEdit.doneFocused : s == kResetButton ? gEdit.resetFocused : gEdit.focus;
    if (s >= 0 && s < kButtonCount)
        DrawPictureAt(picture, gCanvas, gEdit.buttons[s].x, gEdit.buttons[s].y);
}

// The area of the seat panel picture at (x, y) of the screen drawn back.
void ClearArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The panel picture stands at (panelX, 0), so only x is shifted: on seat 1, screen x 180 is
    // column 16 of the picture.
    const int32_t panelX = kSeats[gEdit.seat].panelX;
    DrawPicturePart(gEdit.panelPicture, gCanvas, x, y, x - panelX, y, width, height);
}

// Moves one point between the row's value and pointsLeft, so that their sum stays the same.
// Returns 1 only for a direction event with neither left nor right held, which changes nothing,
// and 0 in the other cases.
int32_t AdjustAttribute(int row, BUTTONEVENT* event)
{
    if (event == nullptr || event->code != BUTTON_DIRECTION)
        return 0;
    const uint32_t held = event->heldDirections;
    if ((held & (PAD_LEFT | PAD_RIGHT)) == 0)
        return 1;
    PlaySfx(kStepSound);
    int32_t& value = gSetupEdit.attributes[row];
    bool changed = false;
    // Left wins when both are held. A value stays within 0 to 99, which is what the row's two
    // digits can show, and going up needs a point left.
    if ((held & PAD_LEFT) != 0) {
        if (value > 0) {
            --value;
            ++gSetupEdit.pointsLeft;
            changed = true;
        }
    } else if (gSetupEdit.pointsLeft > 0 && value < 99) {
        ++value;
        --gSetupEdit.pointsLeft;
        changed = true;
    }
    // The background is drawn back before the new number and bar, since a shorter bar would not
    // cover the longer one.
    if (changed && gEdit.panelPicture != nullptr) {
        const SeatLayout& l = kSeats[gEdit.seat];
        ClearArea(l.areaX, 59 + 17 * row, 138, 17);
        DrawRow(row);
        ClearArea(l.pointsX, kPointsY, 50, 17);
        DrawPoints();
    }
    // The drawing above reached only the canvas; composing again brings the new value into the
    // clean copy too, or the next focus move would restore the old one. It is set even when a
    // limit stopped the step.
    gEdit.changed = true;
    return 0;
}

void LoadPictures(int seat)
{
    const SeatLayout& l = kSeats[seat];
    gEdit.panelPicture = LoadFrontPicture(l.panel);
    gEdit.done = LoadFrontPicture(l.done);
    gEdit.doneFocused = LoadFrontPicture(l.doneFocused);
    gEdit.reset = LoadFrontPicture(l.reset);
    gEdit.resetFocused = LoadFrontPicture(l.resetFocused);
    gEdit.bar = LoadFrontPicture(kBarPicture);
    gEdit.focus = LoadFrontPicture(kFocusPicture);
    gEdit.mark = LoadFrontPicture(kMarkPicture);
}

void EnterAttributes(STATEMACHINE* machine)
{
    const uint32_t seat = machine->ParamWord();
    // A seat out of range falls back to 0, which keeps the index into kSeats valid.
    gEdit.seat = seat < kSetupSeats ? static_cast<int32_t>(seat) : 0;
    LoadPictures(gEdit.seat);
    gEdit.clean = CreateImage(640, 480, 0);
    gEdit.drawnFocus = 0;
    gEdit.redraw = gEdit.changed = false;
    // The frame reads the back button through this guard, so it is told first what was held at
    // entry.
    gEdit.guard.Enter(MenuButtonsAtEntry());
    // The buttons and the record must be ready before ComposeColumn, which takes positions from
    // the one and values from the other.
    MakeButtons(gEdit.seat);
    gSetupEdit = gSetupRecords[gEdit.seat];
    ComposeColumn();
    // Matches the drawnFocus of 0 set above; the first frame redraws only if the panel reports
    // another button.
    DrawFocus(0);
    PresentScreen();
    UpdateImageCopy(gCanvas);
    gEdit.panel = new BUTTONPANELOBJ(kButtonCount, gEdit.buttons, 0, gControllerMgr.get(), gInterjPack, nullptr);
    gEdit.panel->SetNeighbours(kButtonCount, kNeighbours);
    static constexpr BUTTONCALLBACK kCallbacks[6] = {AdjustAttribute1, AdjustAttribute2, AdjustAttribute3,
                                                AdjustAttribute4, AdjustAttribute5, AdjustAttribute6};
    for (uint32_t r = 0; r < 6; ++r)
        gEdit.panel->SetCallback(r, kCallbacks[r], 0);
    gEdit.panel->SetChooseSound(kChooseSound);
    gEdit.panel->SetMoveSound(kMoveSound);
}

void FrameOfAttributes(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    // Back is tested before the panel is updated, so that frame takes no other choice.
    if (gEdit.guard.Filter(gControllerMgr->GetButtons()) == BUTTON_2) {
        PlaySfx(kBackSound);
        machine->request = SM_GOTO | SM_RETURN;
        return;
    }
    BUTTONRESULT result{};
    const int32_t s = gEdit.panel->Update(&result);
    if (result.code == BUTTON_RESULT_CHOSEN) {
        if (s == kDoneButton) {
            machine->request = SM_GOTO | SM_RETURN;
            return;
        }
        if (s == kResetButton) {
            // The stored record is reset and then copied. Without the copy, leaving would write
            // the old working values over the reset ones.
            ResetSetupRecords(gEdit.seat);
            gSetupEdit = gSetupRecords[gEdit.seat];
            gEdit.redraw = true;
        } else if (s >= 6 && s <= 21) {
            // The result is not looked at: a refused choice costs only a redraw.
            ChooseSetupOption(gSetupEdit, s);
            gEdit.redraw = true;
        }
    }
    bool composed = false;
    if (gEdit.redraw || gEdit.changed) {
        gEdit.redraw = gEdit.changed = false;
        ComposeColumn();
        composed = true;
    }
    // Restoring the clean canvas takes the old focus picture away. After a composing this is
    // needed even with the same button, since the new column has no focus drawn.
    if (s != gEdit.drawnFocus || composed) {
        DrawWholeImage(gCanvas, gEdit.clean);
        DrawFocus(s);
        gEdit.drawnFocus = s;
    }
    UpdateImageCopy(gCanvas);
}

void LeaveAttributes(STATEMACHINE*)
{
    if (gEdit.panel != nullptr)
        gEdit.panel->Delete(1);
    gEdit.panel = nullptr;
    for (IMAGE** p : {&gEdit.panelPicture, &gEdit.done, &gEdit.doneFocused, &gEdit.reset, &gEdit.resetFocused,
                      &gEdit.bar, &gEdit.focus, &gEdit.mark, &gEdit.clean})
        FreeFrontPicture(*p);
    gSetupRecords[gEdit.seat] = gSetupEdit;
}

} // namespace

// Each callback fixes its row itself; the argument passed along is not read.
int32_t AdjustAttribute1(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(0, event); }
int32_t AdjustAttribute2(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(1, event); }
int32_t AdjustAttribute3(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(2, event); }
int32_t AdjustAttribute4(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(3, event); }
int32_t AdjustAttribute5(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(4, event); }
int32_t AdjustAttribute6(intptr_t, BUTTONEVENT* event) { return AdjustAttribute(5, event); }

// The divisor picks one digit at a time from the left: 7 with three digits gives 0, 0, 7, and 123
// with two digits shows 23. The value must not be negative, as each digit serves as an index. The
// ten pictures are loaded and freed on every call.
void DrawDigitNumber(int32_t x, int32_t y, int32_t value, int32_t digits, int32_t width)
{
    IMAGE* pictures[10];
    for (uint32_t d = 0; d < 10; ++d)
        pictures[d] = LoadFrontPicture(kFirstDigit + d);
    const int32_t height = pictures[0] != nullptr ? pictures[0]->height : 0;
    for (int32_t i = 0; i < digits; ++i) {
        int32_t divisor = 1;
        for (int32_t k = 0; k < digits - 1 - i; ++k)
            divisor *= 10;
        const int32_t digit = (value / divisor) % 10;
        DrawPicturePart(pictures[digit], gCanvas, x + i * width, y, 0, 0, width, height);
    }
    for (IMAGE*& p : pictures)
        FreeFrontPicture(p);
}

int32_t AttributeBarWidth(int32_t value, int32_t width)
{
    // The value becomes a percentage first, so that 99 gives 100 and the full width. Both
    // divisions round down: 50 gives 50 percent, which is 100 of a bar 200 wide.
    return value * 100 / 99 * width / 100;
}

bool ChooseSetupOption(SETUPRECORD& record, int32_t button)
{
    int32_t& points = record.pointsLeft;
    if (button >= 18 && button <= 21) {
        int32_t& special = record.specials[button - 18];
        // A special costs 40 points and gives the same 40 back when taken off.
        if (special != 0) {
            special = 0;
            points += 40;
            return true;
        }
        if (points < 40)
            return false;
        special = 1;
        points -= 40;
        return true;
    }
    if (button < 6 || button > 17)
        return false;
    // Within a pair at most one trait gets set: the first costs 30 points, the second gives 20.
    // Button 9 is pair 1, second trait.
    const int pair = (button - 6) / 2;
    int32_t& first = record.traits[2 * pair];
    int32_t& second = record.traits[2 * pair + 1];
    if ((button - 6) % 2 == 0) {
        if (first != 0) {
            first = 0;
            points += 30;
        } else if (second != 0) {
            // Changing from the second to the first returns the 20 points it gave and pays 30,
            // hence 50.
            if (points < 50)
                return false;
            second = 0;
            first = 1;
            points -= 50;
        } else {
            if (points < 30)
                return false;
            first = 1;
            points -= 30;
        }
        return true;
    }
    // Taking the second off means paying its 20 points back, so it is refused when they are
    // already spent.
    if (second != 0) {
        if (points < 20)
            return false;
        second = 0;
        points -= 20;
        return true;
    }
    // Changing from the first to the second refunds 30 and gives 20: with 10 points left it ends
    // at 60.
    if (first != 0) {
        first = 0;
        points += 30;
    }
    second = 1;
    points += 20;
    return true;
}

uint32_t RunAttributeState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterAttributes, FrameOfAttributes, nullptr, LeaveAttributes});
}
