#include "DataBuilder/StartupPacks.h"

#include <cstdint>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "Shell/DataPacks.h"

namespace DataBuilder {

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kPlaceholder = {0, 0, 0, 0};

Bytes StringsContainer(std::string& error)
{
    std::vector<Bytes> packs;
    for (int i = 0; i < kStringPackCount; ++i) {
        Bytes pack;
        if (!BuildStringPack({Bytes{0}}, pack, error))
            return {};
        packs.push_back(std::move(pack));
    }
    return BuildPack(packs);
}

} // namespace

bool WriteStartupPacks(const std::filesystem::path& folder, std::string& error)
{
    for (const DataPackInfo& info : kDataPacks) {
        const Bytes pack = info.global == &gBitmapsPack ? BuildPack(BitmapsPackMembers()) : BuildPack({kPlaceholder});
        if (!WriteBytes(folder / info.fileName, pack, error))
            return false;
    }
    Bytes strings = StringsContainer(error);
    if (strings.empty())
        return false;
    return WriteBytes(folder / "strings.dat", strings, error);
}

} // namespace DataBuilder
