// The question a human target of a timed tool answers: block the effect,
// turn it back, pass it on, or let it come. Each counter-option costs tool
// points; one the target cannot pay is shown marked and cannot be chosen.
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "GameSupport/Sound.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"
#include "Tools/Tool.h"

namespace {

constexpr int32_t kCancel = 3;
constexpr uint32_t kCancelHint = 291;
constexpr int32_t kOptionHints[3] = {293, 294, 295};
constexpr int32_t kTitleEntry = 298;
constexpr int32_t kTitleEnd = 299;

// The three options: where they stand and their pictures (normal, the one
// of the animation, selected).
struct OPTIONLOOK {
    int32_t x;
    int32_t normal, glow, selected;
};
constexpr OPTIONLOOK kOptions[3] = {{87, 700, 701, 702}, {138, 703, 704, 705}, {188, 706, 707, 708}};

} // namespace

int32_t PLAYEROBJ::AskToolOption(uint32_t kind, int32_t cost0, int32_t cost1, int32_t cost2)
{
    PlaySfx(kAskSound);
    const int32_t costs[3] = {cost0, cost1, cost2};
    std::array<std::string, 3> hints;
    CHOICES choices;
    for (int i = 0; i < 3; ++i) {
        const OPTIONLOOK& look = kOptions[i];
        char cost[16];
        std::snprintf(cost, sizeof cost, "%d", costs[i]);
        hints[i] = PackText(0, kOptionHints[i]) + cost;
        BUTTON option = ChoiceButton(look.x, 48, 39, 52, look.normal, look.selected);
        option.hint = HintText(hints[i].c_str());
        if (costs[i] > toolPoints) {
            option.x |= kButtonDisabled;
            option.marked = 1;
        }
        choices.buttons.push_back(option);
        choices.animations.push_back(ChoiceAnimation(look.glow, look.glow));
    }
    BUTTON cancel = ChoiceButton(238, 67, 33, 33, 154, 155);
    cancel.hint = HintEntry(kCancelHint);
    choices.buttons.push_back(cancel);
    choices.animations.push_back(ChoiceAnimation(154, 157));
    choices.firstSelected = kCancel;

    WINDOWCALL call;
    call.frame = FrameFor(FrameKind::Wide, windowLayout);
    call.choices = std::move(choices);
    call.text = PackText(0, kTitleEntry) + "\\X7C00" + ToolKindName(kind) + "\\XFFFF" + PackText(0, kTitleEnd);
    GetWindowPos(0, &call.x, &call.y);
    call.speed = gTextSpeed;
    call.quitResult = kCancel;
    return RunWindow(this, std::move(call));
}
