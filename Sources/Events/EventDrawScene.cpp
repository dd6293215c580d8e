/*
 * Plays the scene in which a character picks one of the presenter's cards and an event is drawn
 * for it. Begin dims the map and sets up the sprites and the message window, Run is then called
 * once a frame until it returns 1, and End takes everything down and wakes the map. Run is a state
 * machine driven mainly by frame events of the presenter and the cards. The side is chosen when a
 * card is picked, and Draw later finds an event of that side. The event stays with the scene until
 * TakeDrawnEvent hands it over.
 */
#include "Events/EventDrawScene.h"

#include <cstdio>
#include <memory>

#include "Events/Event.h"
#include "GameSupport/Controllers.h"
#include "GameSupport/DataPacks.h"
#include "GameSupport/Dither.h"
#include "GameSupport/MapSprite.h"
#include "GameSupport/PlatformAccess.h"
#include "GameSupport/Random.h"
#include "GameSupport/Screen.h"
#include "GameSupport/Sound.h"
#include "GameSupport/WaitSteps.h"
#include "Map/Map.h"
#include "Map/Walker.h"
#include "Panels/Buttons.h"
#include "Panels/MessageWindow.h"
#include "Platform/Input.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/StartupOptions.h"

// Type number confirmed in the selection dialog; Draw reads it right after the dialog ends with
// OK.
int32_t gSelectedEvent = 0;
int32_t gSelectedEventGlobal = 0;

namespace {

constexpr uint8_t kSceneSlotFlags = 192;
constexpr uint32_t kSceneLoadFlags = 1;
constexpr uint32_t kHoldLast = SPRITE_HOLDLAST | SPRITE_ONCE;
constexpr int32_t kPresenterX = -40;
constexpr int32_t kPresenterY = -20;
constexpr int32_t kSceneWindowX = 214;
constexpr int32_t kSceneWindowY = 0;
constexpr int32_t kOffScreenX = 640;
constexpr int32_t kOffScreenY = 480;
constexpr int32_t kSceneWindowFrame = 13;
constexpr TEXTRECT kSceneWindowText = {56, 27, 332, 91};
constexpr uint32_t kSceneColour = 0xFF32;
constexpr uint32_t kSceneShadow = 0x80000005;
constexpr int32_t kSceneSpeed = 5;
constexpr int32_t kWelcomeEntry = 8;
constexpr int32_t kPickEntry = 9;
constexpr int32_t kMoveSound = 76;
constexpr int32_t kPickSound = 82;
// Bit in a walker's mark that singles out the walkers this scene turns; the others only have their
// frame delay changed.
constexpr uint32_t kMarkBit = 0x80000000u;
// Frame event codes. In the opening they turn the marked walkers; kMark alone also starts the
// dealing and, later, the clearing of the cards not picked.
constexpr int32_t kMark = 111;
constexpr int32_t kMarkSecond = 112;
constexpr int32_t kMarkThird = 113;
constexpr int32_t kTypes = static_cast<int32_t>(kEventTypeCount);

// Visits the figure and its followers along the chain. A null character, or one without a figure,
// gives no visits.
template <class F>
void ForEachWalker(PLAYEROBJ* character, F f)
{
    for (WALKEROBJ* w = character != nullptr ? character->GetFigure() : nullptr; w != nullptr; w = w->GetFollower())
        f(w);
}

// A sprite's pending event, taken (0 when none).
int32_t TakeCode(MAPSPRITEOBJ* sprite)
{
    return sprite != nullptr && sprite->HasEvent() != 0 ? sprite->TakeEvent() : 0;
}

} // namespace

Platform::Form MakeSelectEventForm()
{
    using namespace Platform;
    Form form;
    form.name = "SELECTEVENT";
    form.caption = "Select Event";
    form.fields = {
        ChoiceField(kSelectEventList),
        CheckField(kSelectEventDontAsk, "Don't ask again"),
        CheckField(kSelectEventGlobal, "Global Event"),
        ButtonField(kFormOk, "OK"),
        ButtonField(kFormCancel, "Cancel"),
    };
    return form;
}

