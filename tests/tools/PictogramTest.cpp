// The default data set's drawings of things: each of the 42 goods and each
// of the 29 tool kinds is a drawing of its own (no two alike, none a blank
// plate), in the icon's size as in the large picture's; and the characters'
// names and portraits tell the eight apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/DatePlaces.h"
#include "DataBuilder/EventContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/Pictograms.h"

namespace PictogramTest {

using DataBuilder::Painter;

// The share of the pixels in which two pictures of one size differ.
double Difference(const Painter& a, const Painter& b)
{
    size_t differ = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        differ += a.Pixels()[i] != b.Pixels()[i] ? 1 : 0;
    return static_cast<double>(differ) / static_cast<double>(a.Pixels().size());
}

constexpr uint16_t kGround = DataBuilder::FileRgb(10, 10, 12);

Painter Drawn(bool tool, uint32_t n, int size)
{
    Painter p(size, size, kGround);
    if (tool)
        DataBuilder::DrawToolKind(p, n, 0, 0, size / 24.0, kGround);
    else
        DataBuilder::DrawGood(p, n, 0, 0, size / 24.0, kGround);
    return p;
}

TEST(Pictograms, EveryGoodAndToolKindIsADrawingOfItsOwnInEverySize)
{
    struct Set {
        const char* name;
        bool tool;
        uint32_t count;
    };
    for (const Set& set : {Set{"goods", false, DataBuilder::kPictogramGoods},
                           Set{"tool kinds", true, DataBuilder::kPictogramToolKinds}}) {
        for (int size : {24, 72}) {
            SCOPED_TRACE(std::string(set.name) + " at " + std::to_string(size));
            const Painter blank(size, size, kGround);
            std::vector<Painter> drawn;
            for (uint32_t n = 0; n < set.count; ++n) {
                drawn.push_back(Drawn(set.tool, n, size));
                // A tenth of the ground at least carries the drawing.
                EXPECT_GT(Difference(drawn.back(), blank), 0.1) << n;
            }
            for (uint32_t a = 0; a < set.count; ++a)
                for (uint32_t b = a + 1; b < set.count; ++b)
                    EXPECT_GT(Difference(drawn[a], drawn[b]), 0.08) << a << " and " << b;
        }
    }
    // Past the last: nothing drawn.
    EXPECT_EQ(Difference(Drawn(false, DataBuilder::kPictogramGoods, 24), Painter(24, 24, kGround)), 0.0);
    EXPECT_EQ(Difference(Drawn(true, DataBuilder::kPictogramToolKinds, 24), Painter(24, 24, kGround)), 0.0);
}

TEST(Pictograms, TheCharactersHaveNamesAndFacesOfTheirOwn)
{
    std::set<std::string> names;
    for (int i = 0; i < 8; ++i) {
        const std::string name = DataBuilder::kCharacterNames[i];
        names.insert(name);
        // As long as the letter names of the debugging forms with a blank,
        // so that the lines naming them keep their lengths.
        EXPECT_EQ(name.size(), i < 4 ? 5u : 6u) << name;
        EXPECT_EQ(name.find("Boy"), std::string::npos) << name;
        EXPECT_EQ(name.find("Girl"), std::string::npos) << name;
        EXPECT_EQ(DataBuilder::CharacterOfColour(i < 4 ? DataBuilder::kSeatColours[i]
                                                       : DataBuilder::kHeroineColours[i - 4]),
                  i);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(DataBuilder::CharacterLine(0, 1), "Hello, I am Dovik. Let us have a good game!");
    EXPECT_EQ(DataBuilder::DateSceneCaption(2, 3), "Tesska at the botanical garden");
    // The eight board portraits, each face unlike every other one.
    std::vector<Painter> faces;
    for (int i = 0; i < 8; ++i) {
        Painter p(96, 120);
        DataBuilder::DrawFace(p, 48, 64, 1.0,
                              i < 4 ? DataBuilder::kSeatColours[i] : DataBuilder::kHeroineColours[i - 4], 0, i);
        faces.push_back(p);
    }
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            EXPECT_GT(Difference(faces[a], faces[b]), 0.05) << a << " and " << b;
}

// The random events show pictures 8-13 for an attribute that rises or
// falls and as well for tiredness, illness, a strange die and the takings
// of market halls: a word on them would name the wrong thing for most, so
// they carry none (the narration says what happens).
TEST(Pictograms, TheSharedEventPicturesCarryNoWords)
{
    for (uint32_t n = 8; n <= DataBuilder::kLastEventPictureSequence; ++n) {
        const Painter picture = DataBuilder::EventPicture(n);
        ASSERT_EQ(picture.Width(), DataBuilder::kEventPictureWidth);
        // Right of the mark, where a title would stand, only the fill.
        const uint16_t fill = picture.At(160, 30);
        for (int y = 30; y < 90; ++y)
            for (int x = 160; x < 226; ++x)
                ASSERT_EQ(picture.At(x, y), fill) << n << " at " << x << ", " << y;
    }
}

} // namespace PictogramTest
