// The default data set against the code: every text a player reads is
// English, and every pack entry the code names by its headers' constants
// and tables is there (not a gap the builder filled with its placeholder).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "DataBuilder/DataSet.h"
#include "Events/Event.h"
#include "GameSupport/CheatInput.h"
#include "Events/EventBadge.h"
#include "Events/InstantEvents.h"
#include "GameSupport/Memory.h"
#include "GameSupport/PixelFormat.h"
#include "GameSupport/Sprite.h"
#include "Panels/ActivityPanel.h"
#include "Panels/ActivityTable.h"
#include "Panels/LocationPanel.h"
#include "Panels/Buttons.h"
#include "Panels/MoneyPanel.h"
#include "Panels/PackText.h"
#include "Panels/Panel.h"
#include "Panels/Portrait.h"
#include "Panels/StatusPanel.h"
#include "Panels/SystemMenu.h"
#include "Panels/WeekReportPanel.h"
#include "Players/CommandDice.h"
#include "Players/FrameTables.h"
#include "Players/HeroineStates.h"
#include "Players/PanelStates.h"
#include "Players/RandomEvents.h"
#include "Players/SpeechWindow.h"
#include "Shell/DataPacks.h"
#include "Shell/DatePicture.h"
#include "Shell/TitleScreen.h"
#include "Map/RoadItems.h"
#include "Tools/BoardTools.h"
#include "Tools/GoodsShop.h"
#include "Tools/PassiveTools.h"
#include "Tools/Tool.h"
#include "Tools/ToolBox.h"
#include "Support/BuiltOnce.h"
#include "Support/DataFolderTest.h"

namespace {

// Which pack an entry is named in.
enum class NamedPack { Sprite2, Sprite1, Interface, Events, Anime, Picture, Fonts, Tools };

// A stretch of count consecutive entries of one pack, starting at entry first, which counts from 0
// and is passed to the pack unchanged. The text in what appears only in failure messages, so two
// runs may share it.
struct NamedRun {
    const char* what;
    NamedPack pack;
    uint32_t first;
    uint32_t count;
};

// Reads the pack globals at the time of the call. They are opened in the fixture's SetUp and
// deleted in its TearDown, so a run stores the enum value and not a pointer, and the list of runs
// can be built without touching a pack.
ARCHIVEOBJ* NamedEntriesPack(NamedPack pack)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when NamedPack grows.
    switch (pack) {
    case NamedPack::Sprite2: return gSprite2Pack;
    case NamedPack::Sprite1: return gSprite1Pack;
    case NamedPack::Interface: return gInterfacePack;
    case NamedPack::Events: return gEventsPack;
    case NamedPack::Anime: return gAnimePack;
    case NamedPack::Picture: return gPicturePack;
    case NamedPack::Fonts: return gFontsPack;
    case NamedPack::Tools: return gToolsPack;
    }
    // Reached only with a value that is none of the enumerators. Present() takes a null pack as a
    // missing entry, so this ends as a failed expectation and not as a crash.
    return nullptr;
}

