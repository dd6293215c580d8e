// The saved game of the events' script: every character holding lasting
// events, each on the default town's start cell.
#include "DataBuilder/SaveFiles.h"
#include "Events/Event.h"
#include "Players/CharacterSave.h"
#include "Players/Player.h"

namespace DataBuilder {

SAVEFILE EventsSaveFixture()
{
    SAVEFILE file = SaveFixture();
    // Piece n + 1 holds character n, so the third argument of AddEventRecord below is the piece's
    // index less one. The reference is used again after AsPlayedGame, which therefore must leave
    // the pieces where they are.
    std::vector<uint8_t>& seat0 = file.pieces[1];
    PutU32(&seat0[kRecordControlOffset], CONTROL_HUMAN);
    PutU32(&seat0[kRecordStateFlagsOffset], PSF_HUMANSEAT | PSF_IDLE | PSF_STANDBACK);
    // Monday 4 May 2026, the game's first day.
    AsPlayedGame(file, 2026, 2026);
    constexpr uint32_t kSizeOffset = 220;
    constexpr uint32_t kConditionOffset = 176;
    // Size 1 and the small figure scale go with the EVENT_SHRINK record added below, so the three
    // change together.
    PutU32(&seat0[kSizeOffset], 1);
    PutF32(&seat0[kRecordFigureScaleOffset], kSmallFigureScale);
    AddEventRecord(seat0, EVENT_EXTRATURN, 0, 5, EVENTSIDE_FAVOURABLE);
    AddEventRecord(seat0, EVENT_BAN8, 0, 5, EVENTSIDE_HARMFUL);
    AddEventRecord(seat0, EVENT_SHRINK, 0, 1, EVENTSIDE_HARMFUL);
    AddEventRecord(file.pieces[2], EVENT_FLAG8000, 1, 1, EVENTSIDE_HARMFUL);
    // The condition field is set by hand to go with the EVENT_LAIDUP record that follows.
    PutU32(&file.pieces[3][kConditionOffset], 1);
    AddEventRecord(file.pieces[3], EVENT_LAIDUP, 2, 1, EVENTSIDE_HARMFUL);
    AddEventRecord(file.pieces[4], EVENT_PROLONG, 3, 3, EVENTSIDE_FAVOURABLE);
    AddEventRecord(file.pieces[4], EVENT_TOOLPROOF, 3, 1, EVENTSIDE_FAVOURABLE);
    AddEventRecord(file.pieces[4], EVENT_BAN20, 3, 3, EVENTSIDE_FAVOURABLE);
    AddEventRecord(file.pieces[5], EVENT_BAN2, 4, 5, EVENTSIDE_HARMFUL);
    return file;
}

} // namespace DataBuilder
