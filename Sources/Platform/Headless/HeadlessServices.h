// The headless versions of the audio, surface and input services.
#pragma once

#include <memory>

#include "Platform/Audio.h"
#include "Platform/Input.h"
#include "Platform/Headless/HeadlessSurfaces.h"

namespace Platform {

class HeadlessClock;
class Keyboard;

std::unique_ptr<Audio> CreateHeadlessAudio(HeadlessClock& clock);
std::unique_ptr<HeadlessSurfaces> CreateHeadlessSurfaces();
std::unique_ptr<Input> CreateHeadlessInput(Keyboard& keyboard);

} // namespace Platform
