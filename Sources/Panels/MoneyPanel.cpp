#include "Panels/MoneyPanel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Image.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Sprite.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"

namespace {

constexpr float kBankShownLimit = 1.0e9f;
// Far beyond any amount the accounts can hold, well inside 64 bits.
constexpr double kAmountTextLimit = 1.0e15;
// The layer of the counter's lines.
constexpr int32_t kMoneyLineLayer = 60;

} // namespace

std::string MoneyAmountText(float amount, bool capped)
{
    if (capped && amount > kBankShownLimit)
        return "$999999999";
    double whole = std::isnan(amount) ? 0.0 : std::trunc(static_cast<double>(amount));
    whole = std::fmax(-kAmountTextLimit, std::fmin(kAmountTextLimit, whole));
    char text[32];
    std::snprintf(text, sizeof text, "$%09lld", static_cast<long long>(whole));
    return text;
}

MONEYPANELOBJ::MONEYPANELOBJ(uint32_t askedMode) : mode(askedMode)
{
    mode = 1;
}

MONEYPANELOBJ::~MONEYPANELOBJ()
{
    if (player != nullptr)
        player->SetMouseDeadZone(0);
    FreePictures();
}

void MONEYPANELOBJ::FreePictures()
{
    for (IMAGE** p : {&knobPicture, &cashPicture, &bankPicture, &cleanPicture}) {
        FreeImage(*p);
        *p = nullptr;
    }
}

int MONEYPANELOBJ::Open(PLAYEROBJ* who)
{
    // Opened again: what the last opening made goes first.
    Release();
    FreePictures();
    player = who;
    if (player != nullptr)
        player->SetMouseDeadZone(kMoneyMouseDeadZone);
    PANELOBJ::Open(who);

    for (int i = 0; i < kPanelSprites; ++i) {
        auto* sprite = new SPRITEOBJ(gEventsPack, gSprite1Pack, kMoneyPanelSprites[i], nullptr, 0);
        sprite->SetPos(0, 0);
        sprite->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
        sprites[i] = sprite;
        // Drawn by the screen, ticked by Run alone.
        if (gScreen != nullptr)
            gScreen->AddObject(-1, sprite, SLOT_SPRITE);
    }

    picture = TransparentPicture(640, 480, IMAGE_KEYED);
    // Opaque, so that putting it down clears the knob and amounts drawn last.
    cleanPicture = TransparentPicture(640, 480, IMAGE_OPAQUE);
    IMAGE* bar = LoadImage(gSprite2Pack, kMoneyBarPicture);
    barWidth = bar != nullptr ? bar->width : 0;
    for (IMAGE* target : {picture, cleanPicture}) {
        DrawPictureAt(bar, target, kMoneyBarX, kMoneyBarY);
        DrawPackPicture(gSprite2Pack, kMoneyCashPlate, target, kMoneyPlateX, kMoneyCashY);
        DrawPackPicture(gSprite2Pack, kMoneyBankPlate, target, kMoneyPlateX, kMoneyBankY);
    }
    FreeImage(bar);
    MovePicture(picture, 0, kPanelGoneY);
    if (gScreen != nullptr && picture != nullptr)
        gScreen->AddObject(-1, picture, SLOT_SHOWN);

    knobPicture = LoadImage(gSprite2Pack, kMoneyKnobPicture);
    knob = 50.0f;
    cashPicture = TransparentPicture(kMoneyAmountWidth, kMoneyAmountHeight, IMAGE_KEYED);
    bankPicture = TransparentPicture(kMoneyAmountWidth, kMoneyAmountHeight, IMAGE_KEYED);

    if (player != nullptr) {
        uint32_t raw[4];
        player->GetAccounts(raw);
        for (int i = 0; i < 4; ++i)
            accounts[i] = std::bit_cast<float>(raw[i]);
    }
    newCash = accounts[0];
    newBank = accounts[1];
    if (accounts[0] < 0.0f)
        mode = 0;
    WriteAmounts();

    repeatCount = kMoneyOpeningRepeat;
    for (IMAGE* p : {picture, cleanPicture, knobPicture})
        if (p != nullptr)
            UpdateImageCopy(p);
    return 1;
}

void MONEYPANELOBJ::WriteAmounts()
{
    const std::string cash = MoneyAmountText(newCash, false);
    const std::string bankText = MoneyAmountText(newBank, true);
    for (auto [target, text] : {std::pair{cashPicture, &cash}, std::pair{bankPicture, &bankText}}) {
        if (target == nullptr)
            continue;
        FillImage(target, kTransparentColour);
        DrawGlyphsAt(text->c_str(), target, 0, 0, kMoneyFont);
        UpdateImageCopy(target);
    }
}

