/*
 * Asks for the start-up options in a form and stores the answers in the option globals.
 * RunModeSelDialog builds the form and passes it to the platform's dialogs together with
 * ModeSelDialogProc, which fills the fields on opening and reads them back on OK. The field ids
 * link the two halves, so a field added to the form needs its id handled in the procedure too.
 */
#include "Shell/ModeSelDialog.h"

#include "GameSupport/PlatformAccess.h"
#include "Shell/StartupOptions.h"

using Platform::Form;
using Platform::FormAnswer;
using Platform::FormEvent;
using Platform::FormMessage;

Form MakeModeSelForm()
{
    using namespace Platform;
    Form form;
    form.name = "MODESEL";
    form.caption = "System Setting";
    form.fields = {
        GroupField("Screen mode", 1),
        ChoiceField(kModeSelScreenMode),
        GroupField("Controller mode", 1),
        ChoiceField(kModeSelControllerMode),
        TextField("Caution!\nWindow Mode only possible in 256 color mode"),
        CheckField(kModeSelDebugging, "Debugging mode on"),
        CheckField(kModeSelEventSelection, "Event selection on"),
        CheckField(kModeSelGameSelection, "Game selection on"),
        ButtonField(Platform::kFormOk, "OK"),
    };
    return form;
}

FormAnswer ModeSelDialogProc(Form& dialog, const FormEvent& event)
{
    if (event.message == FormMessage::Opened) {
        dialog.SetItems(kModeSelScreenMode, {"Full screen", "Windowed mode"});
        dialog.SetSelection(kModeSelScreenMode, 0);
        dialog.SetItems(kModeSelControllerMode, {"Multiple controller", "Single controller"});
        dialog.SetSelection(kModeSelControllerMode, 0);
        // The defaults do not come from the globals, so OK on an untouched form turns all three
        // switches off.
        for (int32_t box : {kModeSelDebugging, kModeSelEventSelection, kModeSelGameSelection})
            dialog.SetChecked(box, false);
        return FormAnswer::Stay();
    }
    // Not even the cancel command ends it: the form has no way out but OK.
    if (event.message != FormMessage::Pressed || event.id != Platform::kFormOk)
        return FormAnswer::Stay();
    // Selections are positions in the lists filled above, so reordering the items would change
    // their meaning: position 0 gives gFullScreen 1, position 1 gives 0.
    gFullScreen = dialog.Selection(kModeSelScreenMode) == 0 ? 1 : 0;
    gSingleController = dialog.Selection(kModeSelControllerMode) == 1 ? 1 : 0;
    gDebugMode = dialog.Checked(kModeSelDebugging) ? 1 : 0;
    gEventSelection = dialog.Checked(kModeSelEventSelection) ? 1 : 0;
    gGameSelection = dialog.Checked(kModeSelGameSelection) ? 1 : 0;
    return FormAnswer::End(Platform::kFormOk);
}

void RunModeSelDialog()
{
    // The form lives only for this call; the choices survive in the globals.
    Form form = MakeModeSelForm();
    gPlatform->GetDialogs().RunForm(form, ModeSelDialogProc);
}
