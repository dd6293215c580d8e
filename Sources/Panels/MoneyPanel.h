// The bank counter: a full-screen panel on which the player moves a knob
// along a bar to shift money between cash and the bank account, watching
// both new amounts, then accepts (button 1) or cancels (button 2). The bank
// state makes it, opens it for the character, runs it each frame until it
// reports the end, reads the accounts (the first of them the new cash),
// closes and deletes it, and stores the accounts into the character.
#pragma once

#include <cstdint>
#include <string>

#include "Panels/Panel.h"

// The opening sprites of the events pack, with images of the sprite pack 1.
constexpr int32_t kMoneyPanelSprites[kPanelSprites] = {14, 49, 59};
// Pictures of the sprite pack 2: the bar, the knob and the two plates.
constexpr uint32_t kMoneyBarPicture = 690;
constexpr uint32_t kMoneyKnobPicture = 691;
constexpr uint32_t kMoneyCashPlate = 694;
constexpr uint32_t kMoneyBankPlate = 695;
// Where the parts stand on the panel.
constexpr int32_t kMoneyBarX = 335;
constexpr int32_t kMoneyBarY = 370;
constexpr int32_t kMoneyKnobX = 330;
constexpr int32_t kMoneyPlateX = 317;
constexpr int32_t kMoneyCashY = 333;
constexpr int32_t kMoneyBankY = 410;
constexpr int32_t kMoneyAmountX = 355;
constexpr int32_t kMoneyAmountWidth = 200;
constexpr int32_t kMoneyAmountHeight = 30;
// The glyph font of the amounts.
constexpr int kMoneyFont = 1;
// Lines of string pack 0 shown as the counter opens and as it closes.
constexpr uint32_t kMoneyOpenLine = 143;
constexpr uint32_t kMoneyCloseLine = 144;
constexpr int32_t kMoneyKnobSound = 31;
// The mouse's dead zone while the counter is open.
constexpr int32_t kMoneyMouseDeadZone = 10;
// Frames before a held direction first repeats: at opening, and after a
// new press.
constexpr uint32_t kMoneyOpeningRepeat = 20;
constexpr uint32_t kMoneyPressRepeat = 6;

// The account values: cash, bank, walked distance, accrued interest.
constexpr int kAccountValues = 4;

class MONEYPANELOBJ : public PANELOBJ {
public:
    // Mode 1 lets the knob go both ways, 0 only from the middle towards the
    // withdraw side. The mode asked for is replaced by 1 at once: deposits
    // are open at any bank, only negative cash restricts the knob. Away
    // from the middle it stops where the account it fills reaches the
    // money limit, so that a shift never loses money to the limit.
    explicit MONEYPANELOBJ(uint32_t mode);
    ~MONEYPANELOBJ() override;

    int Open(PLAYEROBJ* player) override;
    // The amounts and the knob on the panel, the lines at appearing and at
    // closing, then the run sequence; what it answers.
    int Run() override;
    // The knob by the controller; 1 to close (button 1 accepts the shift).
    int Process() override;
    // The new amounts from the knob, written again.
    void DrawAmount();

    // The accounts as read at opening; after an accepted shift the first
    // two hold the new cash and the new bank.
    const float* GetAccounts() const { return accounts; }
    uint32_t GetMode() const { return mode; }
    float GetKnob() const { return knob; }
    float GetNewCash() const { return newCash; }
    float GetNewBank() const { return newBank; }
    int32_t GetBarWidth() const { return barWidth; }
    IMAGE* GetCashPicture() const { return cashPicture; }
    IMAGE* GetBankPicture() const { return bankPicture; }

private:
    // One step of the knob in the directions held.
    void StepKnob(uint32_t directions);
    void WriteAmounts();
    void FreePictures();

    uint32_t mode = 1;
    float newCash = 0.0f;
    float newBank = 0.0f;
    IMAGE* cashPicture = nullptr;
    IMAGE* bankPicture = nullptr;
    IMAGE* knobPicture = nullptr;
    IMAGE* cleanPicture = nullptr;
    PLAYEROBJ* player = nullptr;
    float knob = 50.0f;  // per cent, 50 no change
    int32_t barWidth = 0;
    uint32_t repeatCount = 0;
    float accounts[kAccountValues] = {};
};

// "$%09d" of the amount cut to a whole number (64 bits, so any amount a
// float holds up to 1e15 shows right); with capped, "$999999999" above
// 1,000,000,000.
std::string MoneyAmountText(float amount, bool capped);
