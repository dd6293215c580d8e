/*
 * Keeps a panel's own copy of the button records and changes their state; an index past the end is
 * ignored.
 */
#include "GameSupport/Screen.h"
#include "Panels/Buttons.h"

BUTTONLISTOBJ::BUTTONLISTOBJ(uint32_t count, const BUTTON* records, ARCHIVEOBJ* pack, IMAGE* targetPicture)
    : target(targetPicture != nullptr ? targetPicture : gBackCanvas)
{
    picturePack = pack;
    if (records != nullptr)
        buttons.assign(records, records + count);
}

void BUTTONLISTOBJ::SetButtons(uint32_t count, const BUTTON* records)
{
    buttons.clear();
    if (records != nullptr)
        buttons.assign(records, records + count);
    // The old selection and hint time belonged to the former records.
    selected = -1;
    hintShowTime = 0;
}

void BUTTONLISTOBJ::EnableButton(uint32_t index, int32_t on)
{
    if (index >= buttons.size())
        return;
    // Only the disabled bit of x changes; the position stays.
    if (on != 0)
        buttons[index].x &= ~kButtonDisabled;
    else
        buttons[index].x |= kButtonDisabled;
}

void BUTTONLISTOBJ::SetMarked(uint32_t index, int32_t on)
{
    if (index < buttons.size())
        buttons[index].marked = on;
}
