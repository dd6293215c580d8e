/*
 * Holds the start-up options, their defaults, the parser for the one-letter switches and the
 * checksum test of the hidden command line.
 */
#include "Shell/StartupOptions.h"

int32_t gSingleController = 0;
int32_t gInfoMode = 0;
int32_t gDebugMode = 0;
int32_t gEventSelection = 1;
int32_t gGameSelection = 1;

void ResetStartupOptions()
{
    gFullScreen = 1;
    gInfoMode = 0;
    gUseDirectInputMouse = 1;
    gSingleController = 0;
    gDebugMode = 0;
    gEventSelection = 1;
    gGameSelection = 1;
}

void ApplyCommandLineSwitches(std::string_view commandLine)
{
    if (commandLine.empty() || commandLine.front() != '-')
        return;
    for (char c : commandLine.substr(1)) {
        switch (c) {
        case 'i': gInfoMode = 1; break;
        case 'm': gUseDirectInputMouse = 0; break;
        case 's': gSingleController = 1; break;
        case 'w': gFullScreen = 0; break;
        default: break;
        }
    }
}

bool HiddenCheckMatches(std::string_view commandLine)
{
    uint8_t sum = kHiddenSeed;
    // The cast wraps the sum at 256. The bytes of kHiddenWord add up to 949; with the seed's 90
    // that is 1039, which wraps to 15, the target 0x0F.
    for (char c : commandLine)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum == kHiddenTarget;
}
