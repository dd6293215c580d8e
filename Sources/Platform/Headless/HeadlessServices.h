// The headless versions of the audio, surface and input services.
#pragma once

#include <memory>

#include "Platform/Audio.h"
#include "Platform/Input.h"
#include "Platform/Surfaces.h"

namespace Platform {

class HeadlessClock;
class Keyboard;

std::unique_ptr<Audio> CreateHeadlessAudio(HeadlessClock& clock);
std::unique_ptr<Surfaces> CreateHeadlessSurfaces();
std::unique_ptr<Input> CreateHeadlessInput(Keyboard& keyboard);

} // namespace Platform
