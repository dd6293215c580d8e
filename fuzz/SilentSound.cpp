// The board target draws sprites but plays no sound: the sound object stays
// absent (sprites skip their frame sounds without one), and the channel
// calls a sprite names are given here so that the sound mixer and the
// program around it need not be linked in.
#include "GameSupport/Sound.h"

SOUNDOBJ* gSound = nullptr;

int SOUNDOBJ::PlaySample(int32_t, int32_t, int32_t) { return 0; }
int SOUNDOBJ::SetPan(int32_t, int32_t) { return 0; }
int SOUNDOBJ::SetVolume(int32_t, int32_t) { return 0; }
int32_t SOUNDOBJ::AllocChannel() { return -1; }
int SOUNDOBJ::ReleaseChannel(int32_t) { return 0; }
int SOUNDOBJ::Stop(int32_t) { return 0; }
