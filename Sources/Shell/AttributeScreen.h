// The attribute screen over one human seat's column of the character
// selection: six attribute rows stepped with left and right, six trait
// pairs and four specials, all bought with the record's points left.
#pragma once

#include <cstdint>

#include "Shell/SetupRecords.h"

struct BUTTONEVENT;
struct IMAGE;

extern SETUPRECORD gSetupEdit;  // the working copy of the seat's record

// The callbacks of rows 0..5.
int32_t AdjustAttribute1(intptr_t argument, BUTTONEVENT* event);
int32_t AdjustAttribute2(intptr_t argument, BUTTONEVENT* event);
int32_t AdjustAttribute3(intptr_t argument, BUTTONEVENT* event);
int32_t AdjustAttribute4(intptr_t argument, BUTTONEVENT* event);
int32_t AdjustAttribute5(intptr_t argument, BUTTONEVENT* event);
int32_t AdjustAttribute6(intptr_t argument, BUTTONEVENT* event);

// Draws value's lowest digits (leading zeros drawn) onto gCanvas at
// (x, y), one every width pixels, each digit picture cut to width.
void DrawDigitNumber(int32_t x, int32_t y, int32_t value, int32_t digits, int32_t width);

// The width of a row's bar for a value 0..99, of a bar picture width wide.
int32_t AttributeBarWidth(int32_t value, int32_t width);

// A chosen option (buttons 6..17) or special (18..21) of the record: the
// points it costs or gives; true when something changed.
bool ChooseSetupOption(SETUPRECORD& record, int32_t button);
