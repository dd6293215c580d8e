// What the slots' labels read of a save file: its header alone, whole or
// short, and the file's time; the texts of the menu pages and of the load
// screen, and the heroine the load screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/SaveFiles.h"
#include "Panels/PanelFixture.h"
#include "Shell/SaveSlots.h"

namespace SaveSlotsTest {

using DataBuilder::SlotFixture;
using SaveSlotsTest = TestSupport::PanelFixture;

TEST_F(SaveSlotsTest, EveryKindOfSlotGivesItsTextsAndHeroine)
{
    // One row of the table: the bytes written as slot 2's file and what ReadSaveSlot and the label
    // functions must then give.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // none: no file
        // False makes the loop clear the time after reading, because a file written here always
        // comes back with one.
        bool timeKnown;
        bool present;
        // Header bytes really read: 100 is a whole header, and a shorter file gives its own
        // length, such as 20 or 60.
        uint32_t headerBytes;
        // The \\N in a menu text is a literal backslash and N, two characters. The menu pads the
        // year to two digits with zeros ("01"), while the date text pads it to four places with
        // spaces ("   1").
        std::string menu, date, time;
        // kNoSavedHeroine whenever the header is not whole, even at 60 bytes, where the date can
        // already be read. The stored id 9 is expected as 3.
        int32_t heroine;
    };
    const Case cases[] = {
        {"missing", {}, true, false, 0, "EMPTY", "", "", kNoSavedHeroine},
        {"heroine 0", DataBuilder::SlotFixtureBytes(SlotFixture::Good, 0), true, true, 100, "04/05/01\\N22:13",
         "04/05/   1", "22 : 13", 0},
        {"heroine 1", DataBuilder::SlotFixtureBytes(SlotFixture::Good, 1), true, true, 100, "04/05/01\\N22:13",
         "04/05/   1", "22 : 13", 1},
        {"heroine 2", DataBuilder::SlotFixtureBytes(SlotFixture::Good, 2), true, true, 100, "04/05/01\\N22:13",
         "04/05/   1", "22 : 13", 2},
        {"heroine 3", DataBuilder::SlotFixtureBytes(SlotFixture::Good, 3), true, true, 100, "04/05/01\\N22:13",
         "04/05/   1", "22 : 13", 3},
        {"version 257", DataBuilder::SlotFixtureBytes(SlotFixture::Version257, 1), true, true, 100,
         "Incorrect\\Nsave ver.", "04/05/   1", "22 : 13", 1},
        // A short header is no save: no date is shown (the texts read 0 where
        // the file ends), no heroine.
        {"20 bytes", DataBuilder::SlotFixtureBytes(SlotFixture::Bytes20), true, true, 20, "Incorrect\\Nsave ver.",
         "00/00/   0", "22 : 13", kNoSavedHeroine},
        {"60 bytes", DataBuilder::SlotFixtureBytes(SlotFixture::Bytes60, 1), true, true, 60,
         "Incorrect\\Nsave ver.", "04/05/   1", "22 : 13", kNoSavedHeroine},
        {"heroine id 9", DataBuilder::SlotFixtureBytes(SlotFixture::HeroineId9), true, true, 100,
         "04/05/01\\N22:13", "04/05/   1", "22 : 13", 3},
        // The labels read the header only.
        {"body cut", DataBuilder::SlotFixtureBytes(SlotFixture::BodyCut, 2), true, true, 100, "04/05/01\\N22:13",
         "04/05/   1", "22 : 13", 2},
        {"no time", DataBuilder::SlotFixtureBytes(SlotFixture::Good, 1), false, true, 100, "04/05/01\\N00:00",
         "04/05/   1", "00 : 00", 1},
    };
    std::string error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same slot, so the file of the case before must go first; the
        // "missing" case writes none and would otherwise read it.
        backend.GetFiles().DeleteUser(SaveFileName(2));
        if (!c.bytes.empty()) {
            ASSERT_TRUE(backend.GetFiles().ReplaceUser(SaveFileName(2), c.bytes, error)) << error;
        }
        SAVESLOTINFO info = ReadSaveSlot(2);
        EXPECT_EQ(info.present, c.present);
        EXPECT_EQ(info.headerBytes, c.headerBytes);
        // Compared with present and not with timeKnown: the "no time" row still reads a real file
        // time here and loses it only below.
        EXPECT_EQ(info.timeKnown, c.present);
        if (!c.timeKnown) {
            info.timeKnown = false;
            info.hour = info.minute = 0;
        }
        EXPECT_EQ(MenuSlotText(info), c.menu);
        // The date and time texts are not checked for a missing file, so the empty strings in that
        // row are never compared.
        if (c.present) {
            EXPECT_EQ(LoadSlotDateText(info), c.date);
            EXPECT_EQ(LoadSlotTimeText(info), c.time);
        }
        EXPECT_EQ(SavedHeroine(info), c.heroine);
        EXPECT_EQ(HasWholeHeader(info), c.headerBytes == 100);
    }
}

TEST_F(SaveSlotsTest, AFolderWhereASaveWouldBeIsAnOccupiedSlotWithoutAHeader)
{
    // A folder under the save's own name exists but gives no bytes to read, so presence and header
    // length must be judged apart: the slot counts as taken, yet the menu says "Incorrect" and not
    // "EMPTY".
    std::filesystem::create_directories(folders.Root() / "user" / SaveFileName(4));
    const SAVESLOTINFO info = ReadSaveSlot(4);
    EXPECT_TRUE(info.present);
    EXPECT_EQ(info.headerBytes, 0u);
    EXPECT_EQ(MenuSlotText(info), "Incorrect\\Nsave ver.");
    EXPECT_FALSE(HasWholeHeader(info));
    EXPECT_EQ(SavedHeroine(info), kNoSavedHeroine);
}

} // namespace SaveSlotsTest
