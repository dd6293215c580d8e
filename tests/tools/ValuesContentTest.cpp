// The default data set's lot animations and attribute chart: every entry
// the code plays or draws loads, and the changes carry their swap event.
#include <gtest/gtest.h>

#include "DataBuilder/StartupPacks.h"
#include "DataBuilder/ValuesContent.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/Sprite.h"
#include "Map/MapFixture.h"

namespace {

class ValuesContentTest : public TestSupport::MapFixture {};

TEST_P(ValuesContentTest, TheLotAnimationsAndTheChartLoad)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteStartupPacks(folders.Root() / "data", error)) << error;
    Start();
    ARCHIVEOBJ building, interface, sprite1, sprite2;
    ASSERT_EQ(building.Open("VynBuilding.dat", 0, 0), 1);
    ASSERT_EQ(interface.Open("VynInterface.Dat", 0, 0), 1);
    ASSERT_EQ(sprite1.Open("Vynsprite1.dat", 0, 0), 1);
    ASSERT_EQ(sprite2.Open("VynSprite2.Dat", 0, 0), 1);
    // Both archive arguments are the building pack here, while the chart openings below take two
    // different ones.
    for (int32_t id = 0; id <= 38; ++id) {
        SPRITEOBJ s(&building, &building, id, nullptr, 0);
        EXPECT_GT(s.GetFrameCount(), 0u) << id;
        EXPECT_GT(s.GetImageCount(), 0u) << id;
        // Event 111 is sought from frame 0, and a negative result means it is absent. Only
        // animations 25 and 38 may carry it; finding it in another fails as well.
        EXPECT_EQ(s.SeekEventFrame(111, 0, 1) >= 0, id == 25 || id == 38) << id;
    }
    // One opening animation for each seat, numbered on from kChartOpeningFirst.
    for (uint32_t seat = 0; seat < 4; ++seat) {
        SPRITEOBJ s(&interface, &sprite1, static_cast<int32_t>(DataBuilder::kChartOpeningFirst + seat), nullptr, 0);
        EXPECT_GT(s.GetFrameCount(), 0u) << seat;
        EXPECT_TRUE(s.IsImageLoaded(0)) << seat;
    }
    std::vector<uint32_t> pictures = {DataBuilder::kChartBar, DataBuilder::kChartRowMarker,
                                      DataBuilder::kChartMeterIcon};
    // Six icons with consecutive numbers join the three pictures above, nine in all.
    for (uint32_t i = 0; i < 6; ++i)
        pictures.push_back(DataBuilder::kChartAttributeIcons + i);
    for (uint32_t id : pictures) {
        IMAGE* image = LoadImage(&sprite2, id);
        EXPECT_NE(image, nullptr) << id;
        FreeImage(image);
    }
    // The texts are checked in content gathered afresh in memory, not in the packs written above.
    DataBuilder::PackContent content;
    ASSERT_TRUE(DataBuilder::AddDefaultContent(content, error)) << error;
    // Seven names for six attribute icons, so the two counts must not be merged.
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_TRUE(content.HasText(0, DataBuilder::kChartNameFirst + i)) << i;
}

// A TEST_P body runs only for the values listed here: once, in RGB565.
INSTANTIATE_TEST_SUITE_P(Rgb565, ValuesContentTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
