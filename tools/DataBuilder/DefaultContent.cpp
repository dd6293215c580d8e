// The topics of the default data set, each adding its own pack members. A
// new topic goes into its own file and gets one line in kTopics.
#include "DataBuilder/AlbumContent.h"
#include "DataBuilder/LoadingContent.h"
#include "DataBuilder/LotContent.h"
#include "DataBuilder/MapContent.h"
#include "DataBuilder/MoneyPanelContent.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/CharacterContent.h"
#include "DataBuilder/EndingContent.h"
#include "DataBuilder/EventBadgeContent.h"
#include "DataBuilder/EventContent.h"
#include "DataBuilder/PackContent.h"
#include "DataBuilder/PanelContent.h"
#include "DataBuilder/ReportContent.h"
#include "DataBuilder/SceneContent.h"
#include "DataBuilder/ShopContent.h"
#include "DataBuilder/SlideShowContent.h"
#include "DataBuilder/SystemMenuContent.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/BoardToolContent.h"
#include "DataBuilder/ToolContent.h"
#include "DataBuilder/TurnContent.h"
#include "DataBuilder/ValuesContent.h"
#include "DataBuilder/WeekendContent.h"

namespace DataBuilder {

namespace {

bool AddBitmapsContent(PackContent& content, std::string&)
{
    const std::vector<Bytes> members = BitmapsPackMembers();
    for (uint32_t i = 0; i < members.size(); ++i)
        content.Add("Vynbitmaps.dat", i, members[i], "colour-mix picture");
    return true;
}

using ContentTopic = bool (*)(PackContent& content, std::string& error);

constexpr ContentTopic kTopics[] = {
    AddBitmapsContent,
    AddPanelContent,
    AddLoadingContent,
    AddTurnContent,  // before the map's, which fills the animation pack's gaps
    AddToolContent,  // before the map's, which fills the tools pack's gaps
    AddEventBadgeContent,  // before the map's too
    AddBoardToolContent,
    AddMapContent,
    AddFrontContent,
    AddCharacterContent,
    AddBoardPanelContent,
    AddMoneyPanelContent,
    AddShopContent,
    AddValuesContent,
    AddLotContent,
    AddReportContent,
    AddSceneContent,
    AddAlbumContent,
    AddSlideShowContent,
    AddEventContent,
    AddSystemMenuContent,
    AddWeekendContent,
    AddEndingContent,
};

} // namespace

bool AddDefaultContent(PackContent& content, std::string& error)
{
    for (ContentTopic topic : kTopics)
        if (!topic(content, error))
            return false;
    if (!content.Error().empty()) {
        error = content.Error();
        return false;
    }
    return true;
}

} // namespace DataBuilder
