// The time of a user file's last change: local time as the files service
// reads it, and in a headless run the virtual wall clock the file was
// written with, read as UTC, so that a run repeats anywhere.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "Platform/Files.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Support/TempFolders.h"

namespace FileTimeTest {

const std::vector<uint8_t> kBytes{1, 2, 3};

TEST(FileTime, AHeadlessWriteCarriesTheWallClockReadAsUtc)
{
    TestSupport::TempFolders folders;
    Platform::HeadlessBackend backend{folders.Folders()};
    struct Case {
        int64_t seconds;
        int hour, minute;
    };
    // 1,700,000,000 is 22:13:20 UTC on 14 November 2023.
    for (Case c : {Case{1'700'000'000, 22, 13}, Case{1'700'000'000 + 2 * 3600 + 50 * 60, 1, 3}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.seconds);
        backend.VirtualClock().SetWallSeconds(c.seconds);
        std::string error;
        ASSERT_TRUE(backend.GetFiles().ReplaceUser("Save0001.dat", kBytes, error)) << error;
        Platform::Files::FileTime time;
        ASSERT_TRUE(backend.GetFiles().UserFileTime("Save0001.dat", time));
        EXPECT_EQ(time.hour, c.hour);
        EXPECT_EQ(time.minute, c.minute);
    }
    Platform::Files::FileTime time;
    EXPECT_FALSE(backend.GetFiles().UserFileTime("Save0002.dat", time));
}

TEST(FileTime, TheFilesServiceReadsLocalTime)
{
    TestSupport::TempFolders folders;
    Platform::Files files{folders.Folders()};
    std::string error;
    ASSERT_TRUE(files.ReplaceUser("Save0003.dat", kBytes, error)) << error;
    struct stat status {};
    ASSERT_EQ(::stat(files.UserPath("Save0003.dat").c_str(), &status), 0);
    std::tm local{};
    ASSERT_NE(::localtime_r(&status.st_mtim.tv_sec, &local), nullptr);
    Platform::Files::FileTime time;
    ASSERT_TRUE(files.UserFileTime("Save0003.dat", time));
    EXPECT_EQ(time.hour, local.tm_hour);
    EXPECT_EQ(time.minute, local.tm_min);
}

} // namespace FileTimeTest