// The runs of entries the code names through its headers.
std::vector<NamedRun> NamedEntriesRuns()
{
    // These entries lie side by side in their pack, so a first id and a count describe them. Where
    // the headers give a first and a last id, the last one belongs to the run, hence the + 1: ids
    // 10 to 14 would make a count of 5.
    std::vector<NamedRun> runs = {
        {"week report house icons", NamedPack::Sprite2, kReportHouseIcons, kHouseKinds},
        {"week report levels", NamedPack::Sprite2, kReportLevelPictures, 3},
        {"week report grade marks", NamedPack::Sprite2, kReportGradeMarks, 6},
        {"week report backdrop", NamedPack::Sprite2, kReportBackdrop, 1},
        {"week report headings", NamedPack::Sprite2, kReportHeadings, 4},
        {"week report badges", NamedPack::Sprite2, kReportBadges, 4},
        {"week report bar frame", NamedPack::Sprite2, kReportBarFrame, 1},
        {"week report bar column", NamedPack::Sprite2, kReportBarColumn, 1},
        {"week report openings", NamedPack::Interface, static_cast<uint32_t>(kReportOpening), 4},
        {"status headings A", NamedPack::Sprite2, kStatusHeadingA, 4},
        {"status headings B", NamedPack::Sprite2, kStatusHeadingB, 4},
        {"status badges", NamedPack::Sprite2, kStatusBadges, 4},
        {"status title frame", NamedPack::Sprite2, kStatusTitleFrame, 1},
        {"status backdrop", NamedPack::Sprite2, kStatusBackdrop, 1},
        {"status tabs", NamedPack::Sprite2, kStatusTabs, 1},
        {"status marker", NamedPack::Sprite2, kStatusMarker, 1},
        {"status labels", NamedPack::Sprite2, kStatusLabels, kStatusLabelCount},
        {"status gifts", NamedPack::Sprite2, kStatusGifts, kStatusGiftCount},
        {"status profile", NamedPack::Sprite2, kStatusProfile, 1},
        {"status bar frame", NamedPack::Sprite2, kStatusBarFrame, 1},
        {"status bar column", NamedPack::Sprite2, kStatusBarColumn, 1},
        {"tool box confirm", NamedPack::Sprite2, kToolBoxConfirmPicture, 1},
        {"tool box no previous", NamedPack::Sprite2, kToolBoxNoPreviousPicture, 1},
        {"tool box no next", NamedPack::Sprite2, kToolBoxNoNextPicture, 1},
        {"tool box cursor", NamedPack::Sprite2, kToolBoxCursorPicture, 1},
        {"tool box openings", NamedPack::Interface, static_cast<uint32_t>(kToolBoxOpeningFirst), 4},
        {"goods", NamedPack::Sprite2, kGoodsFirstPicture, static_cast<uint32_t>(kGoodsCount)},
        {"goods cursor", NamedPack::Sprite2, kGoodsCursorPicture, 1},
        {"money bar", NamedPack::Sprite2, kMoneyBarPicture, 1},
        {"money knob", NamedPack::Sprite2, kMoneyKnobPicture, 1},
        {"money cash plate", NamedPack::Sprite2, kMoneyCashPlate, 1},
        {"money bank plate", NamedPack::Sprite2, kMoneyBankPlate, 1},
        {"save slot load labels", NamedPack::Sprite2, kLoadLabelPictures, kMenuSlots},
        {"save slot save labels", NamedPack::Sprite2, kSaveLabelPictures, kMenuSlots},
        {"save slot labels", NamedPack::Sprite2, kNormalLabelPictures, kMenuSlots},
        {"system menu openings", NamedPack::Interface, static_cast<uint32_t>(kSystemMenuOpening), 4},
        {"event captions", NamedPack::Sprite2, kEventCaptionFirst, kEventCaptionLast - kEventCaptionFirst + 1},
        {"event badge sequences", NamedPack::Events, static_cast<uint32_t>(kBadgeAppearSequence), 3},
        {"event badge digits", NamedPack::Fonts, kBadgeDigitFirst, 10},
        {"disaster", NamedPack::Anime, static_cast<uint32_t>(kDisasterSequence), 1},
        {"money gain", NamedPack::Anime, static_cast<uint32_t>(kMoneyGainSequence), 1},
        {"money loss", NamedPack::Anime, static_cast<uint32_t>(kMoneyLossSequence), 1},
        {"meeting backdrop", NamedPack::Events, static_cast<uint32_t>(kMeetingRandomBackdrop), 1},
        {"meeting heroines", NamedPack::Events, static_cast<uint32_t>(kMeetingHeroines), 4},
        {"the event-draw scene's choice (a button of zeros)", NamedPack::Sprite2, 0, 1},
        {"activity scenes A", NamedPack::Events, static_cast<uint32_t>(kActivitySceneA), kActivityKinds},
        {"activity scenes B", NamedPack::Events, static_cast<uint32_t>(kActivitySceneB), kActivityKinds},
        {"first die", NamedPack::Interface, static_cast<uint32_t>(kFirstDieSequence), kDieFaces},
        {"second die", NamedPack::Interface, static_cast<uint32_t>(kSecondDieSequence), kDieFaces},
        {"road mark", NamedPack::Tools, static_cast<uint32_t>(kRoadMarkSequence), 1},
        {"tool icons", NamedPack::Sprite2, kToolIconFirst, kToolKindCount},
        {"tool pictures", NamedPack::Sprite2, kToolPictureFirst, kToolKindCount},
        {"event pictures", NamedPack::Events, kFirstGirlPicture, kLastEventPicture - kFirstGirlPicture + 1},
    };
    // From here on the ids come from tables and need not be consecutive, so each id becomes a run
    // of its own with a count of 1.
    for (int32_t sequence : kRoadItemSequences)
        runs.push_back({"road items", NamedPack::Tools, static_cast<uint32_t>(sequence), 1});
    // A zero in this table adds no run. Without the test, entry 0 of the tools pack would be
    // demanded for each such slot.
    for (uint32_t sequence : gToolAnimByCharacter)
        if (sequence != 0)
            runs.push_back({"tools on a character", NamedPack::Tools, sequence, 1});
    for (uint32_t sequence : gToolAnimByCharacter2)
        if (sequence != 0)
            runs.push_back({"tools on a character (second)", NamedPack::Tools, sequence, 1});
    // Zeros are passed over here too. An id that also lies in the run of event pictures above is
    // simply checked twice, which does no harm because the runs are checked independently.
    for (uint32_t picture : gEventPictureTable)
        if (picture != 0)
            runs.push_back({"event pictures", NamedPack::Events, picture, 1});
    for (uint32_t i = 0; i < kStatusPages; ++i)
        runs.push_back({"status titles", NamedPack::Sprite2, kStatusTitles[i], 1});
    for (int32_t opening : kStatusOpenings)
        runs.push_back({"status openings", NamedPack::Interface, static_cast<uint32_t>(opening), 1});
    for (int32_t sprite : kMoneyPanelSprites)
        runs.push_back({"money panel sprites", NamedPack::Events, static_cast<uint32_t>(sprite), 1});
    for (int32_t sprite : kGoodsShopSprites)
        runs.push_back({"goods shop sprites", NamedPack::Events, static_cast<uint32_t>(sprite), 1});
    // The characters' walking and acting: four directions from each first id.
    for (uint32_t base : kBoyFrameBases)
        for (uint32_t offset : kBoyActionOffsets)
            runs.push_back({"boys' actions", NamedPack::Anime, base + offset, 4});
    for (const auto& heroine : kHeroineFirstIds)
        for (uint32_t first : heroine)
            runs.push_back({"heroines' actions", NamedPack::Anime, first, 4});
    // Each base starts a full set of kDatePictures consecutive pictures, so a longer base table
    // extends the check without a change here.
    for (int32_t base : gDatePictureBase)
        runs.push_back({"date pictures", NamedPack::Picture, static_cast<uint32_t>(base), kDatePictures});
    return runs;
}

