// Texts of the string packs, read so that a damaged entry cannot be read
// past its end.
#pragma once

#include <cstdint>
#include <string>

class ARCHIVEOBJ;

// Entry of a string pack as a zero-terminated text (the entry's bytes up to
// its first zero, or whole when it has none). False, text empty, when the
// pack or the entry cannot be had.
bool ReadPackText(ARCHIVEOBJ* pack, int32_t entry, std::string& text);
