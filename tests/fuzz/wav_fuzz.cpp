// libFuzzer target for the WAV reader. Each input is decoded as it stands, and again with its
// RIFF size set to the input's length so mutations get past that first check. A refusal must
// give a reason; a sound taken must be whole: one or two channels, a rate, and every sample a
// number within full scale.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kst/audio/audio.h"
#include "kst/audio/sound_data.h"

namespace {

void decodeAndCheck(const uint8_t* data, size_t size) {
    // An exact copy, so a read past the end is caught.
    uint8_t* exact = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(exact, data, size);
    const kst::Sound sound = kst::loadSoundFromMemory(exact, size);
    std::free(exact);
    if (!sound.data) {
        if (*kst::soundFailureReason() == '\0') std::abort();
        return;
    }
    if (sound.channels < 1 || sound.channels > 2 || sound.rate < 1 || sound.frames < 1) std::abort();
    for (int64_t i = 0; i < sound.frames * sound.channels; ++i) {
        const float x = sound.data->samples[i];
        if (!std::isfinite(x) || x < -1 || x > 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeAndCheck(data, size);
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0) {
        std::vector<uint8_t> fixed(data, data + size);
        const uint32_t riff = static_cast<uint32_t>(size - 8);
        std::memcpy(fixed.data() + 4, &riff, 4);
        decodeAndCheck(fixed.data(), fixed.size());
    }
    return 0;
}
