// The computer players' profiles, "AIData.AI": a pack of entries of 259
// little-endian 32-bit words, each the character of one computer player.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Players/Brain.h"

namespace DataBuilder {

using Profile = std::array<int32_t, kProfileWords>;

// The default data set's five: a builder, a house collector, a saver, a
// striker and a suitor.
std::vector<Profile> DefaultProfiles();
// A profile of zeros with the given words set.
Profile ProfileOf(std::initializer_list<std::pair<uint32_t, int32_t>> words);
// The entry of a profile: its first `words` words (all by default).
std::vector<uint8_t> ProfileEntry(const Profile& profile, size_t words = kProfileWords);
// The pack of the profiles' entries.
std::vector<uint8_t> ProfilePack(const std::vector<Profile>& profiles);
// Writes the default "AIData.AI" into folder.
bool WriteProfilePack(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
