// The bank counter on its own, driven by a scripted controller: what it
// composes, how the knob moves (and where it may not), the amounts it
// shows, accepting and cancelling, and a whole visit from the opening to
// the closing sprites as the bank state runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/MoneyPanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "GameSupport/InputDevices.h"
#include "Panels/MoneyPanel.h"
#include "Panels/PanelFixture.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"
#include "Support/FramePixels.h"
#include "Support/HelpLines.h"

namespace {

// The accounts given as floats: cash, bank, walked distance, interest.
void SetFloatAccounts(PLAYEROBJ* player, const float accounts[4])
{
    uint32_t raw[4];
    for (int i = 0; i < 4; ++i)
        raw[i] = std::bit_cast<uint32_t>(accounts[i]);
    player->SetAccounts(raw);
}

class MoneyPanelTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        player = CreatePlayer(0, CONTROL_HUMAN, 0);
        ASSERT_NE(player, nullptr);
        player->SetController(&pad);
    }
    void TearDown() override
    {
        panel.reset();
        delete player;
        PanelFixture::TearDown();
    }
    // A counter opened for the player with these accounts.
    MONEYPANELOBJ& OpenWith(float cash, float bank, float walked = 7.0f, float interest = 3.5f)
    {
        const float accounts[4] = {cash, bank, walked, interest};
        SetFloatAccounts(player, accounts);
        panel = std::make_unique<MONEYPANELOBJ>(1);
        EXPECT_EQ(panel->Open(player), 1);
        return *panel;
    }
    // n new presses of a direction, each in a frame of its own; the sounds
    // they play go to played.
    void Press(uint32_t direction, int n)
    {
        for (int i = 0; i < n; ++i) {
            pad.Press(direction);
            panel->Process();
            for (int s : SoundsPlayed())
                played.push_back(s);
        }
        pad.Release();
    }
    // The glyph text as the counter writes it, on a picture of its own.
    static bool ShowsText(IMAGE* amount, const std::string& text)
    {
        IMAGE* want = TransparentPicture(kMoneyAmountWidth, kMoneyAmountHeight, IMAGE_KEYED);
        DrawGlyphsAt(text.c_str(), want, 0, 0, kMoneyFont);
        const bool same = Pixels(want) == Pixels(amount);
        FreeImage(want);
        return same;
    }
    // True when the glyph text drawn at (x, y) is what target shows there.
    static bool ShowsGlyphs(IMAGE* target, const std::string& text, int x, int y)
    {
        IMAGE* want = CreateImage(640, 480, kTransparentColour);
        DrawGlyphsAt(text.c_str(), want, x, y, kMoneyFont);
        const std::vector<uint16_t> a = Pixels(want, x, y, kMoneyAmountWidth, kMoneyAmountHeight);
        const std::vector<uint16_t> b = Pixels(target, x, y, kMoneyAmountWidth, kMoneyAmountHeight);
        FreeImage(want);
        size_t inked = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == gColorKey)
                continue;
            ++inked;
            if (a[i] != b[i])
                return false;
        }
        return inked > 0;
    }
    // Runs until Run answers 1; the calls it took (-1 after 100).
    static int RunCount(PANELOBJ& p)
    {
        for (int calls = 1; calls <= 100; ++calls)
            if (p.Run() != 0)
                return calls;
        return -1;
    }
    static bool Holds(const void* object)
    {
        for (int32_t i = 0; i < gScreen->GetSlotCount(); ++i)
            if (gScreen->GetSlotObject(i) == object)
                return true;
        return false;
    }
    static int32_t SlotOf(const SPRITEOBJ* sprite) { return gScreen->FindObject(sprite); }
    // Whether a composed frame shows the counter's help: its paper fills
    // most of a place for it, under the bank plate or in the hall beside
    // the greeting's window.
    static bool ShowsHelp(const std::vector<uint16_t>& frame)
    {
        const TestSupport::FrameRgb paper = TestSupport::FrameColour(DataBuilder::FileRgb(30, 29, 25));
        auto mostlyPaper = [&](int left, int top, int width, int height) {
            int papered = 0;
            for (int y = top; y < top + height; ++y)
                for (int x = left; x < left + width; ++x)
                    papered += TestSupport::ShownFramePixel(frame, x, y) == paper ? 1 : 0;
            return papered * 2 > width * height;
        };
        return mostlyPaper(kMoneyPlateX + 4, kMoneyBankY + 24, 242, 478 - kMoneyBankY - 24) ||
               mostlyPaper(372, 208, 254, 60);
    }

    TestSupport::TestController pad;
    std::vector<int> played;
    PLAYEROBJ* player = nullptr;
    std::unique_ptr<MONEYPANELOBJ> panel;
};

