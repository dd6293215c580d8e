#include "Shell/SaveGame.h"

#include <memory>

#include "GameSupport/CdAudio.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "Map/Map.h"
#include "Panels/CalendarPanel.h"
#include "Players/Player.h"
#include "Shell/ControllerSetup.h"
#include "Shell/BoardScreen.h"
#include "Shell/GameChecks.h"
#include "Shell/LoadingScreen.h"
#include "Shell/TurnList.h"
#include "Tools/ToolRecord.h"

SAVERECORDS DefaultSaveRecords()
{
    SAVERECORDS records;
    records.saveCharacter = [](const PLAYEROBJ& c, std::string& error) { return c.Save(error); };
    records.canLoadCharacter = PLAYEROBJ::CanLoad;
    records.loadCharacter = [](PLAYEROBJ& c, std::span<const uint8_t> record) { return c.Load(record); };
    records.tools = PlacedToolRecords();
    return records;
}

SAVERECORDS gSaveRecords = DefaultSaveRecords();

namespace {

std::string gSaveError;

// A file larger than this is no save of this game: it is refused before
// it is read whole.
constexpr uint64_t kLargestSave = 64ull << 20;

constexpr const char* kNoSavedGame = "there is no saved game";

std::string AtSentenceStart(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Another part's sentence as the detail in brackets after a plain reason.
std::string AsDetail(std::string text)
{
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && text.compare(0, 6, "PLAYER") != 0)
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

int Fail(const std::string& reason)
{
    gSaveError = reason;
    return 0;
}

// The message names the save as the screens do ("SAVE A", "the automatic
// save") or by its file.
int Refuse(const std::string& which, const std::string& reason)
{
    gSaveError = AtSentenceStart(which) + " cannot be loaded: " + reason;
    if (gSaveError.back() != '.')
        gSaveError += '.';
    if (gPlatform != nullptr)
        gPlatform->GetDialogs().MessageBox("Notice", gSaveError);
    return 0;
}

int32_t KindOf(int seat)
{
    CONTROLLEROBJ* c = gControllers[static_cast<size_t>(seat)].get();
    return c != nullptr ? c->GetKind() : -1;
}

int32_t NumberOf(int seat)
{
    CONTROLLEROBJ* c = gControllers[static_cast<size_t>(seat)].get();
    return c != nullptr ? c->GetDeviceNumber() : -1;
}

bool ReadWhole(Platform::File& file, std::vector<uint8_t>& bytes, std::string& error)
{
    const uint64_t size = file.Size();
    if (size > kLargestSave) {
        error = "the file is too long to be a saved game (it holds " + std::to_string(size) + " bytes)";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = "the file cannot be read";
        return false;
    }
    return true;
}

// Steps 7 to 10 of a load, on the board already in gMap. False with the
// reason when a character cannot be made.
bool RebuildCharacters(const SAVEFILE& file, const MAPSAVECONTENT& mapPiece, std::string& error)
{
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat) {
        const std::vector<uint8_t>& record = file.pieces[1 + seat];
        PLAYEROBJ* character = CreatePlayer(GetU32(record.data() + kRecordIdOffset),
                                            GetU32(record.data() + kRecordControlOffset), seat);
        CharacterSlot(static_cast<int>(seat)) = character;
        if (character == nullptr) {
            error = SeatName(seat) + " cannot be made";
            return false;
        }
    }
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat) {
        PLAYEROBJ* character = CharacterSlot(static_cast<int>(seat));
        if (gSaveRecords.loadCharacter(*character, file.pieces[1 + seat]) == 0) {
            error = SeatName(seat) + " cannot be restored";
            return false;
        }
        const uint32_t control = character->GetControlType();
        if (seat == kHeroineIndex || control == CONTROL_COMPUTER || control == CONTROL_HEROINE)
            character->SetController(gControllerMgr.get());
        else
            character->SetController(gControllers[seat].get());
    }
    ClearTurnList(&gTurnList);
    AppendTurnListNode(&gTurnList, gHeroine);
    for (PLAYEROBJ* player : gPlayers)
        AppendTurnListNode(&gTurnList, player);
    if (!LoadMapPiece(*gMap, mapPiece, &gSaveRecords.tools, error))
        return false;
    const int32_t index = file.globals.currentIndex;
    // Its flags come back as saved: an automatic save is made before the
    // round's first turn, whose count-down of the tools (flag 0x10) is
    // still due; cleared, a loaded game would skip it and play on unlike
    // the saved one (and save again unlike it).
    gCurrentPlayer = GetTurnListNode(&gTurnList, index == static_cast<int32_t>(kHeroineIndex) ? 0 : index + 1);
    return true;
}

} // namespace

