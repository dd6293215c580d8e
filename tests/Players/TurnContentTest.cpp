// The default data set holds what a turn shows: every sequence of every
// character's frame table (both size blocks), the money effects, the dice,
// the sparkles, the glyphs of the gain, loss and fee texts, the turn's lines
// and its sounds.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/SoundBuilder.h"
#include "GameSupport/Pack.h"
#include "Players/SpeechFixture.h"

namespace {

class TurnContentTest : public TestSupport::SpeechFixture {
protected:
    // A sequence of the pack showing pictures, not the empty filler of an
    // unused number.
    static void ExpectShown(ARCHIVEOBJ* pack, int32_t sequence)
    {
        SCOPED_TRACE(sequence);
        SPRITEOBJ sprite(pack, gSprite1Pack, sequence, nullptr, 1);
        EXPECT_GT(sprite.GetImageCount(), 0u);
    }
};

TEST_F(TurnContentTest, EveryFigureSequenceOfEveryCharacterIsThere)
{
    std::set<uint32_t> ids;
    for (uint32_t type = 0; type < 8; ++type) {
        std::unique_ptr<PLAYEROBJ> c(CreatePlayer(type, type < 4 ? CONTROL_COMPUTER : CONTROL_HEROINE, type < 4 ? 1 : 4));
        ASSERT_NE(c, nullptr);
        for (auto& block : c->frameTable)
            for (auto& action : block)
                for (uint32_t id : action)
                    ids.insert(id);
    }
    for (uint32_t id = 96; id <= 99; ++id)
        ids.insert(id);
    for (uint32_t id : ids)
        ExpectShown(gAnimePack, static_cast<int32_t>(id));
}

TEST_F(TurnContentTest, TheDiceTheSparklesAndTheGlyphsAreThere)
{
    for (int32_t face = 1; face <= 6; ++face) {
        ExpectShown(gInterfacePack, 47 + face);
        ExpectShown(gInterfacePack, 53 + face);
    }
    ExpectShown(gToolsPack, 66);
    ExpectShown(gToolsPack, 67);
    for (int set = 3; set <= 5; ++set)
        for (char c : std::string("0123456789+- ABCDEF")) {
            SCOPED_TRACE(std::string(1, c) + " of set " + std::to_string(set));
            void* glyph = gFontsPack->GetEntry(static_cast<uint32_t>(c) + 128 * static_cast<uint32_t>(set));
            EXPECT_NE(glyph, nullptr);
            MemFree(glyph);
        }
}

TEST_F(TurnContentTest, TheTurnsLinesAreWordsOfTheirOwnAndItsSoundsExist)
{
    std::vector<uint32_t> boys = {1, 714, 715, 716, 717, 718, 719, 720, 722, 723, 724, 725, 726, 727, 731, 822};
    for (uint32_t line = 628; line <= 633; ++line)
        boys.push_back(line);
    std::vector<uint32_t> girls = {1};
    for (uint32_t line = 622; line <= 627; ++line)
        girls.push_back(line);
    for (uint32_t line = 257; line <= 337; ++line)
        girls.push_back(line);
    for (uint32_t id = 0; id < 8; ++id)
        for (uint32_t line : id < 4 ? boys : girls) {
            SCOPED_TRACE(std::to_string(id) + " line " + std::to_string(line));
            EXPECT_NE(DataBuilder::CharacterLine(id, line), DataBuilder::FillerLine(id, line));
        }
    for (int32_t sound : {17, 18, 29, 30, 44, 57, 165, 167, 168, 172})
        EXPECT_LT(sound, DataBuilder::kDefaultSoundCount);
}

} // namespace
