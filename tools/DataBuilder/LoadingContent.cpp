// Each loading picture is a plain backdrop of its own colour with the word
// "Loading"; its animation is a row of dots lit one after another.
#include "DataBuilder/LoadingContent.h"

#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "loading";
constexpr uint16_t kBackdrops[kLoadingVariants] = {FileRgb(4, 8, 16), FileRgb(14, 5, 10), FileRgb(5, 13, 8)};

Painter Backdrop(uint32_t variant)
{
    Painter p(640, 480, kBackdrops[variant]);
    p.Panel(20, 300, 600, 160, ShadeColour(kBackdrops[variant], 1.4), FileRgb(2, 2, 4));
    p.CentredText(0, 200, 640, "Loading...", FileRgb(31, 31, 24), true, 3);
    // The four boys wait on the stage for the game to start.
    for (int boy = 0; boy < 4; ++boy) {
        const int cx = 95 + 150 * boy;
        DrawPerson(p, cx, 340, 96, kSeatColours[boy], false, static_cast<int>((variant + boy) % 2) * 2);
        p.CentredText(cx - 60, 438, 120, kCharacterNames[boy], FileRgb(31, 31, 24), true);
    }
    return p;
}

// Step s of the animation: eight dots, the s-th one lit.
Painter Dots(uint32_t variant, uint32_t step)
{
    Painter p(8 * 24, 20);
    for (uint32_t i = 0; i < kLoadingAnimationSteps; ++i)
        p.Disc(12 + 24.0 * i, 10, 7, i == step ? FileRgb(31, 30, 12) : ShadeColour(kBackdrops[variant], 2.0));
    return p;
}

} // namespace

bool AddLoadingContent(PackContent& content, std::string&)
{
    for (uint32_t v = 0; v < kLoadingVariants; ++v) {
        const Painter backdrop = Backdrop(v);
        content.Add("VynPicture.Dat", kLoadingPictureFirst + v,
                    BuildOpaqueEntry(640, 480, backdrop.Pixels()), kTopic);
        std::vector<uint32_t> ids;
        for (uint32_t s = 0; s < kLoadingAnimationSteps; ++s) {
            const uint32_t image = kLoadingImageFirst + v * kLoadingAnimationSteps + s;
            content.Add("Vynsprite1.dat", image, Dots(v, s).RunLength(), kTopic);
            ids.push_back(image);
        }
        content.Add("VynInterface.Dat", kLoadingAnimationFirst + v,
                    BuildSimpleSequence(kLoadingAnimationSteps, ids), kTopic);
    }
    return true;
}

} // namespace DataBuilder
