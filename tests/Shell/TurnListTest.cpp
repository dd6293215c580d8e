// The turn list: characters appended in order, looked up from the head with
// the cursor on the successor, emptied, and left by a character deleted on it.
#include <gtest/gtest.h>

#include <vector>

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

TEST_F(TurnListTest, ACharacterDeletedOnTheListLeavesIt)
{
    // Deleted at the head, in the middle and at the tail, each time with
    // the cursor on it: the rest stay listed in order and the cursor moves on.
    for (uint32_t gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        for (PLAYEROBJ* p : made)
            AppendTurnListNode(&list, p);
        list.cursor = made[gone];
        PLAYEROBJ* const after = gone < 2 ? made[gone + 1] : nullptr;
        delete made[gone];
        made[gone] = nullptr;
        EXPECT_EQ(list.count, 2);
        EXPECT_EQ(list.Recount(), 2);
        EXPECT_EQ(list.cursor, static_cast<LISTNODE*>(after));
        std::vector<PLAYEROBJ*> left;
        for (PLAYEROBJ* p : made)
            if (p != nullptr)
                left.push_back(p);
        EXPECT_EQ(GetTurnListNode(&list, 0), left[0]);
        EXPECT_EQ(GetTurnListNode(&list, 1), left[1]);
        EXPECT_EQ(GetTurnListNode(&list, 2), nullptr);
        EXPECT_EQ(list.head->previous, nullptr);
        EXPECT_EQ(list.tail, static_cast<LISTNODE*>(left[1]));
        EXPECT_EQ(list.tail->previous, static_cast<LISTNODE*>(left[0]));
        ClearTurnList(&list);
        made[gone] = CreatePlayer(gone, CONTROL_COMPUTER, gone);
    }
}

} // namespace
