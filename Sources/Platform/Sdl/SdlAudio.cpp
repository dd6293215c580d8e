/*
 * Plays sounds and music by handing SDL a callback that pulls stereo 16-bit frames from a mixer.
 * The base class's hooks turn sound and music changes into mixer calls, while SDL runs the
 * callback on a thread of its own. The device is opened once, during construction; if that fails,
 * the object still works, but starts are marked as ended at once and other changes are dropped.
 */
#include "Platform/AudioBase.h"
#include "Platform/Sdl/SdlServices.h"

#include <cstdio>

namespace Platform {

namespace {

// The audio subsystem and the opened device; closing the device waits for
// a running callback to return, so the mixer it uses stays alive meanwhile.
class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice()
    {
        // The device goes before the subsystem it belongs to. Zero is SDL's "no device", left when
        // opening failed or was never tried.
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (subsystem_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with SDL's reason when there is no device to play on.
    bool Open(Mixer& mixer, std::string& error)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Set before the device is opened, so that the destructor still quits the subsystem when
        // opening fails.
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(Mixer::kOutputRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = Callback;
        want.userdata = &mixer;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        // SDL opens a device paused; from here on the callback may run, so the mixer must be ready
        // by now.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void Callback(void* user, Uint8* stream, int length)
    {
        // SDL counts bytes, the mixer frames: two channels of two bytes make 4, so a 2048-byte
        // buffer asks for 512 frames.
        static_cast<Mixer*>(user)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 4);
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

class SdlAudio final : public AudioBase {
public:
    explicit SdlAudio(Files& files) : AudioBase(files)
    {
        std::string error;
        hasDevice_ = device_.Open(mixer_, error);
        if (!hasDevice_)
            std::fprintf(stderr, "No audio device (%s); the game runs silent.\n", error.c_str());
    }

    bool HasDevice() const override { return hasDevice_; }

protected:
    void Started(SoundId id, const Sound& s) override
    {
        if (!hasDevice_) {
            // With no mixer to play the sound to its end, its own generation is stored now, so it
            // counts as over.
            s.ended->store(s.generation);
            return;
        }
        mixer_.Start(id, s.samples, s.rate, s.loop, GainsOfSound(s.volume, s.pan), s.ended, s.generation);
    }
    void Stopped(SoundId id) override
    {
        if (hasDevice_)
            mixer_.Stop(id);
    }
    void Changed(SoundId id, const Sound& s) override
    {
        if (!hasDevice_)
            return;
        mixer_.SetGains(id, GainsOfSound(s.volume, s.pan));
        mixer_.SetRate(id, s.rate);
    }
    // The decoder is owned by this call: it moves on to the mixer, or is destroyed on return when
    // there is no device.
    void MusicStarted(std::unique_ptr<MusicDecoder> decoder, MusicLength, const EndMark& ended,
                      uint32_t generation) override
    {
        if (!hasDevice_) {
            ended->store(generation);
            return;
        }
        mixer_.StartMusic(std::move(decoder), ended, generation);
    }
    void MusicStopped() override
    {
        if (hasDevice_)
            mixer_.StopMusic();
    }
    void MusicVolumeChanged(uint32_t leftRight) override
    {
        if (hasDevice_)
            mixer_.SetMusicGains(GainsOfMusicVolume(leftRight));
    }
    void LineLevelsChanged(float wave, float cd) override
    {
        if (hasDevice_)
            mixer_.SetLineGains(wave, cd);
    }

private:
    // Declared before the device, so the device is closed first.
    Mixer mixer_;
    SdlAudioDevice device_;
    bool hasDevice_ = false;
};

} // namespace

// A missing device is no failure here: the caller still gets an object, and HasDevice tells the
// two cases apart.
std::unique_ptr<Audio> CreateSdlAudio(Files& files)
{
    return std::make_unique<SdlAudio>(files);
}

} // namespace Platform
