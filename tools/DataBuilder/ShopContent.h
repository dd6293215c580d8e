// The goods shop's members of the default data set: its hall and shelf
// (opening sprites 15 and 50 of "VynEvents.dat", the sign 59 shared with the
// bank), the cursor's frame, the goods' names and descriptions and the
// shop's two lines. Tests build their fixtures from the same numbers.
#pragma once

#include <cstdint>
#include <string>

#include "DataBuilder/PackContent.h"

namespace DataBuilder {

constexpr uint32_t kShopHallSprite = 15;
constexpr uint32_t kShopShelfSprite = 50;
constexpr uint32_t kShopHallImage = 1503;
constexpr uint32_t kShopShelfImage = 1504;
constexpr uint32_t kShopCursorPicture = 696;
constexpr int kShopCursorSize = 48;
// Where the shelf (the counter) begins on the screen once it has risen,
// and the help's plate on it (screen coordinates).
constexpr int kShopCounterTop = 312;
constexpr int kShopHelpX = 14, kShopHelpY = 352, kShopHelpWidth = 286, kShopHelpHeight = 64;
// Entries of string pack 0: the names from 100, the descriptions from 148;
// the greeting and the farewell (lines 145 and 146).
constexpr uint32_t kShopGoodsNames = 100;
constexpr uint32_t kShopGoodsInfo = 148;
constexpr uint32_t kShopGreetingEntry = 144;
constexpr uint32_t kShopGoods = 42;

// The last line of the shop's help: the seat's button 1 and button 2 by
// those names, not by digits that read as the number keys.
constexpr const char* kShopButtonsHelp = "Button 1: buy     Button 2: leave";
// The good's name as the shop's question shows it ("a daisy").
std::string ShopGoodName(uint32_t good);

bool AddShopContent(PackContent& content, std::string& error);

} // namespace DataBuilder
