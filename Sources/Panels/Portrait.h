// The portrait panels of the board: one for each character (0-3 the
// players, 4 the heroine). A face whose expression changes on a timer and,
// for the players, a vertical gauge, the tool points, a bobbing status icon,
// a lower picture, the cash and bank counters on their backings and the
// command menu beside the face. The portraits wait just off the screen at
// the corners and slide in and out by movement modes:
//   3 show at the home corner, 4 hide there, 5 show at the top-right spot,
//   6 hide from it, 7 and 8 (and 11 and 12 the same) the heroine at the
//   middle left, 9 and 10 the lower spot. Other modes move nothing.
#pragma once

#include <cstdint>

class BUTTONPANELOBJ;
class DIGITCOUNTEROBJ;
struct IMAGE;

constexpr int kPortraitCount = 5;
constexpr int32_t kFaceWidth = 123;
constexpr int32_t kFaceHeight = 142;
// A character's face (PLAYEROBJ::face) names one of this many expressions.
constexpr uint32_t kPortraitExpressions = 10;
constexpr int32_t kMenuWidth = 45;
constexpr int32_t kMenuHeight = 103;
constexpr int32_t kGaugeRows = 57;
// Display slots (plus the character index; the backings 2 x index).
constexpr int32_t kPortraitFrameASlot = 14;
constexpr int32_t kPortraitCornerSlot = 15;
constexpr int32_t kPortraitMenuSlot = 20;
constexpr int32_t kPortraitFaceSlot = 25;
constexpr int32_t kCashBackingSlot = 40;
constexpr int32_t kBankBackingSlot = 50;
constexpr int32_t kPortraitSound = 26;

struct PORTRAITPOINT {
    int32_t x;
    int32_t y;
};

class PORTRAITOBJ {
public:
    explicit PORTRAITOBJ(uint32_t characterIndex);
    ~PORTRAITOBJ();
    PORTRAITOBJ(const PORTRAITOBJ&) = delete;
    PORTRAITOBJ& operator=(const PORTRAITOBJ&) = delete;

    // The movement of the next Update; the argument matters for player 1
    // only (non-zero: modes 3 and 4 move the command menu alone).
    void SetMode(uint32_t newMode, uint32_t argument);
    // The expression, the face redrawn (always with redraw, else when an
    // expression changed), gauge and status, then the requested movement
    // (blocking). With refreshMoney the money is clamped and shown first.
    void Update(int32_t redraw, int32_t refreshMoney);
    // value of maximum as 57 rows from the bottom up on target at (x, y).
    void DrawGauge(int32_t gx, int32_t gy, IMAGE* target, int32_t value, int32_t maximum);
    // The tool points on their backing, the condition's icon and the first
    // tool's turns, bobbing.
    void DrawStatus(IMAGE* target);

    uint32_t GetIndex() const { return index; }
    uint32_t IsShown() const { return shown; }
    uint32_t GetMode() const { return mode; }
    uint32_t GetFaceTimer() const { return faceTimer; }
    IMAGE* GetFacePicture() const { return face; }
    IMAGE* GetMenuPicture() const { return menu; }
    IMAGE* GetCornerPicture() const { return corner; }
    IMAGE* GetCashBacking() const { return cashBacking; }
    IMAGE* GetBankBacking() const { return bankBacking; }
    PORTRAITPOINT GetFaceHome() const { return faceHome; }
    PORTRAITPOINT GetMenuHome() const { return menuHome; }

private:
    // Which pieces a movement moves.
    struct Pieces {
        bool face = false;
        bool corner = false;  // the own corner picture
        bool frameA = false;  // the shared one instead
        bool menu = false;
        bool backings = false;
    };
    bool IsHeroinePortrait() const { return index == 4; }
    void UpdateExpression();
    void RunMovement();
    // Moves the pieces to the given places, the corner pieces beside the
    // face and the counters on their backings.
    void Place(const Pieces& pieces, PORTRAITPOINT faceAt, PORTRAITPOINT cashAt, PORTRAITPOINT bankAt,
               PORTRAITPOINT menuAt);
    void ShowPieces(const Pieces& pieces);
    void PlaceHome();
    void SetLayout(uint32_t layout);
    // A modal movement of steps steps; at(s) places the pieces for step s;
    // the shown flag ends as show says (nothing moves when it already is).
    template <typename At>
    void Move(int steps, bool show, At at);
    // The face and its corner alone from start, way px a step, to the
    // shown layout and back home (showAll: menu and backings shown too).
    void MoveFaceAlone(bool show, int steps, PORTRAITPOINT start, int32_t way, uint32_t shownLayout, bool showAll);

    IMAGE* face = nullptr;
    IMAGE* expressions[kPortraitExpressions] = {};
    IMAGE* menu = nullptr;
    IMAGE* cashBacking = nullptr;
    IMAGE* bankBacking = nullptr;
    IMAGE* gaugePictures[4] = {};
    IMAGE* icons[7] = {};
    IMAGE* numberBacking = nullptr;
    IMAGE* corner = nullptr;
    IMAGE* lower = nullptr;
    uint32_t index = 0;
    uint32_t step = 0;
    uint32_t shown = 0;
    uint32_t mode = 0;
    uint32_t modeArgument = 0;
    uint32_t faceTimer = 0;
    PORTRAITPOINT middleLeft{-220, 128};
    PORTRAITPOINT faceHome{};
    PORTRAITPOINT menuHome{};
    PORTRAITPOINT cashHome{};
    PORTRAITPOINT bankHome{};
    PORTRAITPOINT topRightFace{712, 0};
    PORTRAITPOINT topRightCash{663, 146};
    PORTRAITPOINT topRightBank{663, 174};
    PORTRAITPOINT lowerSpot{};
    PORTRAITPOINT cornerOffset{};
    int32_t inward = 1;  // +1 the shown place is to the right, -1 to the left
};

extern PORTRAITOBJ* gPortraits[kPortraitCount];
extern BUTTONPANELOBJ* gCommandMenus[kPortraitCount];
extern DIGITCOUNTEROBJ* gCashCounters[kPortraitCount];
extern DIGITCOUNTEROBJ* gBankCounters[kPortraitCount];
// The second corner picture beside a player's face at the top-right spot.
extern IMAGE* gPortraitFrameA;
// Shared by every portrait: an expression changed; the random extra delays
// of the expression cycles; the bobbing of the icon and of the digit.
extern int32_t gPortraitRedraw;
extern uint32_t gFaceDelay;
extern uint32_t gConditionFaceDelay;
extern int32_t gIconBob;
extern int32_t gDigitBob;

// The five portraits of the characters that exist, hidden at home, and
// their command menus; then, in one loop, both deleted again (as the board
// screen makes and leaves them).
void CreatePortraits();
void DeletePortraits();