TEST_F(MoneyPanelTest, TheModeAskedForIsReplacedAndOnlyNegativeCashRestricts)
{
    EXPECT_EQ(MONEYPANELOBJ(0).GetMode(), 1u);
    EXPECT_EQ(MONEYPANELOBJ(1).GetMode(), 1u);
    EXPECT_EQ(OpenWith(0.0f, 100.0f).GetMode(), 1u);
    EXPECT_EQ(OpenWith(-0.5f, 100.0f).GetMode(), 0u);
}

TEST_F(MoneyPanelTest, OpenComposesThePanelBelowTheScreen)
{
    MONEYPANELOBJ& p = OpenWith(1234.0f, 98765.0f);
    IMAGE* picture = p.GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Holds(picture));
    EXPECT_EQ(picture->y, kPanelGoneY);
    EXPECT_EQ(p.GetBarWidth(), DataBuilder::kMoneyBarWidth);
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, kMoneyBarPicture, kMoneyBarX, kMoneyBarY));
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, kMoneyCashPlate, kMoneyPlateX, kMoneyCashY));
    EXPECT_TRUE(ShowsPicture(picture, gSprite2Pack, kMoneyBankPlate, kMoneyPlateX, kMoneyBankY));
    EXPECT_EQ(PixelAt(picture, 5, 5), gColorKey);
    EXPECT_EQ(p.GetKnob(), 50.0f);
    EXPECT_EQ(p.GetNewCash(), 1234.0f);
    EXPECT_EQ(p.GetNewBank(), 98765.0f);
    EXPECT_TRUE(ShowsText(p.GetCashPicture(), "$000001234"));
    EXPECT_TRUE(ShowsText(p.GetBankPicture(), "$000098765"));
    const float want[4] = {1234.0f, 98765.0f, 7.0f, 3.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.GetAccounts()[i], want[i]);
    // The three opening sprites, drawn by the screen but ticked by Run only.
    for (int i = 0; i < kPanelSprites; ++i) {
        SPRITEOBJ* sprite = p.GetSprite(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetSequenceId(), kMoneyPanelSprites[i]);
        EXPECT_GT(sprite->GetFrameCount(), 0u);
        const uint8_t flags = gScreen->GetSlotFlags(SlotOf(sprite));
        EXPECT_NE(flags & SLOT_SPRITE, 0);
        EXPECT_EQ(flags & SLOT_TICK_FIRST, 0);
    }
    EXPECT_LT(SlotOf(p.GetSprite(2)), gScreen->FindObject(picture));  // the picture over its backdrop
}

// The bank plate (695 at (317, 410)) carries the help under it: the help
// stands apart from the plate and the bank's amount on it (rows of nothing
// between), its lines inside its paper (the box's foot below their
// lowest strokes), and the box ends above the screen's bottom.
TEST_F(MoneyPanelTest, TheHelpStandsWholeOnTheScreenApartFromTheBankAmount)
{
    auto plate = Load(gSprite2Pack, kMoneyBankPlate);
    ASSERT_NE(plate->image, nullptr);
    const int w = plate->image->width, h = plate->image->height;
    EXPECT_LE(kMoneyPlateX + w, 640);
    EXPECT_LE(kMoneyBankY + h, 478) << "the help reaches the screen's bottom";
    const std::vector<uint16_t> pixels = Pixels(plate->image);
    const uint16_t paper = FileToNative(DataBuilder::FileRgb(30, 29, 25));
    const uint16_t rim = FileToNative(DataBuilder::FileRgb(2, 3, 9));
    int firstHelpRow = -1, lowestPaper = -1, lowestText = -1;
    for (int y = DataBuilder::kMoneyPlateHeight; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t c = pixels[static_cast<size_t>(y * w + x)];
            if (c == gColorKey)
                continue;
            firstHelpRow = firstHelpRow < 0 ? y : firstHelpRow;
            if (c == paper)
                lowestPaper = y;
            else if (c != rim)
                lowestText = y;
        }
    ASSERT_GE(lowestText, 0) << "no help under the bank plate";
    EXPECT_GE(firstHelpRow, DataBuilder::kMoneyPlateHeight + 2) << "the help meets the plate and its amount";
    EXPECT_LT(lowestText, lowestPaper) << "a line of the help runs onto the box's foot";
}

