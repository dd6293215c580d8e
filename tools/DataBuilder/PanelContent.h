// The panels' members of the default data set: the message window's frames,
// the choice buttons, the command menus, the calendar, the portraits, the
// money counters' digits, the glyph sets of the floating texts and the
// command hints. Tests build their fixtures from the same functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The pictures of "Vynsprite1.dat" that the interface sequences show.
constexpr uint32_t kPanelFrameImages = 1000;  // 4 frames of five steps each
constexpr uint32_t kFrameOpeningSteps = 5;
constexpr uint32_t kAlarmImages = 1020;       // bring-up, then the ringing loop
constexpr uint32_t kAlarmRiseSteps = 6;
constexpr uint32_t kAlarmLoopSteps = 4;

// The message window's frame sequences of "VynInterface.Dat".
constexpr uint32_t kSpeechFrameLeft = 4;
constexpr uint32_t kSpeechFrameRight = 6;
constexpr uint32_t kWideFrameLeft = 62;
constexpr uint32_t kWideFrameRight = 63;
// The calendar's alarm: coming up (played backwards to go), then ringing.
constexpr uint32_t kAlarmRise = 41;
constexpr uint32_t kAlarmLoop = 42;

// Entries of string pack 0: the command menu's hints, and the lines the
// panel viewer shows.
constexpr uint32_t kCommandHintFirst = 31;
constexpr uint32_t kViewerLineFirst = 990;
constexpr uint32_t kViewerLineCount = 3;

// The fill of the windows texts are typed in (the speech bubbles, the
// event window).
constexpr uint16_t kWindowNight = FileRgb(1, 1, 4);

// A colour for each seat and one for the heroine.
constexpr uint16_t kSeatColours[5] = {FileRgb(6, 12, 28), FileRgb(28, 8, 8), FileRgb(6, 22, 8), FileRgb(24, 16, 2),
                                      FileRgb(26, 10, 22)};
// Each heroine's colour, wherever she is drawn.
constexpr uint16_t kHeroineColours[4] = {FileRgb(28, 10, 16), FileRgb(4, 20, 20), FileRgb(26, 22, 6),
                                         FileRgb(16, 8, 26)};
// The characters' names, in every line, caption and list of the default
// data set: the boys by seat, then the heroines. Each is as long as the
// letter names of the debugging forms with a blank ("Boy A", "Girl A"), so
// that the texts naming them keep their length.
constexpr const char* kCharacterNames[8] = {"Dovik", "Ruvel", "Pelan", "Tobel", "Elvani", "Mireth", "Tesska", "Yorine"};
// Who each heroine is, in a line.
constexpr const char* kHeroineLines[4] = {
    "Elvani keeps the flower stall and knows every bloom in town.",
    "Mireth reads the stars by night and maps the roads by day.",
    "Tesska bakes at dawn and races the river boats at noon.",
    "Yorine plays the harp at the inn and laughs the loudest.",
};
// The first letter of character id's name, for the marks too small for it.
inline std::string CharacterInitial(uint32_t id)
{
    return std::string(1, kCharacterNames[id][0]);
}

// A choice button with its label, in four looks: 0 quiet, 1 lit, 2 and 3
// glowing brighter.
Painter ChoiceButton(int width, int height, const char* label, uint16_t colour, int look);
// The ink of a choice button's words in a look.
uint16_t ChoiceInk(int look);

// Adds every panel member.
// Where the alarm bell stands on the screen, beside the calendar.
constexpr int16_t kAlarmX = 362;
constexpr int16_t kAlarmY = 58;
constexpr int kCalendarPanelWidth = 95;
constexpr int kCalendarPanelHeight = 96;

// The money counters' digits of "VynSprite2.Dat": 0-9, then 0-9 of
// negative values.
constexpr uint32_t kCounterDigits = 159;
constexpr uint32_t kCounterNegativeDigits = 960;
constexpr int kCounterDigitWidth = 10;
// The glyph sets of "Vynfonts.dat" (digits, '+', '-', ',' and a blank).
constexpr int kGlyphSets = 6;
// The portraits' expressions (ten each) by seat and by heroine number.
constexpr uint32_t kPlayerFaces[4] = {448, 459, 470, 481};
constexpr uint32_t kHeroineFaces[4] = {492, 503, 514, 931};
constexpr int kCornerWidth = 114;
constexpr int kCornerHeight = 92;
constexpr int kBackingWidth = 140;
// The first of the command menus' buttons: four per seat, nine frames each.
constexpr uint32_t kCommandButtons = 6;

// The character (boys 0-3 by seat, heroines 4-7) whose colour it is, or -1.
int CharacterOfColour(uint16_t colour);
// Expression 0-9 of a portrait's face, its middle at (cx, cy), scale times
// the board portrait's size; the hair in the colour given (the character's,
// or a shade of it), and what character (0-7, or -1 for nobody) alone wears
// (spikes, a cap, glasses, a headband; a flower, long locks and a star, two
// buns, a bow).
void DrawFace(Painter& p, double cx, double cy, double scale, uint16_t colour, int expression, int character);
// A character as the board's portraits show him or her, the face over a
// body in his or her colour, standing height pixels tall from top.
void DrawPerson(Painter& p, int cx, int top, int height, uint16_t colour, bool heroine, int expression = 0);

bool AddPanelContent(PackContent& content, std::string& error);
// Adds the board screen's panels: calendar, counters, glyphs, portraits.
bool AddBoardPanelContent(PackContent& content, std::string& error);

} // namespace DataBuilder
