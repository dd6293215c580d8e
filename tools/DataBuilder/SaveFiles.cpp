#include "DataBuilder/SaveFiles.h"

#include "Map/MapSave.h"

namespace DataBuilder {

namespace {

constexpr uint32_t kFixedRecordSize = 5208;
constexpr uint32_t kFillStart = 36;

} // namespace

std::vector<uint8_t> CharacterRecord(uint32_t id, uint32_t control, uint32_t index, uint8_t fill)
{
    std::vector<uint8_t> record(kFixedRecordSize, 0);
    for (uint32_t i = kFillStart; i < 268; ++i)
        record[i] = static_cast<uint8_t>(i * 7 + fill);
    for (uint32_t i = 280; i < kFixedRecordSize; ++i)
        record[i] = static_cast<uint8_t>(i * 7 + fill);
    PutU32(record.data(), kFixedRecordSize - 4);
    PutU32(record.data() + 4, id);
    PutU32(record.data() + 8, control);
    PutU32(record.data() + 24, index);
    return record;
}

SAVEFILE SaveFixture(uint32_t mapNumber, uint32_t heroine)
{
    SAVEFILE file;
    file.header.tag = SaveTag();
    CALENDAR date{};
    date.month = 5;
    date.day = 4;
    date.year = 1;
    date.weekday = 1;
    date.daysLeft = 365;
    file.header.calendar = date;
    file.header.mapNumber = mapNumber;
    SAVEGLOBALS& g = file.globals;
    g.calendar = date;
    g.startDate = date;
    g.currentIndex = 4;
    g.mapNumber = mapNumber;
    g.roundsPerDay = 1;
    g.inflation = 1.0f;
    g.bankInterest = 1.2f;
    g.toolShopDiscount = 100.0f;
    g.bonus = 1000;
    g.heroineIndex = heroine;
    for (int i = 0; i < 5; ++i) {
        g.controllerKinds[i] = 0;
        g.deviceNumbers[i] = 0;
    }
    for (uint32_t seat = 0; seat < 4; ++seat) {
        file.header.characterIds[seat] = seat;
        file.pieces[1 + seat] = CharacterRecord(seat, 1, seat, static_cast<uint8_t>(seat));
    }
    file.header.characterIds[4] = 4 + heroine;
    file.pieces[5] = CharacterRecord(4 + heroine, 2, 4, 4);
    file.pieces[6] = EncodeMapSave({});
    for (uint32_t i = 7; i < kSavePieces; ++i)
        file.pieces[i] = MakeBlob({});
    return file;
}

} // namespace DataBuilder
