// The mini-game frame: what the four mini-games share. A game is played by
// the four seats at once on a screen of its own; the frame runs a fixed
// sequence of twelve stages on a state machine (a tile transition away from
// the board, set-up, the seat panels sliding in, the wait until every seat
// is ready, a start banner, play, an end banner, the results, a transition
// back, teardown and a last transition), draws the bottom panel with one
// panel per seat, the timer bar and the digits, and ticks and draws the
// game's depth-sorted sprites. Each game derives from MINIGAMEOBJ and adds
// its set-up, one frame of play and its teardown.
//
// The owner calls Run once per frame until it answers 1, reads GetScore of
// every seat and deletes the game. A game deleted in any stage frees all it
// holds.
#pragma once

#include <cstdint>

#include "GameSupport/Image.h"
#include "GameSupport/List.h"
#include "MiniGames/SeatInput.h"

class ARCHIVEOBJ;
class PLAYEROBJ;
class SPRITEOBJ;
class STATEMACHINE;

// A seat nobody plays.
constexpr int32_t MINISEAT_EMPTY = 1234;
constexpr int kMiniSeats = 4;

// Draw flags (MINIGAMEOBJ::drawFlags).
constexpr uint32_t MGDRAW_SNAPSHOT = 0x01;     // the canvas goes into the game picture at the frame's end
constexpr uint32_t MGDRAW_GAMEPICTURE = 0x02;  // the game draws its picture first
constexpr uint32_t MGDRAW_BACKDROP = 0x04;     // the frame draws a full-screen backdrop
constexpr uint32_t MGDRAW_OBJECTS = 0x08;      // the sprite list is drawn and ticked
constexpr uint32_t MGDRAW_STEPAFTER = 0x10;    // the stage steps after the drawing

// Stage ids, in the order they run.
constexpr int8_t MGSTAGE_TRANSITIONIN = 0;
constexpr int8_t MGSTAGE_SETUP = 1;
constexpr int8_t MGSTAGE_TRANSITIONOUT = 2;
constexpr int8_t MGSTAGE_PANELSIN = 3;
constexpr int8_t MGSTAGE_WAITREADY = 4;
constexpr int8_t MGSTAGE_STARTBANNER = 5;
constexpr int8_t MGSTAGE_PLAY = 6;
constexpr int8_t MGSTAGE_ENDBANNER = 7;
constexpr int8_t MGSTAGE_RESULTS = 8;
constexpr int8_t MGSTAGE_BACKIN = 9;
constexpr int8_t MGSTAGE_TEARDOWN = 10;
constexpr int8_t MGSTAGE_BACKOUT = 11;
constexpr uint32_t kMiniGameStages = 14;

// Entries of "MiniGame.GRP".
constexpr int32_t kMgStartBanner = 5;
constexpr int32_t kMgFinishBanner = 6;
constexpr int32_t kMgTimeUpBanner = 7;
constexpr int32_t kMgDigits = 8;
constexpr int32_t kMgResultPlates = 18;
constexpr int32_t kMgResultTags = 22;
constexpr int32_t kMgSeatFrames = 26;
constexpr int32_t kMgSeatFrameCount = 8;
constexpr int32_t kMgTimerLeftEnd = 58;
constexpr int32_t kMgTimerRightEnd = 59;
constexpr int32_t kMgTimerFill = 60;
constexpr int32_t kMgTimerFrame = 61;
constexpr int32_t kMgSeparator = 62;
constexpr int32_t kMgBottomPanel = 63;
constexpr int32_t kMgPanelStrip = 64;
constexpr int32_t kMgScoreBox = 65;
constexpr int32_t kMgMarkers = 66;
constexpr int32_t kMgRaceTiles = 70;
constexpr int32_t kMgCardTiles = 76;
constexpr int32_t kMgShootTiles = 81;
constexpr int32_t kMgCatchFrames = 85;

constexpr int32_t kMgTileCount = 50;
constexpr int32_t kMgCardStates = 120;
constexpr int32_t kMgTilePictures = 9;

// What an empty seat scores in the results.
constexpr int32_t kEmptySeatScore = -1234;

// The seats in result order, written by the results stage.
extern int32_t gMiniGameOrder[kMiniSeats];

