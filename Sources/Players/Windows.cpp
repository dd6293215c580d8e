// The question windows of the board: yes or no, a gift, an activity plan or
// option, an answer to the heroine, and the goods information that stays
// open for the shop. Each is answered with the receiver's controller,
// whatever its control type.
#include <cstdio>
#include <cstdlib>

#include "GameSupport/Controllers.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "Map/Map.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"

namespace {

constexpr int32_t kNoIndex = 1;  // the no button of the yes/no layout

// Entries of string pack 0 joined into one text.
std::string Joined(std::initializer_list<int32_t> entries)
{
    std::string text;
    for (int32_t entry : entries)
        text += PackText(0, entry);
    return text;
}

// An entry, and with a non-zero amount its absolute value in colour and
// entry 5 after it.
std::string CostText(int32_t entry, int32_t amount)
{
    std::string text = PackText(0, entry);
    if (amount != 0) {
        char number[32];
        std::snprintf(number, sizeof number, "\\C050%d\\C000", std::abs(amount));
        text += number;
        text += PackText(0, 5);
    }
    return text;
}

// A question at the receiver's position 0 in the wide frame of its layout.
WINDOWCALL Question(const PLAYEROBJ* receiver, std::string text, CHOICES choices)
{
    WINDOWCALL call;
    call.frame = FrameFor(FrameKind::Wide, receiver->windowLayout);
    call.choices = std::move(choices);
    call.text = std::move(text);
    receiver->GetWindowPos(0, &call.x, &call.y);
    call.speed = gTextSpeed;
    return call;
}

// A question at the shop's and activity panel's fixed place, in the left
// wide frame.
WINDOWCALL FixedQuestion(std::string text, CHOICES choices)
{
    WINDOWCALL call;
    call.frame = FrameFor(FrameKind::Wide, 0);
    call.choices = std::move(choices);
    call.text = std::move(text);
    call.x = 149;
    call.y = 172;
    call.speed = gTextSpeed;
    return call;
}

// A yes/no window: the panels' choose sound, sound 24 after yes and 25
// after no. The chosen index (0 yes, 1 no).
int32_t RunYesNo(PLAYEROBJ* receiver, WINDOWCALL call)
{
    call.ownChooseSound = false;
    call.quitResult = kNoIndex;
    const int32_t chosen = RunWindow(receiver, std::move(call));
    PlaySfx(chosen == 0 ? kYesSound : kNoSound);
    return chosen;
}

// Pictures of an activity-plan slot by house kind 0-6: normal, last of the
// animation, selected, and the hint entry.
struct PLANPICTURES {
    int32_t normal, last, selected, hint;
};
constexpr PLANPICTURES kPlanPictures[7] = {
    {768, 768, 768, 49}, {333, 336, 337, 49}, {313, 316, 317, 50}, {308, 311, 312, 51},
    {318, 321, 322, 52}, {328, 331, 332, 53}, {323, 326, 327, 54},
};

} // namespace

int32_t PLAYEROBJ::AskBuyGoods(int32_t, const char*, int32_t, int32_t goods)
{
    return RunYesNo(this, FixedQuestion(Joined({146, 100 + goods, 147}), YesNoChoices())) == 0 ? 1 : 0;
}

int32_t PLAYEROBJ::ConfirmActivityCost(int32_t entry, const char*, int32_t, int32_t amount)
{
    WINDOWCALL call = FixedQuestion(CostText(entry, amount), YesNoChoices());
    call.voice = {kNarratorVoice, kVoiceLines, entry};
    return RunYesNo(this, std::move(call));
}

int32_t PLAYEROBJ::ConfirmSale(int32_t entry, const char*, int32_t, int32_t amount)
{
    PlaySfx(kAskSound);
    return RunYesNo(this, Question(this, CostText(entry, amount), YesNoChoices()));
}

int32_t PLAYEROBJ::AskGiveGift(int32_t, const char*, int32_t)
{
    PlaySfx(kAskSound);
    const int32_t picture = 717 + gift;
    BUTTON present = ChoiceButton(120, 70, 43, 43, picture, picture);
    present.selectedPicture = picture;
    present.x |= kButtonDisabled;
    BUTTON no = ChoiceButton(291, 81, 33, 33, 154, 155);
    no.drawX = 301;
    CHOICES choices{{present, ChoiceButton(248, 81, 33, 28, 150, 151), no},
                    {ChoiceAnimation(picture, picture), ChoiceAnimation(150, 153), ChoiceAnimation(154, 157)},
                    1};
    WINDOWCALL call = Question(this, Joined({296, 100 + gift, 147}), std::move(choices));
    call.ownChooseSound = false;
    call.quitResult = 2;
    const int32_t yes = RunWindow(this, std::move(call)) == 1 ? 1 : 0;
    PlaySfx(yes != 0 ? kYesSound : kNoSound);
    return yes;
}