Platform::FormAnswer SelectEventDlgProc(Platform::Form& dialog, const Platform::FormEvent& event)
{
    using Platform::FormAnswer;
    using Platform::FormMessage;
    if (event.message == FormMessage::Opened) {
        std::vector<std::string> names;
        for (int32_t n = 0; n < kTypes; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Event %d", n);
            names.emplace_back(name);
        }
        // Item n stands for type n, so the selected index can be used directly as the type number.
        dialog.SetItems(kSelectEventList, std::move(names));
        dialog.SetSelection(kSelectEventList, 0);
        dialog.SetChecked(kSelectEventDontAsk, gEventSelection == 0);
        gSelectedEventGlobal = 0;
        dialog.SetChecked(kSelectEventGlobal, false);
        return FormAnswer::Stay();
    }
    if (event.message != FormMessage::Pressed)
        return FormAnswer::Stay();
    if (event.id == Platform::kFormOk) {
        // A list without a selection may give a negative index, which becomes type 0.
        gSelectedEvent = std::max(0, dialog.Selection(kSelectEventList));
        // The box has the opposite sense of the flag: ticked stores 0, and Draw then stops opening
        // the dialog. Cancel leaves the flag as it was.
        gEventSelection = dialog.Checked(kSelectEventDontAsk) ? 0 : 1;
        gSelectedEventGlobal = dialog.Checked(kSelectEventGlobal) ? 1 : 0;
        return FormAnswer::End(Platform::kFormOk);
    }
    if (event.id == Platform::kFormCancel)
        return FormAnswer::End(Platform::kFormCancel);
    return FormAnswer::Stay();
}

// The cards step left and down: card 0 stands at (240, 160), card 1 at (200, 180), card 2 at (160,
// 200). The cursor uses the same places.
void EVENTDRAWSCENEOBJ::CardPlace(int i, int32_t* x, int32_t* y) const
{
    *x = 240 - 40 * i;
    *y = 160 + 20 * i;
}

// Makes a sprite of the events pack (sequence n is entry 100 + n) and lists it on the screen at
// the given slot. The scene owns the sprite, so it must be taken off the screen before it is
// deleted, as Replace and End do.
MAPSPRITEOBJ* EVENTDRAWSCENEOBJ::NewSprite(int32_t sequence, int32_t x, int32_t y, bool holdLast, int32_t slot)
{
    auto* sprite = new MAPSPRITEOBJ(gEventsPack, gSprite1Pack, static_cast<int32_t>(kEventSequenceBase) + sequence,
                                    gScreen != nullptr ? gScreen->GetBackBuffer() : nullptr, kSceneLoadFlags);
    if (holdLast)
        sprite->SetPlayMode(kHoldLast);
    sprite->SetPos(x, y);
    if (gScreen != nullptr)
        gScreen->AddObject(slot, sprite, kSceneSlotFlags);
    return sprite;
}

// Swaps in another sequence at the old position and screen slot; the slot is looked up before
// removal, since it cannot be found afterwards. The old sprite is freed, so the caller must store
// the result in every pointer that held it. Play mode, frame callback and pending events do not
// carry over. With a null old sprite the new one starts at (0, 0) with slot -1.
MAPSPRITEOBJ* EVENTDRAWSCENEOBJ::Replace(MAPSPRITEOBJ* old, int32_t sequence, bool holdLast)
{
    int32_t x = 0, y = 0, slot = -1;
    if (old != nullptr) {
        old->GetPos(&x, &y);
        if (gScreen != nullptr) {
            slot = gScreen->FindObject(old);
            gScreen->RemoveObject(old);
        }
        delete old;
    }
    return NewSprite(sequence, x, y, holdLast, slot);
}

void EVENTDRAWSCENEOBJ::TurnMarked(int32_t direction)
{
    ForEachWalker(character, [direction](WALKEROBJ* w) {
        if ((w->GetMark() & kMarkBit) != 0) {
            w->SetDirection(direction);
            w->Realign();
        }
    });
}

