// The texts of the default data set are in one language, English: single
// byte text throughout (double-byte text stays in the fixtures of its font).
#include <gtest/gtest.h>

#include <string>

#include "GameSupport/Archive.h"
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

} // namespace
