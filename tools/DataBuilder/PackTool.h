// The pack tool: lists a pack's members (sizes, nested packs, compressed
// or not), extracts a member, and builds a pack from a folder or a
// manifest. `packtool` runs it; tests call it directly.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace DataBuilder {

// args without the program name; the exit code (0 success, 1 failure,
// 2 usage).
int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace DataBuilder
