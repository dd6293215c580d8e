// The whole-board picture of the board viewer holds every drawn pixel of
// the board, whatever its shape.
#include <gtest/gtest.h>

#include "GameSupport/Screen.h"
#include "Map/MapFixture.h"
#include "MapView/BoardView.h"

using DataBuilder::BoardFile;

namespace {

class BoardViewTest : public TestSupport::MapFixture {
protected:
    void TearDown() override
    {
        FreeImage(gCanvas);
        gCanvas = nullptr;
        MapFixture::TearDown();
    }
};

TEST_P(BoardViewTest, TheWholePictureReachesTheBoardsLeftAndRightCornersOnEveryShape)
{
    struct Shape {
        int32_t width, height;
    } const shapes[] = {{12, 12}, {16, 8}, {8, 16}, {1, 1}, {30, 3}};
    int number = 1;
    for (const Shape& s : shapes) {
        BoardFile board = BoardFile::Blank(s.width, s.height);
        const std::vector<uint8_t> elements =
            DataBuilder::BuildElementFile(DataBuilder::SolidElements({0x03E0}, {}));
        WriteBoard(number++, board, &elements);
    }
    Start();
    gCanvas = CreateImage(640, 480, 0);
    number = 1;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        std::unique_ptr<MAPOBJ> map = Open(number++);
        ASSERT_NE(map, nullptr);
        const MapView::Picture picture = MapView::DrawWholeBoard(map.get());
        const MapView::Bounds b = MapView::WholeBoardBounds(s.width, s.height);
        ASSERT_EQ(picture.width, b.right - b.left);
        ASSERT_EQ(picture.height, b.bottom - b.top);
        auto drawnInColumns = [&](int from, int to) {
            for (int y = 0; y < picture.height; ++y)
                for (int x = from; x < to; ++x) {
                    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
                    if (p[0] != 0 || p[1] != 0 || p[2] != 0)
                        return true;
                }
            return false;
        };
        // The left corner of cell (0, h - 1) and the right one of (w - 1, 0)
        // lie within two columns of the picture's edges.
        EXPECT_TRUE(drawnInColumns(0, 2));
        EXPECT_TRUE(drawnInColumns(picture.width - 2, picture.width));
        // The lowest corner of (w - 1, h - 1) lies on the last rows.
        const int lowest = picture.height - 2;
        bool bottom = false;
        for (int x = 0; x < picture.width && !bottom; ++x)
            bottom = picture.rgb[(static_cast<size_t>(lowest) * picture.width + x) * 3 + 1] != 0;
        EXPECT_TRUE(bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Rgb565, BoardViewTest, ::testing::Values(Platform::PixelFormat::RGB565));

} // namespace
