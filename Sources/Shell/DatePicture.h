// The date picture a human winner of the weekend's contest sees: one of the
// heroine's twenty pictures, drawn by the season of the game date and not
// repeated within a season until all of its range have been shown, recorded
// in the progress file for the album, then one question of the heroine and
// the winner's answer, whose grade raises her affection toward him.
#pragma once

#include <cstdint>

#include "Shell/AppGlobals.h"

struct PLAYERSTATS;

constexpr int kDatePictures = 20;
constexpr int kDateQuestions = 3;
constexpr int kDateAnswers = 3;

// gDatePicturesShown (Shell/AppGlobals.h): one flag a picture index,
// shared by every heroine; cleared when the program starts, when a game
// starts or is loaded (no save holds them) and when a season's range is
// exhausted.
// The first entry of each heroine's pictures in "VynPicture.Dat".
extern const int32_t gDatePictureBase[4];
// The line before picture n's three questions, and before its three
// answer lines: question q is line gDateQuestionLines[n] + q + 1.
extern const int32_t gDateQuestionLines[kDatePictures];
extern const int32_t gDateAnswerLines[kDatePictures];
// The grade 0..2 of each answer to each question of each picture (20 h + n);
// each question's answers hold the grades 0, 1 and 2 once each. The data
// builder words the answers by it, so the best answer reads best.
extern const uint8_t gDateAnswerGrades[4 * kDatePictures][kDateQuestions][kDateAnswers];

// The first picture index and the size of the season of a month; a month
// outside 1..12 takes December's.
struct DATESEASON {
    int32_t first;
    int32_t count;
};
DATESEASON DateSeasonOf(int32_t month);
// The picture of a date in the month: the season's flags cleared when all
// are set, then a picture of the season not shown yet, its flag set.
int32_t DrawDatePicture(int32_t month);

// What a grade does: the sound (0 none), the affection added, the
// heroine's mood and expression; a reply line offset (0 good, 1 poor).
struct DATEGRADE {
    int32_t sound;
    int32_t affection;
    uint32_t mood;
    uint32_t face;
    uint32_t reply;
};
DATEGRADE DateGradeEffect(int32_t grade);
// The reply line to question q of picture n for the grade.
uint32_t DateReplyLine(int32_t picture, int32_t question, int32_t grade);

// The last date's picture index, question, answer and grade (-1 before).
struct DATERECORD {
    int32_t picture;
    int32_t question;
    int32_t answer;
    int32_t grade;
};
const DATERECORD& GetLastDate();
// No picture shown and no date had: as the program starts and as every
// game starts.
void ResetDatePictures();
// The picture and the screen's copy, freed.
void ReleaseDatePicture();
