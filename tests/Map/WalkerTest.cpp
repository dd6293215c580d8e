// Walking figures: half-cell steps, speed changes, facing a point, the
// follower's turn, which frame callback the sprite carries, sprites
// replaced from inside their own callback, the figure on the screen and
// back, and the view following a walk.
#include <gtest/gtest.h>

#include "DataBuilder/Sequences.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/MapFixture.h"
#include "Map/Walker.h"
#include "Support/ScreenFixture.h"

using DataBuilder::BoardFile;
using DataBuilder::FrameRecord;

namespace {

// Differs from the four values handed to SolidElements below, so the figure's pixels can be told
// from the board's.
constexpr uint16_t kWalkerFigure = 0x6300;
// Cell sequences of the fixture: 1-4 a walk toward each direction (four
// frames crossing two cells, event 102 half way, hot spots the figure's
// way from its sprite's cell), 5-8 a standing figure of one frame.
constexpr int32_t kWalk[4] = {1, 2, 3, 4};
constexpr int32_t kStand[4] = {5, 6, 7, 8};
// Pixels one cell's move covers on the screen, read together with kStepY by direction index:
// direction 0 goes 40 right and 20 up.
constexpr int kStepX[4] = {40, -40, -40, 40};
constexpr int kStepY[4] = {-20, 20, -20, 20};

class WalkerTest : public TestSupport::MapFixture {
protected:
    // The walkers hold raw pointers to the map and to gCanvas, so they go first, then the map,
    // then the image. gCanvas is cleared so that nothing later sees the freed image.
    void TearDown() override
    {
        walkers.clear();
        map.reset();
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
    void Build()
    {
        BoardFile board = BoardFile::Blank(24, 24);
        // Consecutive cells get different grounds, so the background isn't uniform and the pixel
        // comparison of the view test has something to tell apart.
        for (size_t i = 0; i < board.layers[0].size(); ++i)
            board.layers[0][i].ground = static_cast<uint16_t>(i % 3);
        board.header.originX = 2;
        board.header.originY = 2;
        DataBuilder::ElementFile elements =
            DataBuilder::SolidElements({0x0200, 0x1111, 0x2222}, {{80, 70, 0x7C00}});
        // Taken before the push below, so it is the index the new picture will get.
        const auto figure = static_cast<uint32_t>(elements.cellPictures.size());
        elements.cellPictures.push_back(DataBuilder::SolidPicture(20, 30, kWalkerFigure));
        // The order of pushing fixes the sequence ids: these four walks must come before the four
        // standing sequences, or kWalk and kStand name the wrong ones.
        for (int d = 0; d < 4; ++d) {
            std::vector<FrameRecord> records;
            for (uint16_t f = 0; f < 4; ++f) {
                // Runs 1, 2, 1, 2: half a cell, a whole cell, then again from the next cell, since
                // the owner steps the figure at event 102. For direction 0 the offsets are (20,
                // -10), (40, -20), (20, -10), (40, -20).
                const int into = f % 2 + 1;
                FrameRecord r = DataBuilder::ImageRecord(f, 0, static_cast<int16_t>(30 + kStepX[d] * into / 2),
                                                         static_cast<int16_t>(-10 + kStepY[d] * into / 2));
                // The hot spot moves by the same amount as the picture, so picture minus hot spot
                // stays (30, -10) in every frame, the place of the standing figure.
                r.hotX = static_cast<int16_t>(kStepX[d] * into / 2);
                r.hotY = static_cast<int16_t>(kStepY[d] * into / 2);
                records.push_back(r);
                if (f == 1)
                    records.push_back(DataBuilder::EventRecord(f, 102));
            }
            elements.cellSequences.push_back(DataBuilder::BuildSequence(4, {figure}, records));
        }
        for (int d = 0; d < 4; ++d)
            elements.cellSequences.push_back(
                DataBuilder::BuildSequence(1, {figure}, {DataBuilder::ImageRecord(0, 0, 30, -10)}));
        const std::vector<uint8_t> bytes = DataBuilder::BuildElementFile(elements);
        WriteBoard(1, board, &bytes);
        Start();
        gCanvas = CreateImage(640, 480, 0);
        std::string error;
        map = Open(1, &error);
        ASSERT_NE(map, nullptr) << error;
        map->Redraw(0);
    }
    // The fixture owns the walker; the returned pointer holds until walkers is cleared. The
    // sequences are passed as a pointer to four ids, one for each direction, and both tables here
    // are constants that outlive every walker.
    WALKEROBJ* Make(const int32_t* sequences = kStand)
    {
        walkers.push_back(std::make_unique<WALKEROBJ>(map->GetCellSequencePack(), map->GetCellPicturePack(),
                                                      sequences, map.get(), gCanvas));
        return walkers.back().get();
    }
    // The cell the sprite stands on, which stays whole while GetPos may give a fraction. GetCell
    // fills three values; the third isn't compared.
    static std::array<int32_t, 2> SpriteCell(const WALKEROBJ* w)
    {
        int32_t cell[3];
        w->GetCurrentSprite()->GetCell(cell);
        return {cell[0], cell[1]};
    }

    std::unique_ptr<MAPOBJ> map;
    std::vector<std::unique_ptr<WALKEROBJ>> walkers;
};

TEST_P(WalkerTest, HalfSpeedStepsReachTheNextCellAtTheSecondStep)
{
    Build();
    WALKEROBJ* w = Make();
    w->SetCell(4, 7);
    w->SetSpeed(0.5f);
    w->SetDirection(kDirRight);
    EXPECT_EQ(map->HasSprite(w->GetCurrentSprite()), 1);
    // At speed 0.5 x goes 4, 4.5, 5: the sprite keeps cell 4 after the first step and changes cell
    // only when the position reaches 5.
    w->Step(1);
    float x, y;
    w->GetPos(&x, &y);
    EXPECT_FLOAT_EQ(x, 4.5f);
    EXPECT_EQ(SpriteCell(w), (std::array<int32_t, 2>{4, 7}));
    w->Step(1);
    w->GetPos(&x, &y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 7.0f);
    EXPECT_EQ(SpriteCell(w), (std::array<int32_t, 2>{5, 7}));
    // Speed 1 takes the figure back to whole cells.
    w->Step(1);
    // The third step left x at 5.5; the change of speed drops the half.
    w->SetSpeed(1.0f);
    w->GetPos(&x, &y);
    EXPECT_FLOAT_EQ(x, 5.0f);
    int32_t cx, cy;
    EXPECT_EQ(w->GetCell(&cx, &cy), 0);  // no follower
    EXPECT_EQ(cx, 5);
}

// From (4, 7) the point (4.9, 7.5) is 0.9 across and 0.5 down. Untruncated, the horizontal would
// win; truncated, both are 0, and a tie goes to the vertical. The tie at (6, 5), 2 against 2,
// turns up likewise. The sign of the vertical still counts below one cell, as (4.9, 6.5) turns up,
// and no distance at all turns down.
TEST_P(WalkerTest, FacingAPointComparesTheTruncatedDistances)
{
    Build();
    WALKEROBJ* w = Make();
    w->SetPos(4.0f, 7.0f);
    struct Case {
        float x, y;
        int32_t direction;
    } const cases[] = {{4.9f, 7.5f, kDirDown}, {4.9f, 6.5f, kDirUp}, {3.1f, 5.0f, kDirUp}, {7.0f, 8.0f, kDirRight},
                       {1.0f, 7.9f, kDirLeft}, {4.0f, 7.0f, kDirDown},  {6.0f, 5.0f, kDirUp}};
    for (const Case& c : cases) {
        w->FacePoint(c.x, c.y);
        EXPECT_EQ(w->GetDirection(), c.direction) << c.x << " " << c.y;
        EXPECT_EQ(w->GetCurrentSprite(), w->GetSprite(c.direction));
        EXPECT_EQ(w->GetCurrentSprite()->GetFacing(), c.direction);
    }
    WALKEROBJ* other = Make();
    other->SetPos(4.0f, 2.0f);
    w->FaceWalker(other);
    EXPECT_EQ(w->GetDirection(), kDirUp);
    // Only the current sprite stands on the board.
    int listed = 0;
    // Each direction has a sprite of its own, so a turn that left the old one on the board would
    // make this sum 2.
    for (int d = 0; d < 4; ++d)
        listed += map->HasSprite(w->GetSprite(d));
    EXPECT_EQ(listed, 1);
}

TEST_P(WalkerTest, AFollowerTurnsTowardItsLeaderAndAwayOnItsCell)
{
    Build();
    struct Case {
        float fx, fy;
        int32_t followerDirection;
        int32_t turned;
    } const cases[] = {
        {6, 6, kDirUp, kDirLeft},     // onto the leader's new cell (6, 5): opposite of 3
        {4, 5, kDirRight, kDirRight}, // (5, 5): behind the leader on its row
        {6, 8, kDirUp, kDirUp},       // (6, 7): same column, below
        {6, 2, kDirDown, kDirDown},   // (6, 3): same column, above
        {9, 5, kDirUp, kDirLeft},     // (9, 4): right of the leader
    };
    for (const Case& c : cases) {
        WALKEROBJ* leader = Make();
        WALKEROBJ* follower = Make();
        leader->SetCell(5, 5);
        leader->SetDirection(kDirRight);
        follower->SetPos(c.fx, c.fy);
        follower->SetDirection(c.followerDirection);
        leader->SetFollower(follower);
        EXPECT_EQ(follower->GetLeader(), leader);
        // One call moves both figures, and the follower turns by the cells reached. In the first
        // case it goes from (6, 6) to (6, 5), the leader's new cell; judged by the old follower
        // cell it would still face up.
        leader->Step(1);
        EXPECT_EQ(follower->GetDirection(), c.turned) << c.fx << " " << c.fy;
        float x, y;
        leader->GetPos(&x, &y);
        EXPECT_FLOAT_EQ(x, 6.0f);
        int32_t cx, cy;
        EXPECT_EQ(leader->GetCell(&cx, &cy), 1);  // a follower exists
        // Cutting the link from the follower's side must clear the leader's side too. The pair
        // stays on the map until TearDown, but no longer linked.
        follower->SetLeader(nullptr);
        EXPECT_EQ(leader->GetFollower(), nullptr);
    }
}

TEST_P(WalkerTest, ViewFollowWinsOverEndNotifyOnceTheSpriteIsPlacedAgain)
{
    Build();
    WALKEROBJ* w = Make(kWalk);
    w->SetCell(8, 8);
    w->SetDirection(kDirRight);
    uintptr_t argument = 0;
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), nullptr);
    w->SetViewFollow(1);
    const MAPSPRITECALLBACK follow = w->GetCurrentSprite()->GetFrameCallback(&argument);
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(argument, reinterpret_cast<uintptr_t>(w));
    // Takes effect on the current sprite at once, even with view following on; the next placing of
    // the sprite undoes it. That is why the test sets it again before SetDirection and before
    // Show.
    w->SetEndNotify(1);
    const MAPSPRITECALLBACK notify = w->GetCurrentSprite()->GetFrameCallback(&argument);
    ASSERT_NE(notify, nullptr);
    EXPECT_NE(notify, follow);
    w->SetPos(8.0f, 8.0f);
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), follow);
    w->SetEndNotify(1);
    w->SetDirection(kDirDown);
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), follow);
    w->SetEndNotify(1);
    w->Show(0);
    EXPECT_EQ(map->HasSprite(w->GetCurrentSprite()), 0);
    w->Show(1);
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), follow);
    EXPECT_EQ(map->HasSprite(w->GetCurrentSprite()), 1);
    // The end notification was still asked for, only outranked, so it comes back as soon as
    // following stops.
    w->SetViewFollow(0);
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), notify);
    w->SetEndNotify(0);
    EXPECT_EQ(w->GetCurrentSprite()->GetFrameCallback(&argument), nullptr);
}

