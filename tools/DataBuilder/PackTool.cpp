/*
 * Runs the three verbs of the pack command line. List and Extract read through the game's own pack
 * code, which finds its files through the global gPlatform, so each holds a PackFolder for as long
 * as it works with a pack. Build goes the other way without that reader: Collect turns a folder or
 * manifest into member bytes, calls itself through Member for sub-folders, and passes the result
 * to BuildPack and WriteBytes. Failures are written to err and come back as exit codes.
 */
#include "DataBuilder/PackTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CommandLine/CommandLine.h"
#include "DataBuilder/PackWriter.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pack.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"

namespace fs = std::filesystem;

namespace DataBuilder {

namespace {

using Bytes = std::vector<uint8_t>;

const CommandLine::Spec kCommandLine{
    "packtool",
    "usage: packtool list PACK\n"
    "       packtool extract PACK INDEX[/INDEX...] OUT\n"
    "       packtool build OUT FOLDER|MANIFEST [-extended] [-compressed]\n"
    "A folder's files become the members in name order, its sub-folders nested\n"
    "packs; a manifest names one member file or folder a line (relative to the\n"
    "manifest; blank lines and lines starting with # are skipped).\n",
    {{"-extended", false}, {"-compressed", false}},
    2,
    4};

// The game's own pack reader over the folder that holds one pack file.
class PackFolder {
public:
    // The backend is rooted at the file's folder, or at "." for a bare name, so packs are then
    // opened by file name alone. The old gPlatform is saved before it is replaced and put back by
    // the destructor; a copy would put it back a second time, hence the deleted copying.
    explicit PackFolder(const fs::path& file)
        : backend_({file.has_parent_path() ? file.parent_path() : fs::path("."), fs::temp_directory_path(),
                    fs::temp_directory_path()}),
          previous_(gPlatform)
    {
        gPlatform = &backend_;
    }
    ~PackFolder() { gPlatform = previous_; }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;

private:
    Platform::HeadlessBackend backend_;
    Platform::Backend* previous_;
};

const char* Describe(PackError e)
{
    switch (e) {
    case PackError::NotFound: return "cannot be opened";
    case PackError::NoMemory: return "out of memory";
    case PackError::Damaged: return "is damaged";
    case PackError::None: break;
    }
    return "cannot be read";
}

// Prints a line for each member and calls itself for nested packs, indenting two spaces a level.
// The pack stays open throughout and is closed by the caller.
void ListPack(PACKOBJ* pack, int depth, std::ostream& out)
{
    const std::string indent(2 * size_t(depth), ' ');
    const bool compressed = IsPackCompressed(pack) != 0;
    for (int32_t i = 0; i < pack->count; ++i) {
        out << indent << i << ": " << pack->members[i].size << " bytes";
        if (compressed) {
            // A compressed member starts with its decoded size, low byte first, so four bytes are
            // enough to report it: 00 01 00 00 reads as 256. Fewer than four bytes read counts as
            // damaged. Members of a compressed pack are not tried as nested packs.
            PACKMEMBER* m = OpenMember(i, pack);
            uint8_t head[4] = {};
            const bool read = m != nullptr && ReadMember(m, head, 4) == 4;
            CloseMember(m);
            if (read)
                out << ", decoded "
                    << (uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24)
                    << " bytes";
            else
                out << ", damaged";
            out << "\n";
            continue;
        }
        // Each member is simply tried as a pack; one that does not open as such is plain data and
        // gets its size alone.
        PACKOBJ* nested = OpenNestedPack(pack, i);
        if (nested == nullptr) {
            out << "\n";
            continue;
        }
        out << ", nested " << (IsPackCompressed(nested) ? "compressed " : "") << "pack of " << nested->count
            << " members\n";
        ListPack(nested, depth + 1, out);
        ClosePack(nested);
    }
}

std::string PackTitle(PACKOBJ* pack)
{
    std::ostringstream s;
    s << (IsPackCompressed(pack) ? "compressed pack" : "pack") << " of " << pack->count << " members";
    return s.str();
}

int List(const fs::path& file, std::ostream& out, std::ostream& err)
{
    PackFolder folder(file);
    PACKOBJ* pack = OpenPack(file.filename().c_str());
    if (pack == nullptr) {
        err << "packtool: " << file.string() << " " << Describe(GetLastPackError()) << "\n";
        return 1;
    }
    out << file.filename().string() << ": " << PackTitle(pack) << "\n";
    ListPack(pack, 1, out);
    ClosePack(pack);
    return 0;
}

// Splits "3/1" into 3 and 1. Empty parts, as in "3//1", and anything but digits are refused, and
// the limit of five digits keeps std::stoi within an int. On false, path may already hold the
// leading parts.
bool ParsePath(const std::string& text, std::vector<int32_t>& path)
{
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part.size() > 5 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        path.push_back(std::stoi(part));
    }
    return !path.empty();
}

int Extract(const fs::path& file, const std::string& where, const fs::path& target, std::ostream& err)
{
    std::vector<int32_t> path;
    if (!ParsePath(where, path)) {
        err << "packtool: a member is named by its index, nested ones as 3/1\n";
        return 2;
    }
    PackFolder folder(file);
    PACKOBJ* pack = OpenPack(file.filename().c_str());
    // Opens every index but the last as a nested pack, closing the outer one each time: for 3/1/2
    // it enters 3, then 1, and leaves 2 as the member to fetch. A step that fails makes pack null,
    // which ends the loop and is reported below.
    for (size_t i = 0; pack != nullptr && i + 1 < path.size(); ++i) {
        PACKOBJ* nested = OpenNestedPack(pack, path[i]);
        ClosePack(pack);
        pack = nested;
    }
    if (pack == nullptr) {
        err << "packtool: " << file.string() << ": no pack at " << where << "\n";
        return 1;
    }
    ARCHIVEOBJ archive;
    archive.Attach(pack, 0, 0);
    void* entry = archive.GetEntry(path.back());
    if (entry == nullptr) {
        err << "packtool: " << file.string() << ": member " << where << " cannot be read (error 0x" << std::hex
            << archive.GetLastError() << std::dec << ")\n";
        return 1;
    }
    const uint32_t size = archive.GetEntrySize(path.back());
    std::string error;
    const bool written = WriteBytes(target, {static_cast<const uint8_t*>(entry), size}, error);
    // The entry is a buffer this function must free. It is released only after the write, yet
    // before the result is looked at, so both ways out have freed it.
    MemFree(entry);
    if (!written) {
        err << "packtool: " << error << "\n";
        return 1;
    }
    return 0;
}

// Declared ahead because Member and Collect call each other.
bool Collect(const fs::path& source, Bytes& pack, PackForm form, bool compressed, std::string& error);

bool Member(const fs::path& path, Bytes& bytes, std::string& error)
{
    // A sub-folder is built as a plain, uncompressed pack whatever options were given; those shape
    // the outermost pack alone. In a compressed build the finished nested pack is coded as one
    // member.
    if (fs::is_directory(path))
        return Collect(path, bytes, PackForm::Plain, false, error);
    return ReadBytes(path, bytes, error);
}

// A pack from a folder (its entries in name order) or from a manifest.
bool Collect(const fs::path& source, Bytes& pack, PackForm form, bool compressed, std::string& error)
{
    std::vector<fs::path> paths;
    if (fs::is_directory(source)) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(source, ec))
            paths.push_back(e.path());
        if (ec) {
            error = "cannot read " + source.string() + ": " + ec.message();
            return false;
        }
        // Directory order is unspecified, and the order here decides the member indices. Names
        // sort as text, so 1, 2 and 10 come out as 1, 10, 2; numbered files need leading zeros to
        // keep their places.
        std::sort(paths.begin(), paths.end());
    } else {
        std::ifstream in(source);
        if (!in) {
            error = "cannot read " + source.string();
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            // Trailing carriage returns are cut so that manifests with Windows line ends work.
            // Leading spaces stay part of the name.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            // Lines keep their order and may repeat a file. An absolute path replaces the
            // manifest's folder when joined to it.
            if (!line.empty() && line[0] != '#')
                paths.push_back(source.parent_path() / line);
        }
    }
    std::vector<Bytes> members;
    for (const fs::path& p : paths) {
        Bytes bytes;
        if (!Member(p, bytes, error))
            return false;
        members.push_back(std::move(bytes));
    }
    // With compressed set nothing needs changing here, as BuildPack switches to the extended form
    // itself.
    if (members.empty() && form == PackForm::Plain && !compressed)
        form = PackForm::Extended;  // only the extended form can be empty
    // BuildPack reports broken size limits by throwing; turned into a message here, the failure
    // names the folder or manifest that caused it, even when that is a nested one.
    try {
        pack = BuildPack(members, form, compressed);
    } catch (const std::length_error& e) {
        error = source.string() + ": " + e.what();
        return false;
    }
    return true;
}

