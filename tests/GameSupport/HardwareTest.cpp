/*
 * Starts and shuts down the whole set of hardware services on a scripted back end and checks how
 * far it got. The fixture lays out a start-up in which every stage can succeed, and a table of
 * failure cases then breaks one thing at a time. The stage counter of the hardware object is
 * compared with the services themselves, so a counter that moves without its service, or a service
 * that outlives its counter, fails the test. The table-driven test runs start-up and shutdown as
 * separate calls to look at the state between them; the later tests leave both to the constructor
 * and destructor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Archive.h"
#include "GameSupport/CdAudio.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Hardware.h"
#include "GameSupport/InputDevices.h"
#include "GameSupport/PaletteFx.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Sound.h"
#include "GameSupport/Timer.h"
#include "Support/InputFixture.h"

namespace {

using Platform::HeadlessBackend;
namespace fs = std::filesystem;

// Sound bank, fonts, one music track and a joystick: every stage has
// something to take up.
class HardwareTest : public TestSupport::InputFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the lines below use the folders and back end it prepares.
        InputFixture::SetUp();
        gDirectInput = nullptr;  // the start-up takes it itself
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteMusicTrack(Data(), 2, std::vector<int16_t>(1000, 100), 1000,
                                                 Platform::MusicFileKind::Wav, error))
            << error;
        backend.ScriptedDevices().ConnectJoystick(0);
    }
    void TearDown() override
    {
        // A failure case may have set this global; cleared here, it can't make the start-up of a
        // later test fail.
        gHardwareFailStep = 0;
        InputFixture::TearDown();
    }
    fs::path Data() const { return folders.Root() / "data"; }

    // Whether the service a stage takes up is held, asked of the service.
    bool Up(int32_t stage)
    {
        switch (stage) {
        case kStageSound:
            return gSound != nullptr;
        case kStageSoundBank:
            // The null checks must stay in front, since this is also asked when nothing is up. An
            // object without a readable first entry, or with another cache size, doesn't count as
            // a held bank.
            return gSound != nullptr && gSound->Bank() != nullptr && gSound->Bank()->GetEntrySize(0) != 0 &&
                   gSound->Bank()->GetCacheSize() == kSoundBankCacheBytes;
        case kStageMusic:
            // Needs an open track and a running timer, so a music object that found nothing to
            // play counts as not held, even though its stage has been passed.
            return gCdAudio != nullptr && gCdAudio->open == 1 && gCdAudio->timer != 0;
        case kStageInput:
            return gDirectInput == &backend.GetInput();
        case kStageMouse: {
            Platform::MouseMotion motion;
            // The flag alone isn't enough: a read has to succeed as well.
            return gMouseDevice != nullptr && gMouseAcquired == 1 &&
                   backend.GetInput().ReadMouse(motion) == Platform::InputResult::Ok;
        }
        case kStageGameTimer:
            return gTimerId != nullptr && *gTimerId != 0;
        case kStageFonts:
            // Without loaded fonts every width is 0, so one character's width tells whether they
            // are there.
            return GetTextWidth("A") > 0;
        case kStageKeyboard:
            return gKeyboardDevice != nullptr && backend.GetKeyboard().Acquired() && gMultiplyTable != nullptr;
        case kStagePaletteFx:
            return gPalSource != nullptr && gPalTimer != nullptr && *gPalTimer != 0;
        }
        ADD_FAILURE() << "no stage " << stage;
        return false;
    }
    // Each stage is held exactly when the counter has passed it.
    void ExpectStagesUpTo(int32_t counter)
    {
        for (int32_t stage : {kStageSound, kStageSoundBank, kStageMusic, kStageInput, kStageMouse, kStageGameTimer,
                              kStageFonts, kStageKeyboard, kStagePaletteFx})
            EXPECT_EQ(Up(stage), stage <= counter) << "stage " << stage;
        // The music, the game tick and the palette effects each run a timer.
        const size_t timers = (counter >= kStageMusic) + (counter >= kStageGameTimer) + (counter >= kStagePaletteFx);
        // Each comparison adds 0 or 1: a counter of 0 expects no timer, kStageGameTimer expects 2
        // (music and tick), kStagePaletteFx expects 3.
        EXPECT_EQ(backend.GetClock().TimerCount(), timers);
    }
};

// One way for the start-up to fail, and what it must leave.
struct FailureCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Runs after SetUp and before Init. A plain function pointer, so the lambdas in the table
    // can't capture.
    void (*arrange)(HeadlessBackend& backend, const fs::path& data);
    // The last stage that succeeded, not the one that failed; kStagePaletteFx means the start-up
    // went through.
    int32_t counterLeft;
    const char* caption;  // null: no message box
    const char* text;
    int32_t soundAvailable = 1;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

void Cut(const fs::path& file, uintmax_t bytes)
{
    fs::resize_file(file, bytes);
}

// ASSERT_TRUE returns from this function only, so after a failed write the calling test still goes
// on.
void WriteJunk(const fs::path& file)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(file, std::vector<uint8_t>(64, 0x5A), error)) << error;
}

// A forced failure at a stage leaves the counter one stage earlier: kStageKeyboard gives
// kStageFonts, kStageSound gives 0. The 300 bytes kept of sysfont.dat end inside its table, which
// for 128 glyphs already takes 2 + 4 * 128 = 514.
const FailureCase kFailureCases[] = {
    {"NothingFails", [](HeadlessBackend&, const fs::path&) {}, kStagePaletteFx, nullptr, nullptr},
    {"NoAudioDevice", [](HeadlessBackend& b, const fs::path&) { b.VirtualAudio().SetHasDevice(false); },
     kStagePaletteFx, nullptr, nullptr, 0},
    // The sound object's own message would be shown by its Init.
    {"SoundObjectRefused", [](HeadlessBackend&, const fs::path&) { gHardwareFailStep = kStageSound; }, 0, nullptr,
     nullptr},
    {"SoundBankMissing", [](HeadlessBackend&, const fs::path& d) { fs::remove(d / "sfx.dat"); }, kStageSound,
     "ERROR", "Error in reading SFX.DAT"},
    {"SoundBankNotAPack", [](HeadlessBackend&, const fs::path& d) { WriteJunk(d / "sfx.dat"); }, kStageSound,
     "ERROR", "Error in reading SFX.DAT"},
    {"MouseRefused", [](HeadlessBackend& b, const fs::path&) { b.ScriptedDevices().refuseMouse = true; },
     kStageInput, "ERROR", "Mouse initialization failed!"},
    {"SysFontMissing", [](HeadlessBackend&, const fs::path& d) { fs::remove(d / "sysfont.dat"); },
     kStageGameTimer, "ERROR", "Error in reading the fonts: sysfont.dat is missing."},
    {"ChiFontMissing", [](HeadlessBackend&, const fs::path& d) { fs::remove(d / "chifont.dat"); },
     kStageGameTimer, "ERROR", "Error in reading the fonts: chifont.dat is missing."},
    {"SysFontShort", [](HeadlessBackend&, const fs::path& d) { Cut(d / "sysfont.dat", 300); }, kStageGameTimer,
     "ERROR", "Error in reading the fonts: sysfont.dat is shorter than its glyph table."},
    {"ChiFontShort",
     [](HeadlessBackend&, const fs::path& d) { Cut(d / "chifont.dat", fs::file_size(d / "chifont.dat") - 1); },
     kStageGameTimer, "ERROR", "Error in reading the fonts: chifont.dat is cut short inside a glyph."},
    {"MultiplyTableRefused", [](HeadlessBackend&, const fs::path&) { gHardwareFailStep = kStageKeyboard; },
     kStageFonts, "ERROR", "Error in building the multiply table: not enough memory."},
};

class HardwareFailureTest : public HardwareTest, public ::testing::WithParamInterface<FailureCase> {};

// The start-up stops at the failing step with its message and leaves the
// counter there; the steps after it never ran; the shutdown undoes exactly
// what ran and lets go of everything.
TEST_P(HardwareFailureTest, StopsAtTheFailingStepAndUndoesWhatRan)
{
    const FailureCase& c = GetParam();
    c.arrange(backend, Data());
    // A marker value: it survives if the game timer stage is never reached, and is 0 once the tick
    // has started.
    gTickCount.store(1234);

    // Deferred, so that a failed Init leaves its stages standing for the checks below; the default
    // constructor would already have undone them.
    HARDWAREOBJ hardware{HARDWAREOBJ::DeferredStartUp{}};
    EXPECT_EQ(hardware.Init(), c.counterLeft == kStagePaletteFx ? 1 : 0);
    EXPECT_EQ(hardware.Stages(), c.counterLeft);
    if (c.caption == nullptr) {
        EXPECT_TRUE(backend.Messages().empty());
    } else {
        // Fatal on a mismatch, because the next lines index the first message.
        ASSERT_EQ(backend.Messages().size(), 1u);
        EXPECT_EQ(backend.Messages()[0].caption, c.caption);
        EXPECT_EQ(backend.Messages()[0].text, c.text);
    }
    ExpectStagesUpTo(c.counterLeft);
    EXPECT_EQ(gJoyMask, c.counterLeft >= kStageMouse ? 1u : 0u);          // the sticks were looked for
    EXPECT_EQ(gTickCount.load(), c.counterLeft >= kStageGameTimer ? 0u : 1234u);  // the tick started
    // Null when the sound object itself was refused.
    if (gSound != nullptr) {
        EXPECT_EQ(gSound->IsAvailable(), c.soundAvailable);
    }

    EXPECT_EQ(hardware.Shutdown(), 1);
    EXPECT_EQ(hardware.Stages(), 0);
    ExpectStagesUpTo(0);
    // Checked one by one because Up is already false when any part of a service is gone, and so
    // wouldn't notice a leftover object.
    EXPECT_EQ(gCdAudio, nullptr);
    EXPECT_EQ(gDirectInput, nullptr);
    EXPECT_EQ(gMouseDevice, nullptr);
    EXPECT_EQ(gTimerId, nullptr);
    EXPECT_EQ(gKeyboardDevice, nullptr);
    EXPECT_EQ(gMultiplyTable, nullptr);
    EXPECT_EQ(gPalOutput, nullptr);
    EXPECT_EQ(gPalMask, nullptr);
    EXPECT_EQ(gPalTimer, nullptr);
    EXPECT_EQ(backend.Messages().size(), c.caption == nullptr ? 0u : 1u);  // the undo shows nothing
}

INSTANTIATE_TEST_SUITE_P(Steps, HardwareFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(HardwareTest, AFullStartUpIsReadyAndItsEndLeavesNothingRunning)
{
    backend.ScriptedDevices().ConnectJoystick(1);
    {
        // The inner block ends the object's life while the back end still exists, so the checks
        // after it see what the destructor left.
        HARDWAREOBJ hardware;
        ASSERT_EQ(hardware.IsReady(), 1);
        EXPECT_EQ(hardware.Stages(), kStagePaletteFx);
        ExpectStagesUpTo(kStagePaletteFx);
        // One bit per stick: 1 for stick 0 from SetUp plus 2 for stick 1.
        EXPECT_EQ(gJoyMask, 3u);
        EXPECT_EQ(gJoyCount, 2);
        EXPECT_EQ(gPalFadeStep, 0.03f);  // fade speed 1
        for (int entry : {0, 255})
            EXPECT_EQ(gPalMask[entry], 0) << entry;
    }
    ExpectStagesUpTo(0);
    EXPECT_EQ(gSound, nullptr);
    EXPECT_EQ(gCdAudio, nullptr);
    EXPECT_EQ(gDirectInput, nullptr);
    EXPECT_EQ(gMultiplyTable, nullptr);
    EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(HardwareTest, AFailedStartUpHasUndoneItselfWhenMade)
{
    backend.ScriptedDevices().refuseMouse = true;
    HARDWAREOBJ hardware;
    EXPECT_EQ(hardware.IsReady(), 0);
    // Not kStageInput, as in the deferred case with the same refusal: the constructor has run the
    // undo.
    EXPECT_EQ(hardware.Stages(), 0);
    ExpectStagesUpTo(0);
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text, "Mouse initialization failed!");
}

// Steps that fail without stopping the start-up: no timer can be started
// (the game tick says so, the palette effects keep their buffers) and no
// music.
TEST_F(HardwareTest, TimersAndMusicThatFailDoNotStopTheStartUp)
{
    fs::remove_all(Data() / "music");
    backend.VirtualClock().SetRefuseTimers(true);
    {
        HARDWAREOBJ hardware;
        ASSERT_EQ(hardware.IsReady(), 1);
        // ExpectStagesUpTo doesn't fit here: the counter passes the music and timer stages, while
        // Up asks for running timers.
        EXPECT_EQ(hardware.Stages(), kStagePaletteFx);
        ASSERT_NE(gCdAudio, nullptr);
        EXPECT_EQ(gCdAudio->open, 0);
        EXPECT_NE(gPalSource, nullptr);
        EXPECT_NE(gPalOutput, nullptr);
        EXPECT_NE(gPalMask, nullptr);
        EXPECT_EQ(backend.GetClock().TimerCount(), 0u);
    }
    // Counted after the destructor, so neither the missing music, the palette timer nor the
    // shutdown may add a message to that of the game tick.
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].caption, "ERROR");
    EXPECT_EQ(backend.Messages()[0].text, "Error in setting TIMER");
    EXPECT_EQ(gCdAudio, nullptr);
    EXPECT_EQ(gTimerId, nullptr);
    EXPECT_EQ(gPalSource, nullptr);
    EXPECT_EQ(gPalTimer, nullptr);
}

TEST_F(HardwareTest, AMouseWithoutTheFocusIsNoFailure)
{
    // Must come before the object is made, as its constructor tries to acquire the mouse. Unlike a
    // refused mouse, this leaves the device unacquired and the start-up goes on.
    backend.GetInput().FocusChanged(false);
    HARDWAREOBJ hardware;
    EXPECT_EQ(hardware.IsReady(), 1);
    EXPECT_EQ(gMouseAcquired, 0);
    EXPECT_TRUE(backend.Messages().empty());
}

} // namespace
