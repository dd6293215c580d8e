/*
 * Keeps doubly linked lists whose links live in the nodes themselves, so linking and unlinking
 * allocate nothing. A linked node points back to its list, and its destructor uses that pointer to
 * unlink it. First, Next and GetAt share one cursor, so a second walk with them disturbs the
 * first. SORTLIST places nodes by a compare callback, and its Sort relinks nodes without touching
 * their contents.
 */
#include "GameSupport/List.h"

LISTNODE::~LISTNODE()
{
    if (list != nullptr)
        list->Remove(this);
}

LISTOBJ::~LISTOBJ()
{
    LISTNODE* node = head;
    while (node != nullptr) {
        // The nodes are detached, not deleted. Clearing their list pointer keeps a node that
        // outlives the list from calling Remove on it later.
        LISTNODE* following = node->next;
        node->next = nullptr;
        node->previous = nullptr;
        node->list = nullptr;
        node = following;
    }
}

void LISTOBJ::Init()
{
    head = nullptr;
    tail = nullptr;
    count = 0;
}

void LISTOBJ::Append(LISTNODE* node)
{
    if (node == nullptr)
        return;
    node->next = nullptr;
    node->list = this;
    if (head == nullptr) {
        node->previous = nullptr;
        head = node;
    } else {
        // The stored tail is not trusted: walk to the last node.
        LISTNODE* last = head;
        while (last->next != nullptr)
            last = last->next;
        last->next = node;
        node->previous = last;
    }
    tail = node;
    ++count;
}

LISTNODE* LISTOBJ::GetAt(int32_t n)
{
    if (n < 0)
        return nullptr;
    LISTNODE* node = head;
    for (int32_t i = 0; node != nullptr && i < n; ++i)
        node = node->next;
    // An n past the end returns null and leaves the cursor where it was.
    if (node != nullptr)
        cursor = node->next;
    return node;
}

LISTNODE* LISTOBJ::First()
{
    // The cursor stays one node ahead of the one returned, so the caller may remove or delete that
    // node before calling Next.
    cursor = head != nullptr ? head->next : nullptr;
    return head;
}

LISTNODE* LISTOBJ::Next()
{
    LISTNODE* node = cursor;
    if (node != nullptr)
        cursor = node->next;
    return node;
}

int32_t LISTOBJ::Recount()
{
    int32_t n = 0;
    for (LISTNODE* node = head; node != nullptr; node = node->next)
        ++n;
    count = n;
    return n;
}

bool LISTOBJ::Contains(const LISTNODE* node) const
{
    for (const LISTNODE* at = head; at != nullptr; at = at->next)
        if (at == node)
            return true;
    return false;
}

int LISTOBJ::Remove(LISTNODE* node)
{
    if (node == nullptr)
        return 0;
    // A sole node also has two null links, so the test against head lets it through.
    if (node->next == nullptr && node->previous == nullptr && node != head)
        return 0;
    if (!Contains(node))
        return 0;
    // A walk about to return this node goes on with its successor instead.
    if (cursor == node)
        cursor = node->next;
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        head = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else if (tail == node)
        tail = node->previous;
    node->next = nullptr;
    node->previous = nullptr;
    node->list = nullptr;
    --count;
    return 1;
}

namespace {

// Links node in front of at (which is in list).
void LinkBefore(LISTOBJ& list, LISTNODE* at, LISTNODE* node)
{
    node->next = at;
    node->previous = at->previous;
    if (at->previous != nullptr)
        at->previous->next = node;
    else
        list.head = node;
    at->previous = node;
}

} // namespace

void SORTLIST::Insert(LISTNODE* node, LISTCOMPARE compare, void* context)
{
    if (node == nullptr || Contains(node))
        return;
    ++count;
    node->list = this;
    if (head == nullptr) {
        node->next = nullptr;
        node->previous = nullptr;
        head = node;
        tail = node;
        return;
    }
    LISTNODE* at = head;
    for (;;) {
        // Inserting before the first greater node puts equals in order of arrival: a new 3 in 1,
        // 3, 5 lands between 3 and 5.
        if (compare(at, node, context) > 0) {
            LinkBefore(*this, at, node);
            return;
        }
        if (at->next == nullptr)
            break;
        at = at->next;
    }
    at->next = node;
    node->previous = at;
    node->next = nullptr;
    tail = node;
}

void SORTLIST::ForEach(LISTCALLBACK callback, void* argument)
{
    LISTNODE* node = head;
    while (node != nullptr) {
        // Read before the call, so the callback may unlink or delete its own node.
        LISTNODE* next = node->next;
        callback(node, argument);
        node = next;
    }
}

void SORTLIST::Sort(LISTCOMPARE compare, void* context)
{
    // Passes repeat until one makes no exchange: 3, 1, 2 becomes 1, 2, 3 in the first, and the
    // second confirms it. Equal nodes keep their order.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        LISTNODE* a = head;
        while (a != nullptr && a->next != nullptr) {
            LISTNODE* b = a->next;
            if (compare(a, b, context) <= 0) {
                a = b;
                continue;
            }
            // b takes a's place; the pair (b, a) is compared once more.
            LISTNODE* before = a->previous;
            LISTNODE* after = b->next;
            if (before != nullptr)
                before->next = b;
            else
                head = b;
            b->previous = before;
            b->next = a;
            a->previous = b;
            a->next = after;
            if (after != nullptr)
                after->previous = a;
            else if (tail == b)
                tail = a;
            exchanged = true;
            a = b;
        }
    }
}
