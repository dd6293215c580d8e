// SDL's own colour-keyed blit between two RGB565 surfaces, kept as the
// yardstick the benchmarks measure our surface copies against. Holds its
// SDL surfaces itself, so that its users need no SDL header.
#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class SdlReferenceBlit {
public:
    // A width x height source filled from pixels (tightly packed) with key
    // as its colour key, and a destination of the same size.
    SdlReferenceBlit(int width, int height, const uint16_t* pixels, uint16_t key);
    ~SdlReferenceBlit();
    SdlReferenceBlit(const SdlReferenceBlit&) = delete;
    SdlReferenceBlit& operator=(const SdlReferenceBlit&) = delete;

    bool Valid() const;
    // The whole source onto the destination; false when SDL refuses.
    bool Blit();
    // Destination pixel (x, y).
    uint16_t At(int x, int y) const;

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> surfaces_;
};

} // namespace Platform
