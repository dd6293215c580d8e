// The tool base on the screen and with the characters: the factory's 29
// kinds and their constants, texts and pictures, the name read from texts
// of any length, the flag tests, whom a tool may be aimed at, the intro's
// two runs, a run cut off in the middle, the outcome state and a quit
// during a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataBuilder/PackWriter.h"
#include "DataBuilder/Sequences.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/Screen.h"
#include "Map/Walker.h"
#include "Players/EffectRules.h"
#include "Players/FigureFixture.h"
#include "Shell/GameValues.h"
#include "Tools/TestTool.h"
#include "Tools/Tool.h"
#include "Tools/ToolKinds.h"

namespace ToolBaseTest {

using TestSupport::TestTool;

// A picture the sprite pack does not hold: frames that show nothing.
constexpr uint32_t kNoPicture = 99999;

// A tool that plays its effect (when it has one) over its target in state
// 20 and holds the outcome flags as a test sets them.
class ShowingTool final : public TOOLOBJ {
public:
    // With shows false the play state focuses nobody and creates no effect, so a test can let the
    // machine reach it without having chosen a target.
    explicit ShowingTool(uint32_t sequence, bool shows = true) : sequence_(sequence), shows_(shows) {}
    // Entry lights the target and starts the effect. The answer is 1 when StateFrame returns 0 or
    // once the effect has ended, and 0 while the effect still plays.
    uint32_t StatePlay(STATEMACHINE* machine) override
    {
        if (machine->phase == SM_ENTER && shows_) {
            Focus(target);
            effectSprite = ShowEffect(sequence_);
        }
        if (!StateFrame(machine))
            return 1;
        return EffectEnded(effectSprite) ? 1 : 0;
    }
    // Writes the outcome flags straight into the tool. Call it before the machine enters
    // TOOLSTATE_OUTCOME, because the outcome's picture is already made when Enter returns.
    void SetOutcome(uint32_t b, uint32_t r, uint32_t p, PLAYEROBJ* first)
    {
        blocked = b, reflected = r, passedOn = p, firstTarget = first;
    }
    // Both getters lend the tool's own sprite. A test copies the pointer while the sprite is up
    // and later uses it only as an address to look for.
    MAPSPRITEOBJ* Effect() const { return effectSprite; }
    MAPSPRITEOBJ* Outcome() const { return outcomeSprite; }

private:
    uint32_t sequence_;
    bool shows_;
};

// Tests of the tool base that may swap the global tools pack or string pack 1 for small packs
// written by the fixture. The swap helpers keep the original pointer and TearDown puts it back, so
// a swap lasts for one test. Swap before creating the tool whose sequences or texts are to come
// from the test's pack.
class ToolBase : public TestSupport::FigureFixture {
protected:
    void TearDown() override
    {
        // A saved pointer means the global now holds the test's own pack: that one is deleted and
        // the original put back before the base fixture tears down.
        if (savedTools_ != nullptr) {
            delete gToolsPack;
            gToolsPack = savedTools_;
        }
        if (savedTexts_ != nullptr) {
            delete gStringPacks[1];
            gStringPacks[1] = savedTexts_;
        }
        // The flag is global and a failed ASSERT can leave a test in the middle of an intro, so it
        // is cleared here whatever happened.
        gGeneralFlags &= ~GF_TOOLINTRO;
        FigureFixture::TearDown();
    }
    // The test's own packs, written before the data folder is first read:
    // a two-frame intro, an intro that holds its first frame for ever, and
    // tool texts of every length.
    void WriteTestData(const std::filesystem::path& data) override
    {
        using DataBuilder::ImageRecord;
        const std::vector<uint8_t> twoFrames =
            DataBuilder::BuildSequence(2, {kNoPicture}, {ImageRecord(0, 0), ImageRecord(1, 0)});
        // The hold event stands between the two image records, so the sequence stops at its first
        // frame and the second is never reached.
        const std::vector<uint8_t> holding = DataBuilder::BuildSequence(
            2, {kNoPicture}, {ImageRecord(0, 0), DataBuilder::EventRecord(0, SPRITE_EVENT_HOLD), ImageRecord(1, 0)});
        // Copies the characters one for one, so raw bytes such as 0xB5 reach the pack unchanged.
        auto bytes = [](std::string s) { return std::vector<uint8_t>(s.begin(), s.end()); };
        // Entry k is the text of kind k.
        std::vector<uint8_t> texts;
        std::string error;
        // Besides a normal text, the entries are a colour code cut short, a code with nothing
        // after it, a name with no closing backslash, a two-byte character whose second byte is
        // itself a backslash (0x5C), a text ending on a lone first byte, and an empty text. The
        // literal is split before "AB" because A and B are hex digits and would otherwise be read
        // into the \x5C escape.
        ASSERT_TRUE(DataBuilder::BuildStringPack({bytes("\\X7C00Flu\\XFFFF\nLays a player up."), bytes("\\X7C"),
                                                  bytes("\\X7C00"), bytes("\\X7C00NoEscape"),
                                                  bytes("\\X7C00\xB5\x5C" "AB\\rest"), bytes("\\X7C00AB\xB5"),
                                                  bytes("")},
                                                 texts, error))
            << error;
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "testtwoframes.dat", DataBuilder::BuildPack({twoFrames}), error));
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "testholding.dat", DataBuilder::BuildPack({holding}), error));
        ASSERT_TRUE(DataBuilder::WriteBytes(data / "testtooltexts.dat", texts, error));
    }
    // The tools pack replaced by one of the test's own packs.
    void UseToolSequences(const char* name)
    {
        auto* pack = new ARCHIVEOBJ;
        ASSERT_EQ(pack->Open(name, 0, 0), 1);
        // The swap comes after the ASSERT, which leaves this helper when the pack does not open;
        // the global and the saved pointer then stay as they were.
        savedTools_ = gToolsPack;
        gToolsPack = pack;
    }
    void UseToolTexts()
    {
        auto* archive = new ARCHIVEOBJ;
        ASSERT_EQ(archive->Open("testtooltexts.dat", 0, 0), 1);
        savedTexts_ = gStringPacks[1];
        gStringPacks[1] = archive;
    }
    // Compares addresses and never reads the object, so it may be asked about a sprite or picture
    // whose tool has already been deleted.
    static bool OnScreen(const void* object)
    {
        for (int32_t i = 0; i < gScreen->GetSlotCount(); ++i)
            if (gScreen->GetSlotObject(i) == object)
                return true;
        return false;
    }
    // One frame as the board plays it: the tool's step, then the screen.
    static uint32_t Frame(TOOLOBJ* tool)
    {
        // The step's answer is kept across Present and handed back: non-zero means the run has
        // ended.
        const uint32_t r = tool->Step();
        gScreen->Present();
        return r;
    }

    // Null means the global was not swapped, which is what TearDown goes by.
    ARCHIVEOBJ* savedTools_ = nullptr;
    ARCHIVEOBJ* savedTexts_ = nullptr;
};

