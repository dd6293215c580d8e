/*
 * Drives the palette effects with the headless backend's virtual clock and looks at the results in
 * the global palette buffers and in what reaches the receiver. StartPaletteFx sets up the buffers
 * and a timer; ticks then rotate running cycles in the source palette and move a fade along, and a
 * changed palette is handed over. StopPaletteFx undoes both, and gPlatform has to be set before
 * the start because the timer comes from its clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GameSupport/PaletteFx.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace {

int gHandOvers = 0;
std::array<uint8_t, kPaletteBytes> gLastHanded{};
// Copies the palette rather than keeping the pointer, so a test can compare it after later ticks.
void Receive(const uint8_t* palette)
{
    ++gHandOvers;
    std::copy_n(palette, kPaletteBytes, gLastHanded.begin());
}

class PaletteFxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPlatform = &backend;
        gHandOvers = 0;
        SetPaletteReceiver(Receive);
        StartPaletteFx();
        SetFadeSpeed(1);
        SetPaletteMask(0, 255, 0);
    }
    void TearDown() override
    {
        StopPaletteFx();
        SetPaletteReceiver(nullptr);
        gPlatform = nullptr;
    }
    // Moves the clock n * 33 ms in one jump; the tests rely on the timer firing n times within it.
    void Ticks(int n) { backend.VirtualClock().AdvanceTo(backend.VirtualClock().NowMs() + 33u * n); }
    static std::array<uint8_t, kPaletteBytes> Ramp()
    {
        std::array<uint8_t, kPaletteBytes> p{};
        for (int i = 0; i < kPaletteBytes; ++i)
            p[i] = static_cast<uint8_t>(i % 64);
        return p;
    }

    // The backend is constructed from folders, so folders must be declared first.
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(PaletteFxTest, CycleSlots)
{
    for (int i = 0; i < kPaletteCycleSlots; ++i)
        EXPECT_EQ(AddPaletteCycle(i, i + 1, 0x8003), i);
    // All slots are taken, so the next cycle is refused with -1; once slot 2 is removed, it is the
    // one handed out.
    EXPECT_EQ(AddPaletteCycle(0, 1, 1), -1);
    EXPECT_EQ(gPalCycles[0].interval, 3);  // bit 15 ignored
    RemovePaletteCycle(2);
    EXPECT_EQ(AddPaletteCycle(5, 6, 1), 2);
    RemovePaletteCycle(3);
    StartPaletteCycle(3);  // no longer allocated: nothing changes
    EXPECT_EQ(gPalCycles[3].running, 0);
    StartPaletteCycle(-1);
    StartPaletteCycle(8);
}

TEST_F(PaletteFxTest, RotationStepsOnTheFirstTickThenEveryIntervalPlusOne)
{
    std::array<uint8_t, kPaletteBytes> p{};
    const uint8_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9};
    std::copy_n(a, 3, &p[30]);
    std::copy_n(b, 3, &p[33]);
    std::copy_n(c, 3, &p[36]);
    SetSourcePalette(p.data());
    EXPECT_EQ(gHandOvers, 1);
    // Entries 10 to 12 are bytes 30 to 38, and the range is given high end first. An interval of 3
    // makes a step every 4 ticks: 1, 5, 9.
    int slot = AddPaletteCycle(12, 10, 3);
    StartPaletteCycle(slot);
    std::vector<int> stepTicks;
    uint8_t firstRed = gPalSource[30];
    for (int t = 1; t <= 9; ++t) {
        Ticks(1);
        // The reds 7, 4 and 1 come to byte 30 in turn, each unlike the one before, so a change
        // there marks every step.
        if (gPalSource[30] != firstRed) {
            stepTicks.push_back(t);
            firstRed = gPalSource[30];
        }
        if (t == 1) {
            // (A, B, C) became (C, A, B), and the screen got it.
            EXPECT_EQ(std::vector<uint8_t>(gPalSource + 30, gPalSource + 39),
                      (std::vector<uint8_t>{7, 8, 9, 1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(gLastHanded[30], 7);
        }
    }
    EXPECT_EQ(stepTicks, (std::vector<int>{1, 5, 9}));
}

TEST_F(PaletteFxTest, FadeOutTakes34TicksAndMaskedEntriesKeepTheirOutput)
{
    const auto ramp = Ramp();
    SetSourcePalette(ramp.data());
    SetPaletteMask(200, 100, 1);  // entries 100..200 exempt
    FadePaletteOut();
    Ticks(33);
    EXPECT_GT(gPalFade, 0.0f);
    EXPECT_EQ(gPalFadeDir, -1);
    Ticks(1);
    EXPECT_EQ(gPalFade, 0.0f);
    EXPECT_EQ(gPalFadeDir, 0);
    for (int i = 0; i < kPaletteBytes; ++i) {
        const int entry = i / 3;
        if (entry >= 100 && entry <= 200)
            ASSERT_EQ(gPalOutput[i], ramp[i]) << entry;
        else
            ASSERT_EQ(gPalOutput[i], 0) << entry;
    }
    const int handed = gHandOvers;
    Ticks(5);  // idle: nothing more is handed over
    EXPECT_EQ(gHandOvers, handed);

    FadePaletteIn();
    Ticks(1);
    // Byte 32 is the blue of entry 10; the expected value is the ramp's 32 times the current fade,
    // cut down to a whole number.
    EXPECT_EQ(gPalOutput[3 * 10 + 2], static_cast<uint8_t>(static_cast<float>(ramp[32]) * gPalFade));
    Ticks(40);
    EXPECT_EQ(gPalFade, 1.0f);
    EXPECT_EQ(gPalOutput[3 * 10 + 2], ramp[32]);
}

TEST_F(PaletteFxTest, StopFreesEverythingAndTheTimer)
{
    EXPECT_EQ(backend.GetClock().TimerCount(), 1u);
    StopPaletteFx();
    EXPECT_EQ(backend.GetClock().TimerCount(), 0u);
    EXPECT_EQ(gPalSource, nullptr);
    SetSourcePalette(Ramp().data());  // nothing to write into: ignored
    SetPaletteMask(0, 3, 1);
    // A second stop, like the one TearDown makes, must find nothing left to free.
    StopPaletteFx();
}

TEST(PaletteFxStart, BuffersAreThereEvenWhenTheTimerCannotStart)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.VirtualClock().SetRefuseTimers(true);
    gPlatform = &backend;
    StartPaletteFx();
    ASSERT_NE(gPalSource, nullptr);
    ASSERT_NE(gPalOutput, nullptr);
    ASSERT_NE(gPalMask, nullptr);
    EXPECT_EQ(backend.GetClock().TimerCount(), 0u);
    SetPaletteMask(0, 255, 0);
    SetSourcePalette(std::array<uint8_t, kPaletteBytes>{}.data());
    StopPaletteFx();
    gPlatform = nullptr;
}

} // namespace
