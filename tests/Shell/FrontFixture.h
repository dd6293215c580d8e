// The front-end screens' tests: the panels' fixture (default data set,
// screen, canvases, packs), a sound bank big enough for every number the
// screens play (member n is 2 (n + 1) bytes, told apart in the audio log),
// the screen machine with every screen, and a test controller as the one
// seat of the controller manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DataBuilder/PackWriter.h"
#include "GameSupport/StateMachine.h"
#include "Panels/PanelFixture.h"
#include "Shell/AppGlobals.h"
#include "Shell/BoardScreen.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameValues.h"
#include "Shell/Screens.h"
#include "Shell/SetupRecords.h"

namespace TestSupport {

class FrontFixture : public PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        std::vector<std::vector<uint8_t>> sounds;
        for (int n = 0; n < 180; ++n)
            sounds.emplace_back(static_cast<size_t>(2 * (n + 1)), uint8_t{0x80});
        std::string error;
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / "sfx.dat", DataBuilder::BuildPack(sounds), error));
        delete gSound;
        gSound = new SOUNDOBJ;
        ASSERT_EQ(gSound->Init(), 0);
        gSound->OpenBank("sfx.dat", kSoundBankCacheBytes);
        gControllerMgr = std::make_unique<CONTROLLERMGR>();
        gControllerMgr->Attach({&pad, nullptr, nullptr, nullptr});
        RegisterScreens(machine);
        gQuitRequested = 0;
        gFourthHeroineUnlocked = 0;
    }
    void TearDown() override
    {
        machine.Stop();
        // What the screens beneath the last one hold goes as at the
        // program's end, and so does a game a test started (the board
        // choice leads on to it), so that no later test finds them.
        ReleaseScreens();
        DeleteHeldGame();
        gControllerMgr.reset();
        PanelFixture::TearDown();
    }
    // Enters a screen with the parameter word.
    void Enter(uint32_t id, uint32_t word = 0)
    {
        machine.ParamWord() = word;
        machine.Enter(id);
        SoundsPlayed();
    }
    // One frame with the pad's held directions and buttons (new presses
    // worked out from the last frame's), then the pad let go unless kept.
    void Frame(uint32_t directions = 0, uint32_t buttons = 0)
    {
        pad.Set(directions, directions & ~lastDirections_, buttons, buttons & ~lastButtons_);
        lastDirections_ = directions;
        lastButtons_ = buttons;
        machine.Step();
    }
    void Frames(int n, uint32_t directions = 0, uint32_t buttons = 0)
    {
        for (int i = 0; i < n; ++i)
            Frame(directions, buttons);
    }
    // A press: one frame held, one let go.
    void Press(uint32_t directions, uint32_t buttons = 0)
    {
        Frame(directions, buttons);
        Frame();
    }
    uint32_t Current() const { return machine.CurrentId(); }

    TestController pad;
    STATEMACHINE machine{kScreenMachineCapacity};

private:
    uint32_t lastDirections_ = 0;
    uint32_t lastButtons_ = 0;
};

} // namespace TestSupport
