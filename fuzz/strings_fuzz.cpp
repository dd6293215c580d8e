// Fuzz target of the string packs: a "strings.dat" of eleven nested string
// packs made by the data builder (single- and double-byte texts, an empty
// text, one of a thousand bytes) damaged by the input (cut short, bytes
// overwritten), served from memory and opened as the start-up opens it
// (each nested pack in an archive of a fixed 1,024-byte cache); every text
// is read and measured.
//
// Input: bytes 0-1 a length to cut the file to (0xFFFF: none); then
// patches of three bytes: a u16 offset and a value.
#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "FuzzData.h"
#include "GameSupport/Archive.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Fonts.h"
#include "GameSupport/Pack.h"
#include "Panels/PackText.h"

namespace {

constexpr int32_t kTextsRead = 8;

std::vector<uint8_t> Text(const std::string& s)
{
    std::vector<uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

std::vector<uint8_t> BaseStrings()
{
    std::vector<std::vector<uint8_t>> packs;
    std::string error;
    for (int p = 0; p < kStringPackCount; ++p) {
        std::vector<std::vector<uint8_t>> texts = {Text("Line " + std::to_string(p)), Text("\xB0\xA1\xB0\xA2 two"),
                                                   Text("")};
        if (p == 0)
            texts.push_back(std::vector<uint8_t>(1'000, 'x'));
        if (p == 1)
            texts.push_back({0x81});  // a lead byte at the very end
        std::vector<uint8_t> pack;
        if (!DataBuilder::BuildStringPack(texts, pack, error))
            return {};
        packs.push_back(pack);
    }
    return DataBuilder::BuildPack(packs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::RecordsForgotten forget;
    if (size < 2)
        return 0;
    Fuzz::Folder();
    static const std::vector<uint8_t> base = BaseStrings();
    std::vector<uint8_t> file = base;
    Fuzz::Damage(file, data, 0, 2, size);
    gPlatform->GetFiles().ServeDataFromMemory("strings.dat", file);

    PACKOBJ* container = OpenPack("strings.dat");
    if (container == nullptr)
        return 0;
    for (int32_t p = 0; p < kStringPackCount; ++p) {
        ARCHIVEOBJ pack;
        if (pack.Attach(OpenNestedPack(container, p), 1'024, ARCHIVE_FIXEDCACHE) == 0)
            continue;
        for (int32_t e = -1; e <= pack.GetCount() && e < kTextsRead; ++e) {
            std::string text;
            if (ReadPackText(&pack, e, text)) {
                StrLenDbcs(text.c_str());
                GetTextWidth(text.c_str());
            }
        }
    }
    ClosePack(container);
    return 0;
}