// A text the code names: string pack, 1-based line id.
struct NamedLine {
    // The pack is an index into gStringPacks. The lists below use 0 for the bank, shop and
    // activity lines, 3 to 6 for the boys and 7 to 10 for the heroines. The line counts from 1
    // while pack entries count from 0, so whoever reads the text must subtract 1.
    const char* what;
    int pack;
    uint32_t line;
};

// Collects the lines for two users: the text test reads each of them, and NamedEntriesVoices()
// derives the heroines' voice clips from the same list. A line added here for pack 7 or above
// therefore demands a recorded clip as well as a text.
std::vector<NamedLine> NamedEntriesLines()
{
    std::vector<NamedLine> lines = {
        {"bank opens", 0, kMoneyOpenLine},       {"bank closes", 0, kMoneyCloseLine},
        {"shop greets", 0, kShopGreetingLine},   {"shop farewell", 0, kShopFarewellLine},
        {"too poor (shop)", 0, kShopPoorLine},   {"too poor (activity)", 0, kActivityPoorLine},
    };
    for (int heroine = 0; heroine < 4; ++heroine) {
        // Heroines 0 to 3 have packs 7 to 10. NamedEntriesVoices() undoes this with - 7, so the
        // two offsets must change together.
        const int pack = 7 + heroine;
        for (int32_t m = 0; m < kMeetingLines; ++m)
            lines.push_back({"meeting line", pack, kMeetingFirstLine + static_cast<uint32_t>(m)});
        for (uint32_t line : {kGrowLine, kShrinkLine, kTopLine, kLossLine})
            lines.push_back({"her stop by a lot", pack, line});
        for (uint32_t line : kStrikeLines)
            lines.push_back({"her strike", pack, line});
        for (int32_t k = 0; k < kIdleLines; ++k)
            lines.push_back({"her idle line", pack, kIdleLine + static_cast<uint32_t>(k)});
        for (const DAYTABLE& day : kDayTables)
            for (int32_t c = 0; c < day.choices; ++c)
                for (int32_t k = 1; k <= std::max(day.lines, 1); ++k)
                    lines.push_back({"choice of the week", pack, static_cast<uint32_t>(day.bases[c] + k)});
        // Both tables are indexed by the date picture, and their bases again stand one before the
        // first line. The line numbers are the same for the four heroines; only the pack differs.
        for (int n = 0; n < kDatePictures; ++n)
            for (int k = 1; k <= kDateQuestions; ++k) {
                lines.push_back({"date question", pack, static_cast<uint32_t>(gDateQuestionLines[n] + k)});
                lines.push_back({"date answer", pack, static_cast<uint32_t>(gDateAnswerLines[n] + k)});
            }
    }
    for (uint32_t kind = 0; kind < kToolKindCount; ++kind)
        lines.push_back({"tool text", kToolTextPack, kind + 1});
    for (int boy = 0; boy < 4; ++boy) {
        lines.push_back({"bought", 3 + boy, kBoughtLine});
        lines.push_back({"nothing bought", 3 + boy, kNothingBoughtLine});
        lines.push_back({"the calendar refused", 3 + boy, kCalendarRefusedLine});
        for (int32_t m = 0; m < kMetHeroineLines; ++m)
            lines.push_back({"met the heroine", 3 + boy, kMetHeroineLine + static_cast<uint32_t>(m)});
    }
    // Characters 0 to 7 cover packs 3 to 10, the boys first and then the heroines. The reactions
    // of characters 4 to 7 thus land in packs 7 to 10 and are also checked for a voice clip.
    for (int character = 0; character < 8; ++character)
        for (uint32_t line = kEventReactionFirst; line <= kEventReactionLast; ++line)
            lines.push_back({"event reaction", 3 + character, line});
    return lines;
}

