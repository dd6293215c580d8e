/*
 * Keeps a number between 0 and a maximum by answering the events of one panel button. Attach
 * registers OnButton with the slider's own address, OnButton passes each event to Handle, and
 * Handle either changes the value or draws the track and knob, reporting to the owner through
 * Tell. The slider must outlive the panel's use of that callback, because the address is handed
 * over as a plain number.
 */
#include "Panels/Slider.h"

#include <algorithm>

#include "GameSupport/Controllers.h"
#include "GameSupport/Image.h"
#include "Panels/Buttons.h"
#include "Panels/PanelPictures.h"

SLIDEROBJ::SLIDEROBJ(uint32_t sliderId, ARCHIVEOBJ* pack, uint32_t selectedPicture, uint32_t normalPicture,
                     uint32_t knobPicture, int32_t x, uint32_t maximumValue, uint32_t startValue, uint32_t stepSize)
    : id(sliderId), value(std::min(startValue, maximumValue)), maximum(maximumValue), step(stepSize)
{
    selectedTrack = LoadImage(pack, selectedPicture);
    normalTrack = LoadImage(pack, normalPicture);
    knob = LoadImage(pack, knobPicture);
    // The work picture takes its size from the selected track, so without that track Draw shows
    // nothing.
    if (selectedTrack != nullptr)
        work = TransparentPicture(selectedTrack->width, selectedTrack->height, IMAGE_KEYED);
    knobOrigin = x - (knob != nullptr ? knob->width / 2 : 0);
}

SLIDEROBJ::~SLIDEROBJ()
{
    for (IMAGE* p : {selectedTrack, normalTrack, knob, work})
        FreeImage(p);
}

void SLIDEROBJ::Delete(uint32_t flags)
{
    if ((flags & 1) != 0) {
        delete this;
        return;
    }
    // The object lives on here, so the pointers are cleared to keep the destructor from freeing
    // the same pictures again.
    for (IMAGE** p : {&selectedTrack, &normalTrack, &knob, &work}) {
        FreeImage(*p);
        *p = nullptr;
    }
}

void SLIDEROBJ::Attach(BUTTONPANELOBJ* panel, uint32_t button)
{
    if (panel != nullptr)
        panel->SetCallback(button, OnButton, reinterpret_cast<intptr_t>(this));
}

void SLIDEROBJ::SetCallback(SLIDERCALLBACK function, intptr_t functionArgument)
{
    callback = function;
    argument = functionArgument;
}

void SLIDEROBJ::Tell(int32_t code)
{
    if (callback != nullptr)
        callback(id, code, argument);
}

int32_t SLIDEROBJ::OnButton(intptr_t self, BUTTONEVENT* event)
{
    if (self == 0 || event == nullptr)
        return 0;
    return reinterpret_cast<SLIDEROBJ*>(self)->Handle(*event);
}

int32_t SLIDEROBJ::Handle(const BUTTONEVENT& event)
{
    switch (event.code) {
    case BUTTON_DIRECTION: {
        const uint32_t held = event.heldDirections;
        if ((held & (PAD_LEFT | PAD_RIGHT)) == 0)
            return 1;  // up and down move the selection as on any button
        const uint32_t before = value;
        // Left wins when both are held. The value is unsigned, so it is compared before
        // subtracting: 3 with a step of 5 stops at 0 instead of wrapping.
        if ((held & PAD_LEFT) != 0)
            value = value >= step ? value - step : 0;
        else
            value = value + step < maximum ? value + step : maximum;
        // At either end the value stays put and the owner is not told. The new value is stored
        // first, so the callback can already read it.
        if (value != before)
            Tell(SLIDER_CHANGED);
        return 0;
    }
    case BUTTON_DRAWN_NORMAL:
        // The owner is told before the drawing, so the track and knob land on top of anything its
        // callback draws there.
        Tell(SLIDER_DRAWN_NORMAL);
        Draw(event, normalTrack);
        return 0;
    case BUTTON_DRAWN_SELECTED:
        Tell(SLIDER_DRAWN_SELECTED);
        Draw(event, selectedTrack);
        return 0;
    default:
        return 0;
    }
}

void SLIDEROBJ::Draw(const BUTTONEVENT& event, IMAGE* track)
{
    if (work == nullptr || track == nullptr)
        return;
    // Clearing first keeps the previously drawn track from showing through.
    FillImage(work, kTransparentColour);
    DrawWholeImage(work, track);
    DrawPictureAt(work, event.target, event.drawX, event.drawY);
    // The knob moves one pixel per unit of value and is centred on the track's height: 20 high on
    // a track of 30 sits 5 down.
    if (knob != nullptr)
        DrawPictureAt(knob, event.target, event.drawX + knobOrigin + static_cast<int32_t>(value) - 5,
                      event.drawY + (track->height - knob->height) / 2);
}
