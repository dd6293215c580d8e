// Cell picking with a scripted controller: the start state, the pointer's
// steps and stops, the edges that scroll, the cell under the pointer with a
// pixel scroll offset, confirming, refusing and cancelling, the cursor
// leaving its slot before it goes, and a pick going with its board.
#include <gtest/gtest.h>

#include <cmath>

#include "Support/PulseController.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/EngineValues.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "GameSupport/WaitSteps.h"
#include "Map/MapFixture.h"
#include "Support/ScreenFixture.h"
#include "Support/WaitSequences.h"

using DataBuilder::BoardFile;

namespace {

// A controller whose held bits the test sets; newly pressed bits follow
// from the last frame's. Its pointer mode and kind are the base's.
class ScriptedPad : public TestSupport::PulseController {
public:
    void Hold(uint32_t held, uint32_t pressed = 0)
    {
        newDirections = (directions | held) ^ directions;
        newButtons = (buttons | pressed) ^ buttons;
        directions = held;
        buttons = pressed;
    }
    uint32_t ReadDirections(uint32_t* n) override
    {
        *n = newDirections;
        return directions;
    }
    uint32_t ReadButtons(uint32_t* n) override
    {
        *n = newButtons;
        return buttons;
    }
};

// The same as a keyboard.
class ScriptedController final : public ScriptedPad {
public:
    int32_t GetPointerMode() override { return 0; }
    int32_t GetKind() override { return CTRL_KEYBOARD; }
};

int EvenCells(int32_t x, int32_t, void*)
{
    return x % 2 == 0;
}

class PickingTest : public TestSupport::MapFixture {
protected:
    void TearDown() override
    {
        map.reset();
        screen.reset();
        delete gInterfacePack;
        gInterfacePack = nullptr;
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
    // The board, with one-frame cursors: each step ends the opening or
    // closing.
    void Build()
    {
        BoardFile board = BoardFile::Blank(40, 40);
        board.header.originX = 10;
        board.header.originY = 10;
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x0200}, {}));
        WriteBoard(1, board, &elements);
        TestSupport::WriteBytes(folders.Root() / "data" / "VynInterface.Dat",
                                TestSupport::WaitSequencePack(TestSupport::WaitSequence::OneFrame, 0,
                                                              kPickCursorSequences[2] + 1));
        Start();
        gCanvas = CreateImage(640, 480, 0);
        screen = std::make_unique<TestSupport::TestScreen>();
        gInterfacePack = new ARCHIVEOBJ;
        ASSERT_EQ(gInterfacePack->Open("VynInterface.Dat", 0, 0), 1);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
        map->Redraw(0);
    }
    // Opens a pick and plays its opening to the end.
    void OpenPick(CELLTEST test, int32_t kind, int32_t noScroll = 0)
    {
        ASSERT_EQ(map->PickCell(&pad, &x, &y, PICK_START, test, nullptr, kind, noScroll), 0);
        EXPECT_EQ(gPick.playing, 1);
        gPick.cursor->Tick();
        ASSERT_EQ(Step(test, kind, noScroll), 0);
        EXPECT_EQ(gPick.playing, 0);
    }
    int Step(CELLTEST test, int32_t kind, int32_t noScroll = 0)
    {
        return map->PickCell(&pad, &x, &y, 0, test, nullptr, kind, noScroll);
    }
    std::array<int32_t, 2> Origin() const
    {
        int32_t ox, oy;
        map->GetViewOrigin(&ox, &oy);
        return {ox, oy};
    }

    std::unique_ptr<TestSupport::TestScreen> screen;
    std::unique_ptr<MAPOBJ> map;
    ScriptedController pad;
    int32_t x = -1, y = -1;
};

TEST_P(PickingTest, APickStartsAtTheMiddleOnCellTenTwoWithItsCursorAndMarks)
{
    Build();
    OpenPick(EvenCells, 1);
    EXPECT_EQ(gPick.pointerX, 320u);
    EXPECT_EQ(gPick.pointerY, 240u);
    EXPECT_EQ(gPick.cellX, 10);
    EXPECT_EQ(gPick.cellY, 2);
    EXPECT_EQ(gPick.sequence, 60);
    ASSERT_NE(gPick.cursor, nullptr);
    EXPECT_GE(gScreen->FindObject(gPick.cursor), 0);
    int32_t cx, cy;
    gPick.cursor->GetPos(&cx, &cy);
    EXPECT_EQ(cx, 280);
    EXPECT_EQ(cy, 220);
    // (20, 12) is even: the acceptable mark, on the cell's picture.
    EXPECT_EQ(gPick.shownMark, 0);
    IMAGE* mark = map->PickMark(0);
    EXPECT_EQ(mark->x, (10 - 2) * 40 - 40);
    EXPECT_EQ(mark->y, (10 + 2) * 20 - 20);
    int32_t sx, sy;
    map->Project(20, 12, 0, &sx, &sy);
    EXPECT_EQ(mark->x, sx);
    EXPECT_EQ(mark->y, sy);
    EXPECT_GE(gScreen->FindObject(map->PickMark(1)), 0);
}