// The owner answers the end of the animation with new sequences, as the
// character code does when its figure's action ends.
struct Replacer {
    const int32_t* next;
    int32_t reuse;
    int calls = 0;
    static int Notify(WALKEROBJ* walker, int32_t code, int32_t, int32_t, void* user)
    {
        auto* self = static_cast<Replacer*>(user);
        if (code != 2)
            return 1;
        ++self->calls;
        // Runs inside the step of the very sprite being replaced, so that sprite must outlive this
        // call. The direction is set again afterwards with its old value, so that the figure
        // stands with a sprite of the new set.
        walker->SetSequences(self->next, 0, self->reuse);
        walker->SetDirection(walker->GetDirection());
        return 1;
    }
};

TEST_P(WalkerTest, SequencesReplacedFromTheFiguresOwnCallbackAreSafe)
{
    Build();
    for (int32_t reuse : {0, 1}) {
        SCOPED_TRACE(reuse);
        WALKEROBJ* w = Make(kWalk);
        // The first round's figure stays on the map, so the second gets a row of its own: (6, 6),
        // then (6, 7).
        w->SetCell(6, 6 + reuse);
        w->SetDirection(kDirRight);
        Replacer replacer{reuse == 0 ? kStand : kWalk, reuse};
        w->SetNotify(&Replacer::Notify, &replacer);
        w->SetEndNotify(1);
        // Enough frames for the four-frame walk to end at least once. Nothing calls Step, so the
        // figure must still be on its first cell afterwards.
        for (int frame = 0; frame < 12; ++frame)
            map->Animate(0);  // the sanitizer build catches a sprite freed in its own step
        EXPECT_GE(replacer.calls, 1);
        ASSERT_NE(w->GetCurrentSprite(), nullptr);
        EXPECT_EQ(w->GetCurrentSprite()->GetSequenceId(), replacer.next[kDirRight]);
        EXPECT_EQ(map->HasSprite(w->GetCurrentSprite()), 1);
        EXPECT_EQ(SpriteCell(w), (std::array<int32_t, 2>{6, 6 + reuse}));
    }
}

