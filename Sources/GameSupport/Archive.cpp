/*
 * Serves pack members by index, keeping their stored bytes in one cache memory and handing out
 * separate buffers. The cache is a chain of blocks in address order that covers the whole memory,
 * with each header directly before its data. GetEntry makes room by evicting, reads the stored
 * member into a block, then copies or decodes it, so a later eviction cannot touch a buffer
 * already handed out. Attach has to succeed before members can be fetched. The LZW tables are
 * shared by all archives and counted through gArchiveCount.
 */
#include "GameSupport/Archive.h"

#include <algorithm>
#include <cstring>

#include "GameSupport/Lzw.h"
#include "GameSupport/Memory.h"

uint32_t* gLzwPrefix = nullptr;
uint8_t* gLzwSuffix = nullptr;
uint8_t* gLzwStack = nullptr;
int32_t gArchiveCount = 0;
// 1 only while all three tables are allocated; GetEntry refuses to work otherwise.
int32_t gLzwReady = 0;

namespace {

constexpr uint32_t kInUse = 0x80000000u;
// Marks either end of the chain. Offset 0 cannot serve for that, as it is the first block.
constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

// A cache block header; prev and next are offsets in the cache memory.
struct CacheBlock {
    uint32_t size;  // data bytes after the header; bit 31: in use
    uint32_t prev;
    uint32_t next;
};
static_assert(sizeof(CacheBlock) == kCacheBlockHeader);

// Copied bytewise because a header can start at any offset: member sizes are not rounded up, so a
// 5-byte member at offset 0 puts the next header at 17.
CacheBlock LoadBlock(const uint8_t* cache, uint32_t at)
{
    CacheBlock b;
    std::memcpy(&b, cache + at, sizeof b);
    return b;
}

void StoreBlock(uint8_t* cache, uint32_t at, const CacheBlock& b)
{
    std::memcpy(cache + at, &b, sizeof b);
}

uint32_t DataSize(const CacheBlock& b)
{
    return b.size & ~kInUse;
}

bool IsFree(const CacheBlock& b)
{
    return (b.size & kInUse) == 0;
}

// Reads the low byte first whatever the machine's byte order: the bytes 0x10 0x27 0 0 give 0x2710,
// or 10000.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void FreeLzwTables()
{
    MemFree(gLzwPrefix);
    MemFree(gLzwSuffix);
    MemFree(gLzwStack);
    gLzwPrefix = nullptr;
    gLzwSuffix = nullptr;
    gLzwStack = nullptr;
    gLzwReady = 0;
}

} // namespace

ARCHIVEOBJ::ARCHIVEOBJ()
{
    // Only the archive that raises the count from 0 tries to allocate. If that fails, archives
    // made while it lives do not try again, and their GetEntry reports ARCHIVE_NOTABLES.
    if (gArchiveCount == 0) {
        gLzwPrefix = static_cast<uint32_t*>(MemAlloc(kLzwTableSize * sizeof(uint32_t)));
        gLzwSuffix = static_cast<uint8_t*>(MemAlloc(kLzwTableSize));
        gLzwStack = static_cast<uint8_t*>(MemAlloc(kLzwStackSize));
        if (gLzwPrefix == nullptr || gLzwSuffix == nullptr || gLzwStack == nullptr)
            FreeLzwTables();
        else
            gLzwReady = 1;
    }
    // Counted even when the tables are missing, because the destructor always counts down.
    ++gArchiveCount;
}

ARCHIVEOBJ::~ARCHIVEOBJ()
{
    Release();
    if (--gArchiveCount == 0 && gLzwReady != 0)
        FreeLzwTables();
}

// Returns null so that GetEntry can record the error and leave in one statement.
void* ARCHIVEOBJ::Fail(uint32_t error)
{
    lastError_ = error;
    return nullptr;
}

// When the pack cannot be opened, an earlier attached pack stays in place, since only Attach
// releases it.
int ARCHIVEOBJ::Open(const char* fileName, uint32_t cacheSize, uint32_t flags)
{
    lastError_ = ARCHIVE_NOTOPEN;
    PACKOBJ* pack = OpenPack(fileName);
    if (pack == nullptr) {
        const PackError why = GetLastPackError();
        lastError_ = why == PackError::Damaged ? ARCHIVE_BADPACK
                     : why == PackError::NoMemory ? ARCHIVE_NOMEMORY
                                                   : ARCHIVE_NOTOPEN;
        return 0;
    }
    return Attach(pack, cacheSize, flags);
}