TEST_P(PickingTest, AHeldDirectionMovesTenPixelsAFrameAndPressingAtTheEdgeScrolls)
{
    Build();
    OpenPick(nullptr, 0);
    pad.Hold(PAD_RIGHT);
    for (int frame = 0; frame < 32; ++frame)
        EXPECT_EQ(Step(nullptr, 0), 0);
    EXPECT_EQ(gPick.pointerX, 640u);
    const auto before = Origin();
    const int32_t cellX = gPick.cellX;
    EXPECT_EQ(Step(nullptr, 0), 0);  // at the edge: one cell to the right
    EXPECT_EQ(Origin(), (std::array<int32_t, 2>{before[0] + 1, before[1] - 1}));
    EXPECT_EQ(gPick.cellX, cellX);   // the cursor cell stays
    // With the no-scroll flag the edge does nothing.
    EXPECT_EQ(Step(nullptr, 0, 1), 0);
    EXPECT_EQ(Origin(), (std::array<int32_t, 2>{before[0] + 1, before[1] - 1}));
    pad.Hold(PAD_UP);
    for (int frame = 0; frame < 30; ++frame)
        Step(nullptr, 0);
    EXPECT_EQ(gPick.pointerY, 0u);
    const auto top = Origin();
    Step(nullptr, 0);
    EXPECT_EQ(Origin(), (std::array<int32_t, 2>{top[0] - 1, top[1] - 1}));
}

TEST_P(PickingTest, TheCellAndTheMarkTakeThePixelScrollOffsetIntoAccount)
{
    Build();
    int32_t dx = 30, dy = 15;
    map->ScrollPixels(&dx, &dy);  // offset (-30, -15)
    int32_t ox, oy;
    map->GetScrollOffset(&ox, &oy);
    ASSERT_EQ(ox, -30);
    ASSERT_EQ(oy, -15);
    OpenPick(nullptr, 0);
    pad.Hold(PAD_LEFT);
    Step(nullptr, 0);
    pad.Hold(PAD_RIGHT);
    Step(nullptr, 0);  // back at (320, 240)
    // (320, 240) less the offset is (350, 255): cell (11, 2).
    EXPECT_EQ(gPick.cellX, 11);
    EXPECT_EQ(gPick.cellY, 2);
    const auto origin = Origin();
    int32_t sx, sy;
    map->Project(origin[0] + 11, origin[1] + 2, 0, &sx, &sy);
    EXPECT_EQ(map->PickMark(0)->x, sx);
    EXPECT_EQ(map->PickMark(0)->y, sy);
    pad.Hold(0, BUTTON_1);
    EXPECT_EQ(Step(nullptr, 0), 1);
    EXPECT_EQ(x, origin[0] + 11);
    EXPECT_EQ(y, origin[1] + 2);
}

TEST_P(PickingTest, ButtonsConfirmRefuseOrCancelByKindAndTwoAtOnceConfirmNothing)
{
    Build();
    OpenPick(EvenCells, 1);
    const auto origin = Origin();
    pad.Hold(0, BUTTON_1 | BUTTON_2);
    EXPECT_EQ(Step(EvenCells, 1), 0);  // newly pressed 3: no confirm, and button 2 is not held alone
    EXPECT_EQ(x, -1);
    pad.Hold(0, 0);
    Step(EvenCells, 1);
    // Move one cell to the right along x: an odd cell is refused.
    pad.Hold(PAD_RIGHT);
    for (int i = 0; i < 4; ++i)
        Step(EvenCells, 1);
    pad.Hold(PAD_DOWN);
    for (int i = 0; i < 2; ++i)
        Step(EvenCells, 1);
    ASSERT_NE((origin[0] + gPick.cellX) % 2, 0) << gPick.cellX;
    EXPECT_EQ(gPick.shownMark, 1);
    pad.Hold(0, BUTTON_1);
    EXPECT_EQ(Step(EvenCells, 1), 0);
    pad.Hold(0, 0);
    Step(EvenCells, 1);
    // Kind 1 cancels with button 2; kind 0 only scrolls with it.
    pad.Hold(0, BUTTON_2);
    EXPECT_EQ(Step(EvenCells, 1), 2);
    EXPECT_EQ(Step(EvenCells, 0), 0);
}

