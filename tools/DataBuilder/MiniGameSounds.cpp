// The sounds of the mini-games and of meeting the heroine. Each has a
// sample count no other sound of the default bank and no voice clip has:
// the short ones lie between the longest voice clip and the shortest plain
// sound, the long ones beyond the longest plain sound.
#include <cmath>
#include <vector>

#include "DataBuilder/MiniGameContent.h"
#include "DataBuilder/SoundBuilder.h"

namespace DataBuilder {

namespace {

constexpr uint32_t kRate = 22050;

// Samples cut or padded with silence to exactly count.
std::vector<int16_t> Sized(std::vector<int16_t> samples, size_t count)
{
    samples.resize(count, 0);
    return samples;
}

std::vector<int16_t> Joined(std::initializer_list<std::vector<int16_t>> parts)
{
    std::vector<int16_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<int16_t> Notes(std::initializer_list<double> hz, double each)
{
    const std::vector<double> notes(hz);
    return Tune(notes, each, kRate, 0.35);
}

} // namespace

std::optional<std::vector<uint8_t>> MiniGameSound(int32_t n)
{
    std::vector<int16_t> s;
    switch (n) {
    case 79:  // meeting the heroine: a soft rising chime
        s = Sized(Notes({523.3, 659.3, 784.0, 1046.5}, 0.2), 20000);
        break;
    case 102:  // a press: a click
        s = Sized(Chirp(0.03, kRate, 2400, 1200, 0.5), 2700);
        break;
    case 103:  // a good catch: a quick rise
        s = Sized(Joined({Chirp(0.12, kRate, 660, 1320), Tone(0.2, kRate, 1320, 0.3)}), 7600);
        break;
    case 104:  // a miss: a low buzz
        s = Sized(Joined({Tone(0.15, kRate, 110, 0.45), Tone(0.15, kRate, 98, 0.45)}), 7200);
        break;
    case 106:  // a step: a thud
        s = Sized(NoiseBurst(0.05, kRate, 106, 0.4), 2800);
        break;
    case 107:  // the crowd
        s = Sized(NoiseBurst(0.72, kRate, 107, 0.25), 16000);
        break;
    case 108:  // the finish: a fanfare
        s = Sized(Notes({392.0, 523.3, 659.3, 784.0, 0, 784.0}, 0.13), 18000);
        break;
    case 110:  // a right card: a ding
        s = Sized(Tone(0.3, kRate, 1568, 0.35), 7400);
        break;
    case 111:  // a round won: an arpeggio
        s = Sized(Notes({523.3, 659.3, 784.0, 1046.5, 1318.5}, 0.12), 14000);
        break;
    case 112:  // a wrong card: a falling buzz
        s = Sized(Chirp(0.3, kRate, 330, 110, 0.45), 7000);
        break;
    case 113:  // the cursor: a tick
        s = Sized(Chirp(0.02, kRate, 3000, 2500, 0.35), 2600);
        break;
    default:
        return std::nullopt;
    }
    return MonoWaveImage(s, kRate);
}

} // namespace DataBuilder