TEST_F(MoneyPanelTest, TheKnobMovesOnlyWhereThereIsMoneyToMove)
{
    const struct {
        float cash, bank;
        int left, right, leftAfter;  // presses in this order
        float knob, newCash, newBank;
        int sounds;
    } cases[] = {
        {1000, 500, 0, 1, 0, 51, 1010, 490, 1},
        {1000, 500, 1, 0, 0, 49, 980, 520, 1},
        {1000, 500, 60, 0, 0, 0, 0, 1500, 50},      // at 0 all cash is in the bank
        {1000, 500, 0, 60, 0, 100, 1500, 0, 50},    // at 100 all savings are out
        {1000, 500, 3, 5, 0, 52, 1020, 480, 8},
        {1000, 0, 0, 3, 0, 50, 1000, 0, 0},         // no savings: not right
        {0, 500, 3, 0, 0, 50, 0, 500, 0},           // no cash: not left
        {-500, 1000, 2, 0, 0, 50, -500, 1000, 0},   // negative cash: not towards the bank
        {-500, 1000, 0, 2, 0, 52, -460, 960, 2},    // but out of it while there are savings
        {-500, 1000, 0, 2 + 60, 0, 100, 500, 0, 50},
        {-500, 0, 0, 3, 0, 50, -500, 0, 0},
        {-10, 1000, 0, 1, 3, 50, -10, 1000, 2},     // once cash is above 0, back to the middle only
        // Away from the middle the knob stops where the receiving account
        // reaches the money limit, and comes back from there.
        {6e8f, 6e8f, 0, 50, 0, 84, 1e9f, 2e8f, 34},
        {6e8f, 6e8f, 0, 50, 1, 83, 6e8f + 0.66f * 6e8f, 6e8f - 0.66f * 6e8f, 35},
        {6e8f, 6e8f, 50, 0, 0, 16, 2e8f, 1e9f, 34},
        {6e8f, 6e8f, 50, 1, 0, 17, 6e8f - 0.66f * 6e8f, 6e8f + 0.66f * 6e8f, 35},
        {1e9f, 5e8f, 0, 3, 1, 49, 1e9f - 0.02f * 1e9f, 5e8f + 0.02f * 1e9f, 1},  // full cash: only into the bank
        {5e8f, 1e9f, 3, 0, 0, 50, 5e8f, 1e9f, 0},                              // a full bank takes nothing
    };
    for (const auto& c : cases) {
        OpenWith(c.cash, c.bank);
        SoundsPlayed();
        played.clear();
        Press(PAD_LEFT, c.left);
        Press(PAD_RIGHT, c.right);
        Press(PAD_LEFT, c.leftAfter);
        const std::string what = std::to_string(c.cash) + " " + std::to_string(c.bank) + " " +
                                 std::to_string(c.left) + " " + std::to_string(c.right);
        EXPECT_EQ(panel->GetKnob(), c.knob) << what;
        EXPECT_FLOAT_EQ(panel->GetNewCash(), c.newCash) << what;
        EXPECT_FLOAT_EQ(panel->GetNewBank(), c.newBank) << what;
        EXPECT_EQ(played.size(), static_cast<size_t>(c.sounds)) << what;
        for (int s : played)
            EXPECT_EQ(s, kMoneyKnobSound);
        EXPECT_TRUE(ShowsText(panel->GetCashPicture(), MoneyAmountText(panel->GetNewCash(), false))) << what;
        EXPECT_TRUE(ShowsText(panel->GetBankPicture(), MoneyAmountText(panel->GetNewBank(), true))) << what;
    }
}