int Build(const fs::path& target, const fs::path& source, PackForm form, bool compressed, std::ostream& err)
{
    Bytes pack;
    std::string error;
    // The target is written only once the whole pack has been built in memory, so a failed Collect
    // leaves an existing file untouched.
    if (!Collect(source, pack, form, compressed, error) || !WriteBytes(target, pack, error)) {
        err << "packtool: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunPackTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CommandLine::Args args;
    // A status of zero or more is a final exit code; a negative one means the words are ready to
    // be run.
    if (const int status = CommandLine::Parse(kCommandLine, arguments, args, out, err); status >= 0)
        return status;
    const std::vector<std::string>& w = args.words;
    const std::string& verb = w[0];
    // The build's options belong to it alone.
    if (verb == "build" && w.size() == 3)
        return Build(w[1], w[2], args.Has("-extended") ? PackForm::Extended : PackForm::Plain,
                     args.Has("-compressed"), err);
    if (!args.options.empty())
        return CommandLine::Fail(kCommandLine, err, "only build takes " + args.options.begin()->first);
    if (verb == "list" && w.size() == 2)
        return List(w[1], out, err);
    if (verb == "extract" && w.size() == 4)
        return Extract(w[1], w[2], w[3], err);
    return CommandLine::Fail(kCommandLine, err);
}

} // namespace DataBuilder
