// What the fee, facility, bonus and bank states share: the way back to the
// state that opened them, the layer of their lines and the moves of a
// character's portrait.
#pragma once

#include <cstdint>

#include "Players/LotStates.h"  // ReturnToOpener
#include "Players/Player.h"

class MONEYPANELOBJ;
class STATEMACHINE;

// The layer of the characters' lines in these states.
constexpr int32_t kFeeLineLayer = 60;
// The idle and stand-back state flags, cleared while a character reacts.
constexpr uint32_t kSceneFlags = PSF_IDLE | PSF_STANDBACK;

// The character's portrait redrawn with its money (none on the board: nothing),
// or refreshed as it stands.
void RedrawPortrait(const PLAYEROBJ* character);
void RefreshPortrait(const PLAYEROBJ* character);
// A movement of the character's portrait (3 show, 4 hide at the home corner,
// 5 show at and 6 hide from the top-right spot), run at once.
void MovePortrait(const PLAYEROBJ* character, uint32_t mode, uint32_t argument);
// The portrait out of the way of a full-screen panel (the bank, the shop,
// an activity, the meeting), and back.
void PanelPortraitIn(const PLAYEROBJ* character);
void PanelPortraitOut(const PLAYEROBJ* character);
// The bank counter of the visit in progress; null between visits.
MONEYPANELOBJ* GetBankCounter();
