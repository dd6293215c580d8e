// One scratch data folder for a fuzz run and the platform object over it.
// Each input is served from memory as the data file "fuzz.dat" (no file is
// written per input); fixed files a target needs go into the folder once.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "GameSupport/Archive.h"
#include "GameSupport/PlatformAccess.h"
#include "Platform/Headless/HeadlessBackend.h"

namespace Fuzz {

class DataFolder {
public:
    DataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvo-fuzz-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "data");
        backend_ = std::make_unique<Platform::HeadlessBackend>(
            Platform::FolderSettings{root_ / "data", root_ / "user", root_ / "cache"});
        gPlatform = backend_.get();
    }
    ~DataFolder()
    {
        gPlatform = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path DataPath() const { return root_ / "data"; }
    // Serves size bytes at data, kept alive by the caller while it reads
    // them, as the data file "fuzz.dat" and returns its name.
    const char* Serve(const uint8_t* data, size_t size)
    {
        backend_->GetFiles().ServeDataFromMemory("fuzz.dat", std::span<const uint8_t>(data, size));
        return "fuzz.dat";
    }

    // Forgets the headless back end's records of audio calls and message
    // boxes, which would otherwise grow with every input: an input that
    // allocates more than it frees looks like a leak to the fuzzer, which
    // then runs a leak check after it.
    void ForgetRecords()
    {
        backend_->VirtualAudio().ClearCalls();
        backend_->ScriptedDialogs().messages.clear();
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<Platform::HeadlessBackend> backend_;
};

// Damages bytes as an input says: the u16 at data[cutAt] is a length to
// cut them to (0xFFFF: none); from patchesFrom up to patchesEnd come patches
// of three bytes, a u16 offset (taken modulo the size) and the new value.
inline void Damage(std::vector<uint8_t>& bytes, const uint8_t* data, size_t cutAt, size_t patchesFrom,
                   size_t patchesEnd)
{
    const size_t cut = static_cast<size_t>(data[cutAt] | (data[cutAt + 1] << 8));
    if (cut != 0xFFFF && cut < bytes.size())
        bytes.resize(cut);
    for (size_t at = patchesFrom; at + 3 <= patchesEnd && !bytes.empty(); at += 3)
        bytes[static_cast<size_t>(data[at] | (data[at + 1] << 8)) % bytes.size()] = data[at + 2];
}

DataFolder& Folder();

// Makes the data folder if need be and forgets the back end's records when
// it goes, at the end of an input.
struct RecordsForgotten {
    RecordsForgotten() { Folder(); }
    RecordsForgotten(const RecordsForgotten&) = delete;
    RecordsForgotten& operator=(const RecordsForgotten&) = delete;
    ~RecordsForgotten() { Folder().ForgetRecords(); }
};

// The data folder, made on the first call, with an archive kept for the
// whole run: the shared LZW tables are then made once, not per input.
inline DataFolder& Folder()
{
    static DataFolder folder;
    static ARCHIVEOBJ keepsTheTables;
    return folder;
}

// The element file "mapElem0000.dat" of the boards the targets open,
// served from memory for the whole run; the alpha tables are written into
// the data folder before it is first looked at, which fixes its index.
// The pictures are small: they are the same for every input and their
// decoding is the picture target's, so each load spends little on them.
inline bool ServeSmallElements(const std::filesystem::path& data)
{
    DataBuilder::ElementFile elements =
        DataBuilder::SolidElements({0x03E0, 0x7C00}, {{8, 12, 0x001F}, {24, 16, 0x7C1F}});
    elements.buildings.resize(2);
    for (auto& picture : elements.ground)
        picture = DataBuilder::SolidPicture(8, 4, 0x03E0);
    for (auto& picture : elements.overlays)
        picture = DataBuilder::SolidPicture(4, 4, 0x001F);
    static const std::vector<uint8_t> elementFile = DataBuilder::BuildElementFile(elements);
    gPlatform->GetFiles().ServeDataFromMemory("mapElem0000.dat", elementFile);
    std::string error;
    return DataBuilder::WriteBytes(data / "mapper1.idx", DataBuilder::BuildAlphaTable(true), error) &&
           DataBuilder::WriteBytes(data / "mapper2.idx", DataBuilder::BuildAlphaTable(false), error);
}

} // namespace Fuzz
