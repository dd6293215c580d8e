// The headless versions of the audio, surface and input services.
#pragma once

#include <memory>

#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Input.h"
#include "Platform/Surfaces.h"

namespace Platform {

class Files;
class HeadlessClock;
class Keyboard;

std::unique_ptr<HeadlessAudio> CreateHeadlessAudio(HeadlessClock& clock, Files& files);
std::unique_ptr<Surfaces> CreateHeadlessSurfaces();
std::unique_ptr<Input> CreateHeadlessInput(Keyboard& keyboard);

} // namespace Platform
