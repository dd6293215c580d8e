/*
 * Replaces a save file in a temporary user folder, with and without faults, and checks the bytes
 * left on disk. ReplaceUser writes a .tmp file beside the target, syncs it and renames it over the
 * target, so the target holds either the old bytes or the new ones. The faults are set through a
 * static call and hold beyond one Files object, so a test that sets them has to clear them before
 * it expects a replacement to succeed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Backend.h"
#include "Platform/Files.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolders.h"

namespace {

using Faults = Platform::Files::ReplaceFaults;

class ReplaceUserTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early; a fault left set would reach the tests that
    // follow.
    ~ReplaceUserTest() override { Platform::Files::SetReplaceFaults({}); }

    std::vector<uint8_t> Read(const char* name)
    {
        // A file that cannot be opened reads as empty, so it fails a comparison with old_ or new_.
        std::ifstream in(folders.Root() / "user" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Declared before files, which is built from it and must be destroyed first.
    TestSupport::TempFolders folders;
    Platform::Files files{folders.Folders()};
    // The two contents differ in length, 6 and 8 bytes, so a cut or half-written file equals
    // neither.
    const std::vector<uint8_t> old_{1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> new_{9, 8, 7, 6, 5, 4, 3, 2};
};

TEST_F(ReplaceUserTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    std::string error;
    ASSERT_TRUE(files.ReplaceUser("Save0001.dat", old_, error)) << error;
    ASSERT_TRUE(files.ReplaceUser("Save0001.dat", new_, error)) << error;
    EXPECT_EQ(Read("Save0001.dat"), new_);
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "user" / "Save0001.dat.tmp"));
}

TEST_F(ReplaceUserTest, AFailedReplacementKeepsTheOldFileByteForByte)
{
    std::string error;
    ASSERT_TRUE(files.ReplaceUser("Save0001.dat", old_, error)) << error;
    // The write fails at the first, the second and the last of the eight new bytes; then the
    // rename fails, then the sync.
    const Faults cases[] = {{0, false}, {1, false}, {7, false}, {std::nullopt, true}, {std::nullopt, false, true}};
    for (const Faults& f : cases) {
        Platform::Files::SetReplaceFaults(f);
        // Cleared so that each case has to give its own reason.
        error.clear();
        EXPECT_FALSE(files.ReplaceUser("Save0001.dat", new_, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read("Save0001.dat"), old_);
        EXPECT_FALSE(std::filesystem::exists(folders.Root() / "user" / "Save0001.dat.tmp"));
    }
    Platform::Files::SetReplaceFaults({});
    EXPECT_TRUE(files.ReplaceUser("Save0001.dat", new_, error)) << error;
    EXPECT_EQ(Read("Save0001.dat"), new_);
}

TEST_F(ReplaceUserTest, AProgramEndedBeforeTheRenameLeavesTheOldFileAndTheNextReplacementMends)
{
    std::string error;
    ASSERT_TRUE(files.ReplaceUser("Save0001.dat", old_, error)) << error;
    // Stands for a program that ends between sync and rename. Unlike the other faults it leaves
    // the .tmp file behind.
    Faults killed;
    killed.endBeforeRename = true;
    Platform::Files::SetReplaceFaults(killed);
    EXPECT_FALSE(files.ReplaceUser("Save0001.dat", new_, error));
    Platform::Files::SetReplaceFaults({});
    EXPECT_EQ(Read("Save0001.dat"), old_);
    EXPECT_EQ(Read("Save0001.dat.tmp"), new_);  // written and synced, never renamed
    // One byte against the eight in the leftover .tmp: were that file not cut on reuse, its tail
    // would show up in the save.
    const std::vector<uint8_t> shorter{5};
    ASSERT_TRUE(files.ReplaceUser("Save0001.dat", shorter, error)) << error;
    EXPECT_EQ(Read("Save0001.dat"), shorter);
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "user" / "Save0001.dat.tmp"));
}

TEST_F(ReplaceUserTest, TheFaultSwitchesReadAsTheEnvironmentGivesThem)
{
    struct Case {
        const char* text;
        bool read;
        Faults faults;
    };
    // The number after "write:" must be there, unsigned, in range and followed by nothing, and the
    // words are case-sensitive. A refused text leaves the faults at their defaults and gives an
    // error.
    const Case cases[] = {
        {"write:0", true, {0, false}},
        {"write:26000", true, {26000, false}},
        {"sync", true, {std::nullopt, false, true}},
        {"rename", true, {std::nullopt, true}},
        {"kill", true, {std::nullopt, false, false, true}},
        {"write:", false, {}},
        {"write:-1", false, {}},
        {"write:1x", false, {}},
        {"write:99999999999999999999999", false, {}},
        {"Sync", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Faults f;
        std::string error;
        EXPECT_EQ(Platform::Files::ParseReplaceFaults(c.text, f, error), c.read);
        EXPECT_EQ(error.empty(), c.read);
        EXPECT_EQ(f.failAtByte, c.faults.failAtByte);
        EXPECT_EQ(f.failRename, c.faults.failRename);
        EXPECT_EQ(f.failSync, c.faults.failSync);
        EXPECT_EQ(f.endBeforeRename, c.faults.endBeforeRename);
    }
}

TEST_F(ReplaceUserTest, TheHeadlessBackEndTakesItsFaultFromTheEnvironment)
{
    using TestSupport::ScopedEnv;
    const ScopedEnv backend("TVO_BACKEND", "headless");
    const ScopedEnv data("TVO_DATA", (folders.Root() / "data").string());
    const ScopedEnv user("XDG_DATA_HOME", (folders.Root() / "xdg").string());
    std::string error;
    {
        const ScopedEnv fault("TVO_FILE_FAULT", "rename");
        auto platform = Platform::CreateBackendFromEnvironment("tavrin", error);
        ASSERT_NE(platform, nullptr) << error;
        EXPECT_FALSE(platform->GetFiles().ReplaceUser("Save0001.dat", new_, error));
        EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    }
    // The fault outlives the block that set the variable, so it is cleared by hand.
    Platform::Files::SetReplaceFaults({});
    // A text that is no fault stops the back end from being created, so a mistyped switch cannot
    // pass for a run without faults.
    const ScopedEnv fault("TVO_FILE_FAULT", "rename:1");
    EXPECT_EQ(Platform::CreateBackendFromEnvironment("tavrin", error), nullptr);
    EXPECT_NE(error.find("TVO_FILE_FAULT"), std::string::npos) << error;
}

TEST_F(ReplaceUserTest, ANameOutsideTheUserFolderIsRefused)
{
    std::string error;
    EXPECT_FALSE(files.ReplaceUser("../escape", new_, error));
    // From the user folder the name leads to its parent, the root, so that is where a stray file
    // would lie.
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "escape"));
}

} // namespace
