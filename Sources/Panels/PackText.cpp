/*
 * Copies a pack entry into a string, up to its first zero byte or the entry's size, whichever
 * comes first.
 */
#include "Panels/PackText.h"

#include <cstring>

#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"

bool ReadPackText(ARCHIVEOBJ* pack, int32_t entry, std::string& text)
{
    // Cleared first, so both failure returns leave it empty.
    text.clear();
    if (pack == nullptr)
        return false;
    const uint32_t size = pack->GetEntrySize(entry);
    auto* bytes = static_cast<const char*>(pack->GetEntry(entry));
    if (bytes == nullptr)
        return false;
    const void* end = std::memchr(bytes, 0, size);
    text.assign(bytes, end != nullptr ? static_cast<const char*>(end) - bytes : size);
    MemFree(const_cast<char*>(bytes));
    return true;
}
