/*
 * Turns the game's file names into paths and does the file work behind them. Data names are
 * matched through an index of lower-case names for each folder, or served from memory, while user
 * and cache names are joined to their folder with their case kept. ReplaceFile writes and syncs a
 * temporary file and renames it over the target, so the target is never half written. The injected
 * faults sit in one process-wide variable, which WriteAll and ReplaceFile consult.
 */
#include "Platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "Platform/Clock.h"

namespace fs = std::filesystem;

namespace Platform {

namespace {

constexpr const char* kProgramFolder = "tavrin-vyn-orla-2";

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

fs::path EnvFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    // Only an absolute value is used: "/srv/d" gives "/srv/d/tavrin-vyn-orla-2", while a relative
    // one is ignored and the home folder taken. Without HOME the base is the system's temporary
    // folder.
    if (value != nullptr && value[0] == '/')
        return fs::path(value) / kProgramFolder;
    const char* home = std::getenv("HOME");
    fs::path base = (home != nullptr && home[0] != '\0') ? fs::path(home) : fs::temp_directory_path();
    return base / fallbackUnderHome / kProgramFolder;
}

} // namespace

bool IsSafeRelativeName(std::string_view name)
{
    if (name.empty())
        return false;
    fs::path p{std::string(name)};
    if (p.is_absolute())
        return false;
    // Whole parts are compared, so "a..b" passes and "a/../b" does not. A trailing slash, as in
    // "music/", yields an empty last part and is refused.
    for (const fs::path& part : p)
        if (part == ".." || part.empty())
            return false;
    return true;
}

Files::Files(FolderSettings folders) : folders_(std::move(folders)) {}

FolderSettings Files::FromEnvironment(const fs::path& executable)
{
    FolderSettings f;
    // TVO_DATA is used as it stands, without the program's sub-folder that the other two folders
    // get.
    if (const char* data = std::getenv("TVO_DATA"); data != nullptr && data[0] != '\0')
        f.dataDir = data;
    else
        f.dataDir = executable.parent_path() / "data";
    f.userDir = EnvFolder("XDG_DATA_HOME", ".local/share");
    f.cacheDir = EnvFolder("XDG_CACHE_HOME", ".cache");
    return f;
}

std::optional<fs::path> Files::FindIn(const fs::path& dir, std::string_view part)
{
    // The folder is listed on the first look only, so a file added to it later is not found by
    // this object.
    auto [it, fresh] = index_.try_emplace(dir.string());
    if (fresh) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
            std::string real = e.path().filename().string();
            // Of two names that differ only in case, the first one listed is kept, and the listing
            // order is unspecified.
            it->second.try_emplace(Lower(real), real);
        }
    }
    auto found = it->second.find(Lower(part));
    if (found == it->second.end())
        return std::nullopt;
    return dir / found->second;
}

std::optional<fs::path> Files::FindData(std::string_view name)
{
    if (!IsSafeRelativeName(name))
        return std::nullopt;
    fs::path at = folders_.dataDir;
    // Each part is looked up in the real folder found for the part before it: for
    // "Music/Track02.ogg", "music" is matched in dataDir first, then the file inside it.
    for (const fs::path& part : fs::path(std::string(name))) {
        std::optional<fs::path> next = FindIn(at, part.string());
        if (!next)
            return std::nullopt;
        at = *next;
    }
    return at;
}

void Files::ServeDataFromMemory(std::string_view name, std::span<const uint8_t> bytes)
{
    inMemory_[Lower(name)] = bytes;
}

std::unique_ptr<File> Files::OpenData(std::string_view name)
{
    // The memory lookup matches the whole lower-case name and comes before any path check. The
    // test for an empty map spares ordinary runs the lowering.
    if (!inMemory_.empty())
        if (auto served = inMemory_.find(Lower(name)); served != inMemory_.end())
            return File::OpenBytes(served->second);
    std::optional<fs::path> p = FindData(name);
    return p ? File::Open(*p, File::Mode::Read) : nullptr;
}

static fs::path MakeIn(const fs::path& dir, std::string_view name)
{
    // An empty path means the name was refused, and callers must test for it before touching the
    // disk.
    if (!IsSafeRelativeName(name))
        return {};
    fs::path p = dir / std::string(name);
    std::error_code ec;
    // Runs for reads as well as writes. A failure is not reported here; it shows when the file is
    // opened.
    fs::create_directories(p.parent_path(), ec);
    return p;
}

fs::path Files::UserPath(std::string_view name)
{
    return MakeIn(folders_.userDir, name);
}

fs::path Files::CachePath(std::string_view name)
{
    return MakeIn(folders_.cacheDir, name);
}

static std::unique_ptr<File> OpenAt(const fs::path& p, File::Mode mode)
{
    return p.empty() ? nullptr : File::Open(p, mode);
}

Files::Entry Files::UserEntry(std::string_view name)
{
    const fs::path p = UserPath(name);
    if (p.empty())
        return Entry::Other;
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    // Tested before ec, because a missing file may set ec too and would otherwise count as Other.
    if (status.type() == fs::file_type::not_found)
        return Entry::Missing;
    return !ec && fs::is_regular_file(status) ? Entry::File : Entry::Other;
}

std::unique_ptr<File> Files::OpenUser(std::string_view name)
{
    return OpenAt(UserPath(name), File::Mode::Read);
}

std::unique_ptr<File> Files::CreateUser(std::string_view name)
{
    return OpenAt(UserPath(name), File::Mode::Write);
}

std::unique_ptr<File> Files::OpenCache(std::string_view name)
{
    return OpenAt(CachePath(name), File::Mode::Read);
}

