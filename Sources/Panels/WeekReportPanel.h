// The week report of the new-week screen, one active player after the
// other: the weekly income of his plots of type 7 is counted out level by
// level into a running total, his houses are listed by kind (each raising
// the attribute of its kind), and the report settles: the income goes into
// his bank account and the raised attributes are stored. Any seat's
// controller advances it (a new press; a computer player's after 100
// frames): during the animation a press jumps to the settled report, after
// it to the next active player, after the last one it ends.
#pragma once

#include <cstdint>
#include <vector>

#include "GameSupport/Image.h"
#include "Panels/Panel.h"

// Display slots.
constexpr int32_t kReportBadgeSlot = 6;
constexpr int32_t kReportBackdropSlot = 7;
constexpr int32_t kReportOpeningSlot = 8;
constexpr int32_t kReportPictureSlot = 9;
constexpr int32_t kReportOverlaySlot = 11;
// The opening (and closing) sprite of the interface pack, + player.
constexpr int32_t kReportOpening = 22;
// Pictures of the sprite pack 2.
constexpr uint32_t kReportHouseIcons = 381;   // + kind index
constexpr uint32_t kReportLevelPictures = 387; // + level
constexpr uint32_t kReportGradeMarks = 390;    // 390..392 two levels, 393..395 three
constexpr uint32_t kReportBackdrop = 396;
constexpr uint32_t kReportHeadings = 397;      // + player
constexpr uint32_t kReportBadges = 401;        // + player
constexpr uint32_t kReportBarFrame = 355;
constexpr uint32_t kReportBarColumn = 356;
// Sounds: a step, the count, a grade mark.
constexpr int32_t kReportStepSound = 40;
constexpr int32_t kReportCountSound = 41;
constexpr int32_t kReportMarkSound = 59;
// The first x of a row's house icons, and the step between them.
constexpr int32_t kReportIconX = 192;
constexpr int32_t kReportIconStep = 26;
// Frames after which a computer player's report advances.
constexpr uint32_t kReportComputerFrames = 100;
// The glyph sets of the small numbers and of the income total.
constexpr int kReportNumberFont = 0;
constexpr int kReportTotalFont = 1;
// Ticks of the pauses between the plots' levels, and of a count's step.
constexpr uint32_t kReportPauseTicks = 8;
constexpr uint32_t kReportCountTicks = 2;

// Steps of the report.
constexpr uint32_t REPORT_IDLE = 0;
constexpr uint32_t REPORT_FIRST = 1;
constexpr uint32_t REPORT_NEXT = 2;
constexpr uint32_t REPORT_INCOME = 3;
constexpr uint32_t REPORT_HOUSES = 4;
constexpr uint32_t REPORT_SETTLE = 5;

constexpr int kHouseKinds = 6;

// 1-6 give 0-5; any other kind -1.
int32_t GetKindIndex(uint32_t kind);
// The value of a house of grade 1-3 for the profile choice of its row (1, 2
// or another); 0 for another grade.
float HouseGradeValue(uint32_t grade, uint32_t choice);
// The weekly income factor of a type-7 plot of level 0-2 (doubled with the
// profile flag); 0 for another level.
float PlotIncomeFactor(uint32_t level, bool doubled);

class WEEKREPORTPANELOBJ : public PANELOBJ {
public:
    WEEKREPORTPANELOBJ() = default;
    ~WEEKREPORTPANELOBJ() override;

    // The report of the player (and the houses of all four surveyed); the
    // controller is gControllerMgr.
    int Open(PLAYEROBJ* player) override;
    // One frame; 1 when the report is over.
    int Process() override;
    // The base's, then every picture off the screen and freed.
    int Close() override;

    void DrawHeading();
    void DrawPageFrame();
    void DrawPlotsPage();
    void DrawHousesPage();
    void Settle();
    // Draws the shared count at (x, y) of target over backing and moves it
    // by step (from limit down to 0, or from 0 up to limit); 1 on the call
    // that drew its last value (then it is 0 again), else 0.
    int CountNumber(int32_t x, int32_t y, IMAGE* backing, IMAGE* target, int32_t downward, int32_t step,
                    int32_t limit, uint32_t delay, int font);
    // "%d", "%03d" or "%09d" (width 0, 3, 9) of value over backing.
    void DrawValue(int32_t x, int32_t y, IMAGE* backing, IMAGE* target, int32_t width, double value, uint32_t delay,
                   int font);
    int32_t DrawBar(int32_t x, int32_t y, IMAGE* target, IMAGE* column, int32_t value, int32_t maximum);

    uint32_t GetStep() const { return step; }
    uint32_t GetShownPlayer() const { return player; }
    uint32_t IsComplete() const { return complete; }
    // The survey: houses of a kind index 0-5 of a seat, each its grade 1-3.
    const std::vector<uint32_t>& GetHouses(uint32_t seat, uint32_t kind) const { return houses[seat & 3][kind % 6]; }
    const float* GetBonuses() const { return bonuses; }
    IMAGE* GetOverlay() const { return overlay; }

private:
    void Survey();
    // The shown player's type-7 plots, their incomes by level.
    void ListPlotIncomes();
    void DrawAttributeRow(uint32_t r, float bonus);
    void NextPlayer();
    void Finish();
    void FreePictures();
    // The page's frame (the heading and the lines) stands as last drawn:
    // nothing drew where it drew since, so drawing it again would change no
    // pixel.
    bool PageFrameStands() const;

    std::vector<uint32_t> houses[4][kHouseKinds];
    float bonuses[kHouseKinds] = {};
    uint32_t row = 0;
    uint32_t subStep = 0;
    int32_t iconX = kReportIconX;
    uint32_t shownHouses = 0;
    uint32_t step = REPORT_IDLE;
    uint32_t player = 0;
    uint32_t previousPlayer = 0;
    uint32_t complete = 0;
    // The count, the plots taken into the total, the total, the frames of a
    // computer's report, the mark of the house shown.
    int32_t countValue = 0;
    uint32_t plotsTaken = 0;
    float runningTotal = 0.0f;
    uint32_t computerFrames = 0;
    uint32_t markGrade = 0;
    std::vector<float> plotIncomes[3];

    IMAGE* headings[4] = {};
    IMAGE* badges[4] = {};
    IMAGE* backdrop = nullptr;
    IMAGE* blank = nullptr;
    IMAGE* smallBacking = nullptr;
    IMAGE* markBacking = nullptr;
    IMAGE* totalBacking = nullptr;
    IMAGE* barFrame = nullptr;
    IMAGE* barColumn = nullptr;
    IMAGE* levelPictures[3] = {};
    IMAGE* houseIcons[kHouseKinds] = {};
    IMAGE* gradeMarks[2][3] = {};
    IMAGE* overlay = nullptr;
    // Where the page's frame drew, for whose report, and what was drawn on
    // the report's picture since.
    std::vector<SURFACECHANGES::RECT> frameRects;
    bool frameKnown = false;
    uint32_t framePlayer = 0;
    SURFACECHANGES pageWrites;
};
