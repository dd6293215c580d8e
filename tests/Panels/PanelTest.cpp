// The full-screen panels' run sequence: the opening sprites, the picture
// appearing with its sound, the derived panel's work, the closing sprites,
// and what Close and the destructor leave in the display slots.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/WaitSteps.h"
#include "Panels/Panel.h"
#include "Panels/PanelFixture.h"
#include "Panels/PanelPictures.h"
#include "Players/Player.h"
#include "Support/WaitSequences.h"

namespace {

// Sequences of 1, 2, 4 and 6 frames, all on one picture of the sprite pack 1,
// in place of the fixture's own test sequences.
constexpr const char* kPanelSequences = TestSupport::kTestSequences;
constexpr int kLengths[] = {1, 2, 4, 6};

// A panel whose Process asks to close at its n-th call (0: the base's).
class TestPanel : public PANELOBJ {
public:
    explicit TestPanel(int closeAt = 0) : closeAt(closeAt) {}
    // The picture below the screen in the first free slot, and a sprite of
    // each sequence asked for (-1: an absent one).
    void Build(ARCHIVEOBJ* sequences, const std::vector<int>& ids)
    {
        picture = TransparentPicture(640, 480, IMAGE_KEYED);
        MovePicture(picture, 0, kPanelWaitingY);
        gScreen->AddObject(-1, picture, SLOT_SHOWN);
        for (size_t i = 0; i < ids.size(); ++i) {
            sprites[i] = new SPRITEOBJ(sequences, gSprite1Pack, ids[i], nullptr, 0);
            sprites[i]->SetPlayMode(SPRITE_ONCE | SPRITE_HOLDLAST);
            gScreen->AddObject(-1, sprites[i], SLOT_SPRITE);
        }
    }
    int Process() override
    {
        ++processCalls;
        return closeAt == 0 ? PANELOBJ::Process() : (processCalls >= closeAt ? 1 : 0);
    }
    int closeAt;
    int processCalls = 0;
};

class PanelTest : public TestSupport::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        std::vector<std::vector<uint8_t>> entries;
        for (int n : kLengths)
            entries.push_back(DataBuilder::BuildSimpleSequence(static_cast<uint32_t>(n), {1000}));
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / kPanelSequences,
                                            DataBuilder::BuildPack(entries), error))
            << error;
        ASSERT_EQ(sequences.Open(kPanelSequences, 65536, 0), 1);
    }
    // The sequence of kLengths with n frames.
    static int Sequence(int frames)
    {
        for (int i = 0; i < 4; ++i)
            if (kLengths[i] == frames)
                return i;
        return -1;
    }
    // Runs until Run answers 1 (at most limit calls); the calls it took.
    static int RunToEnd(PANELOBJ& panel, int limit = 100)
    {
        for (int calls = 1; calls <= limit; ++calls)
            if (panel.Run() != 0)
                return calls;
        return -1;
    }
    // Runs until the run state is state; the calls it took.
    static int RunUntil(PANELOBJ& panel, int32_t state, int limit = 100)
    {
        for (int calls = 1; calls <= limit; ++calls) {
            panel.Run();
            if (panel.GetRunState() == state)
                return calls;
        }
        return -1;
    }
    ARCHIVEOBJ sequences;
};

