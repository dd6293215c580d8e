// The progress file: reads of a missing, short, longer or unreadable file,
// each update's bytes, the fourth heroine's unlocking, and a failed
// replacement keeping the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameSupport/PlatformAccess.h"
#include "Platform/Files.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Shell/ProgressFile.h"
#include "Support/TempFolders.h"

namespace {

// 85 zeros with the given bytes set to 1.
std::vector<uint8_t> With(std::initializer_list<int> set)
{
    // Marks are byte positions in the file: picture n of heroine h at h * 20 + n, the unlock flag
    // at 80, the ending of heroine h at 81 + h. With({43}) is picture 3 of heroine 2, as 2 * 20 +
    // 3 = 43.
    std::vector<uint8_t> out(kProgressBytes, 0);
    // The index is not checked, so a position of 85 or more would write past the vector.
    for (int i : set)
        out[static_cast<size_t>(i)] = 1;
    return out;
}

class ProgressFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform must be set before a test calls the progress functions; path comes from the
        // same backend, so the test and the code under test look at one file.
        gPlatform = &backend;
        gFourthHeroineUnlocked = 0;
        path = backend.GetFiles().UserPath(kProgressFileName);
    }
    void TearDown() override
    {
        // The faults outlive a test, so one that stops early on an ASSERT would otherwise make the
        // next test's writes fail.
        Platform::Files::SetReplaceFaults({});
        gPlatform = nullptr;
        gFourthHeroineUnlocked = 0;
    }
    void Write(const std::vector<uint8_t>& bytes)
    {
        // Opening truncates, so the file holds exactly these bytes afterwards; an empty vector
        // leaves a file of length zero, which is not the same as no file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> Bytes()
    {
        // A file that does not open gives an empty vector, just as an empty file does; tests that
        // care about the difference ask exists().
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Members are built in this order: the backend takes its folders from this one, so it must
    // stay declared first.
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    std::filesystem::path path;
};

TEST_F(ProgressFileTest, NoFileReadsAsNothingDone)
{
    ReadProgressForTitle();
    EXPECT_EQ(gFourthHeroineUnlocked, 0);
    uint8_t seen[kProgressPictures];
    // Filled with 7 beforehand so that a read which left the array untouched would fail the check
    // for zeros.
    std::fill(std::begin(seen), std::end(seen), uint8_t{7});
    ReadProgressForAlbum(seen);
    for (uint8_t s : seen)
        EXPECT_EQ(s, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProgressFileTest, AnyNonZeroByteCountsAsSetWhenRead)
{
    std::vector<uint8_t> bytes(kProgressBytes, 0);
    // The values 2 and 9 are neither 0 nor 1: both reads must turn them into 1. Byte 43 is
    // seen[43], since the pictures start at byte 0.
    bytes[80] = 2;
    bytes[43] = 9;
    Write(bytes);
    ReadProgressForTitle();
    EXPECT_EQ(gFourthHeroineUnlocked, 1);
    uint8_t seen[kProgressPictures];
    ReadProgressForAlbum(seen);
    EXPECT_EQ(seen[43], 1);
    EXPECT_EQ(seen[42], 0);
}

struct UpdateCase {
    const char* name;
    std::vector<uint8_t> before;  // empty: no file
    // A plain function pointer, so the lambdas in the table must capture nothing.
    int (*update)();
    std::vector<uint8_t> after;
};

class ProgressUpdateTest : public ProgressFileTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ProgressUpdateTest, TheChangeIsWrittenWholeAt85Bytes)
{
    const UpdateCase& c = GetParam();
    // The case's name decides here: an empty vector means no file except for "EmptyFile", which
    // gets a file of zero bytes. Renaming that case would turn it into a second test without a
    // file.
    if (!c.before.empty() || std::string(c.name) == "EmptyFile")
        Write(c.before);
    EXPECT_EQ(c.update(), 1);
    EXPECT_EQ(Bytes(), c.after);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

std::vector<uint8_t> Longer()
{
    // Byte 5 lies within the 85 and must survive the update; byte 90 lies past them and must be
    // cut off with the rest.
    std::vector<uint8_t> out = std::vector<uint8_t>(100, 0);
    out[5] = 1;
    out[90] = 1;
    return out;
}

std::vector<uint8_t> Byte81Is2()
{
    std::vector<uint8_t> out(kProgressBytes, 0);
    out[81] = 2;
    return out;
}

std::vector<uint8_t> Byte81Is2After()
{
    std::vector<uint8_t> out(kProgressBytes, 0);
    out[81] = 1;  // written as 1; the test of byte 81 saw 1 after it
    out[80] = 1;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Updates, ProgressUpdateTest,
    ::testing::Values(
        UpdateCase{"PictureWithoutAFile", {}, [] { return MarkDatePictureSeen(2, 3); }, With({43})},
        UpdateCase{"EmptyFile", {}, [] { return MarkDatePictureSeen(0, 0); }, With({0})},
        UpdateCase{"ShortFile", {1, 0, 1}, [] { return MarkDatePictureSeen(3, 19); }, With({0, 2, 79})},
        UpdateCase{"LongerFileCut", Longer(), [] { return MarkDatePictureSeen(1, 0); }, With({5, 20})},
        UpdateCase{"HeroineZeroEndingUnlocks", {}, [] { return MarkEndingReached(0); }, With({80, 81})},
        UpdateCase{"LaterEndingKeepsTheUnlock", With({80, 81}), [] { return MarkEndingReached(2); },
                   With({80, 81, 83})},
        UpdateCase{"EndingBeforeHeroineZero", {}, [] { return MarkEndingReached(1); }, With({82})},
        UpdateCase{"EndingWithByte81At2", Byte81Is2(), [] { return MarkEndingReached(0); }, Byte81Is2After()},
        UpdateCase{"OtherEndingWithByte81At2", Byte81Is2(),
                   [] { return MarkEndingReached(3); },
                   [] {
                       // Heroine 3's ending sets byte 84 (81 + 3). Byte 81 holds 2, not 1, so byte
                       // 80 stays 0, and the 2 is written back as it was read.
                       std::vector<uint8_t> out(kProgressBytes, 0);
                       out[81] = 2;
                       out[84] = 1;
                       return out;
                   }()},
        UpdateCase{"HiddenUnlock", {}, [] { return MarkFourthHeroineUnlocked(); }, With({80})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFileTest, ValuesOutOfRangeChangeNothing)
{
    // Picture 20 of heroine 0 would fall on byte 20, which belongs to heroine 1, and ending 4 on
    // byte 85, past the end; the ranges must be checked before a position is computed.
    EXPECT_EQ(MarkDatePictureSeen(4, 0), 0);
    EXPECT_EQ(MarkDatePictureSeen(0, 20), 0);
    EXPECT_EQ(MarkDatePictureSeen(-1, 0), 0);
    EXPECT_EQ(MarkEndingReached(4), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ProgressFileTest, AFileThatCannotBeReadIsLeftAlone)
{
    // A folder with something in it stands where the file should be: it cannot be read as a file,
    // and its content shows whether the update disturbed it.
    std::filesystem::create_directories(path / "inside");
    EXPECT_EQ(MarkDatePictureSeen(0, 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    ReadProgressForTitle();
    EXPECT_EQ(gFourthHeroineUnlocked, 0);
}

TEST_F(ProgressFileTest, AFailedReplacementKeepsTheOldFileAndSaysSoOnce)
{
    Write(With({7}));
    using Faults = Platform::Files::ReplaceFaults;
    // One fault per case. The byte positions cover the first byte, one in the middle and the last,
    // 84.
    const Faults cases[] = {{std::nullopt, true}, {0, false}, {10, false}, {kProgressBytes - 1, false},
                            {std::nullopt, false, true}, {std::nullopt, false, false, true}};
    for (const Faults& faults : cases) {
        SCOPED_TRACE(faults.failAtByte ? std::to_string(*faults.failAtByte)
                     : faults.failRename ? "rename"
                     : faults.failSync   ? "sync"
                                         : "ended before the rename");
        Platform::Files::SetReplaceFaults(faults);
        // Capturing starts after the faults are set and ends right after the one call, so the
        // single newline counted below is that call's message.
        testing::internal::CaptureStderr();
        EXPECT_EQ(MarkEndingReached(0), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        // Cleared before the checks, so that an ASSERT leaving the test here leaves no fault set.
        Platform::Files::SetReplaceFaults({});
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
        EXPECT_EQ(Bytes(), With({7}));
        // A fresh read finds the previous record.
        SYSTEMRECORD record;
        ASSERT_TRUE(ReadProgressFile(record));
        EXPECT_EQ(std::vector<uint8_t>(record.bytes.begin(), record.bytes.end()), With({7}));
    }
    // The same update now succeeds on the record the failures left: 7 stays, and ending 0 adds 81
    // and the unlock at 80.
    EXPECT_EQ(MarkEndingReached(0), 1);
    EXPECT_EQ(Bytes(), With({7, 80, 81}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(ProgressFileTest, TheFileStays85BytesAfterManyUpdates)
{
    // Seven pictures a heroine (0, 3, up to 18) make 28 updates, each a read and a rewrite of the
    // whole file.
    for (int h = 0; h < kProgressHeroines; ++h)
        for (int n = 0; n < kProgressPicturesPerHeroine; n += 3)
            ASSERT_EQ(MarkDatePictureSeen(h, n), 1);
    EXPECT_EQ(Bytes().size(), static_cast<size_t>(kProgressBytes));
}

} // namespace
