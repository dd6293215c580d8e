// What a seat is shown while he picks a lot to sell: his own lots marked on
// the board, and a line saying what to do or, for a while after the picker
// refused a cell, why it did; the line keeps clear of the cursor and of the
// seat's portrait.
#pragma once

#include <cstdint>

class PLAYEROBJ;
struct IMAGE;

// Pack-0 lines of the sale's pick.
constexpr int32_t kSaleHelpLine = 984;
constexpr int32_t kSaleRefusedLine = 985;
// Ticks the refused line stays before the help line comes back.
constexpr uint32_t kSaleRefusedTicks = 60;

// Marks the seat's lots and shows the help line; the picker is open.
void OpenSaleGuide(PLAYEROBJ* player);
// Each frame of the pick, after the picker's step: the line for a new
// refusal, the help line again when the refused one has stayed its time,
// and the line's place away from the cursor.
void StepSaleGuide();
// The line goes while a question asks, and comes back (the help line) after.
void HideSaleLine();
void ShowSaleLine();
// Takes the marks off the seat's lots; a sold lot leaves unmarked.
void UnmarkOwnLots();
// Both off the screen.
void CloseSaleGuide();

// The pack-0 entry of the line shown (0 none) and its picture (null none).
int32_t SaleLineShown();
IMAGE* SaleLinePicture();
// The screen-sized picture of the marks over the seat's lots (null none).
IMAGE* SaleMarksPicture();