void EVENTDRAWSCENEOBJ::Begin(PLAYEROBJ* who)
{
    character = who;
    controller = who != nullptr ? who->GetController() : nullptr;
    state = 0;
    waited = 0;
    cursor = 0;
    phase = 0;
    drawnEvent = nullptr;
    WALKEROBJ* figure = who != nullptr ? who->GetFigure() : nullptr;
    // The figure is hidden while the map is refreshed and dithered, so that it is not part of the
    // dimmed background. It is shown again below, once it has been given the screen.
    if (figure != nullptr)
        figure->ShowChain(0);
    if (gMap != nullptr)
        gMap->Refresh(1);
    DitherImage(gCanvas);
    UpdateImageCopy(gCanvas);
    if (gMap != nullptr)
        gMap->SetActive(0);
    presenter = NewSprite(SCENE_OPENING, kPresenterX, kPresenterY, true);
    presenterSlot = gScreen != nullptr ? gScreen->FindObject(presenter) : -1;
    for (int i = 0; i < kSceneCards; ++i) {
        int32_t x = 0, y = 0;
        CardPlace(i, &x, &y);
        cards[i] = NewSprite(SCENE_CARD_FLY, x, y, true);
        cards[i]->SetDirection(0);
        // The cards wait hidden in their places; state 2 shows them when the presenter deals.
        cards[i]->Rewind(1);
        if (gScreen != nullptr)
            gScreen->ShowObject(cards[i], 0);
    }
    if (figure != nullptr) {
        figure->SetScreen(gScreen);
        figure->ShowChain(1);
    }
    // Remembers the direction of the marked walker for End. There is one saved value, so with
    // several marked walkers the last one visited decides it.
    ForEachWalker(character, [this](WALKEROBJ* w) {
        if ((w->GetMark() & kMarkBit) != 0)
            savedDirection = static_cast<uint32_t>(w->GetDirection());
        else
            w->SetFrameDelay(0);
    });
    cursorSprite = NewSprite(SCENE_CURSOR, 240, 160, false);
    if (gScreen != nullptr)
        gScreen->ShowObject(cursorSprite, 0);
    const BUTTON choice = {};
    window = new MESSAGEWINDOWOBJ(1, &choice, 0, controller, gInterfacePack, gSprite1Pack, kSceneWindowFrame, kSceneWindowText,
                                  gSprite2Pack);
    // The window starts outside the 640 by 480 picture. ShowWindow moves it in and out in the same
    // way, so it exists for the whole scene.
    window->Show(kOffScreenX, kOffScreenY, -1);
    window->SetController(controller);
}

void EVENTDRAWSCENEOBJ::ShowWindow(bool shown)
{
    if (window == nullptr)
        return;
    window->Show(shown ? kSceneWindowX : kOffScreenX, shown ? kSceneWindowY : kOffScreenY, -1);
}

// Two things can move the scene on: a button chosen in the window, or the character's voice wait
// coming to its end. The window is updated first, and a choice there skips the voice check for
// that call.
bool EVENTDRAWSCENEOBJ::Answered(int32_t voiceCalls)
{
    if (window != nullptr) {
        BUTTONRESULT result{};
        const int32_t index = window->Update(&result);
        if (result.code == BUTTON_RESULT_CHOSEN && index != -1)
            return true;
    }
    return character != nullptr && character->WaitVoiceEnd(voiceCalls) != 0;
}

void EVENTDRAWSCENEOBJ::IdlePresenter()
{
    // The presenter idles only in these states. State 5 leaves it alone, and from state 9 on its
    // end event must stay pending, because state 10 waits for it.
    if (state != 2 && state != 3 && state != 4 && state != 6 && state != 7 && state != 8)
        return;
    // Peeks instead of taking, so that a mark still waiting for Run is not lost.
    if (presenter == nullptr || presenter->HasEvent() == 0 || presenter->PeekEvent() != SPRITE_EVENT_END)
        return;
    presenter = Replace(presenter, SCENE_WAITING, false);
    presenter->SetPos(kPresenterX, kPresenterY);
    // The new sprite has no callback of its own. Setting it again lets the waiting sequence be
    // reloaded each time it runs out.
    presenter->SetFrameCallback(FrameCallback, reinterpret_cast<uintptr_t>(this));
    presenter->Tick();
}

void EVENTDRAWSCENEOBJ::FrameCallback(MAPSPRITEOBJ*, uintptr_t scene)
{
    // Called inside the presenter's own step: the reload waits for the
    // scene's next frame, so that the sprite is not deleted while it runs.
    reinterpret_cast<EVENTDRAWSCENEOBJ*>(scene)->reloadPresenter = true;
}

