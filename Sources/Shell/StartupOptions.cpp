#include "Shell/StartupOptions.h"

int32_t gSingleController = 0;
int32_t gInfoMode = 0;

void ResetStartupOptions()
{
    gFullScreen = 1;
    gInfoMode = 0;
    gUseDirectInputMouse = 1;
    gSingleController = 0;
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
