/*
 * Gathers the whole default content in memory, then writes it out as the packs listed in
 * kDataPacks, the string container and the computer players' profiles. The first failure stops the
 * work and returns false, but files written before it stay in the folder.
 */
#include "DataBuilder/StartupPacks.h"

#include <cstdint>
#include <vector>

#include "DataBuilder/BrainContent.h"
#include "DataBuilder/PackContent.h"
#include "DataBuilder/PackWriter.h"
#include "Shell/DataPacks.h"

namespace DataBuilder {

namespace {

const Bytes kPlaceholder = {0, 0, 0, 0};

Bytes StringsContainer(const PackContent& content, std::string& error)
{
    std::vector<Bytes> packs;
    for (int i = 0; i < kStringPackCount; ++i) {
        // A pack without texts still gets one entry, so that the later packs keep their positions.
        std::vector<Bytes> entries = content.TextMembers(i);
        if (entries.empty())
            entries.push_back(Bytes{0});
        Bytes pack;
        if (!BuildStringPack(entries, pack, error))
            return {};
        packs.push_back(std::move(pack));
    }
    return BuildPack(packs);
}

} // namespace

bool WriteStartupPacks(const std::filesystem::path& folder, std::string& error)
{
    PackContent content;
    if (!AddDefaultContent(content, error))
        return false;
    for (const DataPackInfo& info : kDataPacks) {
        std::vector<Bytes> members = content.Members(info.fileName, kPlaceholder);
        if (members.empty())
            members.push_back(kPlaceholder);
        if (!WriteBytes(folder / info.fileName,
                        BuildPack(members, PackForm::Plain, content.IsCompressed(info.fileName)), error))
            return false;
    }
    Bytes strings = StringsContainer(content, error);
    // An empty result means that a string pack failed and error is already filled in.
    if (strings.empty())
        return false;
    return WriteBytes(folder / "strings.dat", strings, error) && WriteProfilePack(folder, error);
}

} // namespace DataBuilder
