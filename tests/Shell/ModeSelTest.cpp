#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSupport/Memory.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Shell/ModeSelDialog.h"
#include "Shell/StartupOptions.h"
#include "Support/PngRead.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

namespace {

// Every line made only of the documented switches: each set of the letters
// i, m, s, w in every order, split into "-" groups in every way, the groups
// joined with a blank or with nothing.
std::vector<std::string> SwitchLines()
{
    std::vector<std::string> lines{""};
    const std::string letters = "imsw";
    for (int set = 1; set < 16; ++set) {
        std::string chosen;
        for (int b = 0; b < 4; ++b)
            if (set & (1 << b))
                chosen += letters[static_cast<size_t>(b)];
        std::sort(chosen.begin(), chosen.end());
        do {
            // Bit k of cuts: a new group starts before letter k + 1; bit k of
            // blanks: that group follows a blank.
            const int gaps = static_cast<int>(chosen.size()) - 1;
            for (int cuts = 0; cuts < (1 << gaps); ++cuts)
                for (int blanks = 0; blanks < (1 << gaps); ++blanks) {
                    if ((blanks & ~cuts) != 0)
                        continue;
                    std::string line = "-";
                    for (size_t k = 0; k < chosen.size(); ++k) {
                        if (k > 0 && (cuts & (1 << (k - 1))))
                            line += (blanks & (1 << (k - 1))) ? " -" : "-";
                        line += chosen[k];
                    }
                    lines.push_back(line);
                }
        } while (std::next_permutation(chosen.begin(), chosen.end()));
    }
    return lines;
}

TEST(HiddenCheck, TheWordOpensTheFormAndNoSwitchLineDoes)
{
    EXPECT_TRUE(HiddenCheckMatches(kHiddenWord));
    EXPECT_TRUE(HiddenCheckMatches("orladebug"));
    const std::vector<std::string> lines = SwitchLines();
    EXPECT_GT(lines.size(), 300u);
    for (const std::string& line : lines) {
        EXPECT_FALSE(HiddenCheckMatches(line)) << '"' << line << '"';
        EXPECT_FALSE(HiddenCheckMatches(line + " ")) << '"' << line << " \"";
    }
    // A switch letter more or less is another sum.
    EXPECT_FALSE(HiddenCheckMatches("-w orladebug"));
    EXPECT_FALSE(HiddenCheckMatches("orladebu"));
}

TEST(HiddenCheck, TheSumWrapsAtEightBits)
{
    // 256 bytes of 'A' add 256 x 65, nothing in 8 bits; 255 of them do not.
    EXPECT_TRUE(HiddenCheckMatches(std::string(kHiddenWord) + std::string(256, 'A')));
    EXPECT_FALSE(HiddenCheckMatches(std::string(kHiddenWord) + std::string(255, 'A')));
    // Bytes above 127 count as unsigned: 0x80 + 0x80 is 0.
    EXPECT_TRUE(HiddenCheckMatches(std::string(kHiddenWord) + "\x80\x80"));
    EXPECT_TRUE(HiddenCheckMatches(std::string(4096, '\0') + kHiddenWord));
}

class ModeSelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStartupOptions();
        gPlatform = &backend;
    }
    void TearDown() override
    {
        gPlatform = nullptr;
        ResetStartupOptions();
    }
    struct Options {
        int32_t full, single, debug, events, games;
        bool operator==(const Options&) const = default;
    };
    static Options Now() { return {gFullScreen, gSingleController, gDebugMode, gEventSelection, gGameSelection}; }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

TEST_F(ModeSelTest, TheAnswersSetTheOptions)
{
    struct Case {
        const char* name;
        const char* switches;
        const char* answers;
        Options options;
    };
    const Case cases[] = {
        {"OK untouched", "", "press 1", {1, 0, 0, 0, 0}},
        {"OK replaces the switches", "-sw", "press 1", {1, 0, 0, 0, 0}},
        {"windowed", "", "1001=1 press 1", {0, 0, 0, 0, 0}},
        {"single controller", "", "1002=1 press 1", {1, 1, 0, 0, 0}},
        {"debugging", "", "1009=1 press 1", {1, 0, 1, 0, 0}},
        {"event selection", "", "1010=1 press 1", {1, 0, 0, 1, 0}},
        {"game selection", "", "1011=1 press 1", {1, 0, 0, 0, 1}},
        {"everything", "", "1001=1 1002=1 1009=1 1010=1 1011=1 press 1", {0, 1, 1, 1, 1}},
        {"cancel does not end it", "-w", "press 2\n0 dialog MODESEL 1009=1 press 1", {1, 0, 1, 0, 0}},
        {"window closed keeps the switches", "-sw", "1001=0 1009=1 close", {0, 1, 0, 1, 1}},
        {"no answer keeps the switches", "-w", "press 2", {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::HeadlessBackend fresh{folders.Folders()};
        gPlatform = &fresh;
        std::string error;
        ASSERT_TRUE(fresh.LoadScript(std::string("0 dialog MODESEL ") + c.answers + "\n", error)) << error;
        ResetStartupOptions();
        ApplyCommandLineSwitches(c.switches);
        testing::internal::CaptureStderr();
        RunModeSelDialog();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Now(), c.options);
        ASSERT_EQ(fresh.Forms().size(), 1u);
    }
    gPlatform = &backend;
}

TEST_F(ModeSelTest, TheFormOpensWithTheFirstItemsAndClearBoxes)
{
    std::string error;
    ASSERT_TRUE(backend.LoadScript("0 dialog MODESEL press 1\n", error)) << error;
    Platform::Form form = MakeModeSelForm();
    for (Platform::FormField& f : form.fields)
        f.checked = true;  // whatever the boxes held, they start clear
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.GetDialogs().RunForm(form, ModeSelDialogProc), Platform::kFormOk);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(form.caption, "System Setting");
    EXPECT_EQ(form.Field(kModeSelScreenMode)->items, (std::vector<std::string>{"Full screen", "Windowed mode"}));
    EXPECT_EQ(form.Field(kModeSelControllerMode)->items,
              (std::vector<std::string>{"Multiple controller", "Single controller"}));
    EXPECT_EQ(form.Selection(kModeSelScreenMode), 0);
    EXPECT_EQ(form.Selection(kModeSelControllerMode), 0);
    for (int32_t box : {kModeSelDebugging, kModeSelEventSelection, kModeSelGameSelection})
        EXPECT_FALSE(form.Checked(box)) << box;
    EXPECT_EQ(form.Field(kModeSelDebugging)->text, "Debugging mode on");
    EXPECT_EQ(form.Field(kModeSelEventSelection)->text, "Event selection on");
    EXPECT_EQ(form.Field(kModeSelGameSelection)->text, "Game selection on");
    EXPECT_EQ(form.Field(Platform::kFormOk)->text, "OK");
    EXPECT_NE(log.find("[form MODESEL] \"System Setting\""), std::string::npos) << log;
}

