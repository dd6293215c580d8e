#include "DataBuilder/BrainToolContent.h"

#include <initializer_list>
#include <utility>

namespace DataBuilder {

namespace {

using Words = std::initializer_list<std::pair<uint32_t, int32_t>>;

// A kind scores -20, and -21 less 3 per office block below eight, before
// its words: a word set of some 50 and more makes a kind worth using.
// The builder keeps his own buildings going up (kind 18), clears a bare
// lot of his to choose anew once he has offices (kind 16), and now and
// then slows the richest down (kind 0 on rule 1).
const Words kBuilderWords = {
    {70, 1}, {71, 30}, {72, 5}, {75, 10}, {76, 20}, {77, 30},
    {147, 26}, {148, 0}, {149, -20},
    {168, 50}, {169, 20}, {170, 30}, {171, 1}, {172, 10}, {173, 20},
};
// The collector takes over others' houses and keeps the heroine's
// favourite busy (kinds 17, 19 and 4); where others own the row he
// stands in, he turns round or bars the road ahead (kinds 20 and 22).
const Words kCollectorWords = {
    {199, 10}, {200, 0}, {201, -30}, {205, 0}, {206, 20}, {207, 40},
    {99, 3}, {100, 30}, {102, 35}, {155, 1}, {156, 10}, {157, 25}, {158, 40}, {159, 30}, {160, 15},
    {162, 30}, {163, 10}, {164, -20}, {165, 10}, {166, 20}, {167, 30},
    {174, 0}, {175, 20}, {176, 35}, {177, 50},
};
// The saver spends his points on the poorest's luck (kind 28). Kind 27
// reads the same words 237-240 by the asker's own money place from the
// second month on, and turns back the month count it reads: he would turn
// the calendar back a month whenever he could pay while the poorest
// himself, which a saver seldom is.
const Words kSaverWords = {
    {237, -40}, {238, -40}, {239, -40}, {240, 40}, {241, 2}, {242, 0},
    {226, -30}, {227, -30}, {228, -40}, {229, -40}, {230, -40}, {231, -40},
};
// The striker goes at whoever resents him least kindly: the most resented
// (rule 0) and the richest with the costly kinds 0-5, 25 and 26, and
// lowers the richest's lots (kind 28; as the richest himself he would
// turn the calendar back, which a spender seldom is).
const Words kStrikerWords = {
    {237, 40}, {238, -40}, {239, -40}, {240, -40}, {241, 1}, {242, 0},
    {70, 0}, {71, 40}, {72, 25}, {73, 30}, {74, 10}, {75, 5}, {76, 15}, {77, 25},
    {78, 1}, {79, 45}, {80, 20}, {81, 20}, {82, 10}, {83, 5}, {84, 15}, {85, 25},
    {86, 0}, {87, 35}, {88, 20}, {89, 25}, {90, 10}, {91, 20},
    {92, 1}, {93, 40}, {94, 15}, {95, 20}, {96, 10}, {97, 30}, {98, 20},
    {99, 0}, {100, 40}, {101, 20}, {102, 25}, {103, 10},
    {104, 1}, {105, 45}, {106, 15}, {107, 20}, {108, 10},
    {226, 20}, {227, 30}, {228, 60}, {229, 40}, {230, 20}, {231, 0},
    {232, 0}, {233, 20}, {234, 40}, {235, 60},
};
// The suitor courts the heroine: flowers (kind 23) when he is near her and
// her row is not his yet, a rival's good name (kinds 7-12, 24) otherwise.
const Words kSuitorWords = {
    {114, 3}, {115, 35}, {116, 25},
    {215, 60}, {216, 30}, {217, 20}, {218, 10}, {219, 0},
    {220, 3}, {221, 40}, {222, 20}, {223, 20}, {224, 10}, {225, 0},
    {109, 0}, {110, 10}, {111, 20}, {112, 30},
};

const Words* const kToolWords[5] = {&kBuilderWords, &kCollectorWords, &kSaverWords, &kStrikerWords, &kSuitorWords};

} // namespace

void AddToolWords(Profile& profile, uint32_t boy)
{
    if (boy >= 5)
        return;
    for (const auto& [word, value] : *kToolWords[boy])
        profile[word] = value;
}

} // namespace DataBuilder