TEST_P(WalkerTest, TheFigureGoesOntoTheScreenAndBackAndLeavesItsSlotWhenDestroyed)
{
    Build();
    TestSupport::TestScreen screen;
    WALKEROBJ* w = Make();
    w->SetCell(5, 5);
    w->SetDirection(kDirUp);
    MAPSPRITEOBJ* sprite = w->GetCurrentSprite();
    // The chain is hidden before each change of screen and shown after it, so the sprite leaves
    // its old place before it enters the new one.
    w->ShowChain(0);
    w->SetScreen(gScreen);
    w->ShowChain(1);
    EXPECT_EQ(w->IsOnScreen(), 1);
    EXPECT_EQ(map->HasSprite(sprite), 0);
    const int32_t slot = gScreen->FindObject(sprite);
    EXPECT_GE(slot, 0);
    w->ShowChain(0);
    EXPECT_EQ(gScreen->GetSlotObject(slot), nullptr);
    w->SetScreen(nullptr);
    w->ShowChain(1);
    EXPECT_EQ(map->HasSprite(sprite), 1);
    EXPECT_EQ(sprite->GetTarget(), gCanvas);

    w->ShowChain(0);
    w->SetScreen(gScreen);
    w->ShowChain(1);
    const int32_t again = gScreen->FindObject(sprite);
    ASSERT_GE(again, 0);
    // Destroyed while still shown: the slot must be emptied, or the screen would keep a pointer to
    // a dead sprite. The local sprite pointer isn't used after this.
    w->Destroy();
    EXPECT_EQ(gScreen->GetSlotObject(again), nullptr);
    EXPECT_EQ(w->GetCurrentSprite(), nullptr);
}

