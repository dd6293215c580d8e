/*
 * Exercises the linked list whose nodes carry their own links, and the sorted list built on it.
 * Walk and Keys read a list through its cursor, which names the node the next call to Next will
 * give, so reading a list also moves that cursor. The ListTest cases start from three appended
 * items. The lifetime cases build their own lists, so that nodes and lists can go away in either
 * order, and the sorted cases order Keyed records through ByDepth.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSupport/List.h"

namespace {

// A record listed through its own embedded node.
struct Keyed : LISTNODE {
    explicit Keyed(int k) : key(k) {}
    int key;
};

// Gives 1 when the listed record has the larger key, otherwise -1, so equal keys never give 0. A
// new record therefore goes before the first larger key and after its equals, which keeps
// insertion stable: 3 against a listed 3 gives -1 and is passed over.
int ByDepth(LISTNODE* inList, LISTNODE* other, void*)
{
    return static_cast<Keyed*>(inList)->key > static_cast<Keyed*>(other)->key ? 1 : -1;
}

// Starts again at the head and runs until Next gives null, so a cursor set before the call is
// lost. Check the cursor before calling this.
std::vector<LISTNODE*> Walk(LISTOBJ& list)
{
    std::vector<LISTNODE*> out;
    for (LISTNODE* n = list.First(); n != nullptr; n = list.Next())
        out.push_back(n);
    return out;
}

// The cast is unchecked: every node in the list must be a Keyed.
std::vector<int> Keys(LISTOBJ& list)
{
    std::vector<int> out;
    for (LISTNODE* n : Walk(list))
        out.push_back(static_cast<Keyed*>(n)->key);
    return out;
}

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.Init();
        for (LISTITEM* item : {&a, &b, &c})
            list.Append(item);
    }
    // Declared before the list, so the list is destroyed first and its nodes are still alive when
    // it lets them go.
    LISTITEM a, b, c;
    LISTOBJ list;
};

TEST_F(ListTest, AppendWalkAndGetAt)
{
    EXPECT_EQ(Walk(list), (std::vector<LISTNODE*>{&a, &b, &c}));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.tail, &c);
    // GetAt(1) gives b and leaves the cursor on c, so the two Next calls below give c and then
    // null.
    EXPECT_EQ(list.GetAt(1), &b);
    EXPECT_EQ(list.Next(), &c);
    EXPECT_EQ(list.Next(), nullptr);
    list.GetAt(0);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.cursor, &b);  // unchanged by the failed GetAt
    // Appending null adds no node, and the recount still finds three.
    list.Append(nullptr);
    EXPECT_EQ(list.Recount(), 3);
}

TEST_F(ListTest, Removal)
{
    EXPECT_EQ(list.GetAt(0), &a);  // the cursor is on the second node
    // b is under the cursor here, so its removal has to move the cursor on to c. Otherwise the
    // next step of a walk would start from a node with cleared links.
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.cursor, &c);
    EXPECT_EQ(b.next, nullptr);
    EXPECT_EQ(b.previous, nullptr);
    // b is already out of the list, so a second removal answers 0 and changes nothing.
    EXPECT_EQ(list.Remove(&b), 0);
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.head, &c);
    EXPECT_EQ(c.previous, nullptr);
    EXPECT_EQ(list.Remove(&c), 1);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.Remove(nullptr), 0);
}

TEST_F(ListTest, RemovingANodeOfAnotherListChangesNothing)
{
    LISTITEM x, y;
    LISTOBJ other;
    other.Append(&x);
    other.Append(&y);
    // y is a tail and x a head, so each has a null link just as an end node of this list has. A
    // null link alone cannot tell which list a node belongs to.
    EXPECT_EQ(list.Remove(&y), 0);
    EXPECT_EQ(list.Remove(&x), 0);  // the other list's head
    EXPECT_EQ(Walk(list), (std::vector<LISTNODE*>{&a, &b, &c}));
    EXPECT_EQ(Walk(other), (std::vector<LISTNODE*>{&x, &y}));
    EXPECT_EQ(other.count, 2);
}

TEST_F(ListTest, RemovingDuringAWalkIsSafe)
{
    std::vector<LISTNODE*> seen;
    for (LISTNODE* n = list.First(); n != nullptr; n = list.Next()) {
        seen.push_back(n);
        // The cursor already stands on the node after n, so clearing n's links does not end the
        // walk early.
        list.Remove(n);
    }
    EXPECT_EQ(seen, (std::vector<LISTNODE*>{&a, &b, &c}));
    EXPECT_EQ(list.count, 0);
}

TEST(ListLifetimeTest, ANodeGoingAwayLeavesItsList)
{
    // A node freed while listed, at each place in the list and with the
    // cursor on it, takes itself out: head, tail, count and cursor stay right.
    for (int gone = 0; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        LISTOBJ list;
        SORTLIST sorted;
        LISTITEM* items[3] = {new LISTITEM, new LISTITEM, new LISTITEM};
        Keyed* keyed[3] = {new Keyed{1}, new Keyed{2}, new Keyed{3}};
        for (int i = 0; i < 3; ++i) {
            list.Append(items[i]);
            sorted.Insert(keyed[i], ByDepth, nullptr);
        }
        // Puts the cursor on the node about to be deleted, the case that would leave it dangling.
        list.cursor = items[gone];
        delete items[gone];
        delete keyed[gone];
        std::vector<LISTNODE*> left;
        std::vector<int> keys;
        for (int i = 0; i < 3; ++i)
            if (i != gone) {
                left.push_back(items[i]);
                keys.push_back(i + 1);
            }
        // Has to come before Walk, which moves the cursor. With gone = 0 the cursor is now on
        // items[1]; with gone = 2 there is no later node and it is null.
        EXPECT_EQ(list.cursor, gone < 2 ? items[gone + 1] : nullptr);
        EXPECT_EQ(Walk(list), left);
        EXPECT_EQ(Keys(sorted), keys);
        for (LISTOBJ* l : {&list, static_cast<LISTOBJ*>(&sorted)}) {
            EXPECT_EQ(l->count, 2);
            EXPECT_EQ(l->head->previous, nullptr);
            EXPECT_EQ(l->tail->next, nullptr);
            // Two nodes remain, so the one before the tail must be the head. With gone = 1 this
            // shows that the outer two were joined.
            EXPECT_EQ(l->tail->previous, l->head);
        }
        for (int i = 0; i < 3; ++i)
            if (i != gone) {
                delete items[i];
                delete keyed[i];
            }
        EXPECT_EQ(list.head, nullptr);
        EXPECT_EQ(sorted.head, nullptr);
        EXPECT_EQ(list.count + sorted.count, 0);
    }
}

TEST(ListLifetimeTest, AListGoingAwayFirstLetsItsNodesGo)
{
    // Declared outside the block so that they outlive the list and their links can be read after
    // it is gone.
    LISTITEM a, b;
    {
        LISTOBJ list;
        list.Append(&a);
        list.Append(&b);
    }
    for (LISTITEM* n : {&a, &b}) {
        EXPECT_EQ(n->list, nullptr);
        EXPECT_EQ(n->next, nullptr);
        EXPECT_EQ(n->previous, nullptr);
    }
    // Unlisted, a node may join another list.
    LISTOBJ other;
    other.Append(&b);
    EXPECT_EQ(Walk(other), (std::vector<LISTNODE*>{&b}));
}

TEST(ListLifetimeTest, ACopyOfAListedNodeIsUnlisted)
{
    LISTOBJ list;
    Keyed a{1}, b{2};
    list.Append(&a);
    list.Append(&b);
    {
        Keyed copy = a;  // the record's values, none of its links
        EXPECT_EQ(copy.key, 1);
        EXPECT_EQ(copy.list, nullptr);
        EXPECT_EQ(copy.next, nullptr);
        Keyed outside{7};
        // Assignment copies the key alone. Had the links been copied too, b would have dropped out
        // of the walk, since outside is in no list.
        b = outside;  // b keeps its place in the list
        EXPECT_EQ(b.key, 7);
        EXPECT_EQ(b.list, &list);
    }
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 7}));
    EXPECT_EQ(list.count, 2);
}

TEST(SortListTest, InsertionIsOrderedAndStable)
{
    Keyed k5{5}, k3{3}, k8{8}, k3b{3};
    SORTLIST list;
    // The keys grow as 5, then 3 5, then 3 5 8, then 3 3 5 8, with k3b landing behind k3.
    for (Keyed* k : {&k5, &k3, &k8, &k3b})
        list.Insert(k, ByDepth, nullptr);
    EXPECT_EQ(Keys(list), (std::vector<int>{3, 3, 5, 8}));
    EXPECT_EQ(list.GetAt(1), &k3b);  // after the equal key inserted first
    EXPECT_EQ(list.count, 4);
    // k5 is already listed and null is no node, so neither insertion changes the count.
    list.Insert(&k5, ByDepth, nullptr);
    list.Insert(nullptr, ByDepth, nullptr);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.Remove(&k3), 1);
    EXPECT_EQ(list.RemovePlain(&k3), 0);
    EXPECT_EQ(Keys(list), (std::vector<int>{3, 5, 8}));
}

TEST(SortListTest, SameNodeTwiceIsOneCopy)
{
    // A bare node without a key, so ByDepth must not be called on it. With no other node in the
    // list there is nothing to compare it with.
    LISTNODE plain;
    SORTLIST list;
    list.InsertPlain(&plain, ByDepth, nullptr);
    list.InsertPlain(&plain, ByDepth, nullptr);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.RemovePlain(&plain), 1);
    EXPECT_EQ(list.count, 0);
}

TEST(SortListTest, SortReordersTheLinks)
{
    struct Case {
        std::vector<int> keys, sorted;
    };
    const Case cases[] = {
        {{8, 3, 5}, {3, 5, 8}},
        {{1}, {1}},
        {{}, {}},
        {{9, 7, 7, 2, 4, 1}, {1, 2, 4, 7, 7, 9}},
    };
    for (const Case& c : cases) {
        std::vector<Keyed> nodes;
        // The list points into this vector. Without the reserve, growth would move the records to
        // new addresses, and a copied record is unlisted.
        nodes.reserve(c.keys.size());
        SORTLIST list;
        for (int k : c.keys) {
            nodes.emplace_back(k);
            // Append keeps the order given, so the list is unsorted until Sort runs.
            list.Append(&nodes.back());
        }
        list.Sort(ByDepth, nullptr);
        EXPECT_EQ(Keys(list), c.sorted);
        // An empty list has no head or tail to look at, and back() needs at least one key.
        if (!nodes.empty()) {
            EXPECT_EQ(list.head->previous, nullptr);
            EXPECT_EQ(static_cast<Keyed*>(list.tail)->key, c.sorted.back());
        }
    }
}

TEST(SortListTest, ForEachMayRemoveTheNodeItIsGiven)
{
    Keyed k1{1}, k2{2}, k3{3};
    SORTLIST list;
    for (Keyed* k : {&k1, &k2, &k3})
        list.Insert(k, ByDepth, nullptr);
    struct Visit {
        SORTLIST* list;
        std::vector<int> keys;
    } visit{&list, {}};
    // The lambda captures nothing and reaches the list and the key record through the argument. It
    // removes each node while ForEach is still running, so the step to the next node cannot depend
    // on the links of the node just visited.
    list.ForEach(
        [](LISTNODE* node, void* arg) {
            auto* v = static_cast<Visit*>(arg);
            v->keys.push_back(static_cast<Keyed*>(node)->key);
            v->list->Remove(node);
        },
        &visit);
    EXPECT_EQ(visit.keys, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count, 0);
}

} // namespace
