/*
 * Ties the state numbers to the handlers that run them, and frees what the screens still hold when
 * the program ends. A screen can move on by putting a number in the machine's nextId, as the slide
 * show does with STATE_TITLE, so the state it names has to be registered here.
 */
#include "Shell/Screens.h"

#include "GameSupport/StateMachine.h"
#include "Shell/Ending.h"

void RegisterScreens(STATEMACHINE& screens)
{
    // The board and weekend screens are registered here, in their order, as
    // they are built.
    screens.Register(RunStartState, STATE_START);
    screens.Register(RunLogoState, STATE_LOGO);
    screens.Register(RunTitleState, STATE_TITLE);
    screens.Register(RunQuitConfirmState, STATE_QUITCONFIRM);
    screens.Register(RunCharacterSelectState, STATE_CHARACTERSELECT);
    screens.Register(RunAttributeState, STATE_ATTRIBUTES);
    screens.Register(RunHeroineSelectState, STATE_HEROINESELECT);
    screens.Register(RunMapSelectState, STATE_MAPSELECT);
    screens.Register(RunLoadSlotState, STATE_LOADSLOTS);
    screens.Register(RunAlbumState, STATE_ALBUM);
    screens.Register(RunPhotoViewState, STATE_PHOTOVIEW);
    screens.Register(RunSlideShowState, STATE_SLIDESHOW);
    screens.Register(RunNewGameState, STATE_NEWGAME);
    screens.Register(RunLoadGameState, STATE_LOADGAME);
    screens.Register(RunPlayBeginState, STATE_PLAYBEGIN);
    screens.Register(RunBoardState, STATE_BOARD);
    screens.Register(RunNewWeekState, STATE_NEWWEEK);
    screens.Register(RunWeekendDateState, STATE_WEEKENDDATE);
    screens.Register(RunDatePictureState, STATE_DATEPICTURE);
    screens.Register(RunHeroineReactionState, STATE_HEROINEREACTION);
    screens.Register(RunFadeState, STATE_FADE);
    screens.Register(RunEndingState, STATE_ENDING);
}

void ReleaseScreens()
{
    ReleaseLogo();
    ReleaseQuitConfirm();
    ReleaseTitle();
    ReleaseAlbum();
    // LeaveShow frees the same things on a normal exit, so this call meets a show already released
    // as well as one cut short.
    ReleaseSlideShow();
    ReleaseWeekend();
    ReleaseEnding();
}