void MONEYPANELOBJ::DrawAmount()
{
    const float cash = accounts[0], bank = accounts[1];
    // The receiving account takes no more than brings it to the money
    // limit, so that nothing of the shift is cut away.
    auto room = [](float receiver) { return std::max(0.0f, kMoneyLimit - receiver); };
    if (knob >= 50.0f) {
        // From the bank to cash: at 100 all savings come out.
        const float moved = std::min((knob - 50.0f) / 50.0f * bank, room(cash));
        newCash = std::min(cash + moved, std::max(cash, kMoneyLimit));
        newBank = bank - moved;
    } else {
        // From cash to the bank: at 0 all cash goes in.
        const float moved = std::min((50.0f - knob) / 50.0f * cash, room(bank));
        newCash = cash - moved;
        newBank = std::min(bank + moved, std::max(bank, kMoneyLimit));
    }
    WriteAmounts();
}

int MONEYPANELOBJ::Run()
{
    if (picture != nullptr) {
        if (cleanPicture != nullptr)
            DrawWholeImage(picture, cleanPicture);
        DrawPictureAt(cashPicture, picture, kMoneyAmountX, kMoneyCashY);
        DrawPictureAt(bankPicture, picture, kMoneyAmountX, kMoneyBankY);
        const auto knobX = static_cast<int32_t>(static_cast<float>(barWidth) * knob / 100.0f);
        DrawPictureAt(knobPicture, picture, kMoneyKnobX + knobX, kMoneyBarY);
    }
    if (runState == PANEL_SHOWING) {
        // The greeting first: the knob, the amounts and the help come up
        // (by the base, below) when it has been answered and the knob
        // answers, not while the greeting waits for its button.
        if (picture != nullptr)
            UpdateImageCopy(picture);
        if (player != nullptr)
            player->ShowMessage(kMoneyOpenLine, nullptr, kMoneyLineLayer, 0);
    } else if (runState == PANEL_CLOSING) {
        // The knob answers no more: it goes (as the base would after) before
        // the farewell waits for its button.
        if (picture != nullptr)
            picture->y = static_cast<int16_t>(kPanelGoneY);
        if (player != nullptr)
            player->ShowMessage(kMoneyCloseLine, nullptr, kMoneyLineLayer, 0);
    }
    return PANELOBJ::Run();
}

void MONEYPANELOBJ::StepKnob(uint32_t directions)
{
    // Away from the middle the knob stops where the account it fills
    // reaches the money limit.
    const float lowest = mode == 1 ? 0.0f : 50.0f;
    auto bankFull = [this] { return knob <= 50.0f && newBank >= kMoneyLimit; };
    auto cashFull = [this] { return knob >= 50.0f && newCash >= kMoneyLimit; };
    if ((directions & PAD_LEFT) != 0 && newCash > 0.0f && knob > lowest && !bankFull()) {
        knob -= 1.0f;
        PlaySfx(kMoneyKnobSound);
        DrawAmount();
    }
    if ((directions & PAD_RIGHT) != 0 && knob < 100.0f && newBank > 0.0f && !cashFull()) {
        knob += 1.0f;
        PlaySfx(kMoneyKnobSound);
        DrawAmount();
    }
}

int MONEYPANELOBJ::Process()
{
    // Nobody can work the knob: the counter closes as cancelled.
    if (controller == nullptr)
        return 1;
    uint32_t freshDirections = 0, freshButtons = 0;
    const uint32_t held = controller->ReadDirections(&freshDirections);
    const uint32_t heldButtons = controller->ReadButtons(&freshButtons);
    constexpr uint32_t kSideways = PAD_LEFT | PAD_RIGHT;
    // A held direction steps at once, then after a pause once a frame.
    if ((freshDirections & kSideways) != 0) {
        repeatCount = kMoneyPressRepeat;
        StepKnob(held | freshDirections);
    } else {
        if (repeatCount > 0)
            --repeatCount;
        if ((held & kSideways) != 0 && repeatCount == 0 && heldButtons == 0) {
            repeatCount = 1;
            StepKnob(held);
        }
    }
    if ((freshButtons & BUTTON_1) != 0) {
        accounts[0] = newCash;
        accounts[1] = newBank;
        return 1;
    }
    return (freshButtons & BUTTON_2) != 0 ? 1 : 0;
}
