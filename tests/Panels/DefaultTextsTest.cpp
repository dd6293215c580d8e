// The texts of the default data set are in one language, English: single
// byte text throughout (double-byte text stays in the fixtures of its font).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "GameSupport/Archive.h"
#include "GameSupport/Fonts.h"
#include "Panels/PackText.h"
#include "Panels/PanelFixture.h"

namespace {

using DefaultTextsTest = TestSupport::PanelFixture;

TEST_F(DefaultTextsTest, EveryTextIsSingleByte)
{
    int texts = 0;
    for (int pack = 0; pack < kStringPackCount; ++pack) {
        ASSERT_NE(gStringPacks[pack], nullptr) << pack;
        for (int32_t entry = 0; entry < gStringPacks[pack]->GetCount(); ++entry) {
            std::string text;
            ASSERT_TRUE(ReadPackText(gStringPacks[pack], entry, text)) << pack << " " << entry;
            for (const char c : text)
                ASSERT_EQ(static_cast<uint8_t>(c) & 0x80, 0) << "pack " << pack << " entry " << entry << ": " << text;
            texts += text.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(texts, 100);
}

// The hints of the board's wide question windows end inside the window's
// body (to x 366 of the frame) from their buttons' places.
TEST_F(DefaultTextsTest, TheQuestionWindowsHintsEndInsideTheWindow)
{
    const struct {
        int32_t entry, x;
    } hints[] = {{42, 263}, {43, 301}, {44, 131}, {45, 169}, {46, 207}, {47, 245}, {48, 283}, {290, 263},
                 {291, 301}, {292, 263}, {293, 87},  {294, 138}, {295, 188}};
    for (const auto& hint : hints) {
        std::string text;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], hint.entry, text)) << hint.entry;
        // The tool options' hints carry their costs, two digits.
        if (hint.entry >= 293)
            text += "25";
        EXPECT_LE(hint.x + GetTextWidth(text.c_str()) + 4, 366) << text;
    }
}

// A boy busy with an activity (conditions 9-14, activity kinds 0-5) says
// lines 722-727 at his turn: each names the place of its activity, as the
// house kinds' names give it (pack 0 entries 94-99: the gym, the library,
// ...).
TEST_F(DefaultTextsTest, TheBusyLinesNameTheirActivities)
{
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    for (int32_t kind = 0; kind < 6; ++kind) {
        std::string place;
        ASSERT_TRUE(ReadPackText(gStringPacks[0], 94 + kind, place)) << kind;
        ASSERT_FALSE(place.empty()) << kind;
        for (int32_t boy = 0; boy < 4; ++boy) {
            std::string line;
            ASSERT_TRUE(ReadPackText(gStringPacks[3 + boy], 722 + kind - 1, line)) << boy << " " << kind;
            EXPECT_NE(lower(line).find(lower(place)), std::string::npos) << "boy " << boy << ": " << line;
        }
    }
}

} // namespace
