/*
 * Makes the board's modal windows and runs them to an answer. The helpers supply the frames,
 * buttons, animations and text that callers put into a WINDOWCALL; OpenWindow turns that call into
 * a live window, and RunWindow steps it until a choice, its own timeout or a quit ends the loop,
 * then deletes it. A caller that uses OpenWindow directly must run and delete the window itself.
 * Text comes from gStringPacks, where line ids count from 1 and entries from 0.
 */
#include "Players/SpeechWindow.h"

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Sound.h"
#include "Panels/ModalStep.h"
#include "Panels/PackText.h"
#include "Players/Player.h"
#include "Shell/MainLoop.h"

namespace {

bool IsLeftLayout(uint32_t layoutMode)
{
    return layoutMode == 0 || layoutMode == 3 || layoutMode == 5 || layoutMode == 8;
}

} // namespace

WINDOWFRAME FrameFor(FrameKind kind, uint32_t layoutMode)
{
    const bool left = IsLeftLayout(layoutMode);
    switch (kind) {
    case FrameKind::Speech:
        return left ? WINDOWFRAME{4, {38, 17, 186, 91}} : WINDOWFRAME{6, {21, 18, 172, 90}};
    case FrameKind::Wide:
        return left ? WINDOWFRAME{62, {50, 24, 351, 102}} : WINDOWFRAME{63, {34, 24, 335, 102}};
    case FrameKind::Talk:
        break;
    }
    // Talk arrives here by its break, as would a kind outside the enum. Layout 5 gets sprite 62
    // and layout 1 gets 63, the sprites Wide uses too, but with a different text box.
    return left ? WINDOWFRAME{62, {30, 16, 385, 102}} : WINDOWFRAME{63, {25, 16, 370, 102}};
}

BUTTON ChoiceButton(int32_t x, int32_t y, int32_t width, int32_t height, int32_t normal, int32_t selected)
{
    return BUTTON{x, y, width, height, x, y, normal, normal, selected, 0, 0, nullptr, 0};
}

BUTTONANIM ChoiceAnimation(int32_t first, int32_t last)
{
    return BUTTONANIM{first, last, first, 3, 3};
}

CHOICES OneChoice(int32_t x, int32_t y)
{
    return CHOICES{{ChoiceButton(x, y, 33, 28, 177, 180)}, {ChoiceAnimation(177, 180)}, 0};
}

CHOICES YesNoChoices()
{
    // RunWindow answers 0 for the left button and 1 for the right one. A caller that wants a quit
    // to count as the right button must set quitResult to 1, because it defaults to 0.
    return CHOICES{{ChoiceButton(249, 71, 33, 28, 150, 151), ChoiceButton(288, 71, 33, 33, 154, 155)},
                   {ChoiceAnimation(150, 153), ChoiceAnimation(154, 157)},
                   0};
}

int32_t SpeechStandSteps(const PLAYEROBJ* receiver, int32_t heroineSteps)
{
    switch (receiver->GetControlType()) {
    case CONTROL_COMPUTER:
        return kComputerStandSteps;
    case CONTROL_HEROINE:
        return heroineSteps;
    default:
        return -1;
    }
}

int32_t VoiceCharacterOf(uint32_t characterId)
{
    return characterId >= CHAR_GIRLA && characterId <= CHAR_GIRLD ? static_cast<int32_t>(characterId - CHAR_GIRLA)
                                                                  : -1;
}

void StartVoice(const WINDOWVOICE& voice)
{
    if (voice.character < 0 || voice.character > kNarratorVoice || voice.clip < 0)
        return;
    PlayVoice(voice.character, voice.set, voice.clip);
}

std::string PackText(int32_t stringPack, int32_t entry)
{
    std::string text;
    if (stringPack >= 0 && stringPack < kStringPackCount)
        ReadPackText(gStringPacks[stringPack], entry, text);
    return text;
}

bool LineText(int32_t stringPack, uint32_t lineId, std::string& text)
{
    // Cleared before the checks, so a refused id or pack leaves no earlier text behind. Id 0 has
    // to be refused here: it is unsigned, and subtracting 1 would wrap around instead of naming an
    // entry.
    text.clear();
    if (lineId == 0 || stringPack < 0 || stringPack >= kStringPackCount)
        return false;
    return ReadPackText(gStringPacks[stringPack], static_cast<int32_t>(lineId - 1), text);
}

MESSAGEWINDOWOBJ* OpenWindow(PLAYEROBJ* receiver, const WINDOWCALL& call)
{
    return OpenWindow(receiver->GetController(), call);
}

MESSAGEWINDOWOBJ* OpenWindow(CONTROLLEROBJ* controller, const WINDOWCALL& call)
{
    const CHOICES& c = call.choices;
    auto* window = new MESSAGEWINDOWOBJ(static_cast<uint32_t>(c.buttons.size()), c.buttons.data(), c.firstSelected,
                                        controller, gInterfacePack, gSprite1Pack, call.frame.sprite,
                                        call.frame.rect, gSprite2Pack);
    StartVoice(call.voice);
    window->Show(call.x, call.y, call.layer);
    window->SetText(call.text.c_str(), kWindowInk, kWindowShadow, call.speed);
    window->SetController(controller);
    window->SetAnimations(static_cast<uint32_t>(c.animations.size()), c.animations.data());
    if (call.ownChooseSound)
        window->SetChooseSound(call.chooseSound);
    window->SetMoveSound(kWindowMoveSound);
    return window;
}

int32_t RunWindow(PLAYEROBJ* receiver, WINDOWCALL call)
{
    return RunWindow(receiver->GetController(), std::move(call));
}

int32_t RunWindow(CONTROLLEROBJ* controller, WINDOWCALL call)
{
    MESSAGEWINDOWOBJ* window = OpenWindow(controller, call);
    int32_t chosen = call.quitResult;
    int32_t standLeft = call.standSteps;
    for (;;) {
        // A quit ends the window with its no or cancel answer; the quit
        // stays for the main loop, which ends the program.
        if (!PumpMessages())
            break;
        // Polled ahead of the window's update, so that the update works with this frame's input.
        if (controller != nullptr)
            controller->Poll();
        BUTTONRESULT result{};
        const int32_t index = window->Update(&result);
        if (result.code == BUTTON_RESULT_CHOSEN && index != -1) {
            chosen = index;
            break;
        }
        // A negative standSteps never gets in here. Otherwise the count runs only while the text
        // is complete, and the voice matters only once the count is used up: with 50 steps, 50
        // passes count down and from the 51st on the window closes as soon as the voice channel is
        // silent.
        if (call.standSteps >= 0 && window->IsTextComplete()) {
            if (standLeft > 0) {
                --standLeft;
            } else if (gSound == nullptr || gSound->IsPlaying(gVoiceChannel) == 0) {
                chosen = 0;
                break;
            }
        }
        ModalStep();
    }
    // Every way out of the loop is a break to this point, so the window is deleted however it
    // ended.
    window->Delete(1);
    return chosen;
}
