// A slider: one button of a button panel turned into a horizontal track
// with a knob. While the button is selected, left and right move the value
// between 0 and a maximum in fixed steps, once in every frame they are held;
// up and down leave the slider as on any button. The owner hears of every
// change (code 0) and every draw of the button (1 selected, 2 normal)
// through its change callback.
#pragma once

#include <cstdint>

class ARCHIVEOBJ;
class BUTTONPANELOBJ;
struct BUTTONEVENT;
struct IMAGE;

// Change callback codes.
constexpr int32_t SLIDER_CHANGED = 0;
constexpr int32_t SLIDER_DRAWN_SELECTED = 1;
constexpr int32_t SLIDER_DRAWN_NORMAL = 2;

// (id, code, argument); the answer is not used.
using SLIDERCALLBACK = int32_t (*)(uint32_t id, int32_t code, intptr_t argument);

class SLIDEROBJ {
public:
    // The three pictures of pack (the tracks drawn while the button is
    // selected and otherwise, and the knob); the knob's middle stands at x
    // along the track for the value 0.
    SLIDEROBJ(uint32_t id, ARCHIVEOBJ* pack, uint32_t selectedTrack, uint32_t normalTrack, uint32_t knob, int32_t x,
              uint32_t maximum, uint32_t value, uint32_t step);
    ~SLIDEROBJ();
    SLIDEROBJ(const SLIDEROBJ&) = delete;
    SLIDEROBJ& operator=(const SLIDEROBJ&) = delete;
    // Bit 0: the object is deleted (it must have been made with new).
    void Delete(uint32_t flags);

    // The slider becomes the button's callback.
    void Attach(BUTTONPANELOBJ* panel, uint32_t button);
    void SetCallback(SLIDERCALLBACK callback, intptr_t argument);
    uint32_t GetValue() const { return value; }
    // The given x less half the knob's width.
    int32_t GetKnobOrigin() const { return knobOrigin; }
    // The button callback (argument: the slider).
    static int32_t OnButton(intptr_t argument, BUTTONEVENT* event);

private:
    int32_t Handle(const BUTTONEVENT& event);
    void Draw(const BUTTONEVENT& event, IMAGE* track);
    void Tell(int32_t code);

    IMAGE* selectedTrack = nullptr;
    IMAGE* normalTrack = nullptr;
    IMAGE* knob = nullptr;
    IMAGE* work = nullptr;  // the track is copied in here before it is drawn
    uint32_t id = 0;
    uint32_t value = 0;
    uint32_t maximum = 0;
    uint32_t step = 0;
    int32_t knobOrigin = 0;
    SLIDERCALLBACK callback = nullptr;
    intptr_t argument = 0;
};
