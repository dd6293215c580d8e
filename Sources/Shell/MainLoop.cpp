/*
 * Drives the program by emptying the message queue and then stepping the screen machine when its
 * tick is due. RunMainLoop does both jobs, while PumpMessages does only the message half for loops
 * that run inside a step. Both hand messages to MainWindowProc, which sets gAppActive, and that
 * flag decides whether they poll or block.
 */
#include "Shell/MainLoop.h"

#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "GameSupport/StateMachine.h"
#include "GameSupport/Timer.h"
#include "Map/Map.h"
#include "Shell/AppGlobals.h"
#include "Shell/ControllerSetup.h"
#include "Shell/GameChecks.h"
#include "Shell/Screens.h"
#include "Shell/SoakReport.h"

using Platform::Event;
using Platform::EventType;

void MainWindowProc(const Event& event)
{
    switch (event.type) {
    case EventType::WindowClosed:
        // Closing the window ends the program at once, without asking any
        // screen.
        gPlatform->GetEvents().PostQuit(0);
        break;
    case EventType::Activate:
        // Only the change from inactive to active redraws; a repeated activation just stores the
        // code again.
        if (event.code != 0 && gAppActive == 0) {
            // Coming back: the board's picture is drawn afresh.
            if (gMap != nullptr)
                gMap->Redraw(1);
            gRedrawAll = 1;
        }
        gAppActive = event.code;
        break;
    default:
        break;
    }
}

bool PumpMessages()
{
    Platform::Events& events = gPlatform->GetEvents();
    ShowMouseInPlay();
    for (;;) {
        if (events.QuitPosted())
            return false;
        // While inactive this test cannot succeed, so a modal loop is held here until activation
        // or quit.
        if (gAppActive != 0 && !events.Peek())
            return true;
        Event e = events.Get();
        if (e.type == EventType::Quit)
            return false;
        MainWindowProc(e);
    }
}

int RunMainLoop(STATEMACHINE& screens)
{
    Platform::Events& events = gPlatform->GetEvents();
    bool entered = false;
    bool quitPosted = false;
    for (;;) {
        if (gAppActive == 0) {
            // Inactive: no step and nothing presented; wait for a message.
            Event e = events.Get();
            if (e.type == EventType::Quit)
                return e.code;
            MainWindowProc(e);
            continue;
        }
        if (events.Peek()) {
            Event e = events.Get();
            if (e.type == EventType::Quit)
                return e.code;
            MainWindowProc(e);
            continue;
        }
        // Reached only when active with an empty queue, so waiting messages are handled before the
        // first screen is entered.
        if (!entered) {
            entered = true;
            screens.Enter(STATE_START);
        }
        ShowMouseInPlay();
        if (gQuitRequested != 0) {
            // A requested quit still travels through the queue, so the loop has one exit path. The
            // flag stops later passes from posting it again.
            if (!quitPosted) {
                quitPosted = true;
                events.PostQuit(0);
            }
            continue;
        }
        // With gFrameTicks at 2 and a step taken at tick 100, a pass at 101 waits and one at 102
        // steps.
        if (gTickCount.load() < gNextTick) {
            events.WaitEventOrDeadline();
            continue;
        }
        // Measured from now, not from the missed deadline: a late step
        // brings no extra steps to catch up.
        gNextTick = gTickCount.load() + gFrameTicks;
        if (screens.Step() != 0) {
            PresentScreen();
            // Cleared only after a presented step; a step that returns 0 leaves the redraw request
            // standing.
            gRedrawAll = 0;
        }
        WatchSoakFrame();
        CheckAfterFrame();
    }
}
