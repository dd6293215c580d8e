// A headless back end with the pixel format set up in one layout, for tests
// of the blitter, the images and the colour tables. The alpha tables of the
// default data set are written into the test's data folder first.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// Writes a fixture file; the test stops when it cannot.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(path, bytes, error)) << error;
}

// The pixels of a surface image, row by row, width x height (the whole
// image when not given).
inline std::vector<uint16_t> ImagePixels(IMAGE* image, int width = -1, int height = -1)
{
    width = width < 0 ? image->width : width;
    height = height < 0 ? image->height : height;
    std::vector<uint16_t> out;
    IMAGE* view = LockImage(image);
    EXPECT_NE(view, nullptr);
    if (view == nullptr)
        return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(static_cast<uint16_t*>(view->surface)[y * view->width + x]);
    UnlockImage(image);
    MemFree(view);
    return out;
}

class PixelFixture : public ::testing::TestWithParam<Platform::PixelFormat> {
protected:
    void SetUp() override
    {
        WriteBytes(folders.Root() / "data" / "mapper1.idx", DataBuilder::BuildAlphaTable(true));
        WriteBytes(folders.Root() / "data" / "mapper2.idx", DataBuilder::BuildAlphaTable(false));
        gPlatform = &backend;
        backend.GetSurfaces().SetPixelFormat(GetParam());
        ASSERT_EQ(InitPixelFormat(1), 1);
    }
    void TearDown() override
    {
        FreePixelFormat();
        FreeColourMixTable();
        gPlatform = nullptr;
    }
    bool Is555() const { return GetParam() == Platform::PixelFormat::RGB555; }
    Platform::HeadlessSurfaces& Store() { return backend.SurfaceStore(); }

    TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
};

inline std::string FormatName(const ::testing::TestParamInfo<Platform::PixelFormat>& info)
{
    return info.param == Platform::PixelFormat::RGB555 ? "RGB555" : "RGB565";
}

#define INSTANTIATE_BOTH_FORMATS(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P(Formats, Suite,                                                               \
                             ::testing::Values(Platform::PixelFormat::RGB555, Platform::PixelFormat::RGB565), \
                             TestSupport::FormatName)

} // namespace TestSupport
