#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Headless/HeadlessBackend.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolders.h"

namespace {

// Every second frame's hash, of its pixels as the frame store keeps them; a
// frame to be hashed is wanted even when nobody else asks for it, the
// others are not.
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
    char expected[96];
    std::snprintf(expected, sizeof expected, "2 %016llx\n4 %016llx\n",
                  static_cast<unsigned long long>(Platform::FrameHash(&pixels[1], 1)),
                  static_cast<unsigned long long>(Platform::FrameHash(&pixels[3], 1)));
    EXPECT_EQ(TestSupport::ReadScriptFile(file), expected);
}

// Frames of every length against the lanes (none, part of a word, whole
// words, a whole screen): a change of any one pixel, anywhere, and a
// trailing black pixel each give another hash; the same pixels the same.
TEST(FrameHashes, AnyOnePixelChangedChangesTheHash)
{
    for (const size_t count : {size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{16}, size_t{17}, size_t{19},
                               size_t{640 * 480}}) {
        SCOPED_TRACE(count);
        std::vector<uint16_t> frame(count);
        for (size_t i = 0; i < count; ++i)
            frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
        const uint64_t hash = Platform::FrameHash(frame.data(), count);
        EXPECT_EQ(Platform::FrameHash(std::vector<uint16_t>(frame).data(), count), hash);
        for (const size_t at : {size_t{0}, count / 2, count - 1}) {
            for (const uint16_t flip : {uint16_t{1}, uint16_t{0x8000}}) {
                std::vector<uint16_t> changed = frame;
                changed[at] ^= flip;
                EXPECT_NE(Platform::FrameHash(changed.data(), count), hash) << at << " " << flip;
            }
        }
        frame.push_back(0);
        EXPECT_NE(Platform::FrameHash(frame.data(), count + 1), hash);
    }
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