void DeleteSnapshotFiles()
{
    for (uint32_t i = 0; i < kSnapshotSlotCount; ++i)
        gPlatform->GetFiles().DeleteUser(SaveFileName(kSnapshotSlotFirst + i));
    gSnapshotIndex = 0;
}

const std::string& GetSaveError()
{
    return gSaveError;
}

SAVEGLOBALS GatherSaveGlobals()
{
    SAVEGLOBALS g;
    g.calendar = gCalendar;
    g.startDate = gStartDate;
    // Between two rounds nobody plays; the next round starts with the
    // heroine at the head of the list.
    g.currentIndex = static_cast<int32_t>(gCurrentPlayer != nullptr ? gCurrentPlayer->GetIndex() : kHeroineIndex);
    g.mapNumber = gMapNumber;
    g.roundsPerDay = gRoundsPerDay;
    g.roundCounter = gRoundCounter;
    g.roundsPerDayTimer = gRoundsPerDayTimer;
    g.inflation = gInflation;
    g.bankInterest = gBankInterest;
    g.gameWord = gGameWord;
    g.gameMark = gGameMark;
    g.controllerConfig = gControllerConfig;
    g.generalFlags = gGeneralFlags & kSavedGeneralFlags;
    g.generalData = gGeneralData;
    g.paidRentTotal = gPaidRentTotal;
    g.totalFine = gTotalFine;
    g.bonus = gBonus;
    g.toolShopDiscount = gToolShopDiscount;
    g.toolShopDiscountCountdown = gToolShopDiscountCountdown;
    g.bankClosedCountdown = gBankClosedCountdown;
    for (int i = 0; i < 5; ++i) {
        g.controllerKinds[i] = KindOf(i % kPlayerCount);
        g.deviceNumbers[i] = NumberOf(i % kPlayerCount);
    }
    g.heroineIndex = gHeroineIndex;
    g.boardMusic = gBoardMusic;
    g.turnTimeLimit = gTurnTimeLimit;
    g.turnTimerRunning = gTurnTimerRunning;
    g.turnTimeUp = gTurnTimeUp;
    g.fourthHeroineUnlocked = static_cast<uint32_t>(gFourthHeroineUnlocked);
    return g;
}

void RestoreSaveGlobals(const SAVEGLOBALS& g)
{
    gCalendar = g.calendar;
    gStartDate = g.startDate;
    gMapNumber = g.mapNumber;
    gRoundsPerDay = g.roundsPerDay;
    gRoundCounter = g.roundCounter;
    gRoundsPerDayTimer = g.roundsPerDayTimer;
    gInflation = g.inflation;
    gBankInterest = g.bankInterest;
    gGameWord = g.gameWord;
    gGameMark = g.gameMark;
    gGeneralFlags = g.generalFlags;
    gGeneralData = g.generalData;
    gPaidRentTotal = g.paidRentTotal;
    gTotalFine = g.totalFine;
    gBonus = g.bonus;
    gToolShopDiscount = g.toolShopDiscount;
    gToolShopDiscountCountdown = g.toolShopDiscountCountdown;
    gBankClosedCountdown = g.bankClosedCountdown;
    gHeroineIndex = g.heroineIndex;
    gBoardMusic = g.boardMusic;
    gTurnTimeLimit = g.turnTimeLimit;
    // A loaded game's turn starts with its timer afresh: a time-up saved
    // with the game would end its first turn before it began.
    gTurnTimerRunning = 0;
    gTurnTimeUp = 0;
    gFourthHeroineUnlocked = static_cast<int32_t>(g.fourthHeroineUnlocked);
}