void EVENTDRAWSCENEOBJ::Draw()
{
    // An event nobody took from an earlier draw is still owned here and is freed first.
    if (drawnEvent != nullptr)
        delete drawnEvent;
    drawnEvent = nullptr;
    // Bounded: past the limit no event is drawn (the card has no text).
    for (int tries = 0; tries < kSceneDrawLimit && drawnEvent == nullptr; ++tries) {
        // Draws types at random until one fits, so the fitting types of the chosen side share the
        // chance and the others are thrown away.
        EVENTOBJ* candidate = CreateEvent(static_cast<uint32_t>(RandomBelow(kTypes)));
        if (candidate == nullptr)
            continue;
        // CanApplyTo must run on the very object that is kept, since some types compose their text
        // in it.
        if (candidate->GetSide() != sideChoice || candidate->CanApplyTo(character) == 0) {
            delete candidate;
            continue;
        }
        if (gDebugMode != 0 && gEventSelection != 0 && gPlatform != nullptr) {
            Platform::Input& input = gPlatform->GetInput();
            input.ShowCursor(true);
            if (gScreen != nullptr)
                gScreen->FlipToGdi();
            Platform::Form form = MakeSelectEventForm();
            const int32_t answer = gPlatform->GetDialogs().RunForm(form, SelectEventDlgProc);
            input.ShowCursor(false);
            if (answer == Platform::kFormOk) {
                delete candidate;
                candidate = CreateEvent(static_cast<uint32_t>(gSelectedEvent));
                // The chosen type is tested against the character but not against sideChoice, so
                // it may be of either side. A refused one counts as a try, and the dialog can open
                // again on the next fitting candidate.
                if (candidate == nullptr || candidate->CanApplyTo(character) == 0) {
                    delete candidate;
                    continue;
                }
            }
        }
        drawnEvent = candidate;
    }
}

EVENTOBJ* EVENTDRAWSCENEOBJ::TakeDrawnEvent()
{
    EVENTOBJ* event = drawnEvent;
    // Ownership passes to the caller. Clearing the pointer keeps a later Draw from deleting the
    // event.
    drawnEvent = nullptr;
    return event;
}

