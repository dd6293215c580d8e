// The characters' speech: reaction lines, the speech window, the date and
// event lines and the notices. A speech window of a computer player or the
// heroine closes by itself once its text has stood long enough and the
// voice has stopped; a human closes it with button 1.
#include "GameSupport/Random.h"
#include "GameSupport/Sound.h"
#include "Players/Player.h"
#include "Players/SpeechWindow.h"
#include "Shell/GameValues.h"

namespace {

// The sound of a sound kind, 0 for none.
int32_t SoundOfKind(int32_t kind)
{
    constexpr int32_t kFirstEight[] = {14, 15, 27, 28, 37, 38, 42, 43};
    if (kind >= 1 && kind <= 8)
        return kFirstEight[kind - 1];
    if (kind >= 9 && kind <= 15)
        return kind + 38;
    if (kind == 16)
        return 46;
    if (kind == 17)
        return 58;
    return 0;
}

// The text of a speech call: line id n of the pack, or the given text for
// line id 0. False when there is nothing to show (a missing entry counts
// as no text).
bool SpeechText(int32_t stringPack, uint32_t lineId, const char* given, std::string& text)
{
    if (lineId != 0)
        return LineText(stringPack, lineId, text) && !text.empty();
    text = given != nullptr ? given : "";
    return !text.empty();
}

// Runs a speech window on the layer, typed at the game's text speed, and
// closing itself for a computer player or (after heroineSteps) the heroine.
void RunSpeech(PLAYEROBJ* speaker, WINDOWCALL call, int32_t layer, int32_t heroineSteps)
{
    call.layer = layer;
    call.speed = gTextSpeed;
    call.standSteps = SpeechStandSteps(speaker, heroineSteps);
    RunWindow(speaker, std::move(call));
}

} // namespace

void PLAYEROBJ::Say(uint32_t lineId, const char* text, int32_t layer, int32_t soundKind, int32_t voiceFlag)
{
    UpdateMoney();
    WINDOWCALL call;
    if (!SpeechText(3 + static_cast<int32_t>(GetCharacterId()), lineId, text, call.text))
        return;
    if (voiceFlag == 0) {
        if (const int32_t sound = SoundOfKind(soundKind); sound != 0)
            PlaySfx(sound);
    } else if (lineId != 0) {
        call.voice = {VoiceCharacterOf(GetCharacterId()), kVoiceLines, static_cast<int32_t>(lineId) - 1};
    }
    call.frame = FrameFor(FrameKind::Speech, windowLayout);
    call.choices = OneChoice(135, 50);
    GetWindowPos(1, &call.x, &call.y);
    RunSpeech(this, std::move(call), layer, kHeroineStandSteps);
}

void PLAYEROBJ::SayReaction(int32_t kind, int32_t layer)
{
    // The reaction lines are the first 26 of every character's pack.
    int32_t line = kind;
    if (kind == 1)
        line = 0;
    else if (kind == 2)
        line = 1 + RandomBelow(4);
    else if (kind == 3)
        line = 5 + RandomBelow(4);
    else if (kind == 4)
        line = 9 + RandomBelow(3);
    else if (kind >= 5 && kind <= 13)
        line = kind + 7;
    else if (kind == 14)
        line = 21 + RandomBelow(2);
    else if (kind == 15)
        line = 23 + RandomBelow(2);
    else if (kind == 16)
        line = 25;
    Say(static_cast<uint32_t>(line + 1), nullptr, layer, 0, 0);
}

void PLAYEROBJ::SayDateLine(uint32_t lineId, const char* text, int32_t layer)
{
    UpdateMoney();
    WINDOWCALL call;
    if (!SpeechText(3 + static_cast<int32_t>(GetCharacterId()), lineId, text, call.text))
        return;
    if (lineId != 0)
        call.voice = {VoiceCharacterOf(GetCharacterId()), kVoiceLines, static_cast<int32_t>(lineId) - 1};
    call.frame = FrameFor(FrameKind::Wide, windowLayout);
    call.choices = OneChoice(301, 72);
    GetWindowPos(1, &call.x, &call.y);
    RunSpeech(this, std::move(call), layer, kDateLineStandSteps);
}

void PLAYEROBJ::SayEventLine(uint32_t lineId, const char* text, int32_t layer, int32_t clip, int32_t voiceFlag,
                             int32_t voiceCharacterPlusOne)
{
    UpdateMoney();
    WINDOWCALL call;
    if (!SpeechText(3 + static_cast<int32_t>(GetCharacterId()), lineId, text, call.text))
        return;
    // The narrator tells, or the voice character named (out of range: none).
    call.voice = {voiceFlag == 0 ? kNarratorVoice : voiceCharacterPlusOne - 1, kVoiceNarration, clip};
    call.frame = kEventFrame;
    call.choices = OneChoice(251, 72);
    call.x = 220;
    call.y = 150;
    RunSpeech(this, std::move(call), layer, kHeroineStandSteps);
}

void PLAYEROBJ::ShowMessage(uint32_t lineId, const char* text, int32_t layer, int32_t heroineFlag)
{
    WINDOWCALL call;
    int32_t pack = 0;
    int32_t voice = kNarratorVoice;
    if (heroineFlag != 0) {
        // The heroine's own lines; with no heroine of 0-3 the text is empty.
        const uint32_t number = gHeroine != nullptr ? gHeroine->heroineNumber : 4;
        pack = number <= 3 ? 7 + static_cast<int32_t>(number) : -1;
        voice = number <= 3 ? static_cast<int32_t>(number) : -1;
    }
    if (pack >= 0) {
        if (lineId != 0)
            LineText(pack, lineId, call.text);
        else if (text != nullptr)
            call.text = text;
    }
    if (pack >= 0 && call.text.empty())
        return;  // nothing to show
    if (lineId != 0)
        call.voice = {voice, kVoiceLines, static_cast<int32_t>(lineId) - 1};
    call.frame = FrameFor(FrameKind::Speech, 0);
    call.choices = OneChoice(135, 50);
    call.x = 149;
    call.y = 172;
    RunSpeech(this, std::move(call), layer, kHeroineStandSteps);
}

int PLAYEROBJ::WaitVoiceEnd(int32_t n)
{
    if (controlType == CONTROL_HUMAN)
        return 0;
    if (++voiceWaitCalls < n)
        return 0;
    if (gSound != nullptr && gVoiceChannel >= 0 && gSound->IsPlaying(gVoiceChannel) != 0)
        return 0;
    voiceWaitCalls = 0;
    return 1;
}
