// Drawing steps the mini-games share: whole-screen copies between the
// canvas and the games' pictures.
#pragma once

struct IMAGE;

// The 640 x 480 top left of source onto destination (either may be null).
void CopyFullScreen(IMAGE* destination, IMAGE* source);
// Destination becomes source darkened by one fade step from level 6.
void MakeDarkCopy(IMAGE* destination, IMAGE* source);
