// The default data set's members of the lots' animations and the
// attribute chart.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

// The chart's sequences of "VynInterface.Dat" (one per seat) and pictures
// of "VynSprite2.Dat", and the first of its row names in string pack 0
// (the six attributes, then the meter).
constexpr uint32_t kChartOpeningFirst = 37;
constexpr uint32_t kChartBar = 971;
constexpr uint32_t kChartRowMarker = 355;
constexpr uint32_t kChartMeterIcon = 634;
constexpr uint32_t kChartAttributeIcons = 656;
constexpr uint32_t kChartNameFirst = 60;
// The six attributes' names, 0 to 5, as those entries hold them.
// Each begins with a letter of its own, the letter of its round label.
constexpr const char* kAttributeNames[6] = {"Power", "Wits", "Charm", "Art", "Luck", "Nerve"};
constexpr const char* kMeterName = "Stress";
// The six traits' two sides, 0 to 5 (the status page's rows), and the four
// specials as the set-up orders them; the set-up and the status page name
// them alike.
constexpr const char* kTraitNames[6][2] = {{"Brave", "Shy"}, {"Kind", "Cold"},  {"Calm", "Hot"},
                                           {"Neat", "Messy"}, {"Frank", "Sly"}, {"Early", "Late"}};
constexpr const char* kSpecialNames[4] = {"Cooks", "Sings", "Swims", "Draws"};

bool AddValuesContent(PackContent& content, std::string& error);

} // namespace DataBuilder