TEST_F(ToolBase, TheFactoryMakesEachKindWithTheConstantsOfItsKind)
{
    constexpr uint32_t kAll = 0xFFFFFFFF;
    struct Row {
        uint32_t effect, second, duration, andMask, orMask, removal;
    };
    // The two removal classes differ only in bit 0x2: kinds 0 to 5, 20 and 21 have it, the others
    // do not.
    constexpr uint32_t T = 0x80000002, N = 0x80000000;
    // The index is the kind. The effect sequence is the kind plus 35 (kind 0 has 35, kind 28 has
    // 63), except for kinds 13 to 15, which have none. Only kind 22 clears bits in its and-mask,
    // and only kinds 14 and 15 set one in the or-mask.
    const Row rows[kToolKindCount] = {
        {35, 14, 3, kAll, 0, T},  {36, 15, 3, kAll, 0, T},  {37, 16, 3, kAll, 0, T},  {38, 17, 3, kAll, 0, T},
        {39, 18, 3, kAll, 0, T},  {40, 19, 3, kAll, 0, T},  {41, 0, 0, kAll, 0, N},   {42, 21, 0, kAll, 0, N},
        {43, 21, 0, kAll, 0, N},  {44, 21, 0, kAll, 0, N},  {45, 21, 0, kAll, 0, N},  {46, 21, 0, kAll, 0, N},
        {47, 21, 0, kAll, 0, N},  {0, 0, 0, kAll, 0, N},    {0, 0, 0, kAll, 0x2000, N}, {0, 0, 0, kAll, 0x2000, N},
        {51, 0, 0, kAll, 0, N},   {52, 25, 0, kAll, 0, N},  {53, 0, 0, kAll, 0, N},   {54, 64, 0, kAll, 0, N},
        {55, 26, 0, kAll, 0, T},  {56, 27, 3, kAll, 0, T},  {57, 0, 6, ~0x101u, 0, N}, {58, 31, 0, kAll, 0, N},
        {59, 32, 0, kAll, 0, N},  {60, 33, 0, kAll, 0, N},  {61, 0, 0, kAll, 0, N},   {62, 34, 0, kAll, 0, N},
        {63, 0, 0, kAll, 0, N},
    };
    const int32_t costs[kToolKindCount] = {30, 40, 20, 20, 15, 30, 40, 15, 15, 15, 15, 15, 15, 20, 25,
                                           15, 10, 50, 30, 20, 15, 20, 20, 15, 15, 80, 80, 80, 90};
    // A human asks: the kinds whose runs exist may be used, and none of the
    // others says why (the passive kinds, which do, are asked with them;
    // the cell kinds, which find no lot beside player 0, also say why).
    pad.PressButton1At(1);
    const auto usable = [](uint32_t k) { return k <= 12 || k >= 20; };
    for (uint32_t kind = 0; kind < kToolKindCount; ++kind) {
        SCOPED_TRACE(kind);
        TOOLOBJ* tool = CreateTool(kind);
        ASSERT_NE(tool, nullptr);
        const Row& r = rows[kind];
        EXPECT_EQ(tool->GetKind(), kind);
        EXPECT_EQ(tool->IsKind(kind), 1);
        EXPECT_EQ(tool->GetEffectSequence(), r.effect);
        EXPECT_EQ(tool->GetSecondSequence(), r.second);
        EXPECT_EQ(tool->GetDuration(), r.duration);
        // A new tool has its whole duration before it, so both values come from the same column.
        EXPECT_EQ(tool->GetTurnsLeft(), r.duration);
        EXPECT_EQ(tool->GetAndMask(), r.andMask);
        EXPECT_EQ(tool->GetOrMask(), r.orMask);
        EXPECT_EQ(tool->GetRemovalClass(), r.removal);
        EXPECT_EQ(tool->GetBannerPictureId(), 533 + kind);
        EXPECT_EQ(gToolCosts[kind], costs[kind]);
        tool->SetUser(gPlayers[0]);
        // Kinds 13 to 19 have their constants checked like the rest but are not asked whether they
        // can be used.
        if (kind < 13 || kind > 19) {
            EXPECT_EQ(tool->CanUse(gPlayers[0]), usable(kind) ? 1 : 0);
        }
        tool->Delete(1);
    }
    EXPECT_EQ(pad.polls, 0) << "a refusal spoke";
    // 29 is the first number past the last kind, 28. 0xFFFFFFFF would be -1 to a signed comparison
    // and so slip under an upper limit.
    EXPECT_EQ(CreateTool(29), nullptr);
    EXPECT_EQ(CreateTool(0xFFFFFFFF), nullptr);
    EXPECT_EQ(gToolOptionCosts[0], 20);
    EXPECT_EQ(gToolOptionCosts[1], 25);
    EXPECT_EQ(gToolOptionCosts[2], 15);
}

