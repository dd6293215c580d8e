// The seats' input devices: made at start-up from the number of joysticks
// found, and made again from the devices a saved game recorded.
//
// Layouts, by configuration (4 minus the joysticks found, at most 4):
//   0: joystick 0, joystick 1, joystick 2, joystick 3
//   1: joystick 0, joystick 1, joystick 2, key set 0
//   2: joystick 0, joystick 1, key set 0,  mouse
//   3: joystick 0, key set 0,  mouse,      key set 1
//   4: key set 0,  mouse,      key set 1,  key set 2
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "GameSupport/Controllers.h"

// One per seat; a seat may be empty. Shared with the manager, which keeps
// the start-up's controllers working the menus when a game replaces them.
extern std::array<std::shared_ptr<CONTROLLEROBJ>, 4> gControllers;
extern std::unique_ptr<CONTROLLERMGR> gControllerMgr;
extern int32_t gControllerConfig;  // 0..4, written into every save

// The start-up's part: the configuration, the four seats (all on the first
// seat's device in single-controller mode), the information boxes in
// information mode, and the manager when there is none yet, merging the
// four seats made here for the rest of the run.
void MakeControllers();
// Rebuilds the seats from the kinds (CONTROLLEROBJ::GetKind) and device
// numbers (CONTROLLEROBJ::GetDeviceNumber) a save recorded; a device that
// is no longer there, or that the record does not name properly, is
// replaced by the first free one. The manager goes on merging the devices
// it merged before, so the front end answers to every device it answered
// to at start-up whatever the save's seats are; only when there is no
// manager yet is one made for the new seats.
void RecreateControllers(const int32_t kinds[4], const int32_t numbers[4]);
// Whether a seat or a menu on screen reads the mouse: during a game, a
// player's own controller (the computer seats and the heroine answer to
// the manager, whose devices are the start-up's, as the menus of a game
// do); at the front end, one of the devices the manager merges.
bool MouseInPlay();
// Tells the platform so: its window holds the pointer only then. The loops
// that wait for input call it, so a seat given the mouse takes it at once.
void ShowMouseInPlay();
// The shutdown's two steps: the seats, and later the manager.
void DeleteControllers();
void DeleteControllerMgr();
