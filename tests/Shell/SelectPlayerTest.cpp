// The player selection form of debugging mode: the names, View over the
// information form, Exit, and the board's F2 step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSupport/InputDevices.h"
#include "Platform/Input.h"
#include "Players/HumanInfo.h"
#include "Players/PlayerFormsFixture.h"
#include "Shell/SelectPlayer.h"
#include "Shell/StartupOptions.h"
#include "Support/InputFixture.h"

namespace {

using Platform::FormEvent;
using Platform::FormMessage;

class SelectPlayerTest : public TestSupport::PlayerFormsFixture {};

// The name text of an information form as it stood when it ended.
std::string NameShown(const Platform::RecordedForm& shown)
{
    Platform::Form form;
    form.fields = shown.fields;
    return form.Text(kHumanInfoName);
}

std::vector<std::string> OpenedNames()
{
    Platform::Form form = MakeSelectPlayerForm();
    EXPECT_FALSE(SelectPlayerDialogProc(form, FormEvent{FormMessage::Opened}).end);
    EXPECT_EQ(form.Selection(kSelectPlayerList), 0);
    return form.Field(kSelectPlayerList)->items;
}

TEST_F(SelectPlayerTest, TheListNamesEachSeatByItsCharacterId)
{
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"BoyA", "BoyB", "BoyC", "BoyD"}));
    // Seats played by the heroines' classes, and an object of no class (id
    // 15), which is listed by its number rather than read past the names.
    DeleteCharacters();
    for (int seat = 0; seat < kPlayerCount; ++seat)
        gPlayers[seat] = CreatePlayer(CHAR_GIRLA + static_cast<uint32_t>(seat), CONTROL_COMPUTER,
                                      static_cast<uint32_t>(seat));
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"GirlA", "GirlB", "GirlC", "GirlD"}));
    delete gPlayers[2];
    gPlayers[2] = new PLAYEROBJ(CONTROL_COMPUTER, 2);
    ASSERT_EQ(gPlayers[2]->GetCharacterId(), CHAR_NONE);
    delete gPlayers[3];
    gPlayers[3] = nullptr;  // an empty seat keeps its place in the list
    EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"GirlA", "GirlB", "15", kNoCharacterName}));
}

TEST_F(SelectPlayerTest, ViewOpensTheChosenPlayersInformationAndTheFormStaysUntilExit)
{
    Script("0 dialog SELECTPLAYER 1001=2 press 1\n"
           "0 dialog HUMANINFO press 2\n"
           "0 dialog SELECTPLAYER 1001=0 press 1\n"
           "0 dialog HUMANINFO press 2\n"
           "0 dialog SELECTPLAYER press 2\n");
    Platform::Form form = MakeSelectPlayerForm();
    EXPECT_EQ(Run(form, SelectPlayerDialogProc), kSelectPlayerExit);
    ASSERT_EQ(backend.Forms().size(), 3u);
    EXPECT_EQ(Shown(0).name, "SELECTPLAYER");
    EXPECT_EQ(Shown(0).caption, "View player information");
    EXPECT_EQ(Shown(0).answers.size(), 3u);
    EXPECT_EQ(Shown(0).result, kSelectPlayerExit);
    EXPECT_EQ(Shown(1).name, "HUMANINFO");
    EXPECT_EQ(NameShown(Shown(1)), "BoyC");
    EXPECT_EQ(NameShown(Shown(2)), "BoyA");
    EXPECT_EQ(gShownPlayer, 0);
    EXPECT_NE(log.find("[form SELECTPLAYER] \"View player information\""), std::string::npos) << log;
}

TEST_F(SelectPlayerTest, TheFormHasItsButtonsAndGroup)
{
    const Platform::Form form = MakeSelectPlayerForm();
    EXPECT_EQ(form.name, "SELECTPLAYER");
    EXPECT_EQ(form.Field(kSelectPlayerView)->text, "View");
    EXPECT_EQ(form.Field(kSelectPlayerExit)->text, "Exit");
    EXPECT_EQ(form.fields[0].text, "Select player");
    EXPECT_EQ(form.Field(kSelectPlayerList)->kind, Platform::FieldKind::Choice);
}

// The board's step: the form only while debugging mode is on and F2 held.
class PlayerInfoStepTest : public TestSupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        InitKeyboard();
        for (int seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), CONTROL_COMPUTER, static_cast<uint32_t>(seat));
    }
    void TearDown() override
    {
        DeleteCharacters();
        ResetStartupOptions();
        InputFixture::TearDown();
    }
    int Step()
    {
        testing::internal::CaptureStderr();
        const int ran = RunPlayerInfoForms();
        testing::internal::GetCapturedStderr();
        return ran;
    }
};

TEST_F(PlayerInfoStepTest, TheFormsOpenOnlyInDebuggingModeWithF2Held)
{
    struct Case {
        int32_t debug;
        bool f2;
        int ran;
    };
    for (const Case c : {Case{0, false, 0}, Case{0, true, 0}, Case{1, false, 0}, Case{1, true, 1}}) {
        SCOPED_TRACE("debug " + std::to_string(c.debug) + " F2 " + std::to_string(c.f2));
        TestSupport::ResetInputDevices();
        Platform::HeadlessBackend fresh{folders.Folders()};
        gPlatform = &fresh;
        gDirectInput = &fresh.GetInput();
        std::string error;
        ASSERT_TRUE(fresh.LoadScript(std::string(c.f2 ? "0 keydown 0x3C\n" : "") + "0 dialog SELECTPLAYER press 2\n",
                                     error))
            << error;
        fresh.VirtualClock().AdvanceTo(0);
        fresh.GetEvents().Peek();
        InitKeyboard();
        gDebugMode = c.debug;
        fresh.GetInput().ShowCursor(false);  // as the game keeps it
        EXPECT_EQ(Step(), c.ran);
        EXPECT_EQ(fresh.Forms().size(), static_cast<size_t>(c.ran));
        EXPECT_FALSE(fresh.GetInput().CursorShown());
        ShutdownKeyboard();
    }
    gPlatform = &backend;
    gDirectInput = &backend.GetInput();
}

TEST_F(PlayerInfoStepTest, F2ReleasedDuringTheFormDoesNotOpenItAgain)
{
    // F2 goes down once; its release went to the form, so the next frames
    // see it let go and the form does not come back.
    Script("0 keydown 0x3C\n0 dialog SELECTPLAYER press 2\n0 dialog SELECTPLAYER press 2\n");
    RunToTick(0);
    gDebugMode = 1;
    EXPECT_EQ(Step(), 1);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Step(), 0) << frame;
    EXPECT_EQ(backend.Forms().size(), 1u);
    EXPECT_EQ(backend.ScriptedDialogs().AnswersLeft(), 1u);
    // A new press opens it again.
    Script("1 keydown 0x3C\n");
    RunToTick(1);
    EXPECT_EQ(Step(), 1);
}

} // namespace
