// The default data set: every file the game reads at start-up, made from
// the builder's own small content.
#pragma once

#include <filesystem>
#include <string>

namespace DataBuilder {

// Writes the whole data set into folder (made when missing); false with a
// reason on failure.
bool WriteDefaultDataSet(const std::filesystem::path& folder, std::string& error);

} // namespace DataBuilder
