// The player-information form of debugging mode (HUMANINFO, "Character
// information") and the quantity form opened from it (INPUTQTY): one
// player's tools and events acting on it, its tool counts, money and
// control, with the money, the counts and the control editable.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Dialogs.h"

class PLAYEROBJ;
class TOOLOBJ;

// HUMANINFO's fields.
constexpr int32_t kHumanInfoActiveTools = 1002;
constexpr int32_t kHumanInfoActiveEvents = 1003;
constexpr int32_t kHumanInfoCash = 1004;
constexpr int32_t kHumanInfoBank = 1005;
constexpr int32_t kHumanInfoInterest = 1006;
constexpr int32_t kHumanInfoToolCounts = 1007;
constexpr int32_t kHumanInfoName = 1008;
constexpr int32_t kHumanInfoComputer = 1009;
// INPUTQTY's edit field.
constexpr int32_t kInputQtyField = 1004;
// The quantity form reads at most this many characters.
constexpr size_t kInputQtyChars = 100;

// The quantity the quantity form shows and edits.
extern uint32_t gInputQuantity;

// The name of a character id: "BoyA" ... "GirlD" for 0..7, any other id
// (an object of no class answers 15) as its number.
std::string CharacterName(uint32_t id);
// What the player forms show for a seat without a player.
constexpr const char* kNoCharacterName = "-";

// The lines of the lists.
std::string ActiveToolLine(const TOOLOBJ& tool);
std::string ActiveEventLine(uint32_t type, uint32_t roundsLeft);
std::string ToolCountLine(uint32_t kind, uint32_t count);

Platform::Form MakeHumanInfoForm();
Platform::Form MakeInputQtyForm();
// Hands everything to PLAYEROBJ::HumanInfoDialog of the shown player; with
// gShownPlayer outside 0..3 or an empty seat it ends at once as Cancel (0).
Platform::FormAnswer HumanInfoDialogProc(Platform::Form& dialog, const Platform::FormEvent& event);
// Opened: the quantity. OK: the quantity from the field (a text that is not
// a whole number from 0 leaves it) and ends with 1; Cancel ends with 0.
Platform::FormAnswer InputQtyDialogProc(Platform::Form& dialog, const Platform::FormEvent& event);
