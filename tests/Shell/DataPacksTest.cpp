/*
 * Opens the data, string and voice packs against a complete data set and against a folder without
 * one. With the data present, the first entry of each pack must load, and deleting the packs must
 * null every global and bring the archive count back to 0. With it absent, opening still yields
 * archive objects, and the error appears only on reading an entry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataBuilder/DataSet.h"
#include "GameSupport/Memory.h"
#include "Shell/DataPacks.h"
#include "Support/BuiltOnce.h"
#include "Support/DataFolderTest.h"

namespace {

class DataPacksTest : public TestSupport::DataFolderTest {
protected:
    void TearDown() override
    {
        DeleteAllPacks();
        DataFolderTest::TearDown();
    }
    // Copies the pointers as they are now, so call it again after opening or deleting packs; an
    // earlier result would hold stale pointers.
    static std::vector<ARCHIVEOBJ*> Everything()
    {
        std::vector<ARCHIVEOBJ*> all;
        for (const DataPackInfo& info : kDataPacks)
            all.push_back(*info.global);
        all.insert(all.end(), std::begin(gStringPacks), std::end(gStringPacks));
        all.insert(all.end(), std::begin(gVoicePacks), std::end(gVoicePacks));
        return all;
    }
};

TEST_F(DataPacksTest, TheDefaultDataSetOpensEveryPack)
{
    std::string error;
    ASSERT_TRUE(TestSupport::LinkDefaultDataSet(folders.Root() / "data", DataBuilder::WriteDefaultDataSet, error))
        << error;
    OpenDataPacks();
    OpenStringAndVoicePacks();
    for (ARCHIVEOBJ* archive : Everything()) {
        ASSERT_NE(archive, nullptr);
        void* entry = archive->GetEntry(0);
        EXPECT_NE(entry, nullptr);
        EXPECT_EQ(archive->GetLastError(), 0u);
        // The caller owns the entry GetEntry returns.
        MemFree(entry);
    }
    // The sizes are whole multiples of 1,024 bytes: 10,000, 910, 1 and 5,000 of them.
    EXPECT_EQ(gSprite1Pack->GetCacheSize(), 10'240'000u);
    EXPECT_EQ(gInterjPack->GetCacheSize(), 931'840u);
    EXPECT_EQ(gStringPacks[10]->GetCacheSize(), 1'024u);
    EXPECT_EQ(gVoicePacks[9]->GetCacheSize(), 5'120'000u);

    DeleteAllPacks();
    for (ARCHIVEOBJ* archive : Everything())
        EXPECT_EQ(archive, nullptr);
    EXPECT_EQ(gArchiveCount, 0);
}

TEST_F(DataPacksTest, MissingPacksReportWhenRead)
{
    OpenDataPacks();
    OpenStringAndVoicePacks();
    for (ARCHIVEOBJ* archive : Everything()) {
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->GetEntry(0), nullptr);
        EXPECT_EQ(archive->GetLastError(), ARCHIVE_NOPACK);
    }
}

} // namespace
