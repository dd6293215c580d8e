// What an unattended run asks of the game, from the environment: a shorter
// game year (TVO_DAYS), the report of what happened in it (TVO_SOAK_REPORT)
// and the bound of frames without a new turn that counts as a hang
// (TVO_HANG_FRAMES). Read once by the back end's factory; tests set the
// fields themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

struct SoakSettings {
    int32_t gameDays = 0;             // a new game's days; 0 the whole year
    std::filesystem::path reportFile; // empty: no report
    uint64_t hangFrames = 0;          // 0: the report's own bound
};

// From the environment; false with the reason on a value that is no whole
// number in range.
bool SoakSettingsFromEnvironment(SoakSettings& settings, std::string& error);

// Replaces a report file whole through a temporary file beside it and a
// rename, so a reader never sees half of it; not synced (a report need not
// outlive the machine). False with the reason.
bool WriteReportFile(const std::filesystem::path& path, std::string_view text, std::string& error);

} // namespace Platform
