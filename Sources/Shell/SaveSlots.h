// What the save slots' labels show of a slot: the header of its file only
// (the body is left to the load), and the time of the file's last change.
#pragma once

#include <cstdint>
#include <string>

#include "Shell/SaveFormat.h"

struct SAVESLOTINFO {
    bool present = false;      // the slot's file exists
    uint32_t headerBytes = 0;  // bytes of the header the file holds, up to 100
    SAVEHEADER header;         // the fields past headerBytes read 0
    bool timeKnown = false;    // hour and minute of the last change (else 0)
    int hour = 0;
    int minute = 0;
};

// The slot's file "Save%04d.dat" (SaveFileName) looked at.
SAVESLOTINFO ReadSaveSlot(uint32_t slot);
// Whether the menu pages show the slot's date: a whole header of the
// version this game writes.
bool IsCurrentSave(const SAVESLOTINFO& info);
// Whether the slot holds a file whose whole header was read. One that does
// not (a folder of its name, a file cut inside its header) is no save: both
// screens label it "Incorrect\Nsave ver." and show no date nor heroine.
bool HasWholeHeader(const SAVESLOTINFO& info);
constexpr int32_t kNoSavedHeroine = -2;
// The heroine (0-3) a whole header names, a value outside 0-3 counting as
// 3; kNoSavedHeroine for a slot without one.
int32_t SavedHeroine(const SAVESLOTINFO& info);

// A slot's label on the system menu's pages: "EMPTY", the saved date with
// the file's time on a second line, or "Incorrect\Nsave ver.".
std::string MenuSlotText(const SAVESLOTINFO& info);
// The date and the time the title's load screen writes on a slot's label.
std::string LoadSlotDateText(const SAVESLOTINFO& info);
std::string LoadSlotTimeText(const SAVESLOTINFO& info);
