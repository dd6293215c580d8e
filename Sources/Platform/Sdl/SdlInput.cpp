#include "Platform/Sdl/SdlBackend.h"
#include "Platform/Sdl/SdlServices.h"

namespace Platform {

bool SdlInput::Translate(const SDL_Event& e, uint64_t nowMs, std::vector<Event>& out)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat)
            return true;
        uint8_t code = PcScanCodeFromSdl(e.key.keysym.scancode);
        if (code == 0)
            return true;
        bool down = e.type == SDL_KEYDOWN;
        keyboard_.SetKey(code, down);
        out.push_back(Event{down ? EventType::KeyDown : EventType::KeyUp, code, nowMs});
        return true;
    }
    default:
        return false;
    }
}

void SdlInput::ReleaseAll()
{
    keyboard_.ReleaseAll();
}

} // namespace Platform