// Advances the scene by one frame: 0 while it goes on, 1 when it is over and End may be called.
int EVENTDRAWSCENEOBJ::Run()
{
    // A state whose event never comes goes on after the bound, as if it had.
    if (reloadPresenter) {
        reloadPresenter = false;
        IdlePresenter();
    }
    // Counts the frames spent in the present state; the counter returns to 0 when the state
    // changes. The equality test below makes the note once per overlong wait, not on each later
    // frame.
    const bool late = ++waited >= kModalWaitSteps;
    if (waited == kModalWaitSteps)
        NoteWaitPastBound();
    const uint32_t before = state;
    switch (state) {
    case 0: {
        // State 0, the opening: the presenter's marks turn the walkers one way after another, and
        // its end starts the welcome text. A late wait is treated as that end.
        const int32_t code = late ? SPRITE_EVENT_END : TakeCode(presenter);
        if (code == kMark)
            TurnMarked(0);
        else if (code == kMarkSecond)
            TurnMarked(3);
        else if (code == kMarkThird)
            TurnMarked(1);
        else if (code == SPRITE_EVENT_END) {
            TurnMarked(2);
            presenter = Replace(presenter, SCENE_SPEAKING, false);
            if (window != nullptr)
                window->SetText(PackText(0, kWelcomeEntry).c_str(), kSceneColour, kSceneShadow, kSceneSpeed);
            ShowWindow(true);
            state = 1;
        }
        break;
    }
    case 1:
        if (late || Answered(60)) {
            ShowWindow(false);
            presenter = Replace(presenter, SCENE_DEALING, false);
            presenter->SetFrameCallback(FrameCallback, reinterpret_cast<uintptr_t>(this));
            state = 2;
        }
        break;
    case 2:
        // Codes other than the mark are taken and dropped here, so the presenter's queue does not
        // hold the mark back.
        if (late || TakeCode(presenter) == kMark) {
            for (int i = 0; i < kSceneCards; ++i) {
                // The cards start one after another, with delays 0, 6 and 12.
                cards[i]->SetDelay(6 * i);
                if (gScreen != nullptr)
                    gScreen->ShowObject(cards[i], 1);
            }
            state = 3;
        }
        break;
    case 3:
        // Only card 0 is watched. It has no delay, so the prompt can come while the later cards
        // are still on their way.
        if (late || TakeCode(cards[0]) == SPRITE_EVENT_END) {
            cursor = 0;
            if (window != nullptr)
                window->SetText(PackText(0, kPickEntry).c_str(), kSceneColour, kSceneShadow, kSceneSpeed);
            ShowWindow(true);
            state = 4;
        }
        break;
    case 4:
        if (late || Answered(80)) {
            if (gScreen != nullptr)
                gScreen->ShowObject(cursorSprite, 1);
            // No reload is wanted during the pick, which replaces the presenter itself.
            presenter->SetFrameCallback(nullptr, 0);
            ShowWindow(false);
            state = 5;
        }
        break;
    case 5: {
        bool picked = false;
        // Without a human player the card is picked at random at once, and no cursor movement is
        // read.
        if (character == nullptr || character->GetControlType() != CONTROL_HUMAN) {
            cursor = static_cast<uint32_t>(RandomBelow(kSceneCards));
            picked = true;
        } else if (controller != nullptr) {
            controller->Poll();
            uint32_t fresh = 0, freshButtons = 0;
            controller->ReadDirections(&fresh);
            controller->ReadButtons(&freshButtons);
            if ((fresh & 4) != 0 || (fresh & 8) != 0) {
                PlaySfx(kMoveSound);
                // Bit 4 goes to the next card, down and to the left, bit 8 back to the previous
                // one. The cursor stops at both ends, though the sound is played there too.
                if ((fresh & 4) != 0 && cursor < kSceneCards - 1)
                    ++cursor;
                else if ((fresh & 8) != 0 && cursor > 0)
                    --cursor;
                int32_t x = 0, y = 0;
                CardPlace(static_cast<int>(cursor), &x, &y);
                cursorSprite->SetPos(x, y);
            }
            picked = (freshButtons & BUTTON_1) != 0;
        }
        // When the wait runs out, the card under the cursor counts as picked.
        if (!picked && !late)
            break;
        PlaySfx(kPickSound);
        const uint32_t mask = character != nullptr ? character->GetActionMask() : 0;
        // The side is settled now because Draw filters by it and the card's face shows it. A guard
        // on one side forces the other, and with both set the first test wins. Otherwise the
        // values 0 to 666 of 1000 mean harmful, a chance of 667 in 1000, or about two in three.
        if ((mask & AM_NOSIDE1EVENTS) != 0)
            sideChoice = 0;
        else if ((mask & AM_NOSIDE0EVENTS) != 0)
            sideChoice = 1;
        else
            sideChoice = RandomBelow(1000) <= 666 ? 0 : 1;
        presenter = Replace(presenter, SCENE_REVEALING, false);
        presenter->SetFrameCallback(FrameCallback, reinterpret_cast<uintptr_t>(this));
        if (gScreen != nullptr)
            gScreen->ShowObject(cursorSprite, 0);
        state = 6;
        break;
    }
    case 6: {
        // The cards turn on the presenter's mark; another code before it
        // is passed over, so that a card is always chosen.
        const int32_t code = late ? kMark : TakeCode(presenter);
        if (code != kMark)
            break;
        {
            // Events left from the cards' flight, such as the ends of cards 1 and 2, are emptied
            // out. Otherwise state 7 could take an old end for the one it waits for.
            for (MAPSPRITEOBJ* card : cards)
                while (card->HasEvent() != 0)
                    card->TakeEvent();
            chosenCard = cards[cursor];
            bool first = true;
            for (int i = 0; i < kSceneCards; ++i) {
                if (cards[i] == chosenCard)
                    continue;
                // The cards not picked play their flight again in the other direction. With cursor
                // 1, card 0 starts at once and is the watched one, and card 2 follows with delay
                // 6.
                cards[i]->SetDirection(1);
                cards[i]->Rewind(0);
                cards[i]->SetDelay(first ? 0 : 6);
                if (first)
                    watchedCard = cards[i];
                first = false;
            }
        }
        state = 7;
        break;
    }
    case 7:
        if (late || TakeCode(watchedCard) == SPRITE_EVENT_END) {
            // Drawn only after the watched card has finished. The text is set while the window is
            // still out of view, and it is empty when no event was found.
            Draw();
            for (MAPSPRITEOBJ*& card : cards)
                if (card == chosenCard) {
                    card = Replace(card, sideChoice != 0 ? SCENE_FACE_FAVOURABLE : SCENE_FACE_HARMFUL, true);
                    // Replace freed the old card, so chosenCard has to follow the entry in the
                    // array; the later replacements do the same.
                    chosenCard = card;
                }
            if (window != nullptr)
                window->SetText(drawnEvent != nullptr ? drawnEvent->GetText().c_str() : "", kSceneColour,
                                kSceneShadow, kSceneSpeed);
            state = 8;
        }
        break;
    case 8:
        if (late || TakeCode(chosenCard) != 0) {
            ShowWindow(true);
            state = 9;
        }
        break;
    case 9:
        if (late || (Answered(70) && (chosenCard == nullptr || chosenCard->HasEvent() != 0 ||
                                      chosenCard->IsActive() == 0))) {
            // Clears the pending code of the face, if there is one, before the card is swapped for
            // its glowing sequence.
            TakeCode(chosenCard);
            ShowWindow(false);
            for (MAPSPRITEOBJ*& card : cards)
                if (card == chosenCard)
                    chosenCard = card = Replace(card, SCENE_CARD_GLOW, false);
            phase = 0;
            state = 10;
        }
        break;
    case 10:
        // State 10 has two phases: first the glow runs to its end, then the card flies while the
        // presenter finishes its waiting sequence. Both must have an event pending before the
        // presenter leaves.
        if (phase == 0) {
            if (late || TakeCode(chosenCard) == SPRITE_EVENT_END) {
                for (MAPSPRITEOBJ*& card : cards)
                    if (card == chosenCard)
                        chosenCard = card = Replace(card, SCENE_CARD_FLY, true);
                phase = 1;
                // Reset by hand, because the state number stays 10 and the second phase needs its
                // own full wait.
                waited = 0;
            }
        } else if (late || chosenCard == nullptr || (chosenCard->HasEvent() != 0 && presenter->HasEvent() != 0)) {
            TakeCode(chosenCard);
            TakeCode(presenter);
            presenter = Replace(presenter, SCENE_LEAVING, true);
            state = 11;
        }
        break;
    case 11:
        if (late || TakeCode(presenter) != 0) {
            if (gScreen != nullptr)
                gScreen->ShowObject(presenter, 0);
            pause = kScenePause;
            state = 12;
        }
        break;
    case 12:
        // Counts calls, not time: a pause of 3 returns 0 twice and 1 on the third call.
        if (--pause <= 0)
            return 1;
        break;
    default:
        return 1;
    }
    if (state != before)
        waited = 0;
    return 0;
}

