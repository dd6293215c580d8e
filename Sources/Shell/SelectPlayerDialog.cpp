/*
 * Runs the player forms of debugging mode for the board. RunPlayerInfoForms builds the form and
 * runs it with SelectPlayerDialogProc, which fills the list on opening and runs the information
 * form nested inside when View is pressed. The chosen seat is kept in gShownPlayer.
 */
#include "Shell/SelectPlayer.h"

#include "GameSupport/InputDevices.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Screen.h"
#include "Platform/Input.h"
#include "Platform/Keyboard.h"
#include "Players/HumanInfo.h"
#include "Players/Player.h"
#include "Shell/StartupOptions.h"

using Platform::Form;
using Platform::FormAnswer;
using Platform::FormEvent;
using Platform::FormMessage;

int32_t gShownPlayer = 0;

Form MakeSelectPlayerForm()
{
    using namespace Platform;
    Form form;
    form.name = "SELECTPLAYER";
    form.caption = "View player information";
    form.fields = {
        GroupField("Select player", 1),
        ChoiceField(kSelectPlayerList),
        ButtonField(kSelectPlayerView, "View"),
        ButtonField(kSelectPlayerExit, "Exit"),
    };
    return form;
}

FormAnswer SelectPlayerDialogProc(Form& dialog, const FormEvent& event)
{
    if (event.message == FormMessage::Opened) {
        std::vector<std::string> names;
        // A seat without a player still gets a row, so that row numbers stay equal to seat
        // numbers: row 2 is seat 2 even when seat 1 is empty.
        for (PLAYEROBJ* player : gPlayers)
            names.push_back(player != nullptr ? CharacterName(player->GetCharacterId()) : kNoCharacterName);
        dialog.SetItems(kSelectPlayerList, std::move(names));
        dialog.SetSelection(kSelectPlayerList, 0);
        return FormAnswer::Stay();
    }
    if (event.message != FormMessage::Pressed)
        return FormAnswer::Stay();
    if (event.id == kSelectPlayerExit)
        return FormAnswer::End(kSelectPlayerExit);
    if (event.id == kSelectPlayerView) {
        // Set before the information form runs, since it says whose form that is.
        gShownPlayer = dialog.Selection(kSelectPlayerList);
        Form info = MakeHumanInfoForm();
        gPlatform->GetDialogs().RunForm(info, HumanInfoDialogProc);
    }
    return FormAnswer::Stay();
}

int RunPlayerInfoForms()
{
    if (gDebugMode == 0 || IsKeyDown(Platform::ScanCode::F2) == 0)
        return 0;
    Platform::Input& input = gPlatform->GetInput();
    input.ShowCursor(true);
    if (gScreen != nullptr)
        gScreen->FlipToGdi();
    Form form = MakeSelectPlayerForm();
    gPlatform->GetDialogs().RunForm(form, SelectPlayerDialogProc);
    // Hidden only after RunForm returns, so the pointer stays visible for the nested form too.
    input.ShowCursor(false);
    return 1;
}