// The sounds of "sfx.dat" the code names.
constexpr int32_t kNamedEntriesSounds[] = {
    kCheatSound,         kToolBoxMoveSound,   kToolBoxChooseSound, kToolBoxBackSound,
    kPortraitSound,    kPanelOpeningSound,  kReportStepSound,    kReportCountSound,   kReportMarkSound,
    kMoneyKnobSound,   kStatusCloseSound,   kStatusPlayerSound,  kStatusPageSound,    kDefaultChooseSound,
    kDefaultMoveSound, kWindowChooseSound,  kWindowMoveSound,    kAskSound,           kGoodsInfoSound,
    kYesSound,         kNoSound,            kMeetingSound,
};

// A voice clip the code names: voice character 0-4, set, clip.
struct NamedVoice {
    // Character and set together choose the pack, at index 2 * character + set of gVoicePacks.
    // Unlike a NamedLine's line, the clip counts from 0 and is used as the entry number directly.
    const char* what;
    int character;
    int set;
    uint32_t clip;
};

std::vector<NamedVoice> NamedEntriesVoices()
{
    std::vector<NamedVoice> voices;
    // The title's characters (the fourth heroine's after the typed sequence).
    for (int character = 0; character < 4; ++character)
        for (uint32_t clip : kTitleVoiceClips)
            voices.push_back({"title item", character, kVoiceNarration, clip});
    for (int32_t clip : kQuitVoices)
        voices.push_back({"quit question", kNarratorVoice, kVoiceNarration, static_cast<uint32_t>(clip)});
    // The heroines' lines are voiced with the clip of the line.
    for (const NamedLine& line : NamedEntriesLines())
        if (line.pack >= 7)
            voices.push_back({line.what, line.pack - 7, kVoiceLines, line.line - 1});
    return voices;
}

// Words that are no English a player should read: German left-overs and
// placeholders.
constexpr const char* kNamedEntriesWrongWords[] = {"und",    "der",   "das",         "nicht", "ist",   "mit",
                                                   "spieler", "geld", "nein",        "bitte", "weiter", "todo",
                                                   "fixme",  "xxx",   "lorem",       "ipsum", "dummy", "placeholder",
                                                   "tbd",    "foo"};