TEST_F(MoneyPanelTest, AHeldDirectionStepsAtOnceThenEveryFrameAfterAPause)
{
    OpenWith(1000, 1000);
    std::vector<float> knobs;
    pad.Set(PAD_RIGHT, PAD_RIGHT);
    for (int frame = 0; frame < 10; ++frame) {
        panel->Process();
        knobs.push_back(panel->GetKnob());
        pad.Set(PAD_RIGHT);
    }
    EXPECT_EQ(knobs, (std::vector<float>{51, 51, 51, 51, 51, 51, 52, 53, 54, 55}));
    // A button held meanwhile stops the repeat; a new press still steps.
    pad.Set(PAD_RIGHT, 0, BUTTON_2);
    panel->Process();
    EXPECT_EQ(panel->GetKnob(), 55.0f);
    pad.Set(PAD_LEFT, PAD_LEFT, BUTTON_2);
    panel->Process();
    EXPECT_EQ(panel->GetKnob(), 54.0f);
}

TEST_F(MoneyPanelTest, ADirectionHeldAsTheCounterOpensWaitsTwentyFrames)
{
    OpenWith(1000, 1000);
    pad.Set(PAD_LEFT);
    int firstStep = 0;
    for (int frame = 1; frame <= 30 && firstStep == 0; ++frame) {
        panel->Process();
        if (panel->GetKnob() != 50.0f)
            firstStep = frame;
    }
    EXPECT_EQ(firstStep, 20);
}

TEST_F(MoneyPanelTest, ButtonOneAcceptsTheShiftAndButtonTwoCancelsIt)
{
    for (uint32_t button : {BUTTON_1, BUTTON_2}) {
        OpenWith(1000, 500, 12.0f, 4.25f);
        Press(PAD_RIGHT, 10);
        EXPECT_EQ(panel->Process(), 0);
        pad.Set(0, 0, button, button);
        EXPECT_EQ(panel->Process(), 1);
        const float* accounts = panel->GetAccounts();
        if (button == BUTTON_1) {
            EXPECT_EQ(accounts[0], 1100.0f);
            EXPECT_EQ(accounts[1], 400.0f);
        } else {
            EXPECT_EQ(accounts[0], 1000.0f);
            EXPECT_EQ(accounts[1], 500.0f);
        }
        EXPECT_EQ(accounts[2], 12.0f);
        EXPECT_EQ(accounts[3], 4.25f);
        // The character's own accounts are the bank state's to store.
        EXPECT_EQ(player->cash, 1000.0f);
        EXPECT_EQ(player->bank, 500.0f);
    }
}

