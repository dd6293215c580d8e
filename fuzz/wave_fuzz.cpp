// The RIFF/WAVE reader over arbitrary images: whatever it accepts lies
// inside the image, and it never reads past the image's end.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GameSupport/WaveImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> image(data, data + size);
    WaveImageView view;
    if (ParseWaveImage(image, view) != WaveImageKind::Wave)
        return 0;
    const uint8_t* begin = image.data();
    if (view.samples.data() < begin + 28 || view.samples.data() + view.samples.size() > begin + image.size())
        std::abort();
    // What the parser accepts, the builder writes back the same way.
    std::vector<uint8_t> again = BuildWaveImage(view.format, view.samples);
    WaveImageView back;
    if (ParseWaveImage(again, back) != WaveImageKind::Wave || back.samples.size() != view.samples.size())
        std::abort();
    return 0;
}
