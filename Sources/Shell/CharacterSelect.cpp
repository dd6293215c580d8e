// The character selection: who plays each of the four seats (the computer,
// or a human on one device), with the attribute screen opened per human
// seat; confirm leads on to the heroine choice.
#include <array>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/StateMachine.h"
#include "Panels/Buttons.h"
#include "Shell/ControllerSetup.h"
#include "Shell/FrontFrame.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"
#include "Shell/SetupScreens.h"

namespace {

constexpr int32_t kBackSound = 123;
constexpr int32_t kConfirmSound = 122;
constexpr int32_t kSeatSound = 132;
constexpr int32_t kMoveSound = 119;
constexpr int kButtonCount = 10;
constexpr int32_t kConfirmButton = 8;
// Buttons 0 to 7 go in pairs, two for each seat: the even one changes who plays it, the odd one
// opens its attributes. Confirm and back follow as 8 and 9.
constexpr int32_t kBackButton = 9;

constexpr int32_t kSeatX[kSetupSeats] = {6, 164, 322, 480};
constexpr uint32_t kSeatCurrent[kSetupSeats] = {204, 214, 224, 234};
constexpr uint32_t kSeatComputer[kSetupSeats] = {202, 212, 222, 232};
constexpr uint32_t kSeatHuman[kSetupSeats] = {203, 213, 223, 233};
constexpr uint32_t kAttributeNormal[kSetupSeats] = {196, 206, 216, 226};
constexpr uint32_t kAttributeFocused[kSetupSeats] = {197, 207, 217, 227};
constexpr uint32_t kAttributeComputer[kSetupSeats] = {110, 111, 112, 113};
// By controller code: normal and focused.
constexpr uint32_t kCodePictures[9][2] = {{92, 93},   {100, 101}, {94, 95},   {96, 97},  {98, 99},
                                          {102, 103}, {104, 105}, {106, 107}, {108, 109}};

struct Rect {
    int32_t x, y, w, h;
};
constexpr Rect kButtons[kButtonCount] = {
    {49, 309, 65, 59},  {33, 378, 97, 38},  {208, 309, 65, 59}, {193, 378, 97, 38}, {366, 309, 65, 59},
    {351, 378, 97, 38}, {526, 309, 65, 59}, {509, 378, 97, 38}, {525, 441, 48, 39}, {577, 441, 48, 39},
};
// Indexed by button, like kButtons. Button 0 leads to 8, 1, 6 and 2: confirm, its own attribute
// button and the device buttons of seats 3 and 1, so the row of seats wraps round.
constexpr BUTTONNEIGHBOURS kNeighbours[kButtonCount] = {
    {8, 1, 6, 2}, {0, 8, 6, 2}, {8, 3, 0, 4}, {2, 8, 0, 4}, {8, 5, 2, 6},
    {4, 8, 2, 6}, {8, 7, 4, 0}, {6, 8, 4, 0}, {0, 9, 6, 9}, {8, 8, 8, 8},
};

// Picture numbers loaded on entry, by entry number.
constexpr uint32_t kFirstPicture = 85;
// Together with the first number this sizes the picture array: 236 - 85 + 1 = 152 slots. Only the
// numbers that LoadSelectPictures names are filled; the rest stay null.
constexpr uint32_t kLastPicture = 236;

struct SelectState {
    // A working copy of the seats' controller codes: 0 is the computer, above 0 a human's device.
    // The setup records get them only on a confirm that is accepted.
    int32_t codes[kSetupSeats];
    int32_t currentSeat;
    // The focus the canvas was last composed for; a frame redraws only when the panel reports
    // another one.
    int32_t drawnFocus;
    BUTTONPANELOBJ* panel;
    // Holds the finished screen while the attribute screen is open, so that the return needs no
    // new composition.
    IMAGE* canvasCopy;
    std::array<IMAGE*, kLastPicture - kFirstPicture + 1> pictures;
    HeldButtonGuard guard;
};
SelectState gSelect{};
// Persists from one visit to the next.
uint32_t gSelectSeenButtons = 0;

IMAGE* Picture(uint32_t n)
{
    return n >= kFirstPicture && n <= kLastPicture ? gSelect.pictures[n - kFirstPicture] : nullptr;
}

void LoadSelectPictures()
{
    // Fills a slot only when it is null, so a number named twice is loaded once. The index is not
    // checked here: every number in the tables has to lie between 85 and 236.
    auto load = [](uint32_t n) {
        if (gSelect.pictures[n - kFirstPicture] == nullptr)
            gSelect.pictures[n - kFirstPicture] = LoadFrontPicture(n);
    };
    load(85);
    for (int i = 0; i < kSetupSeats; ++i) {
        load(kSeatCurrent[i]);
        load(kSeatComputer[i]);
        load(kSeatHuman[i]);
        load(kAttributeNormal[i]);
        load(kAttributeFocused[i]);
        load(kAttributeComputer[i]);
    }
    for (const auto& pair : kCodePictures) {
        load(pair[0]);
        load(pair[1]);
    }
    for (uint32_t n : {88u, 89u, 90u, 91u})
        load(n);
}

// Paints back to front: background, seat panels, device buttons, attribute buttons, then confirm
// and back. The focus only picks between normal and focused pictures; the seat highlight comes
// from currentSeat.
void Compose(IMAGE* target, int32_t focus)
{
    DrawPictureAt(Picture(85), target, 0, 0);
    for (int i = 0; i < kSetupSeats; ++i) {
        // Being current outranks the code: seat 1 shows 214 when current, otherwise 212 for the
        // computer and 213 for a human.
        const uint32_t seat = i == gSelect.currentSeat  ? kSeatCurrent[i]
                              : gSelect.codes[i] == 0 ? kSeatComputer[i]
                                                      : kSeatHuman[i];
        DrawPictureAt(Picture(seat), target, kSeatX[i], 0);
    }
    for (int i = 0; i < kSetupSeats; ++i) {
        // A code outside 0 to 8 is drawn as 0, which keeps the index inside kCodePictures.
        const int32_t code = gSelect.codes[i] >= 0 && gSelect.codes[i] <= 8 ? gSelect.codes[i] : 0;
        const Rect& b = kButtons[2 * i];
        DrawPictureAt(Picture(kCodePictures[code][focus == 2 * i ? 1 : 0]), target, b.x, b.y);
    }
    for (int i = 0; i < kSetupSeats; ++i) {
        const Rect& b = kButtons[2 * i + 1];
        // Focus comes first, then the computer's picture for a seat that is not current. For seat
        // 1, focus 3 gives 207; without it a computer seat gives 111, and any other case 206.
        const uint32_t n = focus == 2 * i + 1                                      ? kAttributeFocused[i]
                           : gSelect.codes[i] == 0 && i != gSelect.currentSeat ? kAttributeComputer[i]
                                                                                : kAttributeNormal[i];
        DrawPictureAt(Picture(n), target, b.x, b.y);
    }
    DrawPictureAt(Picture(focus == kConfirmButton ? 91 : 90), target, kButtons[8].x, kButtons[8].y);
    DrawPictureAt(Picture(focus == kBackButton ? 89 : 88), target, kButtons[9].x, kButtons[9].y);
}

// Called after each redraw, because a seat may just have passed between computer and human: a
// computer's seat has no attributes to open.
void EnableAttributeButtons()
{
    for (int i = 0; i < kSetupSeats; ++i) {
        gSelect.panel->EnableButton(static_cast<uint32_t>(2 * i + 1), 1);
        if (gSelect.codes[i] == 0)
            gSelect.panel->EnableButton(static_cast<uint32_t>(2 * i + 1), 0);
    }
}

void EnterSelect(STATEMACHINE* machine)
{
    for (int i = 0; i < kSetupSeats; ++i)
        gSelect.codes[i] = gSetupRecords[i].controllerCode;
    gSelect.currentSeat = 0;
    // Matches the composition for focus 0 below, so the first frame does not draw the same picture
    // again.
    gSelect.drawnFocus = 0;
    // Read at entry, before a chosen attribute button reuses the parameter word for its seat
    // number.
    gSetupMode = machine->ParamWord() != 0 ? 1 : 0;
    gHeroineChoice = -1;
    gSelect.guard.Enter(MenuButtonsAtEntry());
    LoadSelectPictures();
    Compose(gBackCanvas, 0);
    FadeInScreen();
    gSelect.canvasCopy = CreateImage(640, 480, 0);
    BUTTON records[kButtonCount];
    for (int i = 0; i < kButtonCount; ++i)
        records[i] = SetupButton(kButtons[i].x, kButtons[i].y, kButtons[i].w, kButtons[i].h);
    gSelect.panel = MakeFrontPanel(kButtonCount, records, 0, kNeighbours, kMoveSound);
    for (int i = 0; i < kSetupSeats; ++i)
        if (gSelect.codes[i] == 0)
            gSelect.panel->EnableButton(static_cast<uint32_t>(2 * i + 1), 0);
}

void GoBack(STATEMACHINE* machine)
{
    PlaySfx(kBackSound);
    machine->request = SM_GOTO;
    machine->nextId = STATE_TITLE;
}

void FrameOfSelect(STATEMACHINE* machine)
{
    machine->request = 0;
    gControllerMgr->Poll();
    const uint32_t b = gSelect.guard.Filter(gControllerMgr->GetButtons());
    // Acts on a change of the buttons, not on a held one, and only when button 2 is down alone.
    if (b != gSelectSeenButtons && b == BUTTON_2) {
        gSelectSeenButtons = b;
        GoBack(machine);
        return;
    }
    gSelectSeenButtons = b;
    BUTTONRESULT result{};
    const int32_t s = gSelect.panel->Update(&result);
    if (result.code == BUTTON_RESULT_CHOSEN) {
        // Halving the button number gives the seat: 4 changes seat 2's player, 5 opens seat 2's
        // attributes.
        if (s >= 0 && s < kConfirmButton && s % 2 == 0) {
            PlaySfx(kSeatSound);
            ChangeSeatCode(gSelect.codes, s / 2, gSetupMode, gJoyCount);
            // No button has this number, so the test at the end of this frame redraws even though
            // the focus has not moved.
            gSelect.drawnFocus = -2;
            gSelect.currentSeat = s / 2;
        } else if (s >= 0 && s < kConfirmButton) {
            PlaySfx(kConfirmSound);
            DrawWholeImage(gSelect.canvasCopy, gCanvas);
            // Without the leave phase the panel, the pictures and the unsaved codes survive the
            // visit; ResumeSelect builds none of them again.
            machine->request = SM_GOTO | SM_NOLEAVE;
            machine->nextId = STATE_ATTRIBUTES;
            machine->ParamWord() = static_cast<uint32_t>(s / 2);
            return;
        } else if (s == kConfirmButton) {
            PlaySfx(kConfirmSound);
            bool anyHuman = false;
            for (int32_t code : gSelect.codes)
                anyHuman = anyHuman || code > 0;
            // With four computer seats, confirm only sounds and the screen stays.
            if (anyHuman) {
                machine->request = SM_GOTO;
                machine->nextId = STATE_HEROINESELECT;
                for (int i = 0; i < kSetupSeats; ++i)
                    gSetupRecords[i].controllerCode = gSelect.codes[i];
                for (int i = 0; i < kSetupSeats; ++i)
                    if (gSelect.codes[i] == 0)
                        ResetSetupRecords(i);
            }
        } else if (s == kBackButton) {
            GoBack(machine);
        }
    }
    if (s != gSelect.drawnFocus) {
        // Focus on a device button makes its seat current; on an attribute button, confirm or back
        // the last seat stays highlighted.
        if (s == 0 || s == 2 || s == 4 || s == 6)
            gSelect.currentSeat = s / 2;
        Compose(gCanvas, s);
        EnableAttributeButtons();
        UpdateImageCopy(gCanvas);
        gSelect.drawnFocus = s;
    }
}

void LeaveSelect(STATEMACHINE*)
{
    if (gSelect.panel != nullptr)
        gSelect.panel->Delete(1);
    gSelect.panel = nullptr;
    FadeOutScreen();
    // By reference, so that the slot itself is handed over: the next entry loads only into null
    // slots.
    for (IMAGE*& p : gSelect.pictures)
        FreeFrontPicture(p);
    FreeFrontPicture(gSelect.canvasCopy);
}

void ResumeSelect(STATEMACHINE*)
{
    DrawWholeImage(gCanvas, gSelect.canvasCopy);
    // Buttons still down from the attribute screen count as seen, so a held button 2 does not also
    // leave this one.
    gSelectSeenButtons = MenuButtonsAtEntry();
}

} // namespace

// The code as chosen on this screen, which may differ from the setup record until confirm. The
// seat is not checked: it must be 0 to 3.
int32_t GetSelectSeatCode(int seat)
{
    return gSelect.codes[seat];
}

int32_t GetSelectCurrentSeat()
{
    return gSelect.currentSeat;
}

uint32_t RunCharacterSelectState(STATEMACHINE* machine)
{
    return RunScreenPhases(machine, {EnterSelect, FrameOfSelect, ResumeSelect, LeaveSelect});
}
