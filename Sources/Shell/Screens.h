// The screens of the program: the states of the screen state machine.
#pragma once

#include <cstdint>

class STATEMACHINE;

constexpr uint32_t STATE_SLIDESHOW = 98;
constexpr uint32_t STATE_QUITCONFIRM = 99;
constexpr uint32_t STATE_TITLE = 100;
constexpr uint32_t STATE_LOGO = 101;
constexpr uint32_t STATE_START = 102;
constexpr uint32_t STATE_HEROINESELECT = 103;
constexpr uint32_t STATE_CHARACTERSELECT = 104;
constexpr uint32_t STATE_ATTRIBUTES = 105;
constexpr uint32_t STATE_ALBUM = 106;
constexpr uint32_t STATE_PHOTOVIEW = 107;
constexpr uint32_t STATE_LOADSLOTS = 108;
constexpr uint32_t STATE_MAPSELECT = 109;
constexpr uint32_t STATE_NEWGAME = 160;
constexpr uint32_t STATE_LOADGAME = 211;
constexpr uint32_t STATE_PLAYBEGIN = 250;
constexpr uint32_t STATE_BOARD = 260;
constexpr uint32_t STATE_NEWWEEK = 300;
constexpr uint32_t STATE_WEEKENDDATE = 330;
constexpr uint32_t STATE_DATEPICTURE = 340;
constexpr uint32_t STATE_HEROINEREACTION = 350;
constexpr uint32_t STATE_FADE = 360;
constexpr uint32_t STATE_ENDING = 666;

constexpr uint32_t kScreenMachineCapacity = 50;

// Registers every screen, in the fixed order of registration.
void RegisterScreens(STATEMACHINE& screens);
// What every front-end, weekend and ending screen holds, freed without a
// drawing once the screen machine has gone: the screens beneath the last
// one (the title under its quit question, the album under its viewer) get
// no leave phase. Screens already left hold nothing.
void ReleaseScreens();

// The front-end screens' handlers.
uint32_t RunStartState(STATEMACHINE* machine);
uint32_t RunLogoState(STATEMACHINE* machine);
// The logo's picture, freed for a program that ends on the logo (its window
// closed while it shows).
void ReleaseLogo();
uint32_t RunTitleState(STATEMACHINE* machine);
uint32_t RunQuitConfirmState(STATEMACHINE* machine);
// What the title and its quit question hold, freed without a drawing: the
// program ends on them (the current screen gets no leave phase then).
void ReleaseTitle();
void ReleaseQuitConfirm();
uint32_t RunCharacterSelectState(STATEMACHINE* machine);
uint32_t RunAttributeState(STATEMACHINE* machine);
uint32_t RunHeroineSelectState(STATEMACHINE* machine);
uint32_t RunMapSelectState(STATEMACHINE* machine);
// The title's load screen (Shell/LoadSlotScreen.h).
uint32_t RunLoadSlotState(STATEMACHINE* machine);
// The album, its photo viewer (Shell/AlbumScreen.h) and the slide show.
uint32_t RunAlbumState(STATEMACHINE* machine);
uint32_t RunPhotoViewState(STATEMACHINE* machine);
uint32_t RunSlideShowState(STATEMACHINE* machine);
// What they hold, freed without a drawing, for a program that ends on them
// (the album also lies under the viewer, which alone would be left).
void ReleaseAlbum();
void ReleaseSlideShow();
// The weekend the board opens on a Sunday (Shell/WeekendScreens.h), its
// date picture (Shell/DatePicture.h), and the ending (Shell/Ending.h).
uint32_t RunNewWeekState(STATEMACHINE* machine);
uint32_t RunWeekendDateState(STATEMACHINE* machine);
uint32_t RunDatePictureState(STATEMACHINE* machine);
uint32_t RunHeroineReactionState(STATEMACHINE* machine);
uint32_t RunFadeState(STATEMACHINE* machine);
uint32_t RunEndingState(STATEMACHINE* machine);
// What the weekend's screens hold, freed without a drawing, for a program
// that ends on them (those beneath the last overlay are never left).
void ReleaseWeekend();
// The screens into the board: the new game's start from the set-up, play
// begin, and the load state of a game loaded during play.
uint32_t RunNewGameState(STATEMACHINE* machine);
// Every character on its start cell of gMap, facing its start direction
// (0 when the board gives none).
void PlaceOnStartCells();
uint32_t RunPlayBeginState(STATEMACHINE* machine);
uint32_t RunLoadGameState(STATEMACHINE* machine);

// The parameter word that makes the start state end the program.
constexpr uint32_t START_PARAM_QUIT = 321;
// The board screen and its turn loop (Shell/BoardScreen.h).
uint32_t RunBoardState(STATEMACHINE* machine);
