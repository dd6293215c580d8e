// The turn list: characters appended in order, looked up from the head with
// the cursor on the successor, and emptied.
#include <gtest/gtest.h>

#include "Players/Player.h"
#include "Shell/TurnList.h"

namespace {

class TurnListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t i = 0; i < 3; ++i)
            made[i] = CreatePlayer(i, CONTROL_COMPUTER, i);
        list.Init();
    }
    void TearDown() override
    {
        ClearTurnList(&list);
        for (PLAYEROBJ* p : made)
            delete p;
    }
    PLAYEROBJ* made[3] = {};
    LISTOBJ list;
};

TEST_F(TurnListTest, CharactersAreLookedUpInTheOrderTheyWereAppended)
{
    AppendTurnListNode(&list, made[2]);
    AppendTurnListNode(&list, nullptr);
    AppendTurnListNode(&list, made[0]);
    AppendTurnListNode(&list, made[1]);
    EXPECT_EQ(list.count, 3);
    const PLAYEROBJ* order[3] = {made[2], made[0], made[1]};
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(GetTurnListNode(&list, n), order[n]) << n;
        EXPECT_EQ(list.cursor, n < 2 ? static_cast<LISTNODE*>(const_cast<PLAYEROBJ*>(order[n + 1])) : nullptr) << n;
    }
    list.cursor = made[2];
    EXPECT_EQ(GetTurnListNode(&list, 3), nullptr);
    EXPECT_EQ(GetTurnListNode(&list, -1), nullptr);
    EXPECT_EQ(list.cursor, static_cast<LISTNODE*>(made[2]));  // a miss leaves the cursor
}

TEST_F(TurnListTest, ClearingUnlinksEveryCharacter)
{
    for (PLAYEROBJ* p : made)
        AppendTurnListNode(&list, p);
    ClearTurnList(&list);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.cursor, nullptr);
    for (PLAYEROBJ* p : made) {
        EXPECT_EQ(p->next, nullptr);
        EXPECT_EQ(p->previous, nullptr);
    }
    // Unlinked, they can be listed again.
    AppendTurnListNode(&list, made[1]);
    EXPECT_EQ(GetTurnListNode(&list, 0), made[1]);
}

} // namespace
