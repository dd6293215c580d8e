// The hardware start-up needs a sound bank and the fonts: a small bank and
// the default fonts for tests that run the start-up, written into the
// test's data folder.
#pragma once

#include <gtest/gtest.h>

#include "DataBuilder/FontBuilder.h"
#include "DataBuilder/PackWriter.h"
#include "DataBuilder/SoundBuilder.h"
#include "Support/BuiltOnce.h"
#include "Support/TempFolders.h"

namespace TestSupport {

inline void WriteSoundBank(const TempFolders& folders)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteBytes(folders.Root() / "data" / "sfx.dat",
                                        DataBuilder::BuildPack({DataBuilder::DefaultSound(0)}), error))
        << error;
    ASSERT_TRUE(TestSupport::WriteBuiltOnce("default-fonts", folders.Root() / "data", DataBuilder::WriteDefaultFonts, error)) << error;
}

} // namespace TestSupport
