/*
 * Builds the program's back end from environment variables and an optional name given by the
 * caller. CreateBackendFromEnvironment works out the folders, makes the "sdl" or "headless" back
 * end, then applies the soak settings and a file printer to either kind. The headless path sets up
 * its script, limits, outputs, wall time and file fault before the back end is handed out. A value
 * that fails its check ends the creation with a null pointer and the reason in error.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "Platform/Backend.h"
#include "Platform/Headless/HeadlessBackend.h"
#include "Platform/Sdl/SdlBackend.h"

namespace Platform {

// TVO_FRAME_EVERY, when set, into every (left as it is when unset).
static bool FrameEvery(uint64_t& every, std::string& error)
{
    const char* n = std::getenv("TVO_FRAME_EVERY");
    // An empty value counts as unset and succeeds, so the caller's preset stands: 0 for the frame
    // folder, 1 for the hash file.
    if (n == nullptr || n[0] == '\0')
        return true;
    char* end = nullptr;
    every = std::strtoull(n, &end, 10);
    // No digits read leaves end at n, and trailing text leaves *end non-zero: "12" gives 12, "abc"
    // and "12x" are refused. For "12x" every already holds 12, so use it only after true.
    if (end == n || *end != '\0') {
        error = "TVO_FRAME_EVERY must be a whole number of frames";
        return false;
    }
    return true;
}

static std::unique_ptr<Backend> CreateHeadlessFromEnvironment(FolderSettings folders, std::string& error)
{
    auto backend = std::make_unique<HeadlessBackend>(std::move(folders));
    // The program's own run keeps only the frames TVO_FRAMES asks for.
    backend->FrameStore().KeepEveryFrame(false);
    if (const char* script = std::getenv("TVO_SCRIPT"); script != nullptr && script[0] != '\0') {
        std::ifstream in(script);
        if (!in) {
            error = std::string("cannot read the input script ") + script;
            return nullptr;
        }
        std::stringstream text;
        // An empty script inserts nothing and sets failbit on text, but text.str() still gives an
        // empty string to LoadScript.
        text << in.rdbuf();
        if (!backend->LoadScript(text.str(), error))
            return nullptr;
    }
    if (const char* limit = std::getenv("TVO_TICK_LIMIT"); limit != nullptr && limit[0] != '\0') {
        char* end = nullptr;
        unsigned long long ticks = std::strtoull(limit, &end, 10);
        if (end == limit || *end != '\0') {
            error = "TVO_TICK_LIMIT must be a whole number of ticks";
            return nullptr;
        }
        backend->SetTickLimit(ticks);
    }
    if (const char* folder = std::getenv("TVO_FRAMES"); folder != nullptr && folder[0] != '\0') {
        uint64_t every = 0;
        if (!FrameEvery(every, error))
            return nullptr;
        backend->FrameStore().SetFrameFolder(folder, every);
        // Read only inside this branch, so TVO_FRAME_FROM has no effect unless TVO_FRAMES is set.
        if (const char* from = std::getenv("TVO_FRAME_FROM"); from != nullptr && from[0] != '\0')
            backend->FrameStore().SetFrameFolderFrom(std::strtoull(from, nullptr, 10));
    }
    if (const char* hashes = std::getenv("TVO_FRAME_HASHES"); hashes != nullptr && hashes[0] != '\0') {
        uint64_t every = 1;
        if (!FrameEvery(every, error))
            return nullptr;
        if (!backend->FrameStore().SetFrameHashFile(hashes, every, error))
            return nullptr;
    }
    if (const char* log = std::getenv("TVO_SOUNDLOG"); log != nullptr && log[0] != '\0')
        backend->VirtualAudio().SetLogFile(log);
    // The wall clock's seconds, which seed the game's generator.
    if (const char* wall = std::getenv("TVO_WALL_SECONDS"); wall != nullptr && wall[0] != '\0') {
        char* end = nullptr;
        // Parsed as signed, so a negative number of seconds is accepted.
        const long long seconds = std::strtoll(wall, &end, 10);
        if (end == wall || *end != '\0') {
            error = "TVO_WALL_SECONDS must be a whole number of seconds";
            return nullptr;
        }
        backend->VirtualClock().SetWallSeconds(seconds);
    }
    // Saves that fail: every replacement of a written file meets the fault.
    if (const char* fault = std::getenv("TVO_FILE_FAULT"); fault != nullptr && fault[0] != '\0') {
        // The faults are static, so they reach every Files object and direct ReplaceFile calls,
        // and stay until SetReplaceFaults is called again.
        Files::ReplaceFaults faults;
        if (!Files::ParseReplaceFaults(fault, faults, error)) {
            error = "TVO_FILE_FAULT: " + error;
            return nullptr;
        }
        Files::SetReplaceFaults(faults);
    }
    return backend;
}

std::unique_ptr<Backend> CreateBackendFromEnvironment(const std::filesystem::path& executable, std::string& error,
                                                      const char* name)
{
    FolderSettings folders = Files::FromEnvironment(executable);
    if (name == nullptr)
        name = std::getenv("TVO_BACKEND");
    // A name from the caller wins over TVO_BACKEND. An empty name from either source means sdl.
    std::string chosen = (name == nullptr || name[0] == '\0') ? "sdl" : name;
    std::unique_ptr<Backend> backend;
    if (chosen == "sdl") {
        backend = CreateSdlBackend(std::move(folders), error);
        if (backend) {
            // The callback refers to the Backend object and not to the local unique_ptr, which
            // ends with this function; the object keeps its address when ownership moves to the
            // caller.
            Backend& owner = *backend;
            backend->SetPrinter(CreateCupsPrinter([&owner] { return owner.KeepAnswering(); }));
        }
    } else if (chosen == "headless") {
        backend = CreateHeadlessFromEnvironment(std::move(folders), error);
    } else {
        error = "unknown back end \"" + chosen + "\" in TVO_BACKEND (use sdl or headless)";
        return nullptr;
    }
    if (backend && !SoakSettingsFromEnvironment(backend->Soak(), error))
        return nullptr;
    if (backend) {
        // Set last, so that a printer from the environment comes after the CUPS one given to sdl
        // above.
        if (std::unique_ptr<Printer> file = FilePrinterFromEnvironment())
            backend->SetPrinter(std::move(file));
    }
    return backend;
}

std::string EnvironmentSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path ExecutablePath(const char* argv0)
{
    std::error_code ec;
    // The link names the running program even when argv0 has no folder in it. The folder matters
    // because FromEnvironment looks for "data" beside this path.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        executable = std::filesystem::absolute(argv0, ec);
    return executable;
}

} // namespace Platform