void EVENTDRAWSCENEOBJ::End()
{
    // These five sprites are owned by the scene and leave the screen before they are deleted. The
    // drawn event is not touched, so it can still be taken afterwards.
    for (MAPSPRITEOBJ** sprite : {&presenter, &cards[0], &cards[1], &cards[2], &cursorSprite}) {
        if (*sprite == nullptr)
            continue;
        if (gScreen != nullptr)
            gScreen->RemoveObject(*sprite);
        delete *sprite;
        *sprite = nullptr;
    }
    // These only pointed at cards deleted above.
    chosenCard = watchedCard = nullptr;
    ForEachWalker(character, [](WALKEROBJ* w) { w->SetFrameDelay(1); });
    if (WALKEROBJ* figure = character != nullptr ? character->GetFigure() : nullptr)
        figure->SetScreen(nullptr);
    // Gives the marked walkers back the direction saved in Begin, undoing the turns of the
    // opening.
    ForEachWalker(character, [this](WALKEROBJ* w) {
        if ((w->GetMark() & kMarkBit) != 0) {
            w->SetDirection(static_cast<int32_t>(savedDirection));
            w->Realign();
        }
    });
    if (gMap != nullptr) {
        // The map was made inactive in Begin; it is woken before the redraw that replaces the
        // dimmed picture.
        gMap->SetActive(1);
        gMap->Redraw(1);
    }
    if (window != nullptr)
        window->Delete(1);
    window = nullptr;
}