TEST_F(PanelTest, WithoutSpritesThePictureShowsOnTheFirstRun)
{
    TestPanel panel(3);
    panel.Build(&sequences, {});
    EXPECT_EQ(panel.Run(), 0);
    EXPECT_EQ(panel.GetPicture()->y, 0);
    EXPECT_EQ(panel.GetRunState(), PANEL_OPEN);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{kPanelOpeningSound});
    EXPECT_EQ(panel.processCalls, 0);
    // Process from the next call on; the call after the one it asked to
    // close in answers 1 with the picture moved away.
    for (int call = 1; call <= 3; ++call) {
        EXPECT_EQ(panel.Run(), 0);
        EXPECT_EQ(panel.processCalls, call);
    }
    EXPECT_EQ(panel.GetRunState(), PANEL_CLOSING);
    EXPECT_EQ(panel.GetPicture()->y, 0);
    EXPECT_EQ(panel.Run(), 1);
    EXPECT_EQ(panel.GetPicture()->y, kPanelGoneY);
    EXPECT_EQ(panel.processCalls, 3);
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(PanelTest, TheBaseProcessClosesRightAfterThePictureIsShown)
{
    // Whether Process is the base's or closes at once, the picture is shown
    // and the sound plays before the panel closes.
    for (int closeAt : {0, 1}) {
        TestPanel panel(closeAt);
        panel.Build(&sequences, {});
        std::vector<int> answers;
        std::vector<int16_t> ys;
        for (int i = 0; i < 3; ++i) {
            answers.push_back(panel.Run());
            ys.push_back(panel.GetPicture()->y);
        }
        EXPECT_EQ(answers, (std::vector<int>{0, 0, 1})) << closeAt;
        EXPECT_EQ(ys, (std::vector<int16_t>{0, 0, kPanelGoneY})) << closeAt;
        EXPECT_EQ(panel.processCalls, 1);
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{kPanelOpeningSound});
        panel.Close();
    }
}

TEST_F(PanelTest, TheOpeningEndsOnlyWhenEverySpriteHasEnded)
{
    // A new sprite stands before its first frame: one of n frames reports
    // its end from its n-th tick (one of one frame at every tick), and the
    // panel asks before it ticks. The longest decides, wherever it is.
    const struct {
        std::vector<int> frames;
        int runs;
    } cases[] = {
        {{1}, 2}, {{2}, 3}, {{6}, 7}, {{2, 4, 6}, 7}, {{6, 2, 4}, 7}, {{2, 6, 1}, 7}, {{4, 4, 4}, 5},
    };
    for (const auto& c : cases) {
        TestPanel panel(1);
        std::vector<int> ids;
        for (int n : c.frames)
            ids.push_back(Sequence(n));
        panel.Build(&sequences, ids);
        EXPECT_EQ(RunUntil(panel, PANEL_SHOWING), c.runs) << c.frames.size() << " " << c.frames[0];
        EXPECT_EQ(panel.GetPicture()->y, kPanelWaitingY);
        EXPECT_TRUE(SoundsPlayed().empty());
        // Shown in the next call.
        panel.Run();
        EXPECT_EQ(panel.GetPicture()->y, 0);
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{kPanelOpeningSound});
        panel.Close();
    }
}

TEST_F(PanelTest, TheClosingPlaysTheFirstSpriteBackToItsFirstFrame)
{
    for (int frames : {2, 4, 6}) {
        TestPanel panel(1);
        panel.Build(&sequences, {Sequence(frames), Sequence(1)});
        ASSERT_GT(RunUntil(panel, PANEL_CLOSING), 0);
        EXPECT_EQ(panel.Run(), 0);  // moved away, the sprites turned round
        EXPECT_EQ(panel.GetRunState(), PANEL_CLOSED);
        EXPECT_EQ(panel.GetPicture()->y, kPanelGoneY);
        EXPECT_EQ(panel.GetSprite(0)->GetFrame(), frames - 1);
        // Frame 0 is reached at the (frames - 1)-th tick; the next call
        // sees the end.
        EXPECT_EQ(RunToEnd(panel), frames) << frames;
        panel.Close();
    }
}

TEST_F(PanelTest, ASpriteWithoutFramesDoesNotHoldThePanel)
{
    TestPanel panel(1);
    panel.Build(&sequences, {-1});
    ASSERT_EQ(panel.GetSprite(0)->GetFrameCount(), 0u);
    EXPECT_GT(RunUntil(panel, PANEL_CLOSED), 0);
    EXPECT_GT(RunToEnd(panel, 5), 0);
}

