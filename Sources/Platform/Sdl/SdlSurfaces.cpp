#include "Platform/MemorySurfaces.h"
#include "Platform/Sdl/SdlServices.h"

namespace Platform {

// The game's surfaces live in memory; the frame is uploaded by the video
// service, so they are never lost.
std::unique_ptr<Surfaces> CreateSdlSurfaces()
{
    return std::make_unique<MemorySurfaces>();
}

} // namespace Platform
