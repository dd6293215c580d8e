// The set-up records: defaults and their reset seat by seat, the balance
// every record keeps, the controller codes a seat steps through, and the
// options and specials bought with points.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Shell/AttributeScreen.h"
#include "Shell/SetupRecords.h"

namespace {

int32_t Balance(const SETUPRECORD& r)
{
    int32_t b = r.pointsLeft;
    for (int32_t a : r.attributes)
        b += a;
    for (int k = 0; k < kTraitPairs; ++k)
        b += 30 * r.traits[2 * k] - 20 * r.traits[2 * k + 1];
    for (int32_t s : r.specials)
        b += 40 * s;
    return b;
}

TEST(SetupRecords, EachSeatResetsToItsOwnDefaultsAndOtherValuesChangeNothing)
{
    ResetSetupRecords(-1);
    EXPECT_EQ(gSetupRecords[0].attributes[0], 20);
    EXPECT_EQ(gSetupRecords[3].attributes[3], 30);
    EXPECT_EQ(gSetupRecords[0].traits[4], 1);  // pair 2 first
    EXPECT_EQ(gSetupRecords[0].traits[7], 1);  // pair 3 second
    EXPECT_EQ(gSetupRecords[2].specials[1], 1);
    for (int seat = 0; seat < kSetupSeats; ++seat) {
        EXPECT_EQ(gSetupRecords[seat].seat, seat);
        EXPECT_EQ(gSetupRecords[seat].controllerCode, 0);
        EXPECT_EQ(gSetupRecords[seat].pointsLeft, 0);
        EXPECT_EQ(Balance(gSetupRecords[seat]), 170) << seat;
    }
    for (int seat = 0; seat < kSetupSeats; ++seat)
        gSetupRecords[seat].attributes[0] = 77;
    ResetSetupRecords(2);
    EXPECT_EQ(gSetupRecords[2].attributes[0], 10);
    EXPECT_EQ(gSetupRecords[1].attributes[0], 77);
    for (int32_t refused : {4, -2, 100}) {
        ResetSetupRecords(refused);
        EXPECT_EQ(gSetupRecords[0].attributes[0], 77);
        EXPECT_EQ(gSetupRecords[3].attributes[0], 77);
    }
}

struct CodeCase {
    const char* name;
    int32_t mode;
    int32_t joysticks;
    int seat;
    std::vector<int32_t> start;
    // The seats' codes after each press.
    std::vector<std::vector<int32_t>> after;
};

class SeatCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(SeatCodes, StepThroughTheOfferedDevices)
{
    const CodeCase& c = GetParam();
    int32_t codes[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
    for (const auto& want : c.after) {
        ChangeSeatCode(codes, c.seat, c.mode, c.joysticks);
        EXPECT_EQ(std::vector<int32_t>(codes, codes + 4), want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SeatCodes,
    testing::Values(
        // One human, no joystick: seat 2 becomes the only human, on the mouse,
        // then arrows, I J K L, W S A D and the mouse again.
        CodeCase{"OneHumanNoStick", 0, 0, 2, {1, 0, 0, 0},
                 {{0, 0, 1, 0}, {0, 0, 4, 0}, {0, 0, 3, 0}, {0, 0, 2, 0}, {0, 0, 1, 0}}},
        // Several humans as the title sets them: every other device is held,
        // so seat 0 goes to the computer, then back to the mouse.
        CodeCase{"SeveralHumansAllHeld", 1, 0, 0, {1, 2, 3, 4}, {{0, 2, 3, 4}, {1, 2, 3, 4}}},
        // Two joysticks: the computer, the free keyboard and mouse devices,
        // joysticks 1 and 2.
        CodeCase{"SeveralHumansTwoSticks", 1, 2, 1, {1, 0, 3, 0},
                 {{1, 4, 3, 0}, {1, 2, 3, 0}, {1, 5, 3, 0}, {1, 6, 3, 0}, {1, 0, 3, 0}, {1, 4, 3, 0}}},
        // Four (or more, counted four) joysticks offer all eight codes.
        CodeCase{"OneHumanFourSticks", 0, 6, 3, {0, 0, 0, 7},
                 {{0, 0, 0, 8}, {0, 0, 0, 1}}},
        CodeCase{"OneHumanFourSticksFromPadFour", 0, 4, 0, {8, 2, 0, 0}, {{1, 0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupRecords, OptionsAndSpecialsCostAndGiveTheirPoints)
{
    ResetSetupRecords(0);
    SETUPRECORD r = gSetupRecords[0];
    // Pair 2's first option is set: dropping it gives 30.
    EXPECT_TRUE(ChooseSetupOption(r, 6 + 4));
    EXPECT_EQ(r.pointsLeft, 30);
    // Pair 0's second option: 20 more, and 50 wanted to take the first back.
    EXPECT_TRUE(ChooseSetupOption(r, 7));
    EXPECT_EQ(r.pointsLeft, 50);
    EXPECT_TRUE(ChooseSetupOption(r, 6));
    EXPECT_EQ(r.traits[0], 1);
    EXPECT_EQ(r.traits[1], 0);
    EXPECT_EQ(r.pointsLeft, 0);
    // A second option that is set (pair 3) cannot be dropped below 20 points.
    EXPECT_FALSE(ChooseSetupOption(r, 7 + 6));
    EXPECT_EQ(r.traits[7], 1);
    // Special 2 is set: 40 back; setting special 0 takes them again.
    EXPECT_TRUE(ChooseSetupOption(r, 18 + 2));
    EXPECT_EQ(r.pointsLeft, 40);
    EXPECT_TRUE(ChooseSetupOption(r, 18));
    EXPECT_EQ(r.pointsLeft, 0);
    EXPECT_FALSE(ChooseSetupOption(r, 19));  // needs 40
    EXPECT_FALSE(ChooseSetupOption(r, 22));  // not an option
    EXPECT_EQ(Balance(r), 170);
}

TEST(SetupRecords, TheBalanceStaysAfterRandomSequencesOfChoices)
{
    for (uint32_t seed : {1u, 7u, 99u, 12345u}) {
        std::mt19937 random(seed);
        for (int seat = 0; seat < kSetupSeats; ++seat) {
            ResetSetupRecords(seat);
            SETUPRECORD r = gSetupRecords[seat];
            for (int step = 0; step < 400; ++step) {
                ChooseSetupOption(r, 6 + static_cast<int32_t>(random() % 16));
                ASSERT_GE(r.pointsLeft, 0);
                ASSERT_EQ(Balance(r), 170) << "seed " << seed << " seat " << seat << " step " << step;
            }
        }
    }
}

TEST(SetupRecords, BarsAreCutByTheValue)
{
    EXPECT_EQ(AttributeBarWidth(0, 70), 0);
    EXPECT_EQ(AttributeBarWidth(99, 70), 70);
    EXPECT_EQ(AttributeBarWidth(50, 70), 35);  // 50 * 100 / 99 = 50
    EXPECT_EQ(AttributeBarWidth(1, 70), 0);    // 1 * 100 / 99 = 1, 70 / 100 = 0
    EXPECT_EQ(AttributeBarWidth(20, 100), 20);
}

} // namespace
