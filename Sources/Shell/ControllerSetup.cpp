/*
 * Gives each of the four seats an input device and builds the manager that merges them. The start
 * picks a fixed layout by the number of joysticks; RecreateControllers instead honours a wanted
 * device per seat and fills the gaps from the free ones. Both make a manager only when there is
 * none, so an existing one is not attached again to the new controllers; DeleteControllerMgr has
 * to come first for that. The mouse queries look at the players' controllers during a game and at
 * the manager otherwise.
 */
#include "Shell/ControllerSetup.h"

#include <cstdio>
#include <string>

#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Players/Player.h"
#include "Shell/MainLoop.h"
#include "Shell/StartupOptions.h"

std::array<std::shared_ptr<CONTROLLEROBJ>, 4> gControllers;
std::unique_ptr<CONTROLLERMGR> gControllerMgr;
// The row of kLayouts in use, 0 to 4.
int32_t gControllerConfig = 0;

namespace {

// An information box, over the desktop's own drawing so that it is seen in
// full screen too.
void ShowInformation(const char* caption, const char* text)
{
    if (gScreen != nullptr)
        gScreen->FlipToGdi();
    gPlatform->GetDialogs().MessageBox(caption, text);
}

struct Device {
    int32_t kind;
    int32_t number;
};

// Row r has 4 - r joysticks, and keyboard and mouse fill up the rest. With two joysticks, row 2
// gives seats 0 and 1 the joysticks, seat 2 key set 0 and seat 3 the mouse.
constexpr Device kLayouts[5][4] = {
    {{CTRL_JOYSTICK, 0}, {CTRL_JOYSTICK, 1}, {CTRL_JOYSTICK, 2}, {CTRL_JOYSTICK, 3}},
    {{CTRL_JOYSTICK, 0}, {CTRL_JOYSTICK, 1}, {CTRL_JOYSTICK, 2}, {CTRL_KEYBOARD, 0}},
    {{CTRL_JOYSTICK, 0}, {CTRL_JOYSTICK, 1}, {CTRL_KEYBOARD, 0}, {CTRL_MOUSE, 0}},
    {{CTRL_JOYSTICK, 0}, {CTRL_KEYBOARD, 0}, {CTRL_MOUSE, 0}, {CTRL_KEYBOARD, 1}},
    {{CTRL_KEYBOARD, 0}, {CTRL_MOUSE, 0}, {CTRL_KEYBOARD, 1}, {CTRL_KEYBOARD, 2}},
};

std::unique_ptr<CONTROLLEROBJ> MakeController(Device d)
{
    switch (d.kind) {
    case CTRL_KEYBOARD: return std::make_unique<KEYCONTROLLEROBJ>(d.number);
    case CTRL_JOYSTICK: return std::make_unique<JOYCONTROLLEROBJ>(d.number);
    case CTRL_MOUSE: return std::make_unique<MOUSECONTROLLEROBJ>(0);
    default: return nullptr;
    }
}

// One information box about a controller just made.
void ShowControllerStatus(CONTROLLEROBJ& c)
{
    // Polled first, so that the box shows the state of this moment.
    c.Poll();
    char text[128];
    const char* caption = "";
    const unsigned pad = c.GetDirections();
    const unsigned button = c.GetButtons();
    switch (c.GetKind()) {
    case CTRL_KEYBOARD:
        std::snprintf(text, sizeof text, "Status of Keyboard %d : Pad = %x Button = %x", c.GetDeviceNumber(), pad, button);
        caption = "Keyboard (default) information";
        break;
    case CTRL_JOYSTICK:
        std::snprintf(text, sizeof text, "Status of Joystick %d : Pad = %x Button = %x", c.GetDeviceNumber(), pad, button);
        caption = "Joystick (default) information";
        break;
    default:
        std::snprintf(text, sizeof text, "Status of mouse : Pad = %x Button = %x", pad, button);
        caption = "Mouse (default) information";
        break;
    }
    ShowInformation(caption, text);
}

// A new manager merging the four seats as they are now, and keeping them.
void MakeManager()
{
    gControllerMgr = std::make_unique<CONTROLLERMGR>();
    gControllerMgr->AttachOwned(gControllers);
}

} // namespace

