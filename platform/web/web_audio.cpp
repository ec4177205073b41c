// The web page's audio device comes with the Web Audio graph; until then the page is silent.
#include <cstdio>

#include "platform/platform.h"

namespace kst {

int32_t openAudioDevice(AudioPullFunction, void*, AudioDeviceFormat&) {
    static bool told = false;
    if (!told) std::fprintf(stderr, "kestrune: no audio device (not yet in the web build); sound is off\n");
    told = true;
    return 0;
}

int32_t audioDeviceLost() { return 0; }

void closeAudioDevice() {}

}  // namespace kst
