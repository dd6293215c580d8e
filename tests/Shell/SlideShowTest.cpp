// The slide show over pages of the tests' own length: page after page,
// the title one frame after the last, any button ending it at once, a
// button held into it counting only once let go, and a page that never
// ends waited for a bounded time.
#include <gtest/gtest.h>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/FrontFixture.h"
#include "Shell/SlideShow.h"

namespace SlideShowTestFile {

using TestSupport::FrontFixture;

// A name the data folder knows from its start.
constexpr const char* kPages = TestSupport::kTestSequences;

// The show's sequences: a looping background (36) and twelve pages
// (40-51) of `frames` frames each.
std::vector<uint8_t> ShowPack(uint32_t frames)
{
    std::vector<std::vector<uint8_t>> entries(52, DataBuilder::BuildSimpleSequence(2, {0}));
    for (uint32_t p = 40; p < 52; ++p)
        entries[p] = DataBuilder::BuildSimpleSequence(frames, {0});
    return DataBuilder::BuildPack(entries);
}

class SlideShowTest : public FrontFixture {
protected:
    // Enters the show with the pack as its sequences, which it takes page by
    // page as it goes.
    void EnterWith(const std::vector<uint8_t>& pack)
    {
        if (kept_ == nullptr)
            kept_ = gInterjPathPack;
        gInterjPathPack = kept_;
        sequences_ = std::make_unique<ARCHIVEOBJ>();
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / kPages, pack, error)) << error;
        ASSERT_EQ(sequences_->Open(kPages, 1 << 16, 0), 1);
        gInterjPathPack = sequences_.get();
        Enter(STATE_SLIDESHOW);
    }
    void TearDown() override
    {
        // The show leaves before the packs go, and the tests' own pack is not
        // deleted with them.
        machine.Stop();
        if (kept_ != nullptr)
            gInterjPathPack = kept_;
        FrontFixture::TearDown();
    }
    // Frames until the page index changes or the title comes; how many.
    int FramesToNextPage(int limit = 2 * kModalWaitSteps)
    {
        const int32_t page = GetSlideShowPage();
        int n = 0;
        while (GetSlideShowPage() == page && Current() == STATE_SLIDESHOW && n < limit)
            Frame(), ++n;
        return n;
    }

private:
    std::unique_ptr<ARCHIVEOBJ> sequences_;
    ARCHIVEOBJ* kept_ = nullptr;
};

TEST_F(SlideShowTest, PagesFollowOneAnotherAndTheTitleComesAFrameAfterTheLast)
{
    for (uint32_t frames : {2u, 5u}) {
        SCOPED_TRACE(frames);
        EnterWith(ShowPack(frames));
        // A page of k frames reports its end on its k-th tick.
        for (int page = 1; page <= kSlideShowPages; ++page) {
            EXPECT_EQ(FramesToNextPage(), static_cast<int>(frames)) << page;
            EXPECT_EQ(GetSlideShowPage(), page);
        }
        EXPECT_EQ(Current(), STATE_SLIDESHOW);
        SoundsPlayed();
        Frame();
        EXPECT_EQ(Current(), STATE_TITLE);
        EXPECT_TRUE(SoundsPlayed().empty());
        machine.Stop();
    }
}

TEST_F(SlideShowTest, AnyButtonEndsTheShowAtOnce)
{
    for (const uint32_t button : {BUTTON_1, BUTTON_2}) {
        EnterWith(ShowPack(4));
        FramesToNextPage();
        FramesToNextPage();
        ASSERT_EQ(GetSlideShowPage(), 2);
        SoundsPlayed();
        Frame(0, button);
        EXPECT_EQ(Current(), STATE_TITLE);
        EXPECT_EQ(GetSlideShowPage(), 2);
        EXPECT_EQ(SoundsPlayed().front(), 123);
        Frame();
        machine.Stop();
    }
}

TEST_F(SlideShowTest, TheButtonThatChoseTheShowCountsOnceLetGo)
{
    pad.Set(0, 0, BUTTON_1, 0);
    gControllerMgr->Poll();
    EnterWith(ShowPack(2));
    Frames(5, 0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_SLIDESHOW);
    EXPECT_GE(GetSlideShowPage(), 2);
    Frame();
    Frame(0, BUTTON_1);
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(SlideShowTest, APageThatNeverEndsIsLeftAfterTheBoundedWait)
{
    // Page 0 holds its first frame for ever (a hold event stops it until
    // its delay is changed); the others end after two ticks.
    std::vector<std::vector<uint8_t>> entries(52, DataBuilder::BuildSimpleSequence(2, {0}));
    entries[40] = DataBuilder::BuildSequence(
        2, {0}, {DataBuilder::ImageRecord(0, 0), DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD),
                 DataBuilder::ImageRecord(1, 0), DataBuilder::EventRecord(1, SPRITE_EVENT_HOLD)});
    EnterWith(DataBuilder::BuildPack(entries));
    EXPECT_EQ(FramesToNextPage(), kModalWaitSteps);
    EXPECT_EQ(GetSlideShowPage(), 1);
    EXPECT_EQ(FramesToNextPage(), 2);
}

} // namespace SlideShowTestFile