TEST_P(PickingTest, ACellOffTheBoardIsRefused)
{
    Build();
    map->SetViewOrigin(-20, -20);
    OpenPick(nullptr, 0);
    EXPECT_EQ(gPick.shownMark, 1);
    pad.Hold(0, BUTTON_1);
    EXPECT_EQ(Step(nullptr, 0), 0);
    EXPECT_EQ(x, -1);
}

TEST_P(PickingTest, TheEndPlaysTheClosingAndTheCursorLeavesItsSlotFirst)
{
    Build();
    OpenPick(nullptr, 2);
    EXPECT_EQ(gPick.sequence, 66);
    MAPSPRITEOBJ* first = gPick.cursor;
    const int32_t slot = gScreen->FindObject(first);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(map->PickCell(&pad, &x, &y, PICK_END, nullptr, nullptr, 2, 0), 0);
    EXPECT_EQ(gScreen->FindObject(map->PickMark(0)), -1);
    EXPECT_EQ(gScreen->FindObject(map->PickMark(1)), -1);
    MAPSPRITEOBJ* closing = gPick.cursor;
    ASSERT_NE(closing, nullptr);
    const int32_t closingSlot = gScreen->FindObject(closing);
    ASSERT_GE(closingSlot, 0);
    EXPECT_EQ(Step(nullptr, 2), 0);  // the closing has not ended yet
    closing->Tick();
    EXPECT_EQ(Step(nullptr, 2), 1);
    EXPECT_EQ(gPick.cursor, nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(closingSlot), nullptr);
    gScreen->Present();  // no slot names a deleted cursor
}

// A board deleted in the middle of a pick (the game left there) takes the
// pick with it: no slot of the screen names its marks or its cursor, and
// no cursor is left over to the next board.
TEST_P(PickingTest, ABoardDeletedDuringAPickTakesItsCursorAndMarksWithIt)
{
    Build();
    OpenPick(nullptr, 2);
    ASSERT_NE(gPick.cursor, nullptr);
    const int32_t slot = gScreen->FindObject(gPick.cursor);
    ASSERT_GE(slot, 0);
    const int32_t markSlot = gScreen->FindObject(map->PickMark(0));
    ASSERT_GE(markSlot, 0);
    map.reset();
    EXPECT_EQ(gPick.cursor, nullptr);
    EXPECT_EQ(gPick.playing, 0);
    EXPECT_EQ(gScreen->GetSlotObject(slot), nullptr);
    EXPECT_EQ(gScreen->GetSlotObject(markSlot), nullptr);
}

