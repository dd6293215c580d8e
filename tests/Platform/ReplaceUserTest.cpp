#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Files.h"
#include "Support/TempFolders.h"

namespace {

using Faults = Platform::Files::ReplaceFaults;

class ReplaceUserTest : public ::testing::Test {
protected:
    ~ReplaceUserTest() override { Platform::Files::SetReplaceFaults({}); }

    std::vector<uint8_t> Read(const char* name)
    {
        std::ifstream in(folders.Root() / "user" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TestSupport::TempFolders folders;
    Platform::Files files{folders.Folders()};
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
    const Faults cases[] = {{0, false}, {1, false}, {7, false}, {std::nullopt, true}};
    for (const Faults& f : cases) {
        Platform::Files::SetReplaceFaults(f);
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

TEST_F(ReplaceUserTest, ANameOutsideTheUserFolderIsRefused)
{
    std::string error;
    EXPECT_FALSE(files.ReplaceUser("../escape", new_, error));
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "escape"));
}

} // namespace