// The reason a text is no plain English, or empty.
std::string NamedEntriesNotEnglish(const std::string& text)
{
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        // Plain char may be signed, and std::isalpha and std::tolower are undefined for negative
        // values other than EOF. The unsigned value also makes the message readable: 0xC3 is
        // reported as 195.
        const auto u = static_cast<unsigned char>(c);
        // Only printable ASCII and the line feed pass; a tab or carriage return is refused as
        // well. The first such byte ends the search, and the letters gathered before it are not
        // compared.
        if (u != '\n' && (u < 0x20 || u > 0x7E))
            return "byte " + std::to_string(u) + " at " + std::to_string(i);
        // Letters are gathered in lower case and anything else ends the word, so the comparison
        // ignores case and takes whole words: "under" passes although it begins with "und". In
        // "\C050good" the digits separate "c" from "good".
        if (std::isalpha(u)) {
            word += static_cast<char>(std::tolower(u));
            continue;
        }
        // Two separators in a row arrive here with an empty word, which equals no entry of the
        // list. An empty string must therefore not be added to the list, or nearly every text
        // would be refused.
        for (const char* wrong : kNamedEntriesWrongWords)
            if (word == wrong)
                return "the word \"" + word + "\"";
        word.clear();
    }
    return {};
}

// Gives each test the default data set with its packs open and the pixel format set up. The tests
// reach the packs through globals, so TearDown has to release them before the next test opens its
// own.
class NamedEntriesTest : public TestSupport::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        std::string error;
        // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still
        // calls TearDown, which so has to cope with packs and a pixel format that were never set
        // up.
        ASSERT_TRUE(TestSupport::LinkDefaultDataSet(folders.Root() / "data", DataBuilder::WriteDefaultDataSet, error))
            << error;
        ASSERT_EQ(OpenDataPacks(), nullptr);
        ASSERT_EQ(OpenStringAndVoicePacks(), nullptr);
        ASSERT_EQ(InitPixelFormat(0), 1);  // the sequences' pictures are loaded
    }
    void TearDown() override
    {
        FreePixelFormat();
        FreeColourMixTable();
        DeleteAllPacks();
        DataFolderTest::TearDown();
    }
    static bool IsSequencePack(NamedPack pack)
    {
        // Entries of these packs are also opened as a SPRITEOBJ and have their pictures checked.
        // For the remaining packs it is enough that the entry is present.
        return pack == NamedPack::Interface || pack == NamedPack::Events || pack == NamedPack::Anime ||
               pack == NamedPack::Tools;
    }
    // The entry is there and is no gap's placeholder (four zero bytes).
    static bool Present(ARCHIVEOBJ* pack, uint32_t n)
    {
        // Entries run from 0 to GetCount() - 1, so asking for the count itself already answers
        // false.
        if (pack == nullptr || static_cast<int32_t>(n) >= pack->GetCount())
            return false;
        const uint32_t size = pack->GetEntrySize(static_cast<int32_t>(n));
        void* entry = pack->GetEntry(static_cast<int32_t>(n));
        if (entry == nullptr)
            return false;
        static const uint8_t kZeros[4] = {};
        // The size is tested first, which keeps memcmp from reading beyond an entry shorter than
        // four bytes. A longer entry that merely begins with zeros still counts as present.
        const bool placeholder = size == 4 && std::memcmp(entry, kZeros, 4) == 0;
        // The buffer from GetEntry belongs to the caller and is released with MemFree. That has to
        // follow the comparison, and the answer is kept in a local because the bytes are gone
        // afterwards.
        MemFree(entry);
        return !placeholder;
    }
};

// Looks at all entries of the string packs, whether the code names them or not. Entries that
// cannot be read or are empty are passed over, since gaps are allowed here; the named lines have
// their own test.
TEST_F(NamedEntriesTest, EveryTextOfTheStringPacksIsEnglish)
{
    int texts = 0;
    for (int p = 0; p < kStringPackCount; ++p) {
        ARCHIVEOBJ* pack = gStringPacks[p];
        ASSERT_NE(pack, nullptr);
        for (int32_t e = 0; e < pack->GetCount(); ++e) {
            std::string text;
            if (!ReadPackText(pack, e, text) || text.empty())
                continue;
            ++texts;
            const std::string wrong = NamedEntriesNotEnglish(text);
            EXPECT_TRUE(wrong.empty()) << "pack " << p << " entry " << e << ": " << wrong << " in \"" << text << "\"";
        }
    }
    // Without this bound the test would pass on packs that hold no text at all, because the loop
    // would then have nothing to refuse.
    EXPECT_GT(texts, 1000);
}

