// The loading picture: faded in with its animation over it, taken down and
// faded to black; a refused load that leaves the screen as it was; and its
// fades and the front end's, which end although the canvas cannot be
// locked.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "DataBuilder/LoadingContent.h"
#include "DataBuilder/SaveFiles.h"
#include "Panels/PanelFixture.h"
#include "GameSupport/Transitions.h"
#include "GameSupport/WaitSteps.h"
#include "Shell/FrontFrame.h"
#include "Shell/LoadingScreen.h"
#include "Shell/SaveGame.h"

namespace {

class LoadingScreenTest : public TestSupport::PanelFixture {
protected:
    // The display slots' objects, in order.
    static std::vector<void*> Slots()
    {
        std::vector<void*> out;
        for (int32_t i = 0; i < gScreen->GetSlotCount(); ++i)
            out.push_back(gScreen->GetSlotObject(i));
        return out;
    }
    static bool IsBlack(IMAGE* image)
    {
        for (uint16_t p : Pixels(image))
            if (p != 0)
                return false;
        return true;
    }
};

TEST_F(LoadingScreenTest, ThePictureComesInWithItsAnimationAndGoesToBlack)
{
    FillImage(gCanvas, 0x1234);
    const std::vector<void*> before = Slots();
    {
        LoadingScreen loading;
        // One of the three pictures stands whole on both canvases.
        const std::vector<uint16_t> shown = Pixels(gCanvas);
        EXPECT_EQ(shown, Pixels(gBackCanvas));
        int matches = 0;
        for (uint32_t v = 0; v < DataBuilder::kLoadingVariants; ++v) {
            auto picture = Load(gPicturePack, DataBuilder::kLoadingPictureFirst + v);
            ASSERT_NE(picture->image, nullptr);
            IMAGE* copy = CreateImage(640, 480, 0);
            DrawWholeImage(copy, picture->image);
            matches += Pixels(copy) == shown ? 1 : 0;
            FreeImage(copy);
        }
        EXPECT_EQ(matches, 1);
        // The animation stands in the first free slot, ticked before drawn.
        const std::vector<void*> during = Slots();
        int added = 0;
        for (size_t i = 0; i < during.size(); ++i)
            if (during[i] != before[i]) {
                ++added;
                EXPECT_EQ(before[i], nullptr);
                EXPECT_EQ(gScreen->GetSlotFlags(static_cast<int32_t>(i)) & (SLOT_SPRITE | SLOT_TICK_FIRST),
                          SLOT_SPRITE | SLOT_TICK_FIRST);
            }
        EXPECT_EQ(added, 1);
        loading.Present();
    }
    EXPECT_EQ(Slots(), before);
    EXPECT_TRUE(IsBlack(gCanvas));
}

TEST_F(LoadingScreenTest, ARefusedLoadLeavesTheScreenAsItWas)
{
    SAVEFILE file = DataBuilder::SaveFixture();
    file.globals.calendar.month = 0;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "user" / "Save0002.dat", EncodeSaveFile(file), error));
    FillImage(gCanvas, 0x1234);
    FillImage(gBackCanvas, 0x4321);
    const std::vector<uint16_t> canvas = Pixels(gCanvas);
    const std::vector<uint16_t> back = Pixels(gBackCanvas);
    const std::vector<void*> slots = Slots();
    EXPECT_EQ(LoadGame(2), 0);
    EXPECT_NE(GetSaveError().find("not a date"), std::string::npos) << GetSaveError();
    EXPECT_EQ(Pixels(gCanvas), canvas);
    EXPECT_EQ(Pixels(gBackCanvas), back);
    EXPECT_EQ(Slots(), slots);
}

TEST_F(LoadingScreenTest, FadesEndWithinTheirBoundWhenTheCanvasRefusesItsLock)
{
    // A step that cannot lock leaves the counter as it was; the canvas
    // refuses far more locks than the bound, so a fade that waited for the
    // counter would present them all (and for ever with a surface that is
    // never had back).
    std::optional<LoadingScreen> loading;
    const struct {
        const char* name;
        std::function<void()> fade;
    } cases[] = {
        {"the loading picture in", [&] { loading.emplace(); }},
        {"the loading picture out", [&] { loading.reset(); }},
        {"the front end in", FadeInScreen},
        {"the front end out", FadeOutScreen},
    };
    auto* canvas = static_cast<Platform::Surface*>(gCanvas->surface);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.SurfaceStore().FailLocks(canvas, 4 * kModalWaitSteps);
        const uint64_t before = backend.FrameStore().FrameCount();
        c.fade();
        // The loading picture presents once more with its animation.
        EXPECT_LE(backend.FrameStore().FrameCount() - before, static_cast<uint64_t>(kModalWaitSteps + 1));
        EXPECT_EQ(gFadeLevel, 0);
        backend.SurfaceStore().FailLocks(canvas, 0);
    }
}

} // namespace