TEST_F(MoneyPanelTest, AmountsShowEveryDigitAndTheBankIsCapped)
{
    const struct {
        float amount;
        bool capped;
        const char* text;
    } cases[] = {
        {0.0f, false, "$000000000"},
        {1234.9f, false, "$000001234"},
        {-500.7f, false, "$-00000500"},
        {999999999.0f, false, "$1000000000"},  // the nearest float is 1e9
        {1.0e9f, false, "$1000000000"},
        {2.0e9f, false, "$2000000000"},  // a withdrawal before the clamp
        {1.0e9f, true, "$1000000000"},
        {1.0e9f + 64.0f, true, "$999999999"},
        {3.0e9f, true, "$999999999"},
        {-2.0e9f, true, "$-2000000000"},
        {std::numeric_limits<float>::quiet_NaN(), false, "$000000000"},
        {std::numeric_limits<float>::infinity(), false, "$1000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyAmountText(c.amount, c.capped), c.text) << c.text;

    MONEYPANELOBJ& p = OpenWith(1.0e9f, 1.5e9f);
    EXPECT_TRUE(ShowsText(p.GetCashPicture(), "$1000000000"));
    EXPECT_TRUE(ShowsText(p.GetBankPicture(), "$999999999"));
    // Cash at the money limit takes no savings out.
    OpenWith(1.0e9f, 1.0e9f);
    Press(PAD_RIGHT, 50);
    EXPECT_TRUE(ShowsText(panel->GetCashPicture(), "$1000000000"));
    EXPECT_TRUE(ShowsText(panel->GetBankPicture(), "$1000000000"));
}

TEST_F(MoneyPanelTest, RunDrawsTheAmountsAndTheKnobOnTheCleanPanel)
{
    MONEYPANELOBJ& p = OpenWith(1000, 500);
    for (int right : {0, 1, 50}) {
        Press(PAD_RIGHT, right);
        p.Run();
        const int32_t knobX = kMoneyKnobX + static_cast<int32_t>(DataBuilder::kMoneyBarWidth * p.GetKnob() / 100.0f);
        EXPECT_TRUE(ShowsPicture(p.GetPicture(), gSprite2Pack, kMoneyKnobPicture, knobX, kMoneyBarY)) << right;
        EXPECT_TRUE(ShowsPicturePart(p.GetPicture(), gSprite2Pack, kMoneyCashPlate, kMoneyPlateX, kMoneyCashY, 0, 0,
                                     kMoneyAmountX - kMoneyPlateX, -1));
        EXPECT_TRUE(ShowsGlyphs(p.GetPicture(), MoneyAmountText(p.GetNewCash(), false), kMoneyAmountX, kMoneyCashY));
        EXPECT_TRUE(ShowsGlyphs(p.GetPicture(), MoneyAmountText(p.GetNewBank(), true), kMoneyAmountX, kMoneyBankY));
    }
    // The knob at 100 stands at the bar's end; where it stood before, the
    // bar shows again.
    EXPECT_TRUE(ShowsPicturePart(p.GetPicture(), gSprite2Pack, kMoneyBarPicture, kMoneyBarX, kMoneyBarY, 0, 0,
                                 DataBuilder::kMoneyBarWidth - 10, -1));
}

TEST_F(MoneyPanelTest, AVisitRunsFromTheOpeningToTheClosingSprites)
{
    MONEYPANELOBJ& p = OpenWith(1000, 500);
    // The opening: the sprites step once a frame, the screen drawing them.
    SPRITEOBJ* longest = p.GetSprite(2);
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(longest->GetFrameCount(), p.GetSprite(i)->GetFrameCount());
    int runs = 0;
    while (p.GetRunState() == PANEL_OPENING && runs < 100) {
        const int32_t before = longest->GetFrame();
        EXPECT_EQ(p.Run(), 0);
        gScreen->Present();
        if (p.GetRunState() == PANEL_OPENING) {
            EXPECT_EQ(longest->GetFrame(), before + 1);
        }
        ++runs;
    }
    EXPECT_EQ(runs, static_cast<int>(longest->GetFrameCount()) + 1);
    ASSERT_EQ(p.GetRunState(), PANEL_SHOWING);
    EXPECT_EQ(p.GetPicture()->y, kPanelGoneY);
    // The sign's gold ends left of the player's money, whose backings
    // stand from x 463 at the top-right spot.
    int signEnd = -1;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t) {
        const TestSupport::FrameRgb gold = TestSupport::FrameColour(DataBuilder::FileRgb(31, 25, 6));
        for (int y = 112; y < 176; ++y)
            for (int x = 0; x < 640; ++x)
                if (TestSupport::ShownFramePixel(frame, x, y) == gold)
                    signEnd = std::max(signEnd, x);
    });
    gScreen->Present();
    backend.FrameStore().SetFrameObserver({});
    EXPECT_GT(signEnd, 400);
    EXPECT_LT(signEnd, 463);
    SoundsPlayed();
    // Appearing: line 143 waits for button 1 over the counter's backdrop;
    // the knob, the amounts and the help under the bank plate come up when
    // it has been answered, as the knob answers.
    pad.PressButton1();
    std::vector<int32_t> pictureAt;
    int framesWithHelp = 0, framesNamingButtons = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t) {
        pictureAt.push_back(p.GetPicture()->y);
        framesWithHelp += ShowsHelp(frame) ? 1 : 0;
        framesNamingButtons += TestSupport::FindWords(frame, DataBuilder::kBankButtonsHelp).first >= 0 ? 1 : 0;
    });
    EXPECT_EQ(p.Run(), 0);
    ASSERT_FALSE(pictureAt.empty());
    EXPECT_EQ(pictureAt, std::vector<int32_t>(pictureAt.size(), kPanelGoneY)) << "the knob showed before it answers";
    EXPECT_EQ(framesWithHelp, 0) << "the help showed while the greeting waited";
    EXPECT_EQ(p.GetPicture()->y, 0);
    EXPECT_EQ(p.GetRunState(), PANEL_OPEN);
    gScreen->Present();
    backend.FrameStore().SetFrameObserver({});
    EXPECT_EQ(framesWithHelp, 1) << "the help is not shown with the knob";
    // Its last line names the seat's buttons as the README does.
    EXPECT_EQ(framesNamingButtons, 1) << DataBuilder::kBankButtonsHelp;
    const std::vector<int> sounds = SoundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), kPanelOpeningSound), sounds.end());
    // Open: two steps right, then accepted.
    pad.Press(PAD_RIGHT);
    EXPECT_EQ(p.Run(), 0);
    pad.Press(PAD_RIGHT);
    EXPECT_EQ(p.Run(), 0);
    pad.PressButton1();
    EXPECT_EQ(p.Run(), 0);
    EXPECT_EQ(p.GetRunState(), PANEL_CLOSING);
    EXPECT_EQ(p.GetAccounts()[0], 1020.0f);
    // Closing: the picture away with the help, then line 144 waits for its
    // button over the backdrop; the sprites backwards to the end.
    pictureAt.clear();
    framesWithHelp = 0;
    backend.FrameStore().SetFrameObserver([&](const std::vector<uint16_t>& frame, uint64_t) {
        pictureAt.push_back(p.GetPicture()->y);
        framesWithHelp += ShowsHelp(frame) ? 1 : 0;
    });
    EXPECT_EQ(p.Run(), 0);
    backend.FrameStore().SetFrameObserver({});
    ASSERT_FALSE(pictureAt.empty());
    EXPECT_EQ(pictureAt, std::vector<int32_t>(pictureAt.size(), kPanelGoneY)) << "the knob stood over the farewell";
    EXPECT_EQ(framesWithHelp, 0) << "the help showed while the farewell waited";
    EXPECT_EQ(p.GetPicture()->y, kPanelGoneY);
    EXPECT_EQ(p.GetRunState(), PANEL_CLOSED);
    pad.Release();
    const int closing = RunCount(p);
    EXPECT_EQ(closing, static_cast<int>(p.GetSprite(0)->GetFrameCount()));
    EXPECT_EQ(p.Close(), 1);
    EXPECT_EQ(p.GetPicture(), nullptr);
    EXPECT_EQ(p.GetAccounts()[1], 480.0f);
}

