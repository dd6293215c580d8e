/*
 * Runs the pack tool's list, extract and build commands inside the test process, over files in a
 * temporary folder. What one command writes, the next lists or extracts, so the steps within a
 * test depend on their order. Status 0 is success, 1 a file or member that cannot be had, 2 a
 * command line that makes no sense.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DataBuilder/DataSet.h"
#include "DataBuilder/PackTool.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "Support/BuiltOnce.h"
#include "Support/DataFolderTest.h"

using TestSupport::Bytes;
using TestSupport::Counting;

namespace {

class PackToolTest : public ::testing::Test {
protected:
    // Both streams are emptied first, so out and err hold the text of the latest run only.
    int Run(std::vector<std::string> args)
    {
        out.str("");
        err.str("");
        return DataBuilder::RunPackTool(args, out, err);
    }
    std::string At(const char* name) const { return (folders.Root() / name).string(); }
    void Write(const char* name, const Bytes& bytes)
    {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / name, bytes, error)) << error;
    }
    Bytes Read(const char* name)
    {
        Bytes bytes;
        std::string error;
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(DataBuilder::ReadBytes(folders.Root() / name, bytes, error)) << error;
        return bytes;
    }

    TestSupport::TempFolders folders;
    std::ostringstream out, err;
};

TEST_F(PackToolTest, ListsAndExtractsTheDefaultDataSet)
{
    std::string error;
    ASSERT_TRUE(TestSupport::LinkDefaultDataSet(folders.Root() / "data", DataBuilder::WriteDefaultDataSet, error))
        << error;
    ASSERT_EQ(Run({"list", At("data/voice.dat")}), 0) << err.str();
    // The first clip listed: the first voice character's first line.
    const std::string clip = std::to_string(DataBuilder::DefaultVoiceClip(0, 0, 0).size());
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(out.str().rfind("voice.dat: pack of 5 members\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("nested pack of 2 members\n    0: "), std::string::npos);
    EXPECT_NE(out.str().find("nested pack of 840 members\n      0: " + clip + " bytes\n"), std::string::npos);
    // The path goes down one pack per number: member 4, in it member 1, in that member 0.
    ASSERT_EQ(Run({"extract", At("data/voice.dat"), "4/1/0", At("voice.bin")}), 0) << err.str();
    EXPECT_EQ(Read("voice.bin"), DataBuilder::DefaultVoiceClip(4, 1, 0));
    // Five members are numbered 0 to 4, so 5 is well formed but absent: status 1. The x in the
    // next path is no number: status 2.
    EXPECT_EQ(Run({"extract", At("data/voice.dat"), "5/0", At("x")}), 1);
    EXPECT_EQ(Run({"extract", At("data/voice.dat"), "0/x", At("x")}), 2);
    EXPECT_EQ(Run({"list", At("data/none.dat")}), 1);
    EXPECT_NE(err.str().find("cannot be opened"), std::string::npos);
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

TEST_F(PackToolTest, BuildsFromAFolderAndFromAManifest)
{
    Write("src/a.bin", Counting(300));
    Write("src/b/one.bin", Counting(3, 1));
    Write("src/b/two.bin", Counting(4, 2));
    ASSERT_EQ(Run({"build", At("tree.dat"), At("src")}), 0) << err.str();
    ASSERT_EQ(Run({"list", At("tree.dat")}), 0) << err.str();
    // The nested pack takes 21 bytes for 3 + 4 bytes of content; the other 14 are the pack's own.
    EXPECT_EQ(out.str(), "tree.dat: pack of 2 members\n  0: 300 bytes\n  1: 21 bytes, nested pack of 2 members\n"
                         "    0: 3 bytes\n    1: 4 bytes\n");
    ASSERT_EQ(Run({"extract", At("tree.dat"), "1/1", At("two.out")}), 0) << err.str();
    EXPECT_EQ(Read("two.out"), Counting(4, 2));

    // The comment and the blank line take no number: two.bin becomes member 0 and a.bin member 1,
    // the reverse of the folder build.
    const std::string manifest = "# members in order\nsrc/b/two.bin\n\nsrc/a.bin\n";
    Write("list.txt", Bytes(manifest.begin(), manifest.end()));
    ASSERT_EQ(Run({"build", At("coded.dat"), At("list.txt"), "-compressed"}), 0) << err.str();
    ASSERT_EQ(Run({"list", At("coded.dat")}), 0) << err.str();
    EXPECT_NE(out.str().find("compressed pack of 2 members"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("decoded 300 bytes"), std::string::npos) << out.str();
    // Extracting from a compressed pack gives the decoded bytes, all 300 of them.
    ASSERT_EQ(Run({"extract", At("coded.dat"), "1", At("a.out")}), 0) << err.str();
    EXPECT_EQ(Read("a.out"), Counting(300));

    EXPECT_EQ(Run({"build", At("x.dat"), At("nothing.txt")}), 1);
    EXPECT_EQ(Run({"build", At("x.dat"), At("src"), "-fast"}), 2);
}

} // namespace
