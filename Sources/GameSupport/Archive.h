// The archive: one open data pack with a private cache of whole stored
// members (first fit in address order, merged on free, least recently used
// evicted first) and the LZW decoder for compressed packs. Every request
// gets a fresh copy of the member that the caller frees with MemFree.
#pragma once

#include <cstdint>

#include "GameSupport/Pack.h"

// Last error codes.
constexpr uint32_t ARCHIVE_NOPACK = 0x8001;    // the archive has no pack
constexpr uint32_t ARCHIVE_BADINDEX = 0x8002;  // index negative or not below the count
constexpr uint32_t ARCHIVE_NOMEMORY = 0x8004;  // no memory, or the member never fits the cache
constexpr uint32_t ARCHIVE_NOTOPEN = 0x8005;   // the pack file cannot be opened; Attach got no pack
constexpr uint32_t ARCHIVE_NOTABLES = 0x8006;  // the shared LZW tables are missing
constexpr uint32_t ARCHIVE_BADPACK = 0x8007;   // the pack's directory is damaged
constexpr uint32_t ARCHIVE_BADDATA = 0x8008;   // a compressed member is damaged

// Flags: any bit from bit 16 up keeps the requested cache size; otherwise
// Attach enlarges it to hold the largest member.
constexpr uint32_t ARCHIVE_FIXEDCACHE = 0x10000;

// Each cache block starts with a header of three 32-bit words.
constexpr uint32_t kCacheBlockHeader = 12;

// Shared LZW tables: one set for all archives, allocated with the first
// archive and freed with the last.
constexpr uint32_t kLzwTableSize = 18041;
constexpr uint32_t kLzwStackSize = 4000;   // longest string of one code
constexpr uint32_t kLzwEndCode = 0x3FFF;
constexpr uint32_t kLzwLastCode = 16382;   // the dictionary stops growing here
constexpr uint32_t kLzwCodeBits = 14;
// A compressed member decodes to at most this many bytes.
constexpr uint32_t kLzwMaxDecodedSize = 64u << 20;

extern uint32_t* gLzwPrefix;
extern uint8_t* gLzwSuffix;
extern uint8_t* gLzwStack;
extern int32_t gArchiveCount;
extern int32_t gLzwReady;

struct ARCHIVEENTRY {
    uint8_t* data;      // in the cache; null while not cached
    uint32_t size;      // the member's stored size
    uint32_t lastUse;   // use stamp of the last request that returned it
};

class ARCHIVEOBJ {
public:
    ARCHIVEOBJ();
    ~ARCHIVEOBJ();
    ARCHIVEOBJ(const ARCHIVEOBJ&) = delete;
    ARCHIVEOBJ& operator=(const ARCHIVEOBJ&) = delete;

    // Opens the data file fileName as the archive's pack; 1 on success, 0
    // with the last error set.
    int Open(const char* fileName, uint32_t cacheSize, uint32_t flags);
    // Takes ownership of an opened pack (a nested one, usually).
    int Attach(PACKOBJ* pack, uint32_t cacheSize, uint32_t flags);
    // A new MemAlloc buffer holding the member (decoded when the pack is
    // compressed), or null with the last error set.
    void* GetEntry(int32_t index);
    // The size of the buffer GetEntry gives for the member, or 0.
    uint32_t GetEntrySize(int32_t index);

    uint32_t GetLastError() const { return lastError_; }
    int32_t GetCount() const { return count_; }
    uint32_t GetCacheSize() const { return cacheSize_; }
    int IsCompressed() const { return compressed_; }
    // The largest request the cache can hold without evicting.
    uint32_t GetLargestFree() const;
    // True while member index is held in the cache.
    bool IsCached(int32_t index) const;

private:
    // Closes the pack and frees the entry table and the cache.
    void Release();
    void ClearCache();
    int EvictOldest();
    uint8_t* CacheAlloc(uint32_t size);
    void FreeCacheBlock(uint8_t* data);
    // Decodes a member's code stream into output of outputSize bytes; 1
    // when it ends on the end code with the output exactly filled.
    int Decompress(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize);
    // Checks a compressed member's decoded size against its stored size.
    bool DecodedSizeIsSane(uint32_t decoded, uint32_t stored);
    void* Fail(uint32_t error);

    PACKOBJ* pack_ = nullptr;
    ARCHIVEENTRY* entries_ = nullptr;
    int32_t count_ = 0;
    uint32_t cacheSize_ = 0;
    uint8_t* cache_ = nullptr;
    uint32_t useCounter_ = 0;
    uint32_t lastError_ = 0;
    int compressed_ = 0;
};
