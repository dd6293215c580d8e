// The main loop and the handling of window messages.
#pragma once

#include "Platform/Events.h"

class STATEMACHINE;

// Runs until the quit message arrives and returns its exit code. The first
// idle pass enters the start screen; then each time the tick count reaches
// the next step time the screen machine takes one step, and a step that
// reports a change is presented.
int RunMainLoop(STATEMACHINE& screens);

// What the window does with one message.
void MainWindowProc(const Platform::Event& event);

// Handles the waiting messages for a modal loop (and, while the program is
// inactive, waits for the next one). False once the quit message has been
// posted: the loop must end, and the quit stays for the main loop to see.
bool PumpMessages();