void MakeControllers()
{
    if (gJoyMask == 0) {
        gControllerConfig = 4;
    } else {
        // The count itself is cut to 4, which keeps the row from going negative: six joysticks
        // become 4 and give row 0, one gives row 3.
        if (gJoyCount > 4)
            gJoyCount = 4;
        gControllerConfig = 4 - gJoyCount;
    }
    if (gInfoMode != 0) {
        PresentScreen();
        char text[96];
        std::snprintf(text, sizeof text, "Number of joystick found = %d  Mapping = %x", gJoyCount, gJoyMask);
        ShowInformation("Information", text);
    }
    const auto& layout = kLayouts[gControllerConfig];
    for (size_t seat = 0; seat < gControllers.size(); ++seat) {
        // In single-controller mode each seat gets its own object for the layout's first device.
        gControllers[seat] = MakeController(layout[gSingleController != 0 ? 0 : seat]);
        if (gInfoMode != 0 && gSingleController == 0 && gControllers[seat])
            ShowControllerStatus(*gControllers[seat]);
    }
    if (!gControllerMgr)
        MakeManager();
}

// Works in two passes: first each seat's wanted device if it exists, then a free device for each
// seat still empty. Two seats asking for the same device both get it.
void RecreateControllers(const int32_t kinds[4], const int32_t numbers[4])
{
    // Devices taken: joysticks 0-3, key sets 0-2, the mouse.
    constexpr int kFirstKeySet = 4;
    constexpr int kMouse = 7;
    // Indexed like kOrder below, since the second pass tests both with the same number: key set 1
    // is entry 4 + 1 = 5. The two must change together.
    bool taken[8] = {};
    for (size_t seat = 0; seat < gControllers.size(); ++seat) {
        // Emptied first, so that a refused request leaves the seat null for the second pass.
        // Joystick 1 with only one connected ends this way.
        gControllers[seat].reset();
        const int32_t n = numbers[seat];
        switch (kinds[seat]) {
        case CTRL_KEYBOARD:
            if (n >= 0 && n < kKeySetCount) {
                gControllers[seat] = MakeController({CTRL_KEYBOARD, n});
                taken[kFirstKeySet + n] = true;
            }
            break;
        case CTRL_JOYSTICK:
            if (n >= 0 && n < gJoyCount && n < 4) {
                gControllers[seat] = MakeController({CTRL_JOYSTICK, n});
                taken[n] = true;
            }
            break;
        case CTRL_MOUSE:
            gControllers[seat] = MakeController({CTRL_MOUSE, 0});
            taken[kMouse] = true;
            break;
        default:
            break;
        }
    }
    // The free devices, in the order they are handed out.
    constexpr Device kOrder[8] = {{CTRL_JOYSTICK, 0}, {CTRL_JOYSTICK, 1}, {CTRL_JOYSTICK, 2}, {CTRL_JOYSTICK, 3},
                                  {CTRL_KEYBOARD, 0}, {CTRL_KEYBOARD, 1}, {CTRL_KEYBOARD, 2}, {CTRL_MOUSE, 0}};
    for (auto& seat : gControllers) {
        if (seat)
            continue;
        // No seat stays empty: the three key sets and the mouse alone are enough for four seats.
        for (int d = 0; d < 8; ++d) {
            if (taken[d] || (kOrder[d].kind == CTRL_JOYSTICK && gJoyCount <= kOrder[d].number))
                continue;
            seat = MakeController(kOrder[d]);
            taken[d] = true;
            break;
        }
    }
    if (!gControllerMgr)
        MakeManager();
}

bool MouseInPlay()
{
    bool game = false;
    for (const PLAYEROBJ* player : gPlayers) {
        if (player == nullptr)
            continue;
        game = true;
        if (CONTROLLEROBJ* c = player->GetController(); c != nullptr && c->GetKind() == CTRL_MOUSE)
            return true;
    }
    // The manager counts only while there are no players; in a game, a merged mouse that no player
    // holds is not in play.
    return !game && gControllerMgr && gControllerMgr->MergesKind(CTRL_MOUSE);
}

void ShowMouseInPlay()
{
    if (gPlatform != nullptr)
        gPlatform->GetInput().SetMouseInUse(MouseInPlay());
}

// Drops only the seats' shares; a controller that the manager also keeps lives on until the
// manager goes.
void DeleteControllers()
{
    for (auto& seat : gControllers)
        seat.reset();
}

void DeleteControllerMgr()
{
    gControllerMgr.reset();
}