namespace {

std::string SlotName(uint32_t slot)
{
    return SaveSlotTitle(slot);
}

} // namespace

std::vector<uint8_t> EncodeRunningGame()
{
    gSaveError.clear();
    auto fail = [](const std::string& reason) {
        Fail(reason);
        return std::vector<uint8_t>{};
    };
    if (gMap == nullptr || gHeroine == nullptr || gPlatform == nullptr)
        return fail("there is no game to save");
    for (PLAYEROBJ* player : gPlayers)
        if (player == nullptr)
            return fail("there is no game to save");
    if (gSaveRecords.saveCharacter == nullptr)
        return fail("the characters cannot be saved yet");

    SAVEFILE file;
    file.header.tag = SaveTag();
    file.header.calendar = gCalendar;
    file.header.mapNumber = gMapNumber;
    file.globals = GatherSaveGlobals();
    std::string error;
    for (uint32_t seat = 0; seat < kCharacterCount; ++seat) {
        PLAYEROBJ& character = *CharacterSlot(static_cast<int>(seat));
        file.header.characterIds[seat] = character.GetCharacterId();
        file.pieces[1 + seat] = gSaveRecords.saveCharacter(character, error);
        if (file.pieces[1 + seat].empty())
            return fail(error);
    }
    if (!SaveMapPiece(*gMap, &gSaveRecords.tools, file.pieces[kSaveMapPiece], error))
        return fail(error);
    for (uint32_t i = kSaveMapPiece + 1; i < kSavePieces; ++i)
        file.pieces[i] = MakeBlob({});
    std::vector<uint8_t> bytes = EncodeSaveFile(file);
    if (bytes.empty())
        return fail("no memory for the saved game");
    // A file the loader would refuse is not written.
    SAVEFILE written;
    MAPSAVECONTENT mapPiece;
    if (!CheckSaveFile(bytes, gSaveRecords, written, mapPiece, error) ||
        !CheckSaveOnBoard(written, mapPiece, gSaveRecords, *gMap, error))
        return fail(error);
    return bytes;
}

int SaveGame(uint32_t slot)
{
    const std::vector<uint8_t> bytes = EncodeRunningGame();
    if (bytes.empty())
        return 0;
    std::string error;
    if (!gPlatform->GetFiles().ReplaceUser(SaveFileName(slot), bytes, error))
        return Fail(error);
    return 1;
}

std::string SaveSlotTitle(uint32_t slot)
{
    if (slot < kAutoSaveSlot)
        return std::string("SAVE ") + static_cast<char>('A' + slot);
    if (slot == kAutoSaveSlot)
        return "the automatic save";
    return "the snapshot " + SaveFileName(slot);
}

std::string SaveFailureText(uint32_t slot)
{
    std::string text = slot == kAutoSaveSlot ? std::string("The game could not be saved automatically: ")
                                             : "The game could not be saved in " + SaveSlotTitle(slot) + ": ";
    text += GetSaveError();
    if (text.back() != '.')
        text += '.';
    return text;
}

std::string NoSaveText(uint32_t slot)
{
    return AtSentenceStart(SaveSlotTitle(slot)) + " cannot be loaded: it holds no saved game.";
}