TEST_F(ToolBase, AKindsTextNameAndPicturesComeFromThePacks)
{
    TOOLOBJ* tool = CreateTool(20);
    // The name is what lies between the six-character colour code and the next backslash.
    EXPECT_EQ(tool->GetName(), "U-Turn");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix.
    EXPECT_EQ(tool->GetText().rfind("\\X7F0CU-Turn\\XFFFF\n", 0), 0u) << tool->GetText();
    IMAGE* icon = tool->GetPicture(0);
    IMAGE* large = tool->GetPicture(1);
    IMAGE* banner = tool->GetBannerPicture();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(large->width, 120);
    EXPECT_EQ(banner->width, 320);
    // The caller owns the pictures it was given and frees each of them itself.
    for (IMAGE* picture : {icon, large, banner})
        FreeImage(picture);
    tool->Delete(1);
}

TEST_F(ToolBase, TheNameStopsAtTheFirstBackslashOrTheTextsEndHoweverShort)
{
    UseToolTexts();
    // In entry 4 the backslash is the second half of a two-byte character, so the name runs on
    // through AB to the next real backslash. In entry 5 the lone first byte at the end is kept,
    // and nothing past the end is read as its partner.
    const std::string names[] = {"Flu", "", "", "NoEscape", "\xB5\x5C" "AB", "AB\xB5", ""};
    for (uint32_t kind = 0; kind < std::size(names); ++kind) {
        TOOLOBJ* tool = CreateTool(kind);
        EXPECT_EQ(tool->GetName(), names[kind]) << kind;
        tool->Delete(1);
    }
}

