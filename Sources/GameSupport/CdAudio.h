// Music: the numbered tracks that the platform plays from the data folder's
// music folder, one at a time. A track is repeated on request by counting
// its length down with a one-second timer, and faded out through the music
// volume pair. Without music files the player does not open and the game
// runs silent.
#pragma once

#include <cstdint>

constexpr uint8_t kNoTrack = 0xFF;
// PlayTrack's results besides 0 (success): disabled, not open, no such track.
constexpr uint32_t kMusicDisabled = 1;
constexpr uint32_t kMusicNotOpen = 2;
constexpr uint32_t kMusicPlayFailed = 3;
constexpr uint32_t kMusicNoVolume = 4;
constexpr uint32_t kMusicTimerMs = 1000;
constexpr int32_t kMusicFadeSteps = 20;

class CDAUDIOOBJ {
public:
    // Opens the music and starts the one-second timer when there is music.
    CDAUDIOOBJ();
    // Stops and kills the timer, where the constructor got that far.
    ~CDAUDIOOBJ();
    CDAUDIOOBJ(const CDAUDIOOBJ&) = delete;
    CDAUDIOOBJ& operator=(const CDAUDIOOBJ&) = delete;

    // 0 on success.
    uint32_t PlayTrack(uint8_t number, int32_t repeatFlag);
    uint32_t Stop();
    // The per-second step of a repeated track.
    void OnTimer();
    // Whole seconds, 0 on error.
    uint32_t GetTrackLength(uint8_t number);
    uint32_t GetTrackCount();
    // Lowers the volume in 20 steps, waiting ticksPerStep ticks after each,
    // stops the track and restores the volume; 0, or an error when the
    // volume cannot be read (nothing changed then).
    uint32_t FadeOut(uint32_t ticksPerStep);

    uint8_t track = kNoTrack;
    int32_t open = 0;
    int32_t repeat = 0;
    int32_t enabled = 1;
    uint32_t secondsLeft = 0;
    uint32_t timer = 0;
};

extern CDAUDIOOBJ* gCdAudio;

// Creates gCdAudio; returns its open flag. The argument is not used.
int OpenMusic(int32_t unused = 0);
void CloseMusic();
// Stops the current track and plays the given one, repeating it when flag
// bit 1 (value 2) is set; always 1.
int PlayMusic(int32_t track, uint32_t flags);
void StopMusic();
uint32_t FadeOutMusic(uint32_t ticksPerStep);
// The one-second timer's callback; user is the player.
void CdTimerProc(void* user);