TEST_P(WalkerTest, FollowingTheViewKeepsTheFigureOnItsSpotOverAFreshBackground)
{
    Build();
    for (int32_t direction : {kDirRight, kDirDown, kDirLeft, kDirUp}) {
        SCOPED_TRACE(direction);
        WALKEROBJ* w = Make(kWalk);
        w->SetCell(12, 12);
        w->SetDirection(direction);
        w->SetViewFollow(1);
        std::vector<std::array<int32_t, 2>> spots;
        // Four passes of the four-frame walk and one frame more. At two cells a pass that is about
        // eight cells, so a start at 12 stays within the board's 24 either way.
        for (int frame = 0; frame < 17; ++frame) {
            map->Animate(0);
            MAPSPRITEOBJ* sprite = w->GetCurrentSprite();
            sprite->RewindDrawnRects();
            BLITRECT rect;
            ASSERT_EQ(sprite->NextDrawnRect(&rect), 1);
            spots.push_back({rect.dx, rect.dy});
            // Drains the events of this frame until -1. Event 102 completes the first cell of a
            // pass and the end the second; setting the direction again then restarts the walk from
            // the new cell.
            for (int32_t e = w->GetChainEvent(nullptr); e != -1; e = w->GetChainEvent(nullptr)) {
                if (e == 102)
                    w->Step(0);
                else if (e == SPRITE_EVENT_END) {
                    w->Step(1);
                    w->SetDirection(direction);
                }
            }
        }
        for (const auto& spot : spots)
            EXPECT_EQ(spot, spots.front());
        float x, y;
        w->GetPos(&x, &y);
        // A walk changes just one coordinate, so the sum leaves 12 + 12 whichever way it went.
        EXPECT_NE(x + y, 24.0f);  // the figure has walked
        const std::vector<uint16_t> followed = Pixels(map->GetBackground());
        // A full redraw at the same view must give the pixels that following built up step by
        // step; a strip left stale by the scrolling would show here.
        map->Redraw(0);
        EXPECT_EQ(Pixels(map->GetBackground()), followed);
        // Removed before the next direction, so one figure at a time steers the view.
        walkers.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, WalkerTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
