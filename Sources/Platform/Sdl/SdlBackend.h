// The SDL2 back end: a real window, the event pump, message boxes.
#pragma once

#include <memory>
#include <string>

#include "Platform/Backend.h"

namespace Platform {

// Starts SDL and returns the back end, or an empty result with SDL's reason.
std::unique_ptr<Backend> CreateSdlBackend(FolderSettings folders, std::string& error);

// The PC keyboard scan code of an SDL scancode; 0 for keys the PC
// keyboard does not have.
uint8_t PcScanCodeFromSdl(int sdlScancode);

} // namespace Platform
