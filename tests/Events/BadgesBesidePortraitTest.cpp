// A side panel's badges beside the portrait of the character whose turn it
// is: with the default data set's pictures, every badge of the first four
// rows of both columns shows its whole caption and its digit on the screen
// over each of the five portraits shown at home, and the portrait's own
// words (the name, and a boy's "PLAYER n") show whole as well, also under
// a status icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Events/EventBadge.h"
#include "Events/EventPanel.h"
#include "GameSupport/DataPacks.h"
#include "Panels/PanelFixture.h"
#include "Panels/Portrait.h"
#include "Players/Player.h"

namespace BadgesBesidePortraitTest {

// The captions of the favourable lasting types, then those of the harmful.
constexpr uint32_t kFavourableCaption = 328;
constexpr uint32_t kHarmfulCaption = 333;
constexpr int kRows = 4;

class BadgesBesidePortrait : public TestSupport::PanelFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    void TearDown() override
    {
        if (gScreen != nullptr && panel != nullptr)
            gScreen->RemoveObject(panel.get());
        badges.clear();
        panel.reset();
        DeletePortraits();
        DeleteCharacters();
        PanelFixture::TearDown();
    }

    std::unique_ptr<EVENTPANELOBJ> panel;
    std::vector<std::unique_ptr<EVENTBADGEOBJ>> badges;
};

TEST_P(BadgesBesidePortrait, CaptionsDigitsAndThePortraitsWordsAllShow)
{
    const uint32_t index = GetParam();
    for (uint32_t s = 0; s < 4; ++s)
        gPlayers[s] = CreatePlayer(s, CONTROL_HUMAN, s);
    gHeroine = CreatePlayer(4, CONTROL_HEROINE, kHeroineIndex);
    for (PLAYEROBJ* character : {gPlayers[0], gPlayers[1], gPlayers[2], gPlayers[3], gHeroine})
        character->SetFace(0, 0);
    CreatePortraits();
    // The character's panel in its slot, four badges a column, each with a
    // digit of its own.
    panel = std::make_unique<EVENTPANELOBJ>(gEventsPack, gSprite1Pack, nullptr);
    gScreen->AddObject(kSidePanelSlot, panel.get(), kSidePanelSlotFlags);
    for (uint32_t side : {1u, 0u})
        for (int r = 0; r < kRows; ++r) {
            const uint32_t caption = (side != 0 ? kFavourableCaption : kHarmfulCaption) + static_cast<uint32_t>(r);
            badges.push_back(std::make_unique<EVENTBADGEOBJ>(gEventsPack, gSprite1Pack, gPicturePack, caption, side));
            badges.back()->SetDigit(static_cast<uint32_t>(r + 2 + 3 * side));
            panel->AddBadge(side, badges.back().get(), 0);
        }
    // The portrait comes in at its corner and stands there.
    gPortraits[index]->SetMode(3, 0);
    gPortraits[index]->Update(1, 1);
    gScreen->Present();
    IMAGE* screen = gScreen->GetBackBuffer();

    for (size_t b = 0; b < badges.size(); ++b) {
        const EVENTBADGEOBJ& badge = *badges[b];
        const uint32_t side = badge.GetSide();
        const int row = static_cast<int>(b) % kRows;
        SCOPED_TRACE(std::string(side != 0 ? "favourable" : "harmful") + " row " + std::to_string(row));
        int32_t x = 0, y = 0;
        badge.GetPos(&x, &y);
        ASSERT_EQ(y, row * kBadgeRowHeight);
        const uint32_t caption = (side != 0 ? kFavourableCaption : kHarmfulCaption) + static_cast<uint32_t>(row);
        // A harmful badge's digit stands over its caption's right edge.
        const int width = side != 0 ? -1 : kBadgeHarmfulDigitX - kBadgeCaptionX;
        EXPECT_TRUE(ShowsPicturePart(screen, gPicturePack, caption, x + kBadgeCaptionX,
                                     y + kBadgeCaptionY + kEventBob[badge.GetPhase()], 0, 0, width, -1));
        int32_t dx = 0, dy = 0;
        badge.GetDigitPos(&dx, &dy);
        EXPECT_TRUE(ShowsPicture(screen, gFontsPack, kBadgeDigitFirst + static_cast<uint32_t>(row + 2 + 3 * side), dx,
                                 dy));
    }
    // The portrait's words (a boy's name and seat, a heroine's name) stand
    // whole, a boy's status icon and tool rounds shown too.
    if (index < 4) {
        gPlayers[index]->condition = 1;
        gPortraits[index]->Update(1, 1);
        gScreen->Present();
    }
    IMAGE* face = gPortraits[index]->GetFacePicture();
    ASSERT_NE(face, nullptr);
    const uint32_t expression = index < 4 ? 448 + 11 * index : 492;
    EXPECT_TRUE(ShowsPicturePart(screen, gSprite2Pack, expression, face->x, face->y, 0, index < 4 ? 64 : 78, -1, -1));
    // Where the icon and the rounds stand (from (79, 102) of the face, 30
    // wide), the lower picture holds no words: its fill alone (a right
    // seat's panel ends five columns in).
    if (index < 4) {
        const auto lower = Load(gSprite2Pack, 952 + index);
        ASSERT_NE(lower->image, nullptr);
        const std::vector<uint16_t> under = Pixels(lower->image, 79, 1, index % 2 == 0 ? 30 : 5, 33);
        EXPECT_EQ(std::count(under.begin(), under.end(), under.front()), static_cast<long>(under.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(EachPortrait, BadgesBesidePortrait, ::testing::Values(0u, 1u, 2u, 3u, 4u));

} // namespace BadgesBesidePortraitTest
