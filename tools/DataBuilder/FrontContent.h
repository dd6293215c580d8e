// The front-end screens' members of the default data set: the logo, the
// title with its bands, labels and characters, the quit question, the
// set-up screens (seats, attributes, heroines, boards), the loading
// pictures, the version glyphs and the sounds' numbers the screens use.
#pragma once

#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The first picture of "interj.dat" that animations use.
constexpr uint32_t kFrontAnimationImages = 800;
// The front end's ink and its dark rims.
constexpr uint16_t kFrontInk = FileRgb(31, 31, 22);
constexpr uint16_t kFrontDark = FileRgb(2, 2, 6);

// The title's band of the items' marks.
constexpr int kTitleBandWidth = 656;

// The towns' names and lines on the board choice, and the sky behind each
// town's plan, by board file number.
constexpr const char* kTownNames[3] = {"Hill town", "Harbour", "Old town"};
constexpr const char* kTownLines[3] = {"Plots on a green hill", "Plots by the sea", "Plots in the old walls"};
constexpr uint16_t kTownSkies[3] = {FileRgb(4, 10, 4), FileRgb(3, 7, 14), FileRgb(10, 7, 4)};

// What the heroine choice's and the board choice's backgrounds say of the
// keys, in the plain font and kFrontHelpInk, below the heroine's figure and
// left of the buttons, and below the choice's title. The front end answers
// to every device, so the arrows' own keys are named beside the buttons.
constexpr uint16_t kFrontHelpInk = FileRgb(24, 24, 28);
constexpr HelpWords kHeroineHelp[2] = {
    {24, 442, "Left and right: an arrow or OK   Button 1 (Delete): press it"},
    {24, 460, "An arrow: another heroine   OK: choose her   Button 2 (Page Down): back"},
};
constexpr HelpWords kTownHelp[3] = {
    {24, 408, "Left and right: another town"},
    {24, 426, "Button 1 (Delete): play in this town"},
    {24, 444, "Button 2 (Page Down): back to the heroines"},
};

// A full-screen picture with a vertical blend from top to bottom.
Painter FrontBackdrop(uint16_t top, uint16_t bottom);
// A labelled button of two looks.
Painter FrontButton(int width, int height, const char* label, uint16_t colour, bool focused);

bool AddFrontContent(PackContent& content, std::string& error);

} // namespace DataBuilder
