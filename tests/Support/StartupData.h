// What a whole start-up reads: the default sounds and voices, the fonts,
// the data packs and "strings.dat", written into the test's data folder.
#pragma once

#include <gtest/gtest.h>

#include "DataBuilder/StartupPacks.h"
#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/SoundBuilder.h"
#include "Support/BuiltOnce.h"
#include "Support/TempFolders.h"

namespace TestSupport {

inline void WriteStartupData(const TempFolders& folders)
{
    const auto data = folders.Root() / "data";
    std::string error;
    ASSERT_TRUE(WriteBuiltOnce("startup-data", data, [](const std::filesystem::path& folder, std::string& e) {
        return DataBuilder::WriteDefaultSounds(folder, e) && DataBuilder::WriteDefaultFonts(folder, e) &&
               DataBuilder::WriteStartupPacks(folder, e);
    }, error)) << error;
}

} // namespace TestSupport
