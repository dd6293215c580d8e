/*
 * Checks how PackContent hands back what was added: members by pack name and number, texts by
 * table and entry, with gaps filled. A number given twice keeps its first content, and the clash
 * is read afterwards from Error().
 */
#include <gtest/gtest.h>

#include "DataBuilder/PackContent.h"

using DataBuilder::Bytes;
using DataBuilder::PackContent;

TEST(PackContentTest, MembersFillTheGapsUpToTheHighestGiven)
{
    PackContent content;
    content.Add("VynTools.dat", 3, Bytes{3, 3}, "items");
    content.Add("VynTools.dat", 1, Bytes{1}, "marks");
    const std::vector<Bytes> members = content.Members("VynTools.dat", Bytes{9});
    // Members 0 and 2 were never given and take the filler {9}. The highest number is 3, so there
    // are 3 + 1 = 4 entries, although 3 was added before 1.
    EXPECT_EQ(members, (std::vector<Bytes>{{9}, {1}, {9}, {3, 3}}));
    EXPECT_TRUE(content.Members("VynEvents.dat", Bytes{9}).empty());
    EXPECT_TRUE(content.Has("VynTools.dat", 1));
    EXPECT_FALSE(content.Has("VynTools.dat", 2));
    EXPECT_TRUE(content.Error().empty());
}

TEST(PackContentTest, AMemberGivenTwiceNamesBothTopics)
{
    PackContent content;
    content.Add("VynSprite2.Dat", 150, Bytes{1}, "panels");
    content.Add("VynSprite2.Dat", 150, Bytes{2}, "characters");
    EXPECT_EQ(content.Error(), "VynSprite2.Dat member 150 is given by both panels and characters");
    EXPECT_EQ(content.Members("VynSprite2.Dat", Bytes{})[150], Bytes{1});
}

TEST(PackContentTest, TextsAreGameTextEndedByAZero)
{
    PackContent content;
    content.AddText(0, 2, "Yes", "panels");
    content.AddText(0, 2, "No", "characters");
    EXPECT_FALSE(content.Error().empty());
    const std::vector<Bytes> entries = content.TextMembers(0);
    ASSERT_EQ(entries.size(), 3u);
    // An entry never given is still a lone zero byte, an empty text.
    EXPECT_EQ(entries[0], Bytes{0});
    EXPECT_EQ(entries[2], (Bytes{'Y', 'e', 's', 0}));
    EXPECT_TRUE(content.HasText(0, 2));
    EXPECT_FALSE(content.HasText(1, 2));
}