// Also clears up after a half-finished Attach. The pointers are reset so that a second call, such
// as the destructor's, does not free them twice. The last error is left alone for the caller to
// set.
void ARCHIVEOBJ::Release()
{
    ClosePack(pack_);
    MemFree(entries_);
    MemFree(cache_);
    pack_ = nullptr;
    entries_ = nullptr;
    cache_ = nullptr;
    count_ = 0;
    cacheSize_ = 0;
}

int ARCHIVEOBJ::Attach(PACKOBJ* pack, uint32_t cacheSize, uint32_t flags)
{
    Release();  // a second attach replaces what the first one made
    if (pack == nullptr) {
        lastError_ = ARCHIVE_NOTOPEN;
        return 0;
    }
    // Stored before the first step that can fail, so the Release on each error path closes the
    // pack too. The caller gives it up even when 0 is returned.
    pack_ = pack;
    count_ = pack->count;
    compressed_ = IsPackCompressed(pack);
    entries_ = static_cast<ARCHIVEENTRY*>(MemAlloc(static_cast<uint32_t>(sizeof(ARCHIVEENTRY) * size_t(count_))));
    if (entries_ == nullptr) {
        Release();
        lastError_ = ARCHIVE_NOMEMORY;
        return 0;
    }
    // Marks all members as not cached; the new table has no usable contents before this.
    ClearCache();

    // Kept in 64 bits because twice the largest member can pass 32 bits; such a size is then
    // reported as lack of memory instead of wrapping to a small one.
    uint64_t size = cacheSize;
    if ((flags & 0xFFFF0000u) == 0 && count_ > 0) {
        uint32_t largest = 0;
        for (int32_t i = 0; i < count_; ++i)
            largest = pack->members[i].size > largest ? pack->members[i].size : largest;
        // Twice the largest member and a header; a member below 12 bytes
        // also needs room for its own header and the split-off remainder.
        if (cacheSize < largest)
            size = std::max<uint64_t>(2ull * largest + kCacheBlockHeader, uint64_t(largest) + 2 * kCacheBlockHeader);
    }
    // Below one header there is no room for any block.
    if (size >= kCacheBlockHeader) {
        if (size <= UINT32_MAX)
            cache_ = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(size)));
        if (cache_ == nullptr) {
            Release();
            lastError_ = ARCHIVE_NOMEMORY;
            return 0;
        }
        // The cache starts as one free block without neighbours: 10012 bytes hold a header and
        // 10000 data bytes.
        StoreBlock(cache_, 0, CacheBlock{static_cast<uint32_t>(size) - kCacheBlockHeader, kNoBlock, kNoBlock});
    }
    cacheSize_ = static_cast<uint32_t>(size);
    lastError_ = 0;
    return 1;
}

// Forgets the entries without touching the block chain, so it is only right before a new cache is
// set up.
void ARCHIVEOBJ::ClearCache()
{
    for (int32_t i = 0; i < count_; ++i)
        entries_[i] = ARCHIVEENTRY{nullptr, 0, 0};
    useCounter_ = 0;
}

bool ARCHIVEOBJ::IsCached(int32_t index) const
{
    return index >= 0 && index < count_ && entries_[index].data != nullptr;
}

// Looks through all entries for the lowest use stamp; on a tie the lower index goes. Returns 0
// when nothing is cached, which ends the callers' loops.
int ARCHIVEOBJ::EvictOldest()
{
    int32_t oldest = -1;
    for (int32_t i = 0; i < count_; ++i)
        if (entries_[i].data != nullptr && (oldest < 0 || entries_[i].lastUse < entries_[oldest].lastUse))
            oldest = i;
    if (oldest < 0)
        return 0;
    FreeCacheBlock(entries_[oldest].data);
    entries_[oldest].data = nullptr;
    entries_[oldest].lastUse = 0;
    return 1;
}

