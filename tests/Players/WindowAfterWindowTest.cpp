// One window closed by a press, the next one opened on another controller
// while the press is still held: the second window waits for a press made
// after it opened, whichever controller read the first one. The presses are
// the keys a player gives (held for three ticks), read by the real keyboard
// controllers on the game timer, as in a game: the heroine and the computer
// seats answer to the manager of the start-up's controllers, the human seat
// to a controller of its own on the same keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSupport/InputDevices.h"
#include "GameSupport/Timer.h"
#include "Players/SpeechFixture.h"
#include "Support/InputFixture.h"
#include "Support/ScriptedBackend.h"

namespace {

namespace Key = Platform::ScanCode;

class WindowAfterWindowTest : public TestSupport::SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        TestSupport::ResetInputDevices();
        gDirectInput = &backend.GetInput();
        InitKeyboard();
        manager.Attach({&startup, nullptr, nullptr, nullptr});
        for (int i = 1; i < kCharacterCount; ++i)
            CharacterSlot(i)->SetController(&manager);
        gPlayers[0]->SetController(&own);
        StartGameTimer();
    }
    void TearDown() override
    {
        StopGameTimer();
        TestSupport::ResetInputDevices();
        SpeechFixture::TearDown();
    }
    void Presses(std::initializer_list<TestSupport::KEYPRESS> presses)
    {
        TestSupport::ScriptKeysFromNow(backend, presses);
    }
    uint64_t NowTicks() { return backend.VirtualClock().NowMs() / Platform::kScriptTickMs; }

    KEYCONTROLLEROBJ startup{0};
    CONTROLLERMGR manager;
    KEYCONTROLLEROBJ own{0};
};

struct FOLLOWCASE {
    const char* name;
    PLAYEROBJ* (*asked)();            // who the second window asks
    std::function<void()> first;      // the window the first press closes
    std::function<int32_t()> second;  // the window that must wait
    uint32_t moveKey;                 // pressed in the second window before button 1
    int32_t want;                     // its answer then
};

TEST_F(WindowAfterWindowTest, TheNextWindowAnswersOnlyAPressMadeAfterItOpened)
{
    gPlayers[0]->toolPoints = 99;
    gPlayers[0]->SetGift(3);
    const FOLLOWCASE cases[] = {
        {"the heroine's date question, then the three answers", [] { return gPlayers[0]; },
         [] { gHeroine->SayDateLine(340, nullptr, 60); },
         [] { return gPlayers[0]->TalkWithHeroine(760, nullptr, 60); }, Key::Down, 1},
        {"the contest's line, then the gift question", [] { return gPlayers[0]; },
         [] { gHeroine->Say(30, nullptr, 60, 0, 0); },
         [] { return gPlayers[0]->AskGiveGift(1, nullptr, 60); }, Key::Right, 0},
        {"a tool's line, then its counter-option", [] { return gPlayers[0]; },
         [] { gPlayers[1]->Say(1, nullptr, 60, 0, 0); },
         [] { return gPlayers[0]->AskToolOption(9, 1, 1, 1); }, Key::Left, 2},
        {"the human's own line, then the heroine's question", [] { return gHeroine; },
         [] { gPlayers[0]->Say(1, nullptr, 60, 0, 0); },
         [] { return gHeroine->AskYesNo(1, nullptr, 60); }, Key::Right, 0},
    };
    for (const FOLLOWCASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The asked one's controller last read nothing held, as at the end
        // of a turn.
        c.asked()->GetController()->Poll();
        // The first window is closed by button 1, held long enough for the
        // second one to open while it is still down. The second is answered
        // by one move and one press of button 1 well after.
        Presses({{Key::Delete, 20, 12}, {c.moveKey, 120, 2}, {Key::Delete, 140, 3}});
        const uint64_t start = NowTicks();
        c.first();
        EXPECT_LT(NowTicks(), start + 40) << "the first window answers the press";
        const int32_t answer = c.second();
        const uint64_t answered = NowTicks();
        EXPECT_GE(answered, start + 140) << "the second window waits for the later presses";
        EXPECT_LT(answered, start + 160) << "and answers the first press made after it opened";
        EXPECT_EQ(answer, c.want);
    }
}

} // namespace
