#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace {

// Every second frame's hash, of its pixels as the frame store keeps them
// (FNV-1a over the 16-bit pixels, low byte first); a frame to be hashed is
// wanted even when nobody else asks for it, the others are not.
TEST(FrameHashes, EveryNthFrameIsHashedAndComposed)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    Platform::HeadlessVideo& video = backend.FrameStore();
    video.KeepEveryFrame(false);
    const auto file = folders.Root() / "hashes.txt";
    std::string error;
    ASSERT_TRUE(video.SetFrameHashFile(file, 2, error)) << error;
    // One pixel a frame: 0x0000, 0x0001, 0x0100, 0xF800 (pitch 2 bytes).
    const uint16_t pixels[] = {0x0000, 0x0001, 0x0100, 0xF800};
    std::vector<bool> wanted;
    for (const uint16_t& p : pixels) {
        wanted.push_back(video.FrameWanted());
        video.Present(&p, 1, 1, 2, Platform::PixelFormat::RGB565);
    }
    EXPECT_EQ(wanted, (std::vector<bool>{false, true, false, true}));
    auto fnv = [](std::initializer_list<uint8_t> bytes) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (uint8_t b : bytes)
            h = (h ^ b) * 0x100000001b3ull;
        return h;
    };
    char expected[96];
    std::snprintf(expected, sizeof expected, "2 %016llx\n4 %016llx\n",
                  static_cast<unsigned long long>(fnv({0x01, 0x00})), static_cast<unsigned long long>(fnv({0x00, 0xF8})));
    EXPECT_EQ(TestSupport::ReadScriptFile(file), expected);
}

TEST(FrameHashes, AFileThatCannotBeMadeIsAnError)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::string error;
    EXPECT_FALSE(backend.FrameStore().SetFrameHashFile(folders.Root() / "no-such-folder" / "h.txt", 30, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

} // namespace
