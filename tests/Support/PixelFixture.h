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
#include "Support/ImagePixels.h"
#include "Support/TempFolders.h"

namespace TestSupport {

// Writes a fixture file; the test stops when it cannot.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(path, bytes, error)) << error;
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
