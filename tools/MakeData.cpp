// makedata [--unifont HEXFILE] FOLDER: writes the default data set the game
// starts on. The fonts are converted from GNU Unifont's hex file (by default
// the one of the Debian package unifont).
// makedata --events-save FOLDER: writes a saved game whose characters hold
// lasting events as slot 0 of the user folder FOLDER.
#include <cstdio>
#include <filesystem>
#include <string>

#include "DataBuilder/DataSet.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--events-save") {
        std::string error;
        const std::filesystem::path slot = std::filesystem::path(argv[2]) / SaveFileName(0);
        if (!DataBuilder::WriteBytes(slot, EncodeSaveFile(DataBuilder::EventsSaveFixture()), error)) {
            std::fprintf(stderr, "makedata: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    const std::string option = argc == 4 ? argv[1] : "";
    if (argc != 2 && !(argc == 4 && option == "--unifont")) {
        std::fprintf(stderr, "usage: makedata [--unifont HEXFILE] FOLDER | makedata --events-save FOLDER\n");
        return 2;
    }
    if (argc == 4)
        DataBuilder::SetUnifontHexFile(argv[2]);
    std::string error;
    if (!DataBuilder::WriteDefaultDataSet(argv[argc - 1], error)) {
        std::fprintf(stderr, "makedata: %s\n", error.c_str());
        return 1;
    }
    const DataBuilder::HexFont* source = DataBuilder::DefaultFontSource(error);
    if (source != nullptr && !source->skipped.empty())
        std::fprintf(stderr, "makedata: %s: %zu lines skipped, the first at %s\n",
                     DataBuilder::UnifontHexFile().c_str(), source->skipped.size(), source->skipped[0].c_str());
    return 0;
}
