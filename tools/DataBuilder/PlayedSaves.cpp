// The saves a player may load from the data builder: games as played on the
// default town, with its start cells and the default set-up's attributes.
#include <array>

#include "DataBuilder/BoardFiles.h"
#include "DataBuilder/SaveFiles.h"
#include "GameSupport/Blob.h"
#include "GameSupport/Controllers.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"
#include "Shell/SetupRecords.h"

namespace DataBuilder {

namespace {

// The set-up record's attributes in a boy's record, each row's value in
// the attribute it fills, as a new game carries them into the character.
void PutSetUpAttributes(uint8_t* r, const SETUPRECORD& setup)
{
    for (int row = 0; row < 6; ++row)
        PutU32(r + kRecordAttributesOffset + 4 * kSetupRowAttribute[row], static_cast<uint32_t>(setup.attributes[row]));
}

} // namespace

void AsPlayedGame(SAVEFILE& file, int32_t startYear, int32_t year)
{
    file.globals.startDate.year = startYear;
    file.globals.calendar.year = year;
    file.header.calendar.year = year;
    // The default set-up records, leaving the set-up in play as it was.
    const std::array<SETUPRECORD, kSetupSeats> inPlay = gSetupRecords;
    ResetSetupRecords(-1);
    const std::array<SETUPRECORD, kSetupSeats> defaults = gSetupRecords;
    gSetupRecords = inPlay;
    const MAPSETUP setup = DefaultBoard().setup;
    for (uint32_t c = 0; c < 5; ++c) {
        uint8_t* r = file.pieces[1 + c].data();
        // Each on his or her start cell: the record's own place, (0, 0),
        // is off the roads, where no roll moves a figure.
        PutF32(r + kRecordBoardPosOffset, static_cast<float>(setup.start[c].x));
        PutF32(r + kRecordBoardPosOffset + 4, static_cast<float>(setup.start[c].y));
        PutU32(r + kRecordFacingOffset, setup.startDirection[c]);
        PutU32(r + kRecordFacingCopyOffset, setup.startDirection[c]);
        PutU32(r + kRecordStateFlagsOffset, GetU32(r + kRecordStateFlagsOffset) | PSF_GREETED);
        if (c < 4)
            PutSetUpAttributes(r, defaults[c]);
    }
}

SAVEFILE NearEndSave()
{
    constexpr uint32_t kHeroine = 2;
    SAVEFILE file = SaveFixture(0, kHeroine);
    CALENDAR date = file.header.calendar;
    date.month = 3;
    date.day = 18;
    date.weekday = 6;
    date.weeks = 1;
    date.daysElapsed = 362;
    date.daysLeft = 3;
    file.header.calendar = date;
    file.globals.calendar = date;
    // A Saturday 18 March, of the year after the game's 4 May (a Tuesday).
    file.globals.startDate.weekday = 2;
    AsPlayedGame(file, 2027, 2028);
    file.globals.controllerKinds[0] = file.globals.controllerKinds[4] = CTRL_KEYBOARD;
    file.globals.deviceNumbers[0] = file.globals.deviceNumbers[4] = 0;
    uint8_t* seat0 = file.pieces[1].data();
    PutU32(seat0 + kRecordControlOffset, CONTROL_HUMAN);
    PutU32(seat0 + kRecordStateFlagsOffset, GetU32(seat0 + kRecordStateFlagsOffset) | PSF_HUMANSEAT);
    PutF32(seat0 + kRecordCashOffset, 15'000'000.0f);
    for (uint32_t a = 0; a < 6; ++a)
        PutU32(seat0 + 948 + 4 * a, 300);
    PutU32(seat0 + 1048, 6);  // the gift: goods 6, worth 10 to wish 3
    PutU32(seat0 + kRecordToolPointsOffset, 99);
    uint8_t* heroine = file.pieces[5].data();
    const uint32_t choices[3] = {1, 3, 11};
    for (uint32_t i = 0; i < 3; ++i)
        PutU32(heroine + 1056 + 4 * i, choices[i]);
    PutU32(heroine + 1068, kHeroine);
    const uint32_t affection[4] = {500, 100, 80, 60};
    for (uint32_t i = 0; i < 4; ++i)
        PutU32(heroine + 1072 + 4 * i, affection[i]);
    return file;
}

} // namespace DataBuilder