TEST_F(MoneyPanelTest, ACounterWithoutAControllerClosesAsCancelled)
{
    // A computer seat has no controller: its lines close by themselves and
    // nobody works the knob. The runs are bounded by RunCount.
    std::unique_ptr<PLAYEROBJ> computer(CreatePlayer(1, CONTROL_COMPUTER, 1));
    ASSERT_NE(computer, nullptr);
    computer->SetController(nullptr);
    const float accounts[4] = {1000.0f, 500.0f, 7.0f, 3.5f};
    SetFloatAccounts(computer.get(), accounts);
    MONEYPANELOBJ counter(1);
    ASSERT_EQ(counter.Open(computer.get()), 1);
    ASSERT_EQ(counter.GetController(), nullptr);
    EXPECT_GT(RunCount(counter), 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(counter.GetAccounts()[i], accounts[i]);
    counter.Close();
}

TEST_F(MoneyPanelTest, OpeningAgainReplacesWhatTheFirstOpeningMade)
{
    auto used = TestSupport::UsedSlots;
    const int before = used();
    MONEYPANELOBJ& p = OpenWith(100, 200);
    EXPECT_EQ(used(), before + 1 + kPanelSprites);
    const IMAGE* first = p.GetPicture();
    const float accounts[4] = {300, 400, 0, 0};
    SetFloatAccounts(player, accounts);
    EXPECT_EQ(p.Open(player), 1);
    EXPECT_EQ(used(), before + 1 + kPanelSprites);
    EXPECT_FALSE(Holds(first) && first != p.GetPicture());
    EXPECT_EQ(p.GetNewCash(), 300.0f);
    EXPECT_TRUE(ShowsText(p.GetBankPicture(), "$000000400"));
    p.Close();
    EXPECT_EQ(used(), before);
}

TEST_F(MoneyPanelTest, TheMouseDeadZoneIsNarrowWhileTheCounterIsOpen)
{
    MOUSECONTROLLEROBJ mouse(0);
    player->SetController(&mouse);
    gMouseDeadZone = 50;
    OpenWith(10, 10);
    EXPECT_EQ(gMouseDeadZone, kMoneyMouseDeadZone);
    panel.reset();
    EXPECT_EQ(gMouseDeadZone, 50);
    // Other controllers have no dead zone to change.
    player->SetController(&pad);
    OpenWith(10, 10);
    EXPECT_EQ(gMouseDeadZone, 50);
}

} // namespace
