// What a page of the panel viewer uses of the viewer: one board frame,
// keeping the frame shown as the page's, turning to the next page (after
// the key, or a short wait without a script), and the end of a page (one
// frame, kept, then turned).
#pragma once

class CONTROLLEROBJ;

class PAGEVIEW {
public:
    virtual ~PAGEVIEW() = default;
    virtual bool Scripted() const = 0;
    virtual void Frame() = 0;
    virtual void Keep() = 0;
    virtual void Turn() = 0;
    virtual void EndPage() = 0;
};

// The status panel's four pages of two players; the meetings beside a
// bank, beside a house of kind 4 and beside nothing; a week report while
// it counts, after a skip and settled; an activity's regular offer, and a
// situation with its chart.
void StatusPages(PAGEVIEW& v);
void MeetingPages(PAGEVIEW& v);
void WeekReportPages(PAGEVIEW& v);
void ActivityPages(PAGEVIEW& v);

// The events: a side panel's badges added, highlighted, removed and
// restored; the event-draw scene of a human seat and of a computer seat.
void EventPanelPages(PAGEVIEW& v);
void EventScenePages(PAGEVIEW& v);
