/*
 * Words the weekend's contest and dates, and builds the week banner. WeekendLine is the way in to
 * the texts: characters 0 to 3 draw on one short table, while 4 to 7 go through ContestLine,
 * DayChoiceLine and DateLine, which each own separate ranges of line ids. Within a range the
 * offset is mostly split by division, the quotient choosing the subject and the remainder the
 * wording, so a table's size and its id range must change together. AddWeekendContent adds only
 * the banner to the pack, not the lines.
 */
#include "DataBuilder/WeekendContent.h"

#include <cstdio>
#include <iterator>

#include "DataBuilder/DatePlaces.h"
#include "DataBuilder/FrontContent.h"
#include "DataBuilder/PanelPainter.h"
#include "DataBuilder/Pictures.h"
#include "DataBuilder/Sequences.h"
#include "DataBuilder/ValuesContent.h"
#include "Shell/DatePicture.h"

namespace DataBuilder {

namespace {

constexpr const char* kTopic = "weekend";
constexpr uint32_t kBannerImage = 4950;  // in "Vynsprite1.dat"
// The first of the four characters 4 to 7; DateLine counts them from 0.
constexpr uint32_t kGirlA = 4;

// A line's id is kBoyFirst plus its place here, so the ten entries cover 138 to 147, and one put
// in the middle would shift the ids of those after it.
constexpr const char* kBoyLines[] = {
    "This is for you.",                          // 138: a gift given
    "I brought you a little present.",
    "I hope you like it.",
    "Yes! A whole weekend with you!",            // 141: the winner
    "I am so glad you chose me.",
    "This will be a wonderful weekend.",
    "Oh well... maybe next week.",               // 144: the others
    "I will try harder next time.",
    "Lucky him...",
    "Next weekend will be mine.",
};
constexpr uint32_t kBoyFirst = 138;

// The attributes by their names, as a sentence uses them.
std::string AttributeWord(uint32_t a)
{
    std::string word = kAttributeNames[a];
    // Lowers the first letter by its distance from 'A', which holds only for names that begin with
    // a plain capital: "Power" becomes "power".
    word[0] = static_cast<char>(word[0] - 'A' + 'a');
    return word;
}
// What the contest ranks by each criterion (FindTopPlayer): affection, cash,
// bank, the most and the least assets, the least grudge, market halls,
// office blocks, the levels of the sites (8, 9), the lowest meter and the
// most tool points.
constexpr const char* kCriteria[12] = {
    "you are the one I like best",
    "you have the most cash",
    "you have the most in the bank",
    "you own the most",
    "you own the least",
    "the others bear you the least grudge",
    "you own the most market halls",
    "you own the most office blocks",
    "your buildings rise the highest",
    "your buildings are the finest",
    "you keep so calm",
    "you have the most points",
};

// Her lines of the contest, 148-257.
std::string ContestLine(uint32_t line)
{
    // The caller must pass 148 to 257: a lower id would get through the first test below and wrap
    // the unsigned index. The tests run upwards, so each needs only the upper end of its range,
    // and their order matters.
    constexpr const char* kWon[3] = {"Then it is settled: this weekend is ours.", "Let us spend the weekend together.",
                                     "I have been looking forward to this."};
    constexpr const char* kOpen[10] = {
        "Another week is over. Let me see...", "Who will I spend the weekend with?", "Let me think about all of you.",
        "It was quite a week, was it not?",    "I have watched you all this week.", "Now, who has earned my weekend?",
        "Let me look at what you have done.",  "Weekends are special to me.",       "I wonder who it will be.",
        "Show me what you have got!"};
    constexpr const char* kGood[5] = {"Oh, how lovely! Thank you!", "Just what I wished for!",
                                      "You know me so well.", "It is beautiful!", "I will treasure it."};
    constexpr const char* kWorthless[5] = {"Oh. Thank you, I suppose.", "That is not really my taste.",
                                           "Hmm, what would I do with that?", "That is... interesting.",
                                           "I had hoped for something else."};
    constexpr const char* kNeither[10] = {
        "Thank you for the gift, but...", "The gift is nice, but you must do better.",
        "A kind gift. Still, I am not sure.", "Thanks. But I want more than gifts.",
        "You are sweet, but not yet enough.", "A present alone does not win me.",
        "Nice try. Work on yourself too.", "I like the gift more than the giver.",
        "Keep trying, will you?", "Gifts are fine. Try harder, though."};
    constexpr const char* kNothing[10] = {
        "You did nothing to impress me.", "Not a gift, not a reason. Hmm.", "You have to try much harder.",
        "Were you even trying this week?", "I am a little disappointed.", "Nothing? Really nothing?",
        "Maybe next week, but not like this.", "That was not very impressive.", "You forgot about me, did you not?",
        "Please do better next time."};
    if (line < 151)
        return kWon[line - 148];
    if (line < 161)
        return kOpen[line - 151];
    if (line < 191) {
        const uint32_t a = (line - 161) / 5;
        constexpr const char* kForms[5] = {"I do admire your %s.", "I have never seen such %s.",
                                           "Nobody matches your %s.", "What %s you have!", "I am impressed by your %s."};
        char text[64];
        std::snprintf(text, sizeof text, kForms[(line - 161) % 5], AttributeWord(a).c_str());
        return text;
    }
    if (line < 227) {
        const uint32_t c = (line - 191) / 3;
        constexpr const char* kForms[3] = {"I noticed that %s.", "It is you: %s.", "Well done, %s."};
        char text[96];
        std::snprintf(text, sizeof text, kForms[(line - 191) % 3], kCriteria[c]);
        return text;
    }
    if (line < 232)
        return kGood[line - 227];
    if (line < 237)
        return kWorthless[line - 232];
    if (line < 247)
        return kNeither[line - 237];
    if (line < 257)
        return kNothing[line - 247];
    // Only 257 comes this far.
    return "No gift for me this week?";
}

// The three answers to each question by grade (0 poor, 1 fair, 2 best).
struct QUESTION {
    // Used as a format string, so it must hold exactly one %s.
    const char* ask;  // with the place
    const char* answers[3];
};
// The order is fixed by the ids: a line's offset modulo 3 picks the question, both for the asking
// and for the answers.
constexpr QUESTION kQuestions[3] = {
    {"What do you think of %s?",
     {"It is a bit boring, to be honest.", "It is quite nice here.", "It is perfect, because you are here."}},
    {"Shall we come back to %s some day?",
     {"Once is enough for me.", "Maybe, if there is time.", "I would love to, with you."}},
    {"What shall we do after %s?", {"Go home, I am tired.", "Get something to eat.", "Whatever makes you smile."}},
};

// h counts the heroines from 0 and is used only for the answers; questions and replies are worded
// alike for all four. Each of the three ranges spans twenty places, so kDatePlaces must have at
// least twenty names.
std::string DateLine(uint32_t h, uint32_t line)
{
    char text[160];
    if (line >= 339 && line <= 398) {
        const uint32_t n = (line - 339) / 3, q = (line - 339) % 3;
        std::snprintf(text, sizeof text, kQuestions[q].ask, kDatePlaces[n]);
        return text;
    }
    if (line >= 759 && line <= 818) {
        const uint32_t n = (line - 759) / 3, q = (line - 759) % 3;
        // The answers stand on the second to fourth lines of the window,
        // beside the three markers (16 pixels apart from a line's height
        // below the box's top), and two tab stops in, right of them.
        std::string answers;
        // The position a does not say how good an answer is: the grade table gives the grade for
        // this heroine, place, question and position, and the grade picks the words. Grades 2, 0,
        // 1 would put the best answer first. A grade must be 0 to 2 to stay inside answers. The
        // backslashes are doubled so that the marks reach the text as written, a backslash and a
        // letter.
        for (uint32_t a = 0; a < 3; ++a) {
            answers += "\\N\\T\\T";
            answers += kQuestions[q].answers[gDateAnswerGrades[gDatePictureBase[h] + n][q][a]];
        }
        return answers;
    }
    if (line >= 399 && line <= 578) {
        const uint32_t n = (line - 399) / 9, k = (line - 399) % 9;
        const char* kind = k % 3 == 0 ? "I am glad you said that. I love %s with you."
                           : k % 3 == 1 ? "Oh... I see. Maybe %s is not for us."
                                        : "Let us enjoy %s.";
        std::snprintf(text, sizeof text, kind, kDatePlaces[n]);
        return text;
    }
    return "";
}

// The heroine's choices of the week, said at the start of her turn: on a
// Tuesday the attribute she admires (five lines each from 258), on a
// Monday the kind of gift she wishes for (three each from 288), on a
// Wednesday how she ranks the boys (one each from 327).
constexpr uint32_t kAdmiredFirst = 258, kWishFirst = 288, kCriterionFirst = 327;
// Six attributes of five lines fill 258 to 287, right up to kWishFirst.
constexpr const char* kAdmiredLines[5] = {
    "Today I admire %s most of all.", "Nothing beats a boy's %s.", "I always look for %s in a boy.",
    "A boy with %s could win my heart.", "This week, %s is what counts for me."};
// Thirteen wishes of three lines fill 288 to 326. With fewer entries the last ids would read past
// the end; a further one would not be reached unless kCriterionFirst moved up.
constexpr const char* kWishes[13] = {
    "a pretty thing of gold, or a music box",       "an everyday thing, a watch or a tea set",
    "something to go out with, a bicycle or a camera", "something for a sunny walk, a scarf or a hat",
    "something that smells lovely",                 "something to dress up in, with a ring to match",
    "a small sweet thing, a flower or a paper crane", "something really grand",
    "something elegant for an evening out",         "something cute, a mirror or a lollipop",
    "something big and splendid",                   "something fun, a mirror or concert tickets",
    "something precious that shines"};
// Each wish is worded to follow "getting", "gave me" and "is" alike.
constexpr const char* kWishLines[3] = {"Today I feel like getting %s.", "If only someone gave me %s...",
                                       "What I wish for this week is %s."};

// Returns an empty string for an id outside its three ranges, which WeekendLine takes as the sign
// to try DateLine.
std::string DayChoiceLine(uint32_t line)
{
    char text[160];
    if (line >= kAdmiredFirst && line < kWishFirst) {
        const uint32_t n = line - kAdmiredFirst;
        std::snprintf(text, sizeof text, kAdmiredLines[n % 5], AttributeWord(n / 5).c_str());
        return text;
    }
    if (line >= kWishFirst && line < kCriterionFirst) {
        const uint32_t n = line - kWishFirst;
        std::snprintf(text, sizeof text, kWishLines[n % 3], kWishes[n / 3]);
        return text;
    }
    // The twelve criteria end at 338, just before DateLine's questions begin at 339.
    if (line >= kCriterionFirst && line < kCriterionFirst + std::size(kCriteria)) {
        std::snprintf(text, sizeof text, "This week it counts most if %s.", kCriteria[line - kCriterionFirst]);
        return text;
    }
    return "";
}

void AddBanner(PackContent& content)
{
    Painter banner(360, 90, FileRgb(6, 4, 16));
    banner.Frame(0, 0, 360, 90, FileRgb(26, 22, 8));
    banner.Frame(3, 3, 354, 84, FileRgb(26, 22, 8));
    banner.CentredText(0, 20, 360, "A NEW WEEK", kFrontInk, true, 3);
    content.Add("Vynsprite1.dat", kBannerImage, banner.RunLength(), kTopic);
    std::vector<FrameRecord> records;
    constexpr uint16_t kFrames = 45;
    for (uint16_t f = 0; f < kFrames; ++f) {
        // Slides in from the left: frame 0 stands at -360, the banner's full width outside, each
        // frame adds 33, and frame 14 reaches 102. From frame 15 on it rests at 140, which centres
        // 360 pixels in 640.
        const int16_t x = static_cast<int16_t>(f < 15 ? -360 + 33 * f : 140);
        // The 0 is an index into the sequence's own picture list, which holds just kBannerImage,
        // not a picture id of the pack.
        records.push_back(ImageRecord(f, 0, x, 190));
    }
    content.Add("VynInterface.Dat", 27, BuildSequence(kFrames, {kBannerImage}, records), kTopic);
}

} // namespace

std::string WeekendLine(uint32_t characterId, uint32_t lineId)
{
    if (characterId < 4) {
        if (lineId >= kBoyFirst && lineId < kBoyFirst + std::size(kBoyLines))
            return kBoyLines[lineId - kBoyFirst];
        // 257 lies outside the table and has a line of its own here; for characters 4 to 7 the
        // same id gives her question about the gift.
        return lineId == 257 ? "Sorry, I have nothing for you this week." : "";
    }
    // Keeps characterId - kGirlA within 0 to 3 for the lookup in DateLine.
    if (characterId >= kGirlA + 4)
        return "";
    // This test is what ContestLine relies on, since it does not check the lower end itself.
    if (lineId >= 148 && lineId <= 257)
        return ContestLine(lineId);
    if (lineId == 821)
        return "Nobody has won my heart this week.";
    // An empty line means the id is not one of the day's choices, so the search goes on.
    if (std::string line = DayChoiceLine(lineId); !line.empty())
        return line;
    return DateLine(characterId - kGirlA, lineId);
}

// Has no way to fail, so it returns true and leaves the error text alone.
bool AddWeekendContent(PackContent& content, std::string&)
{
    AddBanner(content);
    return true;
}

} // namespace DataBuilder
