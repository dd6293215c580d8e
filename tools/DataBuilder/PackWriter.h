// Writes packs in both forms, nested packs (a member that is itself a
// BuildPack result) and LZW-coded members that the game's decoder reads
// back exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace DataBuilder {

enum class PackForm { Plain, Extended };

// The bytes of a pack holding members in order. A plain pack needs at least
// one member; both forms hold at most 32,767. With compressed set the pack
// takes the extended form with its compressed flag, and every member is
// stored LZW-coded (LzwEncodeMember).
std::vector<uint8_t> BuildPack(const std::vector<std::vector<uint8_t>>& members, PackForm form = PackForm::Plain,
                               bool compressed = false);

// The 14-bit code stream of data: literals 0-255, one new dictionary string
// per code after the first up to code 16382, then the dictionary frozen; no
// string longer than 4,000 bytes; ends with the end code 16383.
std::vector<uint8_t> LzwEncode(std::span<const uint8_t> data);
// The code stream of the given 14-bit codes as they are (the end code is
// not added): for hand-made streams.
std::vector<uint8_t> LzwPackCodes(std::span<const uint16_t> codes);
// A compressed member: the decoded size (u32) followed by LzwEncode(data).
std::vector<uint8_t> LzwEncodeMember(std::span<const uint8_t> data);

// A string pack is read through a 1,024-byte cache, which holds members of
// at most 1,000 bytes.
constexpr uint32_t kStringPackCacheSize = 1024;
constexpr uint32_t kStringMemberLimit = kStringPackCacheSize - 24;
// A string pack of the given members; false with a reason when a member is
// too large to be read back.
bool BuildStringPack(const std::vector<std::vector<uint8_t>>& members, std::vector<uint8_t>& pack,
                     std::string& error);

// Little-endian fields: the low 16 bits of v appended; v appended; v
// stored at out[at].
void PutU16(std::vector<uint8_t>& out, uint32_t v);
void PutU32(std::vector<uint8_t>& out, uint32_t v);
void PutU32At(std::vector<uint8_t>& out, size_t at, uint32_t v);

// Writes bytes to path (folders made as needed); false with a reason.
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
// Reads a whole file; false with a reason.
bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);

} // namespace DataBuilder