// A seat's panel at the bottom of the screen: the seat's pictures, which
// play once the seat is ready, and a blinking marker until then.
class MINISEATPANEL {
public:
    MINISEATPANEL(int32_t seat, int32_t player, int32_t x, ARCHIVEOBJ* pack);
    ~MINISEATPANEL();
    MINISEATPANEL(const MINISEATPANEL&) = delete;
    MINISEATPANEL& operator=(const MINISEATPANEL&) = delete;

    // An empty seat loads nothing.
    void LoadImages();
    void FreeImages();
    void SlideIn() { x += 20; }
    void SetState(int32_t s) { state = s; }
    // A ready seat steps its pictures 1 to 7, one every second frame.
    void Animate();
    int IsReady() const;
    void Draw(IMAGE* target);
    bool IsEmpty() const { return player == MINISEAT_EMPTY; }

    int32_t seat;
    int32_t player;
    int32_t x;
    int32_t state = 0;
    int32_t frame = 0;
    int32_t frameDelay = 2;
    int32_t drawCounter = 0;
    IMAGE* playerFrames[kMgSeatFrameCount] = {};
    IMAGE* seatFrames[kMgSeatFrameCount] = {};
    IMAGE* marker = nullptr;
    ARCHIVEOBJ* pack;
};

class MINIGAMEOBJ {
public:
    MINIGAMEOBJ();
    // Frees everything the frame holds, in whatever stage the game is.
    virtual ~MINIGAMEOBJ();
    MINIGAMEOBJ(const MINIGAMEOBJ&) = delete;
    MINIGAMEOBJ& operator=(const MINIGAMEOBJ&) = delete;

    // One frame; 1 when the game is over. A game's override draws its own
    // layer first.
    virtual int32_t Run();
    // The stages of the frame; each takes the stage machine and answers 1,
    // or 2 when the game is over.
    virtual uint32_t StageWaitReady(STATEMACHINE* machine);
    virtual uint32_t StagePanelsIn(STATEMACHINE* machine);
    virtual uint32_t StageStartBanner(STATEMACHINE* machine);
    virtual uint32_t StageEndBanner(STATEMACHINE* machine);
    virtual uint32_t StageTransitionIn(STATEMACHINE* machine);
    virtual uint32_t StageTransitionOut(STATEMACHINE* machine);
    virtual uint32_t StageResults(STATEMACHINE* machine);
    // The game's three stages.
    virtual uint32_t Setup(STATEMACHINE* machine) = 0;
    virtual uint32_t Play(STATEMACHINE* machine) = 0;
    virtual uint32_t Teardown(STATEMACHINE* machine) = 0;

    int32_t GetScore(int32_t seat) const;
    // Whether the frame's pack and the game's own opened: a game without
    // them would show nothing but wait for the seats, so none is played.
    bool HasPacks() const { return packsOpen; }
    // Whether a player plays the seat (fixed when the game was made).
    bool IsSeatOccupied(int32_t seat) const;
    int8_t GetStage() const { return stage; }
    int8_t GetResultsStep() const { return resultsStep; }
    uint32_t GetDrawFlags() const { return drawFlags; }
    int32_t GetTimeLeft() const { return timeLeft; }
    int32_t GetTimeLimit() const { return timeLimit; }
    int32_t GetCount(int32_t seat) const { return seat >= 0 && seat < kMiniSeats ? count[seat] : 0; }
    int32_t GetEndFlag() const { return endFlag; }
    const SORTLIST& GetSpriteList() const { return spriteList; }
    const MINISEATPANEL* GetSeatPanel(int32_t seat) const
    {
        return seat >= 0 && seat < kMiniSeats ? seatPanels[seat] : nullptr;
    }
    int32_t GetGameIndex() const { return gameIndex; }
    IMAGE* GetGamePicture() const { return gamePicture; }
    int32_t GetPanelX() const { return panelX; }
    int32_t GetTimerY() const { return timerY; }

