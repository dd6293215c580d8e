// Intrusive doubly-linked lists: the links live in the listed record, so a
// list never allocates or frees, and a record is in at most one list per
// node it carries. LISTOBJ keeps insertion order; SORTLIST keeps the order of
// a caller's comparison. Each has one built-in cursor: First, then Next
// until null; removing the node just returned is safe during such a walk.
//
// A record is listed through a LISTNODE it embeds: either as a base class
// (static_cast the node back to the record) or as a LISTITEM member whose
// object pointer names the record.
//
// A listed node names its list: a node going away leaves its list through
// it, so head, tail, count and cursor stay right and no list ever names
// freed memory; a list going away first lets its nodes go. A copy of a node
// is unlisted, and assigning to a node keeps its own links.
#pragma once

#include <cstdint>

class LISTOBJ;

struct LISTNODE {
    LISTNODE() = default;
    LISTNODE(const LISTNODE&) {}
    LISTNODE& operator=(const LISTNODE&) { return *this; }
    ~LISTNODE();

    LISTNODE* next = nullptr;
    LISTNODE* previous = nullptr;
    LISTOBJ* list = nullptr;  // the list holding the node, null when unlisted
};

// A node with a pointer to the listed object, for objects that have no
// links of their own to spare; the caller stores the object.
struct LISTITEM : LISTNODE {
    void* object = nullptr;
};

// Positive when inList must come after other.
using LISTCOMPARE = int (*)(LISTNODE* inList, LISTNODE* other, void* context);
using LISTCALLBACK = void (*)(LISTNODE* node, void* argument);

class LISTOBJ {
public:
    LISTOBJ() = default;
    // Unlinks the nodes still listed; they stay with their owners.
    ~LISTOBJ();
    LISTOBJ(const LISTOBJ&) = delete;
    LISTOBJ& operator=(const LISTOBJ&) = delete;

    // Clears head, tail and count; the cursor is left alone. The nodes are
    // not touched (they belong to their owners), so only a list whose nodes
    // are gone, or that never held any, is cleared this way; live nodes
    // leave it with Remove.
    void Init();
    // Links node at the end; null is ignored. The node must be in no list.
    void Append(LISTNODE* node);
    // The node n steps from the head, null when the list is shorter; on
    // success the cursor goes to its successor.
    LISTNODE* GetAt(int32_t n);
    LISTNODE* First();
    LISTNODE* Next();
    int32_t Recount();
    // 1 when node was in this list and is now unlinked, else 0.
    int Remove(LISTNODE* node);

    bool Contains(const LISTNODE* node) const;

    LISTNODE* head = nullptr;
    LISTNODE* tail = nullptr;
    LISTNODE* cursor = nullptr;
    int32_t count = 0;
};

class SORTLIST : public LISTOBJ {
public:
    // Inserts after every node that does not compare after it, so equal
    // nodes keep their insertion order; null or an already listed node is
    // ignored.
    void Insert(LISTNODE* node, LISTCOMPARE compare, void* context);
    // Records listed by a plain node: the same operations (every node is
    // an explicit embedded one).
    void InsertPlain(LISTNODE* node, LISTCOMPARE compare, void* context) { Insert(node, compare, context); }
    int RemovePlain(LISTNODE* node) { return Remove(node); }
    // Calls callback(node, argument) for every node from the head; the
    // callback may remove the node it is given, but no other.
    void ForEach(LISTCALLBACK callback, void* argument);
    // Bubble sort on the links until a pass exchanges nothing; compare must
    // be consistent (never positive both ways).
    void Sort(LISTCOMPARE compare, void* context);
};