TEST_F(ToolBase, TheFlagTestsReadTheAndMaskBelow4096AndTheOrMaskAbove)
{
    // A bit below 0x1000 answers 1 when the and-mask clears it: kind 22 has ~0x101, so 0x1 and
    // 0x100 answer 1 and 0x2 answers 0. From 0x1000 up a bit answers 1 when the or-mask sets it,
    // as 0x2000 does for kind 14.
    struct Case {
        uint32_t kind, bit;
        int answer;
    } const cases[] = {
        {22, 0x1, 1},    {22, 0x2, 0},    {22, 0x100, 1},  {22, 0x800, 0},  {22, 0x1000, 0}, {22, 0x2000, 0},
        {14, 0x2000, 1}, {14, 0x1000, 0}, {14, 0x4000, 0}, {14, 0x1, 0},    {0, 0x1, 0},     {0, 0x2000, 0},
    };
    for (const Case& c : cases) {
        TOOLOBJ* tool = CreateTool(c.kind);
        EXPECT_EQ(tool->TestFlag(c.bit), c.answer) << c.kind << " " << c.bit;
        tool->Delete(1);
    }
}

TEST_F(ToolBase, ATargetIsAnActiveTargetablePlayerNoRuleOrTruceKeepsAway)
{
    PLAYEROBJ* user = gPlayers[0];
    TOOLOBJ* tool = CreateTool(3);
    tool->SetUser(user);
    EXPECT_EQ(tool->IsValidTarget(user), 1) << "the user himself";
    EXPECT_EQ(tool->IsValidTarget(gPlayers[1]), 1);
    EXPECT_EQ(tool->IsValidTarget(gHeroine), 0);
    gPlayers[1]->SetFlags(PSF_INACTIVE);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[1]), 0) << "inactive";
    gPlayers[2]->SetCondition(4);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[2]), 0) << "not targetable";
    // Tool 4 on seat 3 blocks a new tool 3 (rule set 1).
    auto* four = new TestTool;
    four->SetKind(4);
    four->SetUserOnly(gPlayers[2]);
    gPlayers[3]->AttachTool(four);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[3]), 0) << "blocked";
    EXPECT_EQ(ToolIsValidTargetCallback(gPlayers[3], tool), 0);
    EXPECT_EQ(ToolIsValidTargetCallback(user, tool), 1);
    EXPECT_EQ(ToolIsValidTargetCallback(user, nullptr), 0);
    // A truce seat 3 cast on the user keeps the user from aiming at him.
    gPlayers[3]->DeleteActiveTools();
    EXPECT_EQ(tool->IsValidTarget(gPlayers[3]), 1);
    auto* truce = new TestTool;
    truce->SetKind(27);
    truce->SetUserOnly(gPlayers[3]);
    user->AttachTool(truce);
    EXPECT_EQ(tool->IsValidTarget(gPlayers[3]), 0) << "truce";
    // This test looks at neither truces nor blocking tools: seat 3 passes although IsValidTarget
    // has just refused him. Seat 1 fails because he is still inactive from above.
    EXPECT_EQ(IsOtherActivePlayer(tool, gPlayers[3]), 1);
    EXPECT_EQ(IsOtherActivePlayer(tool, user), 0);
    EXPECT_EQ(IsOtherActivePlayer(tool, gHeroine), 0);
    EXPECT_EQ(IsOtherActivePlayer(tool, gPlayers[1]), 0);
    EXPECT_EQ(ToolCanPlaceAtCallback(3, 3, tool), 0);
    EXPECT_EQ(ToolCanPlaceAtCallback(3, 3, nullptr), 0);
    tool->Delete(1);
    // The heroine-only test of kinds 13, 15 and 23; anyone for kind 20.
    for (uint32_t kind : {13u, 15u, 23u, 20u}) {
        TOOLOBJ* t = CreateTool(kind);
        t->SetUser(user);
        EXPECT_EQ(t->IsValidTarget(gHeroine), 1) << kind;
        EXPECT_EQ(t->IsValidTarget(user), kind == 20 ? 1 : 0) << kind;
        t->Delete(1);
    }
}

