// The packs the start-up opens: the twelve data packs, "strings.dat" with
// its eleven string packs, "voice.dat" with its five containers of two
// voice packs and the computer players' profiles "AIData.AI". Members that later content replaces are small placeholders.
#pragma once

#include <filesystem>
#include <string>

namespace DataBuilder {

bool WriteStartupPacks(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
