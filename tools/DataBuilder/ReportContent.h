// The default data set's members of the status panel and the week report:
// their openings of "VynInterface.Dat" in the seats' colours (pictures of
// "Vynsprite1.dat"), their pictures of "VynSprite2.Dat" and their lines of
// string pack 0. Tests build their fixtures from the same numbers.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelPainter.h"

namespace DataBuilder {

// The first of the pictures of "Vynsprite1.dat" the openings show: bands of
// the status page and of the report in each seat's colour (and a status
// band in the heroine's).
constexpr uint32_t kReportOpeningImages = 4600;
constexpr uint32_t kReportOpeningSteps = 5;
// Sizes of the status panel's backdrop (picture 353) and of the week
// report's (396). The report's ends below the last house row's line (at
// y 381 to 396 of the screen) and its rim.
constexpr int kStatusBackdropWidth = 400;
constexpr int kStatusBackdropHeight = 350;
constexpr int kReportBackdropWidth = 550;
constexpr int kReportBackdropHeight = 350;
// The ink of the week report page's label of the income total.
constexpr uint16_t kIncomeLabelInk = FileRgb(28, 28, 30);
// The house icons of the report and the gifts of the status panel.
constexpr int kReportIconSize = 24;
constexpr int kStatusGiftSize = 40;

// The status panel's page titles (pictures 339, 697-699) and the tabs that
// stand for them beside the page marker.
constexpr const char* kStatusPageTitles[4] = {"MONEY AND ATTRIBUTES", "PLOTS", "HOUSE KINDS", "HEART AND TRAITS"};
constexpr const char* kStatusPageTabs[4] = {"MONEY", "PLOTS", "HOUSE", "HEART"};

bool AddReportContent(PackContent& content, std::string& error);

} // namespace DataBuilder
