/*
 * Reads the settings of an unattended run from environment variables and writes its report file.
 * Both public functions return false with a message in error, and a variable that is unset or
 * empty leaves the setting it belongs to as the caller had it.
 */
#include "Platform/SoakSettings.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Platform {

namespace {

// A whole number from 0 to most in the variable; unset or empty keeps out.
bool ReadWhole(const char* variable, uint64_t most, uint64_t& out, std::string& error)
{
    const char* text = std::getenv(variable);
    if (text == nullptr || text[0] == '\0')
        return true;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // Refuses text without digits and text with a tail, such as "12x". The sign is tested because
    // strtoull accepts a minus and wraps the value round; a number too large for it comes back as
    // the type's maximum, which is above both limits used here.
    if (end == text || *end != '\0' || text[0] == '-' || value > most) {
        error = std::string(variable) + " must be a whole number from 0 to " + std::to_string(most);
        return false;
    }
    out = value;
    return true;
}

} // namespace

bool SoakSettingsFromEnvironment(SoakSettings& settings, std::string& error)
{
    // A game is cut to some days of its year, never made longer.
    uint64_t days = static_cast<uint64_t>(settings.gameDays);
    // The days go through a local and are stored only once both numbers have passed, so a refusal
    // leaves settings untouched.
    if (!ReadWhole("TVO_DAYS", 365, days, error) || !ReadWhole("TVO_HANG_FRAMES", 1u << 30, settings.hangFrames, error))
        return false;
    settings.gameDays = static_cast<int32_t>(days);
    if (const char* report = std::getenv("TVO_SOAK_REPORT"); report != nullptr && report[0] != '\0')
        settings.reportFile = report;
    return true;
}

bool WriteReportFile(const std::filesystem::path& path, std::string_view text, std::string& error)
{
    // The suffix is added to the whole name, "run.txt" becoming "run.txt.tmp", which keeps the
    // file in the same directory for the rename.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        error = "cannot write " + temporary.string();
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing flushes what is still buffered, so a full disk may show only here; it is closed even
    // after a short write.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + temporary.string();
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot rename " + temporary.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace Platform
