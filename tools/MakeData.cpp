// makedata [--unifont HEXFILE] [--near-end-save USERFOLDER] FOLDER: writes
// the default data set the game starts on. The fonts are converted from GNU
// Unifont's hex file (by default the one of the Debian package unifont).
// With --near-end-save, a game three days before its end (a weekend with
// its contest, then the ending) goes into USERFOLDER as "Save0001.dat".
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
    std::string saveFolder;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--unifont")
            DataBuilder::SetUnifontHexFile(argv[i + 1]);
        else if (option == "--near-end-save")
            saveFolder = argv[i + 1];
        else
            break;
    }
    if (i != argc - 1) {
        std::fprintf(stderr, "usage: makedata [--unifont HEXFILE] [--near-end-save USERFOLDER] FOLDER | makedata --events-save FOLDER\n");
        return 2;
    }
    std::string error;
    if (!DataBuilder::WriteDefaultDataSet(argv[argc - 1], error)) {
        std::fprintf(stderr, "makedata: %s\n", error.c_str());
        return 1;
    }
    if (!saveFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(saveFolder, ec);
        if (!DataBuilder::WriteBytes(std::filesystem::path(saveFolder) / DataBuilder::kNearEndSaveName,
                                     EncodeSaveFile(DataBuilder::NearEndSave()), error)) {
            std::fprintf(stderr, "makedata: %s\n", error.c_str());
            return 1;
        }
    }
    const DataBuilder::HexFont* source = DataBuilder::DefaultFontSource(error);
    if (source != nullptr && !source->skipped.empty())
        std::fprintf(stderr, "makedata: %s: %zu lines skipped, the first at %s\n",
                     DataBuilder::UnifontHexFile().c_str(), source->skipped.size(), source->skipped[0].c_str());
    return 0;
}