TEST_F(PanelTest, TheOpeningAndTheClosingEndWithinTheirBounds)
{
    // Sprites of one frame or none end at once; sprites that hold a frame
    // are given up on after the wait's bound, at the opening and again at
    // the closing. The runs are bounded by the test too.
    for (const TestSupport::WAITCASE& c : TestSupport::kWaitCases) {
        SCOPED_TRACE(c.name);
        const int bound = TestSupport::EndsAtOnce(c) ? 2 : kModalWaitSteps;
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / kPanelSequences,
                                            TestSupport::WaitSequencePack(c.sequence, 1, 3), error))
            << error;
        ARCHIVEOBJ waitSequences;
        ASSERT_EQ(waitSequences.Open(kPanelSequences, 65536, 0), 1);
        TestPanel panel(1);
        panel.Build(&waitSequences, {1, 2, 3});
        // Each run presented: a frame holds when the screen draws it.
        auto runs = [&panel](auto done) {
            for (int calls = 1; calls <= 2 * kModalWaitSteps; ++calls) {
                const int answer = panel.Run();
                gScreen->Present();
                if (done(answer))
                    return calls;
            }
            return -1;
        };
        const int opening = runs([&panel](int) { return panel.GetRunState() == PANEL_SHOWING; });
        EXPECT_GT(opening, 0);
        EXPECT_LE(opening, bound);
        ASSERT_GT(RunUntil(panel, PANEL_CLOSED, 5), 0);
        const int closing = runs([](int answer) { return answer != 0; });
        EXPECT_GT(closing, 0);
        EXPECT_LE(closing, bound);
        panel.Close();
    }
}

TEST_F(PanelTest, CloseAndTheDestructorLeaveNoSlotHoldingThePanel)
{
    auto holds = [](const void* object) {
        for (int32_t i = 0; i < gScreen->GetSlotCount(); ++i)
            if (gScreen->GetSlotObject(i) == object)
                return true;
        return false;
    };
    TestPanel closed(1);
    closed.Build(&sequences, {Sequence(2), Sequence(4)});
    const void* picture = closed.GetPicture();
    const void* sprite = closed.GetSprite(1);
    ASSERT_TRUE(holds(picture) && holds(sprite));
    EXPECT_EQ(closed.Close(), 1);
    EXPECT_FALSE(holds(picture) || holds(sprite));
    EXPECT_EQ(closed.GetPicture(), nullptr);
    EXPECT_EQ(closed.GetSprite(0), nullptr);

    // Deleted while still open: the next frame draws nothing freed.
    auto open = std::make_unique<TestPanel>(1);
    open->Build(&sequences, {Sequence(2)});
    picture = open->GetPicture();
    sprite = open->GetSprite(0);
    open->Run();
    open.reset();
    EXPECT_FALSE(holds(picture) || holds(sprite));
    gScreen->Present();
}

TEST_F(PanelTest, OpenAndSetControllerStartTheRunSequenceAgain)
{
    TestSupport::TestController pad, other;
    PLAYEROBJ* player = CreatePlayer(0, CONTROL_HUMAN, 0);
    ASSERT_NE(player, nullptr);
    player->SetController(&pad);
    TestPanel panel(1);
    panel.Build(&sequences, {});
    EXPECT_EQ(panel.Open(player), 1);
    EXPECT_EQ(panel.GetOwner(), player);
    EXPECT_EQ(panel.GetController(), &pad);
    panel.Run();
    panel.Run();
    EXPECT_EQ(panel.GetRunState(), PANEL_CLOSING);
    EXPECT_EQ(panel.SetController(&other), 1);
    EXPECT_EQ(panel.GetController(), &other);
    EXPECT_EQ(panel.GetRunState(), PANEL_OPENING);
    EXPECT_EQ(panel.GetOwner(), player);
    panel.Run();
    EXPECT_EQ(panel.GetRunState(), PANEL_OPEN);
    EXPECT_EQ(panel.Open(player), 1);
    EXPECT_EQ(panel.GetRunState(), PANEL_OPENING);
    EXPECT_EQ(panel.GetController(), &pad);
    panel.Close();
    delete player;
}

} // namespace
