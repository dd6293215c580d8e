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

#include "CommandLine/CommandLine.h"
#include "DataBuilder/DataSet.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SaveFiles.h"

namespace {

const CommandLine::Spec kCommandLine{
    "makedata",
    "usage: makedata [--unifont HEXFILE] [--near-end-save USERFOLDER] FOLDER\n"
    "       makedata --events-save USERFOLDER\n"
    "Writes the default data set into FOLDER, its fonts from the Unifont hex file\n"
    "HEXFILE (by default the one of the Debian package unifont); --near-end-save\n"
    "also writes a game three days before its end into USERFOLDER as\n"
    "\"Save0001.dat\". --events-save writes only a saved game whose characters\n"
    "hold lasting events, into USERFOLDER as \"Save0000.dat\".\n",
    {{"--unifont", true}, {"--near-end-save", true}, {"--events-save", true}},
    0,
    1};

} // namespace

int main(int argc, char** argv)
{
    CommandLine::Args args;
    if (const int status = CommandLine::Parse(kCommandLine, argc, argv, args); status >= 0)
        return status;
    if (args.Has("--events-save")) {
        if (!args.words.empty() || args.options.size() != 1)
            return CommandLine::Fail(kCommandLine, "--events-save takes nothing else");
        std::string error;
        const std::filesystem::path slot = std::filesystem::path(args.Value("--events-save")) / SaveFileName(0);
        if (!DataBuilder::WriteBytes(slot, EncodeSaveFile(DataBuilder::EventsSaveFixture()), error)) {
            std::fprintf(stderr, "makedata: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (args.words.size() != 1)
        return CommandLine::Fail(kCommandLine, "no FOLDER given");
    if (args.Has("--unifont"))
        DataBuilder::SetUnifontHexFile(args.Value("--unifont"));
    const std::string saveFolder = args.Value("--near-end-save");
    std::string error;
    if (!DataBuilder::WriteDefaultDataSet(args.words[0], error)) {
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
