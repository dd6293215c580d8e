// What a seat is shown while he picks a lot to sell: the line saying what
// to do, where it stands for each seat and how it gets out of the cursor's
// way; the marks over his own lots and no other; the line saying why a
// cell was refused, beside the refusal's sound, and the help line back
// after it.
#include <gtest/gtest.h>

#include "GameSupport/Fonts.h"
#include "GameSupport/Image.h"
#include "GameSupport/Timer.h"
#include "Panels/Buttons.h"
#include "Panels/PackText.h"
#include "Players/SaleFixture.h"
#include "Players/SaleGuide.h"

namespace {

class SaleGuideTest : public TestSupport::SaleFixture {
protected:
    // The line shows the text of entry: its picture is that text's width.
    static int LineWidthOf(int32_t entry)
    {
        std::string text;
        EXPECT_TRUE(ReadPackText(gStringPacks[0], entry, text));
        IMAGE rendered{};
        rendered.kind = IMAGE_OPAQUE;
        EXPECT_NE(RenderText(&rendered, text.c_str(), kHintColours), 0);
        const int width = rendered.width + 4;
        ReleaseImage(&rendered);
        return width;
    }
};
using TestSupport::kButton1;
using TestSupport::kButton2;
using TestSupport::kNothing;

TEST_F(SaleGuideTest, TheLineSaysWhatToDoAwayFromThePortraitAndTheCursor)
{
    struct Case {
        int seat;
        bool bottom, right;
    } const cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        PLAYEROBJ* p = gPlayers[c.seat];
        Open(p, TURN_SELLLOT);
        ASSERT_TRUE(WaitForPicker());
        ASSERT_EQ(SaleLineShown(), kSaleHelpLine);
        IMAGE* line = SaleLinePicture();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), line);
        EXPECT_EQ(line->width, LineWidthOf(kSaleHelpLine));
        EXPECT_EQ(line->y, c.bottom ? 480 - 4 - line->height : 4);
        const int32_t across = c.right ? 640 - 4 - line->width : 4;
        const int32_t beside = c.right ? 4 : 640 - 4 - line->width;
        EXPECT_EQ(line->x, across);
        // The pointer comes over the line: it goes to the other corner of
        // its edge, and stays there when the pointer has gone.
        gPick.pointerX = static_cast<uint32_t>(across + line->width / 2);
        gPick.pointerY = static_cast<uint32_t>(line->y + line->height / 2);
        Frame();
        EXPECT_EQ(line->x, beside);
        gPick.pointerX = 320;
        gPick.pointerY = 240;
        Frame();
        EXPECT_EQ(line->x, beside);
        keys.Queue({kButton2});
        ASSERT_TRUE(RunUntilReturned());
        EXPECT_EQ(SaleLinePicture(), nullptr);
        EXPECT_EQ(gScreen->GetSlotObject(kHintSlot), nullptr);
    }
}

TEST_F(SaleGuideTest, OnlyTheSeatsOwnLotsAreMarkedWhileHePicks)
{
    PLAYEROBJ* p = gPlayers[0];
    Lot(p, 3, 2, 7, 1);
    Lot(p, 5, 4, 12);
    Lot(gPlayers[1], 8, 2, 8);
    const int slots = TestSupport::UsedSlots();
    Open(p, TURN_SELLLOT);
    ASSERT_TRUE(WaitForPicker());
    gMap->SetViewOrigin(0, 0);
    Frame();
    IMAGE* marks = SaleMarksPicture();
    ASSERT_NE(marks, nullptr);
    const uint16_t clear = PixelAt(marks, 0, 0);
    // The middle of each lot's mark, redrawn for the view now shown.
    auto markAt = [&](int32_t x, int32_t y) {
        int32_t sx, sy;
        gMap->MarkPosition(x, y, &sx, &sy);
        return PixelAt(marks, sx + 40, sy + 20);
    };
    EXPECT_NE(markAt(3, 2), clear);
    EXPECT_NE(markAt(5, 4), clear);
    EXPECT_EQ(markAt(8, 2), clear);
    EXPECT_EQ(markAt(6, 4), clear);
    // Answered yes, the sold lot goes with the marks and the picker.
    AimAt(3, 2);
    keys.Queue({kButton1, kNothing, kButton1});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(SaleMarksPicture(), nullptr);
    EXPECT_EQ(TestSupport::UsedSlots(), slots);
}

TEST_F(SaleGuideTest, ARefusedCellSaysWhyThenTheHelpLineComesBack)
{
    PLAYEROBJ* p = gPlayers[0];
    Lot(p, 3, 2, 7, 1);
    Lot(gPlayers[2], 8, 2, 8);
    Open(p, TURN_SELLLOT);
    ASSERT_TRUE(WaitForPicker());
    SoundsPlayed();
    struct Case {
        const char* what;
        int32_t x, y;
    } const cases[] = {{"another seat's lot", 8, 2}, {"a cell that is no lot", 6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimAt(c.x, c.y);
        keys.Queue({kButton1});
        Frame();
        EXPECT_EQ(machine.CurrentId(), TURN_SELLLOT);
        EXPECT_EQ(SaleLineShown(), kSaleRefusedLine);
        ASSERT_NE(SaleLinePicture(), nullptr);
        EXPECT_EQ(SaleLinePicture()->width, LineWidthOf(kSaleRefusedLine));
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{46});
        // It stays its time, then the help line is back (the fixture's
        // frames move no game tick on by themselves).
        const uint32_t until = gTickCount.load() + kSaleRefusedTicks;
        for (uint32_t i = 0; i < kSaleRefusedTicks + 1; ++i) {
            gTickCount.fetch_add(1);
            Frame();
            if (gTickCount.load() >= until)
                break;
            ASSERT_EQ(SaleLineShown(), kSaleRefusedLine);
        }
        EXPECT_EQ(SaleLineShown(), kSaleHelpLine);
        EXPECT_EQ(SaleLinePicture()->width, LineWidthOf(kSaleHelpLine));
    }
    // The own lot asked about and answered no: the help line again.
    AimAt(3, 2);
    keys.Queue({kButton1, kNothing, TestSupport::kRight, kButton1});
    Frame();
    EXPECT_EQ(machine.CurrentId(), TURN_SELLLOT);
    EXPECT_EQ(SaleLineShown(), kSaleHelpLine);
}

} // namespace
