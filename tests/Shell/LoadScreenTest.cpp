// The title's load screen on its own: its flows without saves, the mark
// moving from a game to an empty slot, button 2, a slot the load would
// refuse and a load that fails after all, and its waits for the opening,
// which end within their bound whatever the sequences are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/SaveFiles.h"
#include "DataBuilder/SystemMenuContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/FrontFixture.h"
#include "Shell/LoadSlotScreen.h"
#include "Shell/SaveFormat.h"

namespace LoadScreenTest {

using DataBuilder::SlotFixture;

// The canvas point (129, 364), which a standing heroine's dress covers and which otherwise shows
// the bare stage. One pixel there tells who is on the stage.
constexpr int kDressX = 39 + 90, kDressY = 114 + 250;

// Drives the load screen frame by frame and reads its phase, mark and stage. A test writes its
// slots first, may swap in one of the two sequence packs with UseSequences, and only then enters
// the screen; TearDown undoes the swap.
class LoadScreenTest : public TestSupport::FrontFixture {
protected:
    // The load screen's sequences of the test's own, written before the data
    // folder is first read: 0-30 empty, then (held) an opening that holds
    // its first frame for ever and heroines that hold any other, or
    // (missing) none.
    void SetUp() override
    {
        for (bool held : {true, false}) {
            // Entries 0 to 30 are four zero bytes each. The held pack goes on with the opening at
            // 31 and the four heroines at 32 to 35, while the missing pack ends at 30.
            std::vector<std::vector<uint8_t>> entries(31, std::vector<uint8_t>(4, 0));
            if (held) {
                const std::vector<DataBuilder::FrameRecord> hold = {DataBuilder::ImageRecord(0, 0),
                                                                    DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD),
                                                                    DataBuilder::ImageRecord(1, 0)};
                entries.push_back(DataBuilder::BuildSequence(2, {114}, hold));
                // The heroines hold whichever frame after the first they show.
                std::vector<DataBuilder::FrameRecord> heroine;
                for (uint16_t f = 0; f < 6; ++f) {
                    heroine.push_back(DataBuilder::ImageRecord(f, 0));
                    if (f > 0)
                        heroine.push_back(DataBuilder::EventRecord(f, SPRITE_EVENT_HOLD));
                }
                for (int i = 0; i < 4; ++i)
                    entries.push_back(DataBuilder::BuildSequence(6, {114}, heroine));
            }
            std::string error;
            // A failed write returns from SetUp at once, and GoogleTest then skips the test's
            // body.
            ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / PathPack(held),
                                                DataBuilder::BuildPack(entries), error));
        }
        FrontFixture::SetUp();
    }
    // SetUp writes and UseSequences opens by these names, so both take them from here.
    static const char* PathPack(bool held) { return held ? "heldpath.dat" : "missingpath.dat"; }
    void TearDown() override
    {
        // Set only if UseSequences ran. The test's own archive is deleted and the game's put back
        // before the base class cleans up, so that it meets the archive it started with.
        if (replacedPath != nullptr) {
            delete gInterjPathPack;
            gInterjPathPack = replacedPath;
        }
        FrontFixture::TearDown();
    }
    // A failed ASSERT leaves only this helper; the test itself runs on and is marked as failed.
    void WriteSlot(uint32_t slot, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(slot), bytes, error)) << error;
    }
    // Frames until the choosing has begun; false after 100.
    bool OpenScreen()
    {
        Enter(STATE_LOADSLOTS);
        // The limit turns an opening that never ends into a failed test instead of a hang.
        for (int i = 0; i < 100; ++i) {
            if (GetLoadScreenPhase() == LOADSCREEN_CHOOSING)
                return true;
            Frame();
        }
        return false;
    }
    uint16_t Dress() { return PixelAt(gCanvas, kDressX, kDressY); }
    // Colours are given in the data files' format but the canvas holds native pixels, so an
    // expected colour is converted before it is compared with Dress().
    static uint16_t Native(uint16_t file) { return static_cast<uint16_t>(FileToNative(file)); }
    // Call it before entering the screen and at most once a test: a second call would save the
    // test's own archive as the one to restore, and the game's would be lost.
    void UseSequences(bool held)
    {
        replacedPath = gInterjPathPack;
        gInterjPathPack = new ARCHIVEOBJ;
        ASSERT_EQ(gInterjPathPack->Open(PathPack(held), 0, 0), 1);
    }
    ARCHIVEOBJ* replacedPath = nullptr;
};

