// The tool kinds' tests: the default town with the five characters standing
// on it, one pad that answers every window for whoever is asked, and a use
// of a kind run as the use-tool state runs it, one poll, one step, one board
// frame and one presented frame at a time.
#pragma once

#include <functional>

#include "Support/PulseController.h"
#include "GameSupport/Screen.h"
#include "Map/Walker.h"
#include "Players/Brain.h"
#include "Players/FigureFixture.h"
#include "Players/SpeechWindow.h"
#include "Players/ToolStates.h"
#include "Support/ScriptedDraws.h"
#include "Tools/Tool.h"

namespace TestSupport {

// Presses something every other poll: towards the wanted face while the
// target picker shows its faces; left while lefts remain and a window is
// open (the counter-option question opens on its cancel, the options to
// its left); else button 1, which answers every window.
class ToolKindsPad final : public TestSupport::PulseController {
public:
    static constexpr int kPickerFaceSlot = 63;
    static constexpr int kPickerHighlightSlot = 68;

    void Poll() override
    {
        ++polls;
        directions = newDirections = buttons = newButtons = 0;
        enabled = 1;
        if (onPoll)
            onPoll();
        windowShownFor = Shown(kWindowLayer) ? windowShownFor + 1 : 0;
        if (polls % 2 != 0)
            return;
        if (FacesShown()) {
            sawPicker = true;
            if (!Highlighted(wanted)) {
                directions = newDirections = wanted > Cursor() ? PAD_RIGHT : PAD_LEFT;
                return;
            }
        } else if (lefts > 0 && windowShownFor > 2) {
            --lefts;
            directions = newDirections = PAD_LEFT;
            return;
        }
        buttons = newButtons = BUTTON_1;
    }
    static bool Shown(int slot)
    {
        return gScreen->GetSlotObject(slot) != nullptr && (gScreen->GetSlotFlags(slot) & SLOT_SHOWN) != 0;
    }
    static bool FacesShown() { return Shown(kPickerFaceSlot); }
    static bool Highlighted(int i) { return Shown(kPickerHighlightSlot + i); }
    static int Cursor()
    {
        for (int i = 0; i < kCharacterCount; ++i)
            if (Highlighted(i))
                return i;
        return 0;
    }

    int wanted = 0;  // the character to pick: 0-3 a seat, 4 the heroine
    int lefts = 0;   // presses of left in the next windows
    int polls = 0;
    int windowShownFor = 0;  // polls a window has been open
    bool sawPicker = false;
    std::function<void()> onPoll;
};

class ToolKindsFixture : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        gFrameTicks = 0;
        toolPad.onPoll = [this] { Tick(33); };
        for (int i = 0; i < kCharacterCount; ++i) {
            PLAYEROBJ* c = CharacterSlot(i);
            Placed(i, 20.0f + 2.0f * static_cast<float>(i), 20.0f, 0);
            c->SetController(&toolPad);
            c->SetFlags(PSF_GREETED);
        }
    }
    void TearDown() override
    {
        ReleaseUsedTool(gToolUse.tool);
        gToolUse = TOOLUSE{};
        FigureFixture::TearDown();
    }
    // The seat made a computer player whose brain chose the target index
    // (4 the heroine).
    static void Computer(int seat, uint8_t choice)
    {
        PLAYEROBJ* p = gPlayers[seat];
        p->controlType = CONTROL_COMPUTER;
        if (p->query == nullptr)
            p->CreateBrain();
        p->query->target = choice;
    }
    static void Human(int seat) { gPlayers[seat]->controlType = CONTROL_HUMAN; }
    // Runs a use of the kind by the user to its end (at most maxFrames);
    // the tool is then released as the use-tool state releases it: kept by
    // whoever holds it, else deleted. Answers the frames taken.
    int Use(uint32_t kind, PLAYEROBJ* user, int maxFrames = 3000)
    {
        TOOLOBJ* tool = CreateTool(kind);
        tool->SetUser(user);
        tool->Start(TOOLSTART_USE);
        int frames = 0;
        for (; frames < maxFrames; ++frames) {
            toolPad.Poll();
            const uint32_t done = tool->Step();
            gMap->Animate(0);
            gScreen->Present();
            if (onFrame)
                onFrame(tool);
            if (done != 0)
                break;
        }
        if (onUsed)
            onUsed(tool);
        ReleaseUsedTool(tool);
        return frames;
    }
    // Every character back to no condition, no active tools and the points.
    static void Fresh(int32_t points)
    {
        for (int i = 0; i < kCharacterCount; ++i) {
            PLAYEROBJ* c = CharacterSlot(i);
            c->DeleteActiveTools();
            if (c->GetControlType() != CONTROL_HEROINE)
                c->ClearCondition();
            c->toolPoints = points;
            c->ResetFace();
        }
    }

    ToolKindsPad toolPad;
    // Looks at the tool once its run has ended, before it is released; and
    // after each presented frame of the run.
    std::function<void(TOOLOBJ*)> onUsed;
    std::function<void(TOOLOBJ*)> onFrame;
};

} // namespace TestSupport