// Tries the rule itself on known texts, so that the test above cannot pass merely because the rule
// finds nothing.
TEST_F(NamedEntriesTest, TheRuleFindsWhatIsNoEnglish)
{
    EXPECT_EQ(NamedEntriesNotEnglish("Roll the dice\nand walk"), "");
    EXPECT_EQ(NamedEntriesNotEnglish("Welcome \\C050good day\\C000"), "");
    EXPECT_EQ(NamedEntriesNotEnglish("Das Geld"), "the word \"das\"");
    EXPECT_EQ(NamedEntriesNotEnglish("Buy it? TODO"), "the word \"todo\"");
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "\x9Fe" would be read as one number. "G" and "r" are bytes 0 and 1, so the
    // first refused byte stands at 2.
    EXPECT_EQ(NamedEntriesNotEnglish("Gr\xC3\xBC\xC3\x9F" "e"), "byte 195 at 2");
}

TEST_F(NamedEntriesTest, EveryPictureAndSequenceTheCodeNamesIsThere)
{
    // A gap of the packs reads as missing.
    uint32_t gap = 1;
    // Finds the first entry from 1 on that reads as missing. If the pack had no gap, the search
    // would stop at GetCount() and the next expectation would fail. A pass therefore shows that
    // Present() does refuse an entry inside the pack.
    while (Present(gSprite2Pack, gap))
        ++gap;
    EXPECT_LT(static_cast<int32_t>(gap), gSprite2Pack->GetCount());
    EXPECT_FALSE(Present(gSprite2Pack, static_cast<uint32_t>(gSprite2Pack->GetCount())));
    for (const NamedRun& run : NamedEntriesRuns())
        for (uint32_t i = 0; i < run.count; ++i) {
            ARCHIVEOBJ* pack = NamedEntriesPack(run.pack);
            const uint32_t n = run.first + i;
            EXPECT_TRUE(Present(pack, n)) << run.what << ": entry " << n << " of pack " << static_cast<int>(run.pack);
            // An absent entry has already been reported by the expectation above. Skipping it
            // keeps the sprite from being built on nothing and lets the loop go on to report
            // further gaps in the same run.
            if (!IsSequencePack(run.pack) || !Present(pack, n))
                continue;
            // A sequence's frames are pictures of the animation pictures' pack.
            SPRITEOBJ sprite(pack, gSprite1Pack, static_cast<int32_t>(n), nullptr, 0);
            // Without this a sequence that names no pictures would pass unnoticed, as the loop
            // over its images would not run.
            EXPECT_GT(sprite.GetFrameCount(), 0u) << run.what << ": sequence " << n;
            for (uint32_t k = 0; k < sprite.GetImageCount(); ++k)
                EXPECT_TRUE(sprite.IsImageLoaded(k)) << run.what << ": sequence " << n << " picture " << k;
        }
}

TEST_F(NamedEntriesTest, EveryLineTheCodeNamesIsWritten)
{
    // The expectations here are not fatal, so one run lists all the lines that are absent, empty
    // or still fillers, each with its pack and its 1-based number.
    for (const NamedLine& named : NamedEntriesLines()) {
        std::string text;
        EXPECT_TRUE(ReadPackText(gStringPacks[named.pack], static_cast<int32_t>(named.line - 1), text));
        EXPECT_FALSE(text.empty()) << named.what << ": pack " << named.pack << " line " << named.line;
        // A filler is recognised by the piece ", line " in its text. A real line containing those
        // characters would fail too and has to be worded differently.
        EXPECT_EQ(text.find(", line "), std::string::npos)
            << named.what << ": pack " << named.pack << " line " << named.line << " is a filler";
    }
}

TEST_F(NamedEntriesTest, EverySoundAndVoiceTheCodeNamesIsThere)
{
    ARCHIVEOBJ sounds;
    // This pack is a local object, not one of the globals the fixture opens. The ASSERT stops the
    // test here, since without the pack each sound below would be reported as missing.
    ASSERT_EQ(sounds.Open("sfx.dat", 0, 0), 1);
    for (int32_t sound : kNamedEntriesSounds)
        EXPECT_TRUE(Present(&sounds, static_cast<uint32_t>(sound))) << "sound " << sound;
    // Each character has two neighbouring packs, one per set: character 3 with set 1 is pack 7,
    // and character 4, the highest, uses packs 8 and 9. A pack that is null fails the expectation
    // for each of its clips.
    for (const NamedVoice& voice : NamedEntriesVoices())
        EXPECT_TRUE(Present(gVoicePacks[2 * voice.character + voice.set], voice.clip))
            << voice.what << ": voice " << voice.character << " set " << voice.set << " clip " << voice.clip;
}

} // namespace