TEST_F(LoadScreenTest, WithoutSavesEverySlotIsEmptyAndButtonOneDoesNothing)
{
    ASSERT_TRUE(OpenScreen());
    // -2 stands for a slot with no heroine to show.
    for (int32_t slot = 0; slot < kLoadSlots; ++slot)
        EXPECT_EQ(GetLoadScreenHeroine(slot), -2) << slot;
    Frames(10);
    EXPECT_EQ(Dress(), Native(DataBuilder::FileRgb(6, 4, 12)));  // the bare stage
    Press(0, BUTTON_1);
    Frames(20);
    EXPECT_EQ(Current(), STATE_LOADSLOTS);
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_CHOOSING);
    EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(LoadScreenTest, TheMarkFromAGameToAnEmptySlotTakesItsHeroineBackAndShowsNone)
{
    WriteSlot(0, DataBuilder::SlotFixtureBytes(SlotFixture::Good, 1));
    WriteSlot(3, DataBuilder::SlotFixtureBytes(SlotFixture::Good, 2));
    ASSERT_TRUE(OpenScreen());
    EXPECT_EQ(GetLoadScreenHeroine(0), 1);
    Frames(10);
    EXPECT_EQ(Dress(), Native(DataBuilder::kLoadHeroineDresses[1]));
    Press(PAD_RIGHT);  // slot 1: empty
    EXPECT_EQ(GetLoadScreenMark(), 1);
    // This is the number of the heroine going back, not of her slot: slot 0 holds heroine 1. It is
    // -1 once nobody is leaving.
    EXPECT_EQ(GetLoadScreenBackwards(), 1);
    int frames = 0;
    while (GetLoadScreenBackwards() != -1 && frames < 20) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 3);  // she goes frame by frame
    EXPECT_LT(frames, 20);
    Frames(3);
    EXPECT_EQ(Dress(), Native(DataBuilder::FileRgb(6, 4, 12)));
    // From an empty slot the next heroine comes at once.
    Press(PAD_DOWN);  // slot 3
    // The slots lie in rows of two, so right goes from 0 to 1 and down from 1 to 3.
    EXPECT_EQ(GetLoadScreenMark(), 3);
    Frames(10);
    EXPECT_EQ(Dress(), Native(DataBuilder::kLoadHeroineDresses[2]));
}

TEST_F(LoadScreenTest, ButtonTwoGoesBackToTheTitleOnceTheOpeningHasPlayedBackwards)
{
    ASSERT_TRUE(OpenScreen());
    Frame(0, BUTTON_2);
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_TOTITLE);
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{82});
    Frame();
    // One frame later the screen is still up, which shows that the title waits for the backward
    // opening instead of coming at once.
    EXPECT_EQ(Current(), STATE_LOADSLOTS);
    for (int i = 0; i < 20 && Current() == STATE_LOADSLOTS; ++i)
        Frame();
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(LoadScreenTest, ASlotTheLoadWouldRefuseIsNamedWithItsReasonAndTheChoosingGoesOn)
{
    WriteSlot(0, DataBuilder::SlotFixtureBytes(SlotFixture::HeroineId9));
    ASSERT_TRUE(OpenScreen());
    Press(0, BUTTON_1);
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find("SAVE A"), std::string::npos) << backend.Messages()[0].text;
    EXPECT_NE(backend.Messages()[0].text.find("character 9"), std::string::npos) << backend.Messages()[0].text;
    Frames(30);
    EXPECT_EQ(Current(), STATE_LOADSLOTS);
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_CHOOSING);
    // And the mark still moves.
    Press(PAD_DOWN);
    EXPECT_EQ(GetLoadScreenMark(), 2);
}

