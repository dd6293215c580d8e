// The turn states that hand the screen to a full-screen panel and take its
// result into the character: the goods shop, an activity on his house lot
// and the meeting with the heroine. Each panel lives while its state runs.
#pragma once

#include <cstdint>

class ACTIVITYPANELOBJ;
class GOODSSHOPOBJ;
class LOCATIONPANELOBJ;

// Music of the shop, of an activity, and of the meeting by heroine 0-3.
constexpr int32_t kShopMusic = 14;
constexpr int32_t kActivityMusic = 15;
constexpr int32_t kMeetingMusic[4] = {7, 9, 11, 22};
constexpr int32_t kMeetingSound = 79;
// The character's lines: a purchase, nothing bought; after the meeting
// one of three from the first.
constexpr uint32_t kBoughtLine = 15;
constexpr uint32_t kNothingBoughtLine = 16;
constexpr uint32_t kMetHeroineLine = 628;
constexpr int32_t kMetHeroineLines = 3;

// The panel of the visit in progress; null between visits.
GOODSSHOPOBJ* GetGoodsShop();
ACTIVITYPANELOBJ* GetActivityPanel();
LOCATIONPANELOBJ* GetLocationPanel();