// Takes the first free block that holds the data and one more header, as it always splits. A
// request for 30 from a free block of 100 leaves 100 - 30 - 12 = 58 free behind it. The remainder
// may have no data bytes at all, but it still keeps its place in the chain.
uint8_t* ARCHIVEOBJ::CacheAlloc(uint32_t size)
{
    if (cache_ == nullptr)
        return nullptr;
    for (uint32_t at = 0; at != kNoBlock;) {
        CacheBlock b = LoadBlock(cache_, at);
        if (IsFree(b) && uint64_t(b.size) >= uint64_t(size) + kCacheBlockHeader) {
            const uint32_t rest = at + kCacheBlockHeader + size;
            StoreBlock(cache_, rest, CacheBlock{b.size - size - kCacheBlockHeader, at, b.next});
            // The block behind must point back to the remainder, or a later merge would follow a
            // wrong link.
            if (b.next != kNoBlock) {
                CacheBlock after = LoadBlock(cache_, b.next);
                after.prev = rest;
                StoreBlock(cache_, b.next, after);
            }
            StoreBlock(cache_, at, CacheBlock{size | kInUse, b.prev, rest});
            return cache_ + at + kCacheBlockHeader;
        }
        at = b.next;
    }
    return nullptr;
}

void ARCHIVEOBJ::FreeCacheBlock(uint8_t* data)
{
    // The pointer must come from CacheAlloc, whose header lies directly before the data.
    uint32_t at = static_cast<uint32_t>(data - cache_) - kCacheBlockHeader;
    CacheBlock b = LoadBlock(cache_, at);
    b.size = DataSize(b);
    // Absorbs the block after first (when free) into the block first.
    auto absorbNext = [this](uint32_t first, CacheBlock& block) {
        CacheBlock next = LoadBlock(cache_, block.next);
        // The absorbed header becomes data space as well: 30 and 58 merge into 100. Only the
        // caller's copy of the block changes, so the caller has to store it.
        block.size += next.size + kCacheBlockHeader;
        block.next = next.next;
        if (next.next != kNoBlock) {
            CacheBlock after = LoadBlock(cache_, next.next);
            after.prev = first;
            StoreBlock(cache_, next.next, after);
        }
    };
    if (b.next != kNoBlock && IsFree(LoadBlock(cache_, b.next)))
        absorbNext(at, b);
    // Must be stored before the merge with the block in front, because absorbNext reads this block
    // back from the cache. Merging both ways keeps two free blocks from ever lying side by side.
    StoreBlock(cache_, at, b);
    if (b.prev != kNoBlock) {
        CacheBlock before = LoadBlock(cache_, b.prev);
        if (IsFree(before)) {
            absorbNext(b.prev, before);
            StoreBlock(cache_, b.prev, before);
        }
    }
}

uint32_t ARCHIVEOBJ::GetLargestFree() const
{
    uint32_t largest = 0;
    if (cache_ == nullptr)
        return 0;
    for (uint32_t at = 0; at != kNoBlock;) {
        CacheBlock b = LoadBlock(cache_, at);
        // Leaves out the header that CacheAlloc needs for its split. The size test first keeps the
        // unsigned subtraction from wrapping; a free block of 12 bytes or fewer counts as 0.
        if (IsFree(b) && b.size > kCacheBlockHeader && b.size - kCacheBlockHeader > largest)
            largest = b.size - kCacheBlockHeader;
        at = b.next;
    }
    return largest;
}

bool ARCHIVEOBJ::DecodedSizeIsSane(uint32_t decoded, uint32_t stored)
{
    if (stored < 4 || decoded > kLzwMaxDecodedSize)
        return false;
    // Every code but the end code gives at most one byte more than the one
    // before it, and no code gives more than the decode stack holds.
    const uint64_t codes = (uint64_t(stored) - 4) * 8 / kLzwCodeBits;
    // There is not even room for the end code.
    if (codes == 0)
        return false;
    const uint64_t data = codes - 1;
    const uint64_t longest = kLzwStackSize;
    // Up to 4000 data codes the longest output grows by one byte per code; after that each further
    // code adds at most 4000.
    const uint64_t most = data <= longest ? data * (data + 1) / 2
                                          : longest * (longest + 1) / 2 + (data - longest) * longest;
    return decoded <= most;
}

int ARCHIVEOBJ::Decompress(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize)
{
    return LzwDecode(stream, streamSize, output, outputSize);
}

