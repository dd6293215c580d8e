/*
 * Holds a question window open across the frames of a turn state, which calls Step itself instead
 * of waiting in a loop. The window pointer is the only state: null means closed, and each
 * operation copes with that. Open and Reset both pass through SetUp, so text, controller,
 * animations and sounds are renewed together. The free functions prepare the choices and texts
 * handed to them.
 */
#include "Players/StateWindow.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "Panels/MessageWindow.h"
#include "Players/Player.h"
#include "Shell/GameValues.h"

namespace {

// Where a window waits out of sight while another state runs.
constexpr int32_t kOutOfSightX = 640;
constexpr int32_t kOutOfSightY = 480;

// The window's place: the character's position 0.
void PlaceOf(const PLAYEROBJ* player, int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
    player->GetWindowPos(0, x, y);
}

void SetUp(MESSAGEWINDOWOBJ* window, PLAYEROBJ* player, const CHOICES& choices, const std::string& text)
{
    window->SetText(text.c_str(), kWindowInk, kWindowShadow, gTextSpeed);
    window->SetController(player->GetController());
    window->SetAnimations(static_cast<uint32_t>(choices.animations.size()), choices.animations.data());
    window->SetChooseSound(kWindowChooseSound);
    window->SetMoveSound(kWindowMoveSound);
}

} // namespace

CHOICES StateChoices(std::initializer_list<STATECHOICE> choices)
{
    CHOICES out;
    for (const STATECHOICE& c : choices) {
        BUTTON b = ChoiceButton(c.x, c.y, c.width, c.height, c.normal, c.selected);
        // Without a hint the button keeps what ChoiceButton gave it. The test must come before the
        // cast, which would turn -1 into a huge entry number.
        if (c.hint >= 0)
            b.hint = HintEntry(static_cast<uint32_t>(c.hint));
        out.buttons.push_back(b);
        // Pushed in step with the button, so button and animation share an index.
        out.animations.push_back(ChoiceAnimation(c.first, c.last));
    }
    return out;
}

std::string AmountText(double amount)
{
    // Truncated toward zero and kept inside 64 bits (NaN reads as 0).
    double whole = std::isnan(amount) ? 0.0 : std::trunc(amount);
    // Just below 2^63 (about 9.223e18), because converting a double outside the int64_t range is
    // undefined. An amount of 1e19 is therefore written as 9200000000000000000.
    constexpr double kEnd = 9.2e18;
    whole = whole > kEnd ? kEnd : (whole < -kEnd ? -kEnd : whole);
    char number[48];
    // 1234.9 becomes \C0501234\C000. The longest result is two codes of 5 characters, 20 for the
    // signed number and the terminator, 31 in all, which fits the buffer.
    std::snprintf(number, sizeof number, "\\C050%" PRId64 "\\C000", static_cast<int64_t>(whole));
    return number;
}

std::string EntryText(int32_t entry)
{
    return PackText(0, entry);
}

void STATEWINDOW::Open(PLAYEROBJ* player, const CHOICES& choices, const std::string& text)
{
    Close();
    const WINDOWFRAME frame = FrameFor(FrameKind::Wide, player->windowLayout);
    window = new MESSAGEWINDOWOBJ(static_cast<uint32_t>(choices.buttons.size()), choices.buttons.data(),
                                  choices.firstSelected, player->GetController(), gInterfacePack, gSprite1Pack,
                                  frame.sprite, frame.rect, gSprite2Pack);
    int32_t x = 0, y = 0;
    PlaceOf(player, &x, &y);
    window->Show(x, y, kWindowLayer);
    SetUp(window, player, choices, text);
}

void STATEWINDOW::Reset(PLAYEROBJ* player, const CHOICES& choices, const std::string& text)
{
    if (window == nullptr) {
        Open(player, choices, text);
        return;
    }
    // The new buttons go in before Select, so that firstSelected refers to them and not to the
    // previous set. Show also brings back a window that was put out of sight.
    window->SetChoices(static_cast<uint32_t>(choices.buttons.size()), choices.buttons.data());
    int32_t x = 0, y = 0;
    PlaceOf(player, &x, &y);
    window->Show(x, y, kWindowLayer);
    window->Select(choices.firstSelected);
    SetUp(window, player, choices, text);
}

int32_t STATEWINDOW::Step()
{
    if (window == nullptr)
        return -1;
    if (gRedrawAll != 0)
        window->Redraw();
    BUTTONRESULT result{};
    const int32_t index = window->Update(&result);
    return result.code == BUTTON_RESULT_CHOSEN && index != -1 ? index : -1;
}

// The window stays alive and IsOpen remains true; Reset can show it again, and Close is still
// needed.
void STATEWINDOW::PutOutOfSight()
{
    if (window == nullptr)
        return;
    window->Show(kOutOfSightX, kOutOfSightY, -1);
    window->HideHint();
}

void STATEWINDOW::Close()
{
    if (window == nullptr)
        return;
    window->Delete(1);
    // Cleared so that a later Close or Step finds no window and Open can make a new one.
    window = nullptr;
}