int32_t PLAYEROBJ::ChooseActivityPlan(const MAPCELL* cell, const char*, int32_t)
{
    PlaySfx(kAskSound);
    CHOICES choices;
    constexpr int32_t kSlotX[3] = {216, 254, 295};
    for (int i = 0; i < 3; ++i) {
        const uint32_t kind = cell != nullptr ? cell->kinds[i] : 0;
        const PLANPICTURES& p = kPlanPictures[kind <= 6 ? kind : 0];
        BUTTON slot = ChoiceButton(kSlotX[i], 72, 33, 28, p.normal, p.selected);
        slot.hint = HintEntry(static_cast<uint32_t>(p.hint));
        // Slot 0 always; slot 1 from level 1 on, slot 2 at level 2.
        const uint32_t level = cell != nullptr ? cell->level : 0;
        const bool open = i == 0 || (i == 1 && (level == 1 || level == 2)) || (i == 2 && level == 2);
        if (!open)
            slot.x |= kButtonDisabled;
        choices.buttons.push_back(slot);
        choices.animations.push_back(ChoiceAnimation(p.normal, p.last));
    }
    WINDOWCALL call = Question(this, PackText(0, 191), std::move(choices));
    call.quitResult = -1;  // a quit chooses no storey
    return RunWindow(this, std::move(call));
}

int32_t PLAYEROBJ::TalkWithHeroine(uint32_t lineId, const char* text, int32_t)
{
    PlaySfx(kAskSound);
    CHOICES choices;
    // The first line is marked; its mark (367) is not the marker of the
    // selected line (368), so that one cursor is seen once it moves on.
    for (int32_t i = 0; i < 3; ++i) {
        BUTTON marker = ChoiceButton(33, 31 + 16 * i, 10, 16, -1, 368);
        marker.markedPicture = 367;
        marker.marked = i == 0 ? 1 : 0;
        choices.buttons.push_back(marker);
        choices.animations.push_back(ChoiceAnimation(368, 368));
    }
    WINDOWCALL call = Question(this, "", std::move(choices));
    call.frame = FrameFor(FrameKind::Talk, windowLayout);
    if (lineId != 0) {
        if (gHeroine != nullptr)
            LineText(3 + static_cast<int32_t>(gHeroine->GetCharacterId()), lineId, call.text);
    } else if (text != nullptr) {
        call.text = text;
    }
    return RunWindow(this, std::move(call));
}

int32_t PLAYEROBJ::AskYesNo(uint32_t lineId, const char* text, int32_t)
{
    PlaySfx(kAskSound);
    std::string words;
    if (lineId != 0)
        LineText(3 + static_cast<int32_t>(GetCharacterId()), lineId, words);
    else if (text != nullptr)
        words = text;
    return RunYesNo(this, Question(this, std::move(words), YesNoChoices())) == 0 ? 1 : 0;
}

int32_t PLAYEROBJ::ChooseActivityOption(int32_t entry, const char*, int32_t, int32_t amount)
{
    CHOICES choices{{ChoiceButton(54, 52, 76, 45, 759, 760), ChoiceButton(133, 52, 76, 45, 762, 763),
                     ChoiceButton(213, 52, 76, 45, 765, 766)},
                    {ChoiceAnimation(759, 761), ChoiceAnimation(762, 764), ChoiceAnimation(765, 767)},
                    0};
    WINDOWCALL call = FixedQuestion(CostText(entry, amount), std::move(choices));
    call.voice = {kNarratorVoice, kVoiceLines, entry};
    call.quitResult = -1;  // a quit takes no option
    return RunWindow(this, std::move(call));
}

MESSAGEWINDOWOBJ* PLAYEROBJ::ShowGoodsInfo(int32_t, const char*, int32_t, int32_t goods, float price)
{
    PlaySfx(kGoodsInfoSound);
    char number[32];
    std::snprintf(number, sizeof number, "%d", static_cast<int32_t>(price));
    BUTTON mark = ChoiceButton(283, 87, 32, 32, -1, -1);
    mark.markedPicture = -1;
    mark.drawY = 72;
    WINDOWCALL call = FixedQuestion(PackText(0, 148 + goods) + number, CHOICES{{mark}, {}, 0});
    call.speed = kTextAtOnce;
    call.voice = {kNarratorVoice, kVoiceLines, 148 + goods};
    MESSAGEWINDOWOBJ* window = OpenWindow(this, call);
    // Five frames with no wait, so the whole text stands when the shop
    // takes the window over.
    for (int i = 0; i < 5; ++i) {
        if (controller != nullptr)
            controller->Poll();
        BUTTONRESULT result{};
        window->Update(&result);
        if (gMap != nullptr)
            gMap->Animate(0);
        if (gScreen != nullptr)
            gScreen->Present();
        gRedrawAll = 0;
    }
    return window;
}