TEST_F(LoadScreenTest, ASlotWithoutAWholeHeaderShowsNoHeroineAndIsNamedWhenChosen)
{
    // A folder of the file's name, and a file cut inside its header.
    std::filesystem::create_directories(folders.Root() / "user" / SaveFileName(0));
    // Slot 0 is now a folder and slot 2 a file of 60 bytes. Both read as -2 like an empty slot,
    // yet choosing slot 0 gives a message, where an empty slot stays silent.
    WriteSlot(2, DataBuilder::SlotFixtureBytes(SlotFixture::Bytes60, 1));
    ASSERT_TRUE(OpenScreen());
    EXPECT_EQ(GetLoadScreenHeroine(0), -2);
    EXPECT_EQ(GetLoadScreenHeroine(2), -2);
    Frames(10);
    EXPECT_EQ(Dress(), Native(DataBuilder::FileRgb(6, 4, 12)));  // the bare stage
    Press(PAD_DOWN);  // slot 2
    Frames(10);
    EXPECT_EQ(Dress(), Native(DataBuilder::FileRgb(6, 4, 12)));
    Press(PAD_UP);
    Press(0, BUTTON_1);
    ASSERT_EQ(backend.Messages().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // text begins with the phrase.
    EXPECT_EQ(backend.Messages()[0].text.rfind("SAVE A cannot be loaded: ", 0), 0u) << backend.Messages()[0].text;
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_CHOOSING);
}

TEST_F(LoadScreenTest, ALoadThatFailsAfterTheCheckGoesToTheTitle)
{
    WriteSlot(0, DataBuilder::SlotFixtureBytes(SlotFixture::Good, 0));
    ASSERT_TRUE(OpenScreen());
    Press(0, BUTTON_1);
    EXPECT_TRUE(backend.Messages().empty());
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_LOADING);
    // The slot has passed its check and the phase is already LOADING, so removing the file now
    // makes the load itself fail. Removed any earlier, it would change what the check sees.
    backend.GetFiles().DeleteUser(SaveFileName(0));
    for (int i = 0; i < 20 && Current() == STATE_LOADSLOTS; ++i)
        Frame();
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(LoadScreenTest, AnOpeningThatNeverEndsIsWaitedForWithinItsBound)
{
    UseSequences(true);
    Enter(STATE_LOADSLOTS);
    int frames = 0;
    // The 1000 only keeps the test from hanging; the exact bound is checked after the loop.
    while (GetLoadScreenPhase() == LOADSCREEN_OPENING && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, kModalWaitSteps);
    // The frame of the button press is not counted. From the next one the opening, held again on
    // its way back, gets the same number of steps before the title comes.
    Frame(0, BUTTON_2);
    frames = 0;
    while (Current() == STATE_LOADSLOTS && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, kModalWaitSteps);
    EXPECT_EQ(Current(), STATE_TITLE);
}

TEST_F(LoadScreenTest, AHeroineThatNeverGoesBackIsWaitedForWithinItsBound)
{
    WriteSlot(0, DataBuilder::SlotFixtureBytes(SlotFixture::Good, 0));
    WriteSlot(1, DataBuilder::SlotFixtureBytes(SlotFixture::Good, 1));
    UseSequences(true);
    Enter(STATE_LOADSLOTS);
    // Waits for the held opening directly, since OpenScreen gives up after 100 frames.
    for (int i = 0; i < 1000 && GetLoadScreenPhase() == LOADSCREEN_OPENING; ++i)
        Frame();
    ASSERT_EQ(GetLoadScreenPhase(), LOADSCREEN_CHOOSING);
    // Her first frame has no hold, so she is given time to reach a later one that does; from there
    // she cannot finish going back.
    Frames(5);
    Frame(PAD_RIGHT);
    // 0 is the heroine of slot 0, not a sign that nobody is leaving.
    ASSERT_EQ(GetLoadScreenBackwards(), 0);
    int frames = 0;
    while (GetLoadScreenBackwards() == 0 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames + 1, kModalWaitSteps);  // the frame the mark moved in is the first
    EXPECT_EQ(GetLoadScreenBackwards(), -1);
}

TEST_F(LoadScreenTest, AMissingOpeningCountsAsPlayed)
{
    UseSequences(false);
    Enter(STATE_LOADSLOTS);
    // The missing pack has no opening to wait for, so a single frame reaches the choosing, and
    // after button 2 one more frame reaches the title.
    Frame();
    EXPECT_EQ(GetLoadScreenPhase(), LOADSCREEN_CHOOSING);
    Frame(0, BUTTON_2);
    Frame();
    EXPECT_EQ(Current(), STATE_TITLE);
}

} // namespace LoadScreenTest
