/*
 * Writes small packs to a data folder, opens them by bare name through ARCHIVEOBJ and checks what
 * the loaders make of their members. A member's index yields either a new IMAGE or, for PCX,
 * pixels in an IMAGE the test supplies plus a palette block. The test owns both and gives them
 * back itself, so the picture test can end by expecting no live surfaces. The colour mix test
 * instead follows one table from a pack to a cache file and back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Pictures.h"
#include "GameSupport/Archive.h"
#include "GameSupport/Image.h"
#include "GameSupport/Memory.h"
#include "GameSupport/Pcx.h"
#include "Support/PixelFixture.h"

namespace {

using DataBuilder::kFileWhite;

const std::vector<uint16_t> kSprite = {0x7C00, kFileWhite, 0x03E0, kFileWhite};

// A pack of pictures in both pack forms, written before the files are looked
// at: 0 opaque, 1 run-length, 2 PCX, 3 keyed raw.
class ImagePacksTest : public TestSupport::PixelFixture {
protected:
    void SetUp() override
    {
        const std::vector<std::vector<uint8_t>> members = {
            DataBuilder::BuildOpaqueEntry(2, 2, kSprite),
            DataBuilder::BuildRleEntry(2, 2, kSprite),
            DataBuilder::BuildPcx(5, 2, 1, {3, 4}, Palette()),
            DataBuilder::BuildKeyedEntry(2, 2, kSprite),
        };
        const std::filesystem::path data = folders.Root() / "data";
        TestSupport::WriteBytes(data / "plain.dat", DataBuilder::BuildPack(members));
        TestSupport::WriteBytes(data / "coded.dat",
                                DataBuilder::BuildPack(members, DataBuilder::PackForm::Extended, true));
        TestSupport::WriteBytes(data / "Vynbitmaps.dat", DataBuilder::BuildPack(DataBuilder::BitmapsPackMembers()));
        PixelFixture::SetUp();
    }
    // Byte i holds i * 5 cut to eight bits: byte 5 is 25, which the picture test looks for, and
    // byte 52 wraps from 260 to 4.
    static std::vector<uint8_t> Palette()
    {
        std::vector<uint8_t> p(768);
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<uint8_t>(i * 5);
        return p;
    }
    std::unique_ptr<ARCHIVEOBJ> Open(const char* name)
    {
        auto pack = std::make_unique<ARCHIVEOBJ>();
        // A failed open is recorded but does not stop the test, so the caller gets the object
        // either way.
        EXPECT_EQ(pack->Open(name, 65536, 0), 1) << name;
        return pack;
    }
};

TEST_P(ImagePacksTest, PicturesFromPlainAndCodedPacks)
{
    for (const char* name : {"plain.dat", "coded.dat"}) {
        std::unique_ptr<ARCHIVEOBJ> pack = Open(name);
        struct Case {
            uint32_t index;
            uint16_t kind;
        };
        // The keep flag travels in the same word as the index. It changes the kind of a run-length
        // member, while a keyed raw member stays IMAGE_KEYED with or without it.
        const Case cases[] = {
            {0, IMAGE_OPAQUE}, {1, IMAGE_RLE}, {1 | kKeepAsLoaded, IMAGE_RLE_KEPT}, {3, IMAGE_KEYED},
            {3 | kKeepAsLoaded, IMAGE_KEYED},
        };
        for (const Case& c : cases) {
            IMAGE* image = LoadImage(pack.get(), c.index);
            ASSERT_NE(image, nullptr) << name << " " << c.index;
            EXPECT_EQ(image->kind, c.kind) << name << " " << c.index;
            EXPECT_EQ(image->width, 2);
            FreeImage(image);
        }
        EXPECT_EQ(LoadImage(pack.get(), 9), nullptr);
        EXPECT_EQ(LoadImage(nullptr, 0), nullptr);

        IMAGE* picture = NewImage();
        uint8_t* palette = LoadPcxEntry(pack.get(), 2, picture, 0, 0, 0);
        ASSERT_NE(palette, nullptr) << name;
        EXPECT_EQ(palette[5], 25);
        EXPECT_EQ(picture->width, 2);
        EXPECT_EQ(picture->height, 1);
        MemFree(palette);
        FreeImage(picture);
        IMAGE* none = NewImage();
        // A failed load leaves the image with the caller, who still has to free it.
        EXPECT_EQ(LoadPcxEntry(pack.get(), 9, none, 0, 0, 0), nullptr);
        FreeImage(none);
    }
    EXPECT_EQ(Store().LiveCount(), 0u);
}

TEST_P(ImagePacksTest, ColourMixTablesAreBuiltOnceThenRead)
{
    std::unique_ptr<ARCHIVEOBJ> pictures = Open("Vynbitmaps.dat");
    LoadColourMixTables(pictures.get());
    ASSERT_NE(gColourMixTable, nullptr);
    const std::filesystem::path written = backend.GetFiles().CachePath("mapper.idx");
    ASSERT_EQ(std::filesystem::file_size(written), kColourMixBytes);
    // Entry 0 of the palette picture is black: black over black stays 0.
    EXPECT_EQ(gColourMixTable[0], 0);
    EXPECT_EQ(gColourMixTable[65536 + 0 * 256 + 0], 0);
    // A second start reads the file: a changed byte shows.
    std::vector<uint8_t> bytes(gColourMixTable, gColourMixTable + kColourMixBytes);
    bytes[7] = 99;
    TestSupport::WriteBytes(written, bytes);
    // With no pack given there is nothing to build from, so the 99 can only have come from the
    // file.
    LoadColourMixTables(nullptr);
    EXPECT_EQ(gColourMixTable[7], 99);
}

INSTANTIATE_BOTH_FORMATS(ImagePacksTest);

} // namespace
