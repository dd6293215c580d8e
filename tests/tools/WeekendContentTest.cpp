// The heroine's lines of the week in the default data set: her Wednesday
// line and her contest lines name the thing the contest then ranks the
// boys by (FindTopPlayer's criterion of the same number).
#include <gtest/gtest.h>

#include <string>

#include "DataBuilder/WeekendContent.h"

namespace {

constexpr uint32_t kHeroine = 4;
constexpr uint32_t kCriterionLine = 327;
constexpr uint32_t kContestLine = 191;

TEST(WeekendContent, TheCriterionLinesNameWhatTheContestRanks)
{
    const struct {
        uint32_t criterion;
        const char* words;
    } cases[] = {
        {0, "like best"},          {1, "most cash"},          {2, "most in the bank"},
        {3, "own the most"},       {4, "own the least"},      {5, "grudge"},
        {6, "most market halls"},  {7, "most office blocks"}, {10, "calm"},
        {11, "most points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        const std::string wednesday = DataBuilder::WeekendLine(kHeroine, kCriterionLine + c.criterion);
        EXPECT_NE(wednesday.find(c.words), std::string::npos) << wednesday;
        for (uint32_t form = 0; form < 3; ++form) {
            const std::string contest = DataBuilder::WeekendLine(kHeroine, kContestLine + 3 * c.criterion + form);
            EXPECT_NE(contest.find(c.words), std::string::npos) << contest;
        }
    }
}

} // namespace
