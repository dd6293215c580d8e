// The weekend's and the ending's tests: the front-end screens' fixture with
// the four players (seat 0 human, the others computers) and the heroine
// made without a board, the weekend's speech recorded instead of shown (the
// gift question answered as the test says, the date answer too), and a
// machine of the tests' own whose overlays only count their entries.
#pragma once

#include <array>
#include <vector>

#include "Panels/Portrait.h"
#include "Players/Player.h"
#include "Shell/DatePicture.h"
#include "Shell/FrontFixture.h"
#include "Shell/ProgressFile.h"
#include "Shell/WeekendScreens.h"

namespace TestSupport {

struct SPOKEN {
    int32_t speaker;  // 0-3 a player, 4 the heroine
    uint32_t line;
    int32_t kind;
    int32_t voiced;
    uint32_t shown;  // bit i: portrait i was shown then
};

class WeekendFixture : public FrontFixture {
protected:
    void SetUp() override
    {
        FrontFixture::SetUp();
        Recorder() = this;
        gWeekendSpeech = {OnSay, AskedGift, SaidDateLine, Talked};
        for (int32_t& shown : gDatePicturesShown)
            shown = 0;
        gCalendar.month = 4;
        gCalendar.weeks = 3;
    }
    void TearDown() override
    {
        gWeekendSpeech = WindowSpeech();
        Recorder() = nullptr;
        ReleaseWeekend();
        FrontFixture::TearDown();
    }
    // The five characters: heroine number h, every player in play.
    void MakeCharacters(uint32_t h)
    {
        for (int seat = 0; seat < kPlayerCount; ++seat)
            gPlayers[seat] = CreatePlayer(static_cast<uint32_t>(seat), seat == 0 ? CONTROL_HUMAN : CONTROL_COMPUTER,
                                          static_cast<uint32_t>(seat));
        gHeroine = CreatePlayer(CHAR_GIRLA + h, CONTROL_HEROINE, kHeroineIndex);
        gHeroineIndex = h;
    }
    // The lines said since the last call.
    std::vector<SPOKEN> TakeSpoken() { return std::exchange(spoken, {}); }
    // Whether a line within first..last was said by the speaker.
    static bool Said(const std::vector<SPOKEN>& lines, int32_t speaker, uint32_t first, uint32_t last)
    {
        for (const SPOKEN& s : lines)
            if (s.speaker == speaker && s.line >= first && s.line <= last)
                return true;
        return false;
    }
    std::array<uint8_t, kProgressBytes> Progress()
    {
        SYSTEMRECORD record;
        EXPECT_TRUE(ReadProgressFile(record));
        return record.bytes;
    }

    std::vector<SPOKEN> spoken;
    int32_t giftAnswer = 1;  // what a human answers to the gift question
    int askedGifts = 0;
    int32_t dateAnswer = 0;
    std::vector<uint32_t> dateLines;  // heroine's date lines, then the answer line as 10000 + line

private:
    static WeekendFixture*& Recorder()
    {
        static WeekendFixture* recorder = nullptr;
        return recorder;
    }
    static void OnSay(PLAYEROBJ* p, uint32_t line, int32_t kind, int32_t voiced)
    {
        uint32_t shown = 0;
        for (int i = 0; i < kPortraitCount; ++i)
            if (gPortraits[i] != nullptr && gPortraits[i]->IsShown() != 0)
                shown |= 1u << i;
        Recorder()->spoken.push_back({static_cast<int32_t>(p->GetIndex()), line, kind, voiced, shown});
    }
    static int32_t AskedGift(PLAYEROBJ*)
    {
        ++Recorder()->askedGifts;
        return Recorder()->giftAnswer;
    }
    static void SaidDateLine(PLAYEROBJ*, uint32_t line) { Recorder()->dateLines.push_back(line); }
    static int32_t Talked(PLAYEROBJ*, uint32_t line)
    {
        Recorder()->dateLines.push_back(10000 + line);
        return Recorder()->dateAnswer;
    }
};

} // namespace TestSupport
