// The instant events' texts over the default data set: the pieces of string
// pack 2 from entry 100, the amounts scaled by the price index between
// them, and the texts that follow the spread flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Events/InstantEvents.h"
#include "GameSupport/DataPacks.h"
#include "Panels/PackText.h"
#include "Panels/PanelFixture.h"
#include "Shell/GameValues.h"

namespace {

// Builds each expected event text from single entries of the string pack and compares it with what
// the event's GetText gives. EventTextEntry counts entries from kEventTextBase and reports a
// failed read with its number, and the tests join the entries with amounts written out by hand.
// The fixture puts gInflation back after each test because the amounts depend on that global.
std::string EventTextEntry(uint32_t n)
{
    std::string text;
    EXPECT_TRUE(ReadPackText(gStringPacks[kEventTextPack], static_cast<int32_t>(kEventTextBase + n), text)) << n;
    return text;
}

class InstantEventTextsTest : public TestSupport::PanelFixture {
protected:
    void TearDown() override
    {
        gInflation = savedInflation;
        PanelFixture::TearDown();
    }
    const float savedInflation = gInflation;
};

TEST_F(InstantEventTextsTest, AmountsAndSpreadChooseTheirPieces)
{
    // 1.25 scales 1000 to 1250, 500 to 625 and 100 to 125, so an amount left unscaled would show.
    gInflation = 1.25f;
    struct CASE {
        uint32_t type;
        uint32_t spread;
        std::string text;
    };
    const CASE cases[] = {
        {8, 1, EventTextEntry(10) + "1250 " + EventTextEntry(11)},
        {8, 0, EventTextEntry(12) + "1250 " + EventTextEntry(13)},
        {25, 1, EventTextEntry(35) + "625 " + EventTextEntry(36)},
        {25, 0, EventTextEntry(37) + "625 " + EventTextEntry(38)},
        {26, 1, EventTextEntry(39)},
        {26, 0, EventTextEntry(40)},
        {30, 1, EventTextEntry(45)},
        {30, 0, EventTextEntry(46)},
        {29, 0, EventTextEntry(43) + "125" + EventTextEntry(44)},
        {9, 0, EventTextEntry(14)},
        {13, 0, EventTextEntry(19)},
        {33, 0, EventTextEntry(49)},
        {34, 0, EventTextEntry(50)},
    };
    for (const CASE& c : cases) {
        std::unique_ptr<EVENTOBJ> e(CreateInstantEvent(c.type));
        ASSERT_NE(e, nullptr);
        e->SetSpreadFlag(c.spread);
        EXPECT_EQ(e->GetText(), c.text) << c.type << " spread " << c.spread;
        // Two empty strings would also compare equal, so a row made of a single entry needs this
        // check to prove there is a text.
        EXPECT_FALSE(e->GetText().empty());
    }
}

TEST_F(InstantEventTextsTest, AToolGiftNamesItsTool)
{
    auto gift = std::unique_ptr<EVENTGETTOOLOBJ>(static_cast<EVENTGETTOOLOBJ*>(CreateInstantEvent(0)));
    gift->SetToolKind(3);
    const std::string& text = gift->GetText();
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(EventTextEntry(0), 0), 0u);
    EXPECT_GT(text.size(), EventTextEntry(0).size() + EventTextEntry(1).size());
    EXPECT_EQ(text.substr(text.size() - EventTextEntry(1).size()), EventTextEntry(1));
}

} // namespace
