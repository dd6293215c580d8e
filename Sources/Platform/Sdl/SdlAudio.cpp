#include "Platform/Sdl/SdlServices.h"

namespace Platform {

std::unique_ptr<Audio> CreateSdlAudio()
{
    return std::make_unique<Audio>();
}

} // namespace Platform
