// Where files are. Data files are found in the data folder by the names the
// game has always used, without regard to case ("VynSprite2.Dat" finds
// "vynsprite2.dat"). Everything the program writes goes to the user's data
// folder or cache folder, never into the folder it was started from.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/File.h"

namespace Platform {

class Clock;

struct FolderSettings {
    std::filesystem::path dataDir;   // read-only game data
    std::filesystem::path userDir;   // saves, progress file
    std::filesystem::path cacheDir;  // generated tables
};

class Files {
public:
    explicit Files(FolderSettings folders);

    // The folders from the environment: TVO_DATA (default: the "data" folder
    // beside the executable), $XDG_DATA_HOME and $XDG_CACHE_HOME (defaults
    // ~/.local/share and ~/.cache), each with the program's own sub-folder.
    static FolderSettings FromEnvironment(const std::filesystem::path& executable);

    const FolderSettings& Folders() const { return folders_; }

    // The path of a data file, found without regard to case. A name may hold
    // sub-folders ("music/track02.ogg"); each part is matched the same way.
    std::optional<std::filesystem::path> FindData(std::string_view name);
    std::unique_ptr<File> OpenData(std::string_view name);

    // Paths of files the program writes; the folders are made on demand.
    std::filesystem::path UserPath(std::string_view name);
    std::filesystem::path CachePath(std::string_view name);
    // What stands at a user file's name: nothing, a file, or something that
    // cannot be read as one (a folder, or a name that cannot be looked at).
    enum class Entry { Missing, File, Other };
    Entry UserEntry(std::string_view name);
    // Opens for reading a file the program wrote earlier.
    std::unique_ptr<File> OpenUser(std::string_view name);
    std::unique_ptr<File> CreateUser(std::string_view name);
    std::unique_ptr<File> OpenCache(std::string_view name);
    std::unique_ptr<File> CreateCache(std::string_view name);
    // Deletes a file the program wrote; a missing file is not an error.
    void DeleteUser(std::string_view name);
    // Replaces a user file whole, never in place: the bytes go to
    // "<name>.tmp" beside it, every write and the close checked, synced,
    // renamed over the old file and the folder synced. On any failure the
    // temporary file is removed, the old file stays as it was and the answer
    // is false with the reason.
    bool ReplaceUser(std::string_view name, std::span<const uint8_t> bytes, std::string& error);

    // The hour and minute of a user file's last change, in local time;
    // false when the file is missing or its time cannot be read.
    struct FileTime {
        int hour = 0;
        int minute = 0;
    };
    bool UserFileTime(std::string_view name, FileTime& out);
    // Headless runs: every file ReplaceUser writes carries the clock's wall
    // time, and file times are read as UTC, so that a run repeats anywhere.
    void StampWritesWith(Clock* clock) { stampClock_ = clock; }

    // Tests and headless runs: the next replacements fail their write at
    // byte failAtByte (none when empty), with failRename their rename, with
    // failSync their sync; with endBeforeRename each stops as a program
    // killed once its bytes are written and synced: the temporary file
    // stays, the old file is not replaced, and the answer is false.
    struct ReplaceFaults {
        std::optional<uint64_t> failAtByte;
        bool failRename = false;
        bool failSync = false;
        bool endBeforeRename = false;
    };
    static void SetReplaceFaults(ReplaceFaults faults);
    // The faults TVO_FILE_FAULT names: "write:K" (K a byte count), "sync",
    // "rename" or "kill"; false with the reason for anything else.
    static bool ParseReplaceFaults(std::string_view text, ReplaceFaults& out, std::string& error);

    // Fuzz targets: OpenData of name (without regard to case) reads these
    // bytes instead of a file of the data folder, until the name is served
    // again; the caller keeps the bytes alive meanwhile.
    void ServeDataFromMemory(std::string_view name, std::span<const uint8_t> bytes);

private:
    std::optional<std::filesystem::path> FindIn(const std::filesystem::path& dir, std::string_view part);

    FolderSettings folders_;
    Clock* stampClock_ = nullptr;
    // Lower-case name -> real name, one index per folder, built once.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> index_;
    // Lower-case name -> bytes served from memory.
    std::unordered_map<std::string, std::span<const uint8_t>> inMemory_;
};

// A file name the program writes must be a plain name or a relative path
// without "..": names come from the program itself, but a path may not leave
// its folder.
bool IsSafeRelativeName(std::string_view name);

// Replaces any file whole, as ReplaceUser does for a user file; with a
// stamp clock the file carries its wall time.
bool ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string& error,
                 Clock* stamp = nullptr);

} // namespace Platform