namespace {

// The first phase of a load: the whole file read and checked and its board
// built aside, nothing of the running game touched. 1 when usable, -1 when
// refused (the reason shown).
int ReadSavedBytes(const std::vector<uint8_t>& bytes, const std::string& which, SAVEFILE& file,
                   MAPSAVECONTENT& mapPiece, std::unique_ptr<MAPOBJ>& board)
{
    gSaveError.clear();
    auto refused = [&which](const std::string& reason) {
        Refuse(which, reason);
        return -1;
    };
    std::string error;
    if (gSaveRecords.loadCharacter == nullptr)
        return refused("the characters' records cannot be read yet");
    if (!CheckSaveFile(bytes, gSaveRecords, file, mapPiece, error))
        return refused(error);
    board.reset(OpenBoard(static_cast<int32_t>(file.globals.mapNumber), error));
    if (board == nullptr)
        return refused("the board the game was played on cannot be opened (" + AsDetail(error) + ")");
    if (!CheckSaveOnBoard(file, mapPiece, gSaveRecords, *board, error))
        return refused(error);
    return 1;
}

// The same of a slot's file; 0 when the file is missing.
int ReadSavedGame(uint32_t slot, SAVEFILE& file, MAPSAVECONTENT& mapPiece, std::unique_ptr<MAPOBJ>& board)
{
    gSaveError.clear();
    if (gPlatform == nullptr)
        return Fail("there is no file service");
    Platform::Files& files = gPlatform->GetFiles();
    switch (files.UserEntry(SaveFileName(slot))) {
    case Platform::Files::Entry::Missing:
        return Fail(kNoSavedGame);
    case Platform::Files::Entry::Other:
        // A folder of the file's name opens, but has no size nor bytes.
        Refuse(SlotName(slot), "it holds no save file (\"" + SaveFileName(slot) + "\" is a folder or another kind of entry, not a file)");
        return -1;
    case Platform::Files::Entry::File:
        break;
    }
    std::unique_ptr<Platform::File> in = files.OpenUser(SaveFileName(slot));
    if (in == nullptr)
        return Fail(kNoSavedGame);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWhole(*in, bytes, error)) {
        Refuse(SlotName(slot), error);
        return -1;
    }
    in.reset();
    return ReadSavedBytes(bytes, SlotName(slot), file, mapPiece, board);
}

} // namespace

int CheckSaveSlot(uint32_t slot)
{
    SAVEFILE file;
    MAPSAVECONTENT mapPiece;
    std::unique_ptr<MAPOBJ> board;
    return ReadSavedGame(slot, file, mapPiece, board) == 1 ? 1 : 0;
}

namespace {

// The second phase of a load: the game held goes and the saved one is
// rebuilt from what the first phase read.
int RebuildSavedGame(const std::string& which, const SAVEFILE& file, const MAPSAVECONTENT& mapPiece,
                     std::unique_ptr<MAPOBJ>& board)
{
    LoadingScreen loading;
    DeleteHeldGame();
    DeleteSnapshotFiles();
    // A new game's state, whatever game ran before, then the save's values.
    ResetGameState();
    RestoreSaveGlobals(file.globals);
    // The game goes on at the speed it was saved with; its texts, whose
    // speed no save holds, are typed as in a program just started (a new
    // game's play begin shows them whole).
    gFrameTicks = (gGeneralFlags & GF_NORMALSPEED) != 0 ? 1 : 0;
    gTextSpeed = kTypedTextSpeed;
    RecreateControllers(file.globals.controllerKinds, file.globals.deviceNumbers);
    loading.Present();
    StopMusic();
    gMap = board.release();
    loading.Present();
    std::string error;
    if (!RebuildCharacters(file, mapPiece, error)) {
        DeleteHeldGame();
        return Refuse(which, "the saved game could not be rebuilt (" + error + ")");
    }
    ReseedMiniGameRandom();
    NoteGameBegun();
    return 1;
}

} // namespace

int LoadGame(uint32_t slot)
{
    SAVEFILE file;
    MAPSAVECONTENT mapPiece;
    std::unique_ptr<MAPOBJ> board;
    // The loaded board's decorations start as in a fresh program, as a new
    // game's do (a slot only checked leaves the game in play alone).
    SeedCosmetic(1);
    if (ReadSavedGame(slot, file, mapPiece, board) != 1)
        return 0;
    return RebuildSavedGame(SlotName(slot), file, mapPiece, board);
}

int LoadGameFromFile(const std::string& path)
{
    gSaveError.clear();
    std::unique_ptr<Platform::File> in = Platform::File::Open(path, Platform::File::Mode::Read);
    const std::string which = "the saved game " + path;
    if (in == nullptr)
        return Refuse(which, "the file cannot be opened");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWhole(*in, bytes, error))
        return Refuse(which, error);
    in.reset();
    SAVEFILE file;
    MAPSAVECONTENT mapPiece;
    std::unique_ptr<MAPOBJ> board;
    SeedCosmetic(1);
    if (ReadSavedBytes(bytes, which, file, mapPiece, board) != 1)
        return 0;
    return RebuildSavedGame(which, file, mapPiece, board);
}