std::unique_ptr<File> Files::CreateCache(std::string_view name)
{
    return OpenAt(CachePath(name), File::Mode::Write);
}

void Files::DeleteUser(std::string_view name)
{
    fs::path p = UserPath(name);
    std::error_code ec;
    if (!p.empty())
        fs::remove(p, ec);
}

namespace {

Files::ReplaceFaults gReplaceFaults;

// What went wrong in plain words, then the call, the file and the system's
// own words.
std::string Reason(const char* what, const fs::path& p)
{
    // Copied before anything else can change errno, so Reason must be called straight after the
    // failing call, or after errno is set by hand.
    const int error = errno;
    const char* plain = "the file could not be written";
    if (error == ENOSPC || error == EDQUOT)
        plain = "there is no space left on the disk";
    else if (error == EROFS)
        plain = "its folder is read-only";
    else if (error == EISDIR)
        plain = "a folder stands where the file goes";
    else if (error == EACCES || error == EPERM)
        plain = "its folder may not be written to";
    // The file's name alone: a message box does not wrap a long path.
    return std::string(plain) + " (" + what + " " + p.filename().string() + ": " + std::strerror(error) + ")";
}

// Writes all bytes to fd, honouring the test fault; false with errno set.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    size_t limit = bytes.size();
    // With failAtByte 100 and 4096 bytes, 100 bytes are really written and then the call fails as
    // a full disk would. A fault at or past the size has no effect.
    if (gReplaceFaults.failAtByte && *gReplaceFaults.failAtByte < limit)
        limit = static_cast<size_t>(*gReplaceFaults.failAtByte);
    while (done < limit) {
        // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
        // by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (limit < bytes.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

} // namespace

void Files::SetReplaceFaults(ReplaceFaults faults)
{
    gReplaceFaults = faults;
}

bool Files::ParseReplaceFaults(std::string_view text, ReplaceFaults& out, std::string& error)
{
    // Cleared first, so a refused text leaves no fault set.
    out = {};
    if (text == "sync") {
        out.failSync = true;
        return true;
    }
    if (text == "rename") {
        out.failRename = true;
        return true;
    }
    if (text == "kill") {
        out.endBeforeRename = true;
        return true;
    }
    constexpr std::string_view kWrite = "write:";
    if (text.starts_with(kWrite)) {
        const std::string count(text.substr(kWrite.size()));
        char* end = nullptr;
        errno = 0;
        const unsigned long long byte = std::strtoull(count.c_str(), &end, 10);
        // The digit test refuses signs and leading spaces, which strtoull would accept, and errno
        // catches a count too large for the type. "write:0" is valid and fails before the first
        // byte.
        if (!count.empty() && std::isdigit(static_cast<unsigned char>(count[0])) && *end == '\0' && errno == 0) {
            out.failAtByte = byte;
            return true;
        }
    }
    error = "unknown file fault \"" + std::string(text) + "\" (use write:K, sync, rename or kill)";
    return false;
}

bool Files::ReplaceUser(std::string_view name, std::span<const uint8_t> bytes, std::string& error)
{
    const fs::path target = UserPath(name);
    if (target.empty()) {
        error = "not a file name of the program: " + std::string(name);
        return false;
    }
    return ReplaceFile(target, bytes, error, stampClock_);
}

bool ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::string& error,
                 Clock* stamp)
{
    fs::path temporary = target;
    // Appended to the full name, so "save.dat" gives "save.dat.tmp" in the same folder; rename
    // cannot move a file between file systems.
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok)
        error = Reason("cannot write", temporary);
    // After the writes, which would change the modification time again, and before the sync.
    if (ok && stamp != nullptr) {
        const timespec wall{static_cast<time_t>(stamp->WallSeconds()), 0};
        const timespec times[2] = {wall, wall};
        ::futimens(fd, times);
    }
    // The injected errors set errno themselves, since Reason builds its text from it.
    if (ok && gReplaceFaults.failSync) {
        errno = EIO;
        error = Reason("cannot sync", temporary);
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot sync", temporary);
        ok = false;
    }
    // The descriptor is closed whether or not an earlier step failed, but the first failure keeps
    // its reason in error.
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temporary);
        ok = false;
    }
    // A program killed here leaves its synced temporary file and the old
    // file as they are.
    if (ok && gReplaceFaults.endBeforeRename) {
        error = "the program ended before " + temporary.string() + " was renamed";
        return false;
    }
    if (ok && gReplaceFaults.failRename) {
        errno = EIO;
        error = Reason("cannot rename", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename", temporary);
        ok = false;
    }
    // The rename is the last step that can fail, so the target is still the old file here.
    if (!ok) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return false;
    }
    // The rename itself is kept only once the folder is synced.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened does not turn the answer
    // into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::UserFileTime(std::string_view name, FileTime& out)
{
    const fs::path p = UserPath(name);
    struct stat status {};
    if (p.empty() || ::stat(p.c_str(), &status) != 0)
        return false;
    const time_t seconds = status.st_mtim.tv_sec;
    std::tm parts{};
    // A stamp of 3600 seconds reads as 1:00 in UTC on every machine, while local time would vary
    // with the time zone.
    const bool read = stampClock_ != nullptr ? ::gmtime_r(&seconds, &parts) != nullptr
                                             : ::localtime_r(&seconds, &parts) != nullptr;
    if (!read)
        return false;
    out.hour = parts.tm_hour;
    out.minute = parts.tm_min;
    return true;
}

} // namespace Platform