// The whole program, started with the word.
class HiddenWordRun : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::WriteStartupData(folders); }
    void TearDown() override { ResetStartupOptions(); }
    // Runs the program; the frame shown at tick 30 (Escape down) is kept.
    int Run(const std::string& commandLine, const std::string& script)
    {
        std::string error;
        EXPECT_TRUE(backend.LoadScript(script, error)) << error;
        backend.SetTickLimit(200);
        backend.FrameStore().SetFrameFolder(folders.Root() / "frames", 1);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = WinMain(backend, commandLine);
        out = testing::internal::GetCapturedStdout();
        log = testing::internal::GetCapturedStderr();
        return code;
    }
    // Pixels of the frame at Escape in the overlay's corner that are white.
    size_t WhiteInTheCorner()
    {
        int w = 0, h = 0;
        // A frame a tick from tick 1: the frame of tick 30 is the 30th (the
        // last one, shown as the program ends, is black).
        const std::vector<uint8_t> rgb = TestSupport::ReadPngRgb(folders.Root() / "frames" / "frame000030.png", w, h);
        EXPECT_EQ(w, 640);
        size_t white = 0;
        for (int y = 0; y < 176 && !rgb.empty(); ++y)
            for (int x = 0; x < 320; ++x) {
                const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
                white += p[0] == 255 && p[1] == 255 && p[2] == 255;
            }
        return white;
    }

    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::string out, log;
};

TEST_F(HiddenWordRun, TheFormComesFirstAndItsAnswersHoldForTheRun)
{
    EXPECT_EQ(Run(kHiddenWord, "0 dialog MODESEL 1001=1 1009=1 press 1\n30 keydown 0x01\n"), 0);
    ASSERT_EQ(backend.Forms().size(), 1u);
    EXPECT_EQ(backend.Forms()[0].result, 1);
    EXPECT_NE(log.find("[form MODESEL] \"System Setting\""), std::string::npos) << log;
    EXPECT_NE(log.find("choice 1001 = 1 \"Windowed mode\""), std::string::npos) << log;
    EXPECT_NE(log.find("ends with 1"), std::string::npos) << log;
    EXPECT_FALSE(backend.FrameStore().Settings().fullScreen);
    EXPECT_EQ(gDebugMode, 1);
    EXPECT_GT(WhiteInTheCorner(), 500u);  // the eleven lines, while Escape is held
    // Debugging tracks the memory: its peak is printed at the end.
    EXPECT_EQ(out.rfind("Peak memory used : ", 0), 0u) << out;
    EXPECT_TRUE(out.ends_with("MB\n") || out.ends_with("KB\n")) << out;
    EXPECT_FALSE(MemoryTracking());  // the shutdown ended it with the run
}

TEST_F(HiddenWordRun, WithoutDebuggingTheOverlayStaysEmpty)
{
    EXPECT_EQ(Run(kHiddenWord, "0 dialog MODESEL 1001=1 press 1\n30 keydown 0x01\n"), 0);
    EXPECT_FALSE(backend.FrameStore().Settings().fullScreen);
    EXPECT_EQ(WhiteInTheCorner(), 0u);
    EXPECT_EQ(out, "");  // nor is the memory tracked
}

TEST_F(HiddenWordRun, WithoutTheWordThereIsNoForm)
{
    EXPECT_EQ(Run("-w", "0 dialog MODESEL 1009=1 press 1\n30 keydown 0x01\n"), 0);
    EXPECT_TRUE(backend.Forms().empty());
    EXPECT_EQ(backend.ScriptedDialogs().AnswersLeft(), 1u);
    EXPECT_EQ(gDebugMode, 0);
    EXPECT_EQ(log.find("[form"), std::string::npos);
    EXPECT_EQ(out, "");
}

TEST_F(HiddenWordRun, ClosingTheFormsWindowEndsTheProgramWithTheSwitchesKept)
{
    EXPECT_EQ(Run(kHiddenWord, "0 dialog MODESEL 1001=1 close\n"), 0);
    EXPECT_EQ(backend.Forms()[0].result, Platform::kFormClosed);
    EXPECT_TRUE(backend.FrameStore().Settings().fullScreen);  // the switches' default
    // The main loop took the closing before its first step: only the black
    // frame of the end was shown.
    EXPECT_EQ(backend.FrameStore().FrameCount(), 1u);
}

} // namespace
