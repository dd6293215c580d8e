#include <gtest/gtest.h>

#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/Application.h"
#include "Support/StartupData.h"
#include "Support/TempFolders.h"

namespace {

TEST(PixelStartup, TablesAreMadeAtStartAndGivenBackAtTheEnd)
{
    TestSupport::TempFolders folders;
    TestSupport::WriteStartupData(folders);
    Platform::HeadlessBackend backend{folders.Folders()};
    backend.GetSurfaces().SetPixelFormat(Platform::PixelFormat::RGB555);
    backend.ScheduleAtTick(3, Platform::EventType::WindowClosed);
    const size_t memoryBefore = MemCurrentBytes();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(WinMain(backend, ""), 0);
    testing::internal::GetCapturedStdout();
    // The data folder holds only a sound bank and no alpha table: the start-up says so and
    // goes on.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("mapper1.idx is missing"), std::string::npos);
    EXPECT_EQ(gIsRgb555, 1);
    EXPECT_EQ(gColorKey, 0x7FFFu);
    EXPECT_FLOAT_EQ(gSineTable[90], 1.0f);
    EXPECT_EQ(gFileToNative, nullptr);
    EXPECT_EQ(gAlphaTable, nullptr);
    EXPECT_EQ(gMultiplyTable, nullptr);
    // The window closed on the logo: its picture went with the rest.
    EXPECT_EQ(MemCurrentBytes(), memoryBefore);
}

} // namespace
