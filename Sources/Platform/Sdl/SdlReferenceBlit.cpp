/*
 * Copies the caller's pixels into one RGB565 surface and sets its colour key; Blit then has SDL
 * draw it onto a second surface, which At reads back. Check Valid after construction: At goes
 * straight to the destination's pixels.
 */
#include "Platform/Sdl/SdlReferenceBlit.h"

#include <SDL.h>

#include <cstring>

namespace Platform {

struct SdlReferenceBlit::Surfaces {
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> source;
    std::unique_ptr<SDL_Surface, Free> destination;
};

SdlReferenceBlit::SdlReferenceBlit(int width, int height, const uint16_t* pixels, uint16_t key)
    : surfaces_(std::make_unique<Surfaces>())
{
    surfaces_->source.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565));
    surfaces_->destination.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565));
    // Either creation can fail, and the fill below needs the source's pixels.
    if (!Valid())
        return;
    SDL_Surface* s = surfaces_->source.get();
    // Row by row, because SDL may pad its rows: at width 3 a packed row is 6 bytes, while the
    // pitch can be 8.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    pixels + static_cast<ptrdiff_t>(y) * width, static_cast<size_t>(width) * 2);
    SDL_SetColorKey(s, SDL_TRUE, key);
    // With RLE off, the blit reads the plain pixels, not an encoded copy.
    SDL_SetSurfaceRLE(s, 0);
}

SdlReferenceBlit::~SdlReferenceBlit() = default;

bool SdlReferenceBlit::Valid() const
{
    return surfaces_->source != nullptr && surfaces_->destination != nullptr;
}

bool SdlReferenceBlit::Blit()
{
    return SDL_BlitSurface(surfaces_->source.get(), nullptr, surfaces_->destination.get(), nullptr) == 0;
}

uint16_t SdlReferenceBlit::At(int x, int y) const
{
    const SDL_Surface* d = surfaces_->destination.get();
    uint16_t v;
    // The caller keeps x and y in range. With a pitch of 8, pixel (1, 2) starts at byte 2 * 8 + 1
    // * 2 = 18.
    std::memcpy(&v, static_cast<const uint8_t*>(d->pixels) + static_cast<ptrdiff_t>(y) * d->pitch + x * 2, 2);
    return v;
}

} // namespace Platform