void* ARCHIVEOBJ::GetEntry(int32_t index)
{
    // Checked for uncompressed packs as well, although they are only copied.
    if (gLzwReady == 0)
        return Fail(ARCHIVE_NOTABLES);
    if (pack_ == nullptr)
        return Fail(ARCHIVE_NOPACK);
    if (index < 0 || index >= count_)
        return Fail(ARCHIVE_BADINDEX);
    ARCHIVEENTRY& entry = entries_[index];

    if (entry.data == nullptr) {
        const uint32_t size = pack_->members[index].size;
        // Too short for the four bytes that give the decoded size.
        if (compressed_ != 0 && size < 4)
            return Fail(ARCHIVE_BADDATA);
        // Evicts one member at a time until the request fits in one piece. When the cache is empty
        // and still too small, the member cannot be served.
        while (GetLargestFree() < size)
            if (EvictOldest() == 0)
                return Fail(ARCHIVE_NOMEMORY);
        uint8_t* block = CacheAlloc(size);
        // Only an empty member can miss here: evict until a block is free.
        while (block == nullptr && EvictOldest() != 0)
            block = CacheAlloc(size);
        if (block == nullptr)
            return Fail(ARCHIVE_NOMEMORY);
        PACKMEMBER* member = OpenMember(index, pack_);
        if (member == nullptr) {
            // The block goes back to the cache and the entry stays unset, so a failed read is not
            // taken for a cached member.
            FreeCacheBlock(block);
            return Fail(ARCHIVE_NOTOPEN);
        }
        const uint32_t got = ReadMember(member, block, size);
        CloseMember(member);
        if (got != size) {
            FreeCacheBlock(block);
            return Fail(ARCHIVE_BADPACK);  // the file was cut short
        }
        // Set only after a complete read; from here on the cache owns the block.
        entry.data = block;
        entry.size = size;
    }

    uint8_t* buffer;
    if (compressed_ == 0) {
        buffer = static_cast<uint8_t*>(MemAlloc(entry.size));
        if (buffer == nullptr)
            return Fail(ARCHIVE_NOMEMORY);
        std::memcpy(buffer, entry.data, entry.size);
    } else {
        const uint32_t decoded = ReadU32(entry.data);
        // Tested before allocating, so a damaged size word cannot ask for an absurd amount of
        // memory.
        if (!DecodedSizeIsSane(decoded, entry.size))
            return Fail(ARCHIVE_BADDATA);
        buffer = static_cast<uint8_t*>(MemAlloc(decoded));
        if (buffer == nullptr)
            return Fail(ARCHIVE_NOMEMORY);
        if (Decompress(entry.data + 4, entry.size - 4, buffer, decoded) == 0) {
            // The stored bytes stay cached, but without a new use stamp, so a freshly read member
            // that fails to decode is among the first to be evicted.
            MemFree(buffer);
            return Fail(ARCHIVE_BADDATA);
        }
    }
    entry.lastUse = useCounter_++;
    return buffer;
}

// Answers without filling the cache: an uncompressed member's size comes from the directory, and
// for a compressed one only the four size bytes are read.
uint32_t ARCHIVEOBJ::GetEntrySize(int32_t index)
{
    if (pack_ == nullptr) {
        lastError_ = ARCHIVE_NOPACK;
        return 0;
    }
    if (index < 0 || index >= count_) {
        lastError_ = ARCHIVE_BADINDEX;
        return 0;
    }
    const uint32_t stored = pack_->members[index].size;
    if (compressed_ == 0)
        return stored;
    uint8_t head[4];
    if (entries_[index].data != nullptr) {
        // Four bytes are certain to be there, because GetEntry does not cache a shorter member of
        // a compressed pack.
        std::memcpy(head, entries_[index].data, sizeof head);
    } else {
        PACKMEMBER* member = OpenMember(index, pack_);
        const uint32_t got = member != nullptr ? ReadMember(member, head, sizeof head) : 0;
        CloseMember(member);
        if (member == nullptr) {
            lastError_ = ARCHIVE_NOTOPEN;
            return 0;
        }
        if (got != sizeof head) {
            lastError_ = ARCHIVE_BADDATA;
            return 0;
        }
    }
    const uint32_t decoded = ReadU32(head);
    // The same test as in GetEntry, so a size that it would refuse is not reported here.
    if (!DecodedSizeIsSane(decoded, stored)) {
        lastError_ = ARCHIVE_BADDATA;
        return 0;
    }
    return decoded;
}