    // Draws value (below 0 as 0) with exactly digits digits, leading zeros
    // included and higher ones dropped, 22 px apart from x rightwards.
    void DrawNumber(int32_t x, int32_t y, int32_t value, int32_t digits);
    // The game's player of an occupied seat, else null.
    PLAYEROBJ* SeatPlayer(int32_t seat) const;
    // The seat's input of this frame. An occupied human seat's device is
    // read once a frame, the first time it is asked for or else at the
    // frame's end, so that a press is new in one frame only, whatever the
    // stage; nothing for another seat.
    SEATINPUT GetSeatInput(int32_t seat);
    // The end of a frame's input: the occupied human seats nothing asked
    // for are read; the next frame reads afresh. Run ends with it.
    void EndSeatFrame();
    // Whether player p lets a wait of the frame go on: the computer, a
    // human without a device or with one absent, or one holding a button
    // this frame (a seat's through its frame's input, one who sits out
    // read now).
    bool PlayerAnswers(int32_t p);

    // The sprite list in depth order (a new sprite after those of its
    // depth); a sprite leaves it before it is deleted.
    void AddSprite(SPRITEOBJ* sprite);
    void RemoveSprite(SPRITEOBJ* sprite);
    // Removes the sprite from the list and the screen, deletes it and
    // clears the pointer.
    void DropSprite(SPRITEOBJ*& sprite);

protected:
    // The game's own pack, opened (HasPacks remembers a failure).
    ARCHIVEOBJ* OpenGamePack(const char* name, uint32_t cacheSize);
    // The game constructor's last step: registers the game's stages 1, 6
    // and 10 and enters stage 0.
    void StartStages();
    // Asks for the stage after the current one (stage 11: the end).
    void NextStage(STATEMACHINE* machine);
    void CountDownTimer();
    int IsTimeUp() const { return timeLeft < 1 ? 1 : 0; }
    // The frame's pictures and the seat panels' pictures.
    void LoadImages();
    void FreeImages();
    void DrawTimerBar();


    int8_t stage = 0;
    int8_t resultsStep = 0;
    int32_t gameIndex = 0;
    uint32_t drawFlags = 0;
    int32_t score[kMiniSeats] = {};
    int32_t bonus[kMiniSeats] = {};
    int32_t count[kMiniSeats] = {};
    int32_t seat[kMiniSeats] = {};
    int32_t timeLimit = 0;
    int32_t timeLeft = 0;
    IMAGE* gamePicture = nullptr;
    IMAGE* boardPicture = nullptr;
    SORTLIST spriteList;
    STATEMACHINE* stageMachine = nullptr;
    SPRITEOBJ* banner = nullptr;
    int32_t endFlag = 0;
    int32_t panelX = 647;
    int32_t timerY = 879;
    IMAGE* panelPictures[3] = {};  // bottom panel, panel strip, seat separator
    IMAGE* timerPictures[4] = {};  // fill, frame, left end, right end
    MINISEATPANEL* seatPanels[kMiniSeats] = {};
    int32_t resultsX[3][kMiniSeats] = {};  // plate, score box, name tag
    IMAGE* scoreBox = nullptr;
    IMAGE* digits[10] = {};
    IMAGE* resultPlates[kMiniSeats] = {};
    IMAGE* resultTags[kMiniSeats] = {};
    int32_t transitionCounter = 0;
    int32_t tileX[kMgTileCount] = {};
    int32_t tileY[kMgTileCount] = {};
    int32_t tileState[kMgCardStates] = {};
    IMAGE* tilePictures[kMgTilePictures] = {};
    ARCHIVEOBJ* framePack = nullptr;

private:
    // Stage 0 and 9: every occupied seat is the computer's (or none is
    // occupied): random scores; true when so.
    bool EndWithoutPlay();
    void SetUpTiles();
    void FreeTilePictures();
    // One frame of the tiles coming in or going out; true when done.
    bool TilesIn();
    bool TilesOut();
    // The banner of stages 5 and 7: made and shown; taken away.
    void ShowBanner(int32_t sequence);
    void FreeBanner();
    // One frame of a banner stage; true when the banner has ended.
    bool BannerEnded();
    void DrawPanels();
    void DrawResults();
    void StartResults();
    void TakeSnapshot();
    bool bannerInSlot = false;
    bool packsOpen = false;
    SEATINPUT seatInput[kMiniSeats] = {};
    bool seatRead[kMiniSeats] = {};
};

// Whether the sprite has reported the end of its sequence (taken); a
// missing sprite counts as ended.
bool TakeSpriteEnd(SPRITEOBJ* sprite);

// The four games by index (0-3); null for any other index.
MINIGAMEOBJ* CreateMiniGame(int32_t index);