TEST_P(PickingTest, AMouseIsAPointerDuringThePickAndItsEdgeScrollsEveryFrame)
{
    Build();
    gScreenWidth = 640;
    gScreenHeight = 480;
    MOUSECONTROLLEROBJ mouse(0);
    ASSERT_EQ(map->PickCell(&mouse, &x, &y, PICK_START, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(mouse.GetPointerMode(), 1);
    gPick.cursor->Tick();
    map->PickCell(&mouse, &x, &y, 0, nullptr, nullptr, 0, 0);
    gMouseX = 500;
    gMouseY = 300;
    map->PickCell(&mouse, &x, &y, 0, nullptr, nullptr, 0, 0);
    const int32_t cellX = gPick.cellX, cellY = gPick.cellY;
    EXPECT_EQ(cellX, static_cast<int32_t>(std::floor((500 + 40 + 600) / 80.0)));
    gMouseX = 639;
    for (int frame = 1; frame <= 3; ++frame) {
        const auto before = Origin();
        EXPECT_EQ(map->PickCell(&mouse, &x, &y, 0, nullptr, nullptr, 0, 0), 0);
        EXPECT_EQ(Origin(), (std::array<int32_t, 2>{before[0] + 1, before[1] - 1}));
        EXPECT_EQ(gPick.cellX, cellX);
        EXPECT_EQ(gPick.cellY, cellY);
    }
    map->PickCell(&mouse, &x, &y, PICK_END, nullptr, nullptr, 0, 0);
    EXPECT_EQ(mouse.GetPointerMode(), 0);
    gMouseX = 320;
    gMouseY = 240;
}

TEST_P(PickingTest, TheOpeningAndTheClosingEndWithinTheirBoundsAndTheCursorGoes)
{
    // A cursor of one frame ends each animation at its first tick; one
    // without frames (on the board a sprite reports its end only on landing
    // on its last frame) or one that holds is given up on after the wait's
    // bound. Bounded by the test too.
    struct CASE {
        TestSupport::WAITCASE wait;
        int steps;
    };
    const CASE cases[] = {
        {TestSupport::kWaitCases[0], 1},
        {TestSupport::kWaitCases[1], kModalWaitSteps},
        {TestSupport::kWaitCases[2], kModalWaitSteps},
    };
    Build();
    const int before = TestSupport::UsedSlots();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.wait.name);
        TestSupport::WriteBytes(folders.Root() / "data" / "VynInterface.Dat",
                                TestSupport::WaitSequencePack(c.wait.sequence, kPickCursorSequences[1], 7));
        delete gInterfacePack;
        gInterfacePack = new ARCHIVEOBJ;
        ASSERT_EQ(gInterfacePack->Open("VynInterface.Dat", 0, 0), 1);
        // Ticked as the screen ticks it, then the step.
        auto play = [&](auto done) {
            for (int step = 1; step <= 2 * kModalWaitSteps; ++step) {
                if (gPick.cursor != nullptr)
                    gPick.cursor->Tick();
                const int result = Step(nullptr, 1);
                if (done(result))
                    return step;
            }
            return -1;
        };
        ASSERT_EQ(map->PickCell(&pad, &x, &y, PICK_START, nullptr, nullptr, 1, 0), 0);
        const int opening = play([](int) { return gPick.playing == 0; });
        EXPECT_GT(opening, 0);
        EXPECT_LE(opening, c.steps);
        EXPECT_NE(gPick.cursor, nullptr);  // the picking cursor
        ASSERT_EQ(map->PickCell(&pad, &x, &y, PICK_END, nullptr, nullptr, 1, 0), 0);
        const int closing = play([](int result) { return result == kPickDone; });
        EXPECT_GT(closing, 0);
        EXPECT_LE(closing, c.steps);
        EXPECT_EQ(gPick.cursor, nullptr);
        EXPECT_EQ(TestSupport::UsedSlots(), before);
        gScreen->Present();
    }
}

TEST_P(PickingTest, AControllerOfTheBasesPointerModeIsAPadAndItsButtonsPick)
{
    // Pointer mode 2 is the base's answer for a controller that is no
    // mouse: it moves the pointer by its directions, scrolls only at the
    // screen's edges and confirms with its button.
    Build();
    ScriptedPad base;
    ASSERT_EQ(base.GetPointerMode(), 2);
    ASSERT_NE(base.GetKind(), CTRL_MOUSE);
    ASSERT_EQ(map->PickCell(&base, &x, &y, PICK_START, nullptr, nullptr, 1, 0), 0);
    gPick.cursor->Tick();
    ASSERT_EQ(map->PickCell(&base, &x, &y, 0, nullptr, nullptr, 1, 0), 0);
    const auto origin = Origin();
    for (int frame = 1; frame <= 3; ++frame) {
        base.Hold(frame == 3 ? 0 : PAD_LEFT);
        EXPECT_EQ(map->PickCell(&base, &x, &y, 0, nullptr, nullptr, 1, 0), 0);
        EXPECT_EQ(Origin(), origin) << frame;
    }
    EXPECT_EQ(gPick.pointerX, 300u);
    EXPECT_EQ(gPick.pointerY, 240u);
    base.Hold(0, BUTTON_1);
    EXPECT_EQ(map->PickCell(&base, &x, &y, 0, nullptr, nullptr, 1, 0), 1);
    EXPECT_EQ(x, origin[0] + gPick.cellX);
    EXPECT_EQ(y, origin[1] + gPick.cellY);
    base.Hold(0, 0);
    base.Hold(0, BUTTON_2);
    EXPECT_EQ(map->PickCell(&base, &x, &y, 0, nullptr, nullptr, 1, 0), kPickCancelled);
}

INSTANTIATE_TEST_SUITE_P(Rgb565, PickingTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