TEST_F(ToolBase, TheIntroGoesOnOnlyAtTheSecondEndOfItsSequence)
{
    // A two-frame intro.
    UseToolSequences("testtwoframes.dat");
    TOOLOBJ* tool = CreateTool(0);
    tool->SetUser(gPlayers[1]);
    ASSERT_EQ(tool->Start(TOOLSTART_USE), 1);
    SPRITEOBJ* intro = tool->GetIntroAnimation();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(OnScreen(intro));
    EXPECT_TRUE(OnScreen(tool->GetBanner()));
    EXPECT_NE(gGeneralFlags & GF_TOOLINTRO, 0u);
    int frames = 0;
    // The limit of 20 keeps an intro that never ends from hanging the test; the exact count is
    // checked after the loop.
    while (tool->GetMachine()->CurrentId() == TOOLSTATE_INTRO && frames < 20) {
        gScreen->Present();
        tool->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(gGeneralFlags & GF_TOOLINTRO, 0u);
    EXPECT_EQ(tool->GetIntroAnimation(), nullptr);
    EXPECT_EQ(tool->GetBanner(), nullptr);
    tool->Delete(1);
}

TEST_F(ToolBase, ARunCutOffOrAToolDeletedMidRunLeavesNothingOnTheScreen)
{
    // Sequence 0 holds its first frame for ever: neither the intro nor the
    // effect ends.
    UseToolSequences("testholding.dat");
    gFrameTicks = 0;
    TOOLOBJ* tool = CreateTool(20);
    tool->SetUser(gPlayers[1]);
    tool->Start(TOOLSTART_USE);
    // Taken before Delete, since the tool cannot be asked for them afterwards.
    SPRITEOBJ* intro = tool->GetIntroAnimation();
    IMAGE* banner = tool->GetBanner();
    // The intro never ends by itself, yet RunSequence returns: it gives up with the machine still
    // in the intro and everything still shown, so clearing up is left to Delete.
    EXPECT_EQ(tool->RunSequence(), 1);
    EXPECT_EQ(tool->GetMachine()->CurrentId(), TOOLSTATE_INTRO);
    EXPECT_TRUE(OnScreen(intro));
    EXPECT_TRUE(OnScreen(banner));
    EXPECT_NE(gGeneralFlags & GF_TOOLINTRO, 0u);
    tool->Delete(1);
    EXPECT_FALSE(OnScreen(intro));
    EXPECT_FALSE(OnScreen(banner));
    EXPECT_EQ(gGeneralFlags & GF_TOOLINTRO, 0u);

    // Cut off over a lit figure: the effect goes and the figure is back on
    // the board, the board alive.
    PLAYEROBJ* target = Placed(2, 20.0f, 20.0f, 1);
    auto* showing = new ShowingTool(0);
    showing->SetUser(target);
    // Its target choice goes on to the effect within the run.
    showing->GetMachine()->Enter(TOOLSTATE_SELECT);
    showing->RunSequence();
    MAPSPRITEOBJ* effect = showing->Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(OnScreen(effect));
    // Focusing takes the figure off the board onto the screen and halts the board. Delete has to
    // undo both, as the effect's normal end never comes.
    EXPECT_NE(target->GetFigure()->IsOnScreen(), 0);
    EXPECT_EQ(gMap->IsActive(), 0);
    showing->Delete(1);
    EXPECT_FALSE(OnScreen(effect));
    EXPECT_EQ(target->GetFigure()->IsOnScreen(), 0);
    EXPECT_EQ(gMap->IsActive(), 1);
}

TEST_F(ToolBase, TheOutcomePlaysOverTheFirstTargetThenGoesToTheSpeechOrTheEffect)
{
    PLAYEROBJ* first = Placed(3, 30.0f, 30.0f, 0);
    struct Case {
        const char* name;
        uint32_t blocked, reflected, passedOn;
        uint32_t next;
    } const cases[] = {
        {"blocked", 1, 0, 0, TOOLSTATE_FINISH},
        {"reflected", 0, 1, 0, TOOLSTATE_PLAY},
        {"passed on", 0, 0, 1, TOOLSTATE_PLAY},
        {"blocked wins over the others", 1, 1, 1, TOOLSTATE_FINISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases go on to TOOLSTATE_PLAY with no target chosen, so this tool is told to
        // show no effect there.
        auto* tool = new ShowingTool(55, false);
        tool->SetUser(gPlayers[0]);
        tool->SetOutcome(c.blocked, c.reflected, c.passedOn, first);
        tool->GetMachine()->Enter(TOOLSTATE_OUTCOME);
        MAPSPRITEOBJ* outcome = tool->Outcome();
        ASSERT_NE(outcome, nullptr);
        EXPECT_TRUE(OnScreen(outcome));
        EXPECT_NE(first->GetFigure()->IsOnScreen(), 0);
        int frames = 0;
        // The loop watches the state and not Frame's answer, because the state that follows is
        // what the case is about. The limit of 100 stops an outcome that never ends.
        while (tool->GetMachine()->CurrentId() == TOOLSTATE_OUTCOME && frames < 100) {
            Frame(tool);
            ++frames;
        }
        EXPECT_EQ(tool->GetMachine()->CurrentId(), c.next);
        EXPECT_EQ(tool->Outcome(), nullptr);
        EXPECT_FALSE(OnScreen(outcome));
        tool->Delete(1);
        // The figure must be back on the board before the next case lights it again.
        EXPECT_EQ(first->GetFigure()->IsOnScreen(), 0);
    }
    // No outcome set: nothing is shown and the run ends.
    auto* none = new ShowingTool(55);
    none->GetMachine()->Enter(TOOLSTATE_OUTCOME);
    EXPECT_EQ(none->Outcome(), nullptr);
    // With no flag set there is no sprite to wait for, so the first step already reports the end.
    EXPECT_NE(none->Step(), 0u);
    none->Delete(1);
}

TEST_F(ToolBase, AQuitEndsARunAndStaysForTheMainLoop)
{
    // An expiry of 100000 frames cannot finish here, so only the quit can end the run.
    auto* tool = new TestTool({}, 100000);
    tool->Start(TOOLSTART_EXPIRE);
    backend.GetEvents().PostQuit(0);
    EXPECT_EQ(tool->RunSequence(), 1);
    // The quit was posted before the run and is noticed before the first frame, so the expiry
    // state is never stepped.
    EXPECT_EQ(tool->expiryFrames, 0u);
    EXPECT_TRUE(backend.GetEvents().QuitPosted());
    tool->Delete(1);
}

TEST_F(ToolBase, AStoppedMachineHasEnded)
{
    // Step answers non-zero both for a machine that was never started and for one stopped in
    // mid-run, so a caller looping until the end cannot hang on either.
    TOOLOBJ* tool = CreateTool(20);
    EXPECT_NE(tool->Step(), 0u) << "never started";
    tool->Start(TOOLSTART_EXPIRE);
    tool->GetMachine()->Stop();
    EXPECT_NE(tool->Step(), 0u);
    tool->Delete(1);
}

TEST_F(ToolBase, TheSpotlightLeavesAFigurelessCharacterAndTheBoardAlone)
{
    PLAYEROBJ* figureless = CreatePlayer(0, CONTROL_COMPUTER, 0);
    ASSERT_EQ(figureless->GetFigure(), nullptr);
    // The board is halted first, so that a release which wrongly started it again would show.
    gMap->SetActive(0);
    // The cast gives both entries of the braced list one type, which the loop needs to deduce it.
    for (PLAYEROBJ* character : {figureless, static_cast<PLAYEROBJ*>(nullptr)}) {
        FocusPlayerFigure(character);
        ReleasePlayerFigure(character, 1);
        EXPECT_EQ(gMap->IsActive(), 0) << "nothing to give back, nothing started";
    }
    gMap->SetActive(1);
    // This character was made by the test, which therefore deletes it itself.
    delete figureless;
}

} // namespace ToolBaseTest
