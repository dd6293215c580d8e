// The decoders of a compressed member's LZW code stream (14-bit codes, most
// significant bit first, no clear code, the dictionary frozen after code
// 16382, 16383 the end code). Both use the shared tables of the archive and
// give the same result on every stream: the fast one copies each code's
// string from where it already stands in the output, the plain one walks
// the code's prefix chain onto the decode stack. The plain one stays as the
// twin the fast one is checked against.
#pragma once

#include <cstdint>

// Decode stream (streamSize bytes) into output (outputSize bytes). 1 when
// the stream ends on its end code with the output exactly filled; 0 when it
// runs out first, names a code not yet defined, makes a string longer than
// the decode stack or more bytes than the output holds. Nothing is written
// outside output; after a failure its contents are unspecified.
int LzwDecode(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize);
int LzwDecodePlain(const uint8_t* stream, uint32_t streamSize, uint8_t* output, uint32_t outputSize);
