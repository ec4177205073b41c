// The web page's sound, for tests/web/audio_browser_test.mjs: a small program that, on the
// first key press, plays a looping ramp built at the device's rate (so it is played sample for
// sample), hard left at half volume. The test reads back what the page's audio graph played.
// Each period of the ramp holds 200 different values, (i + 1) / 400 for i = 0…199.
#include <emscripten.h>

#include <vector>

#include "kst/audio/audio.h"
#include "kst/engine/engine.h"
#include "kst/imaging/image.h"

namespace {

kst::Sound ramp;
int32_t screen = -1;

EM_JS(void, tellPage, (int32_t rate, int32_t voice), {
    Module.kestruneSound = {rate, voice};
});

// A float WAV of one period, so the samples are exactly (i + 1) / 400.
kst::Sound makeRamp(int32_t rate) {
    std::vector<uint8_t> wav;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF"); put32(36 + 800); tag("WAVE");
    tag("fmt "); put32(16); put16(3); put16(1); put32(rate); put32(rate * 4); put16(4); put16(32);
    tag("data"); put32(800);
    for (int i = 0; i < 200; ++i) {
        const float x = (i + 1) / 400.0f;
        uint32_t bits;
        __builtin_memcpy(&bits, &x, 4);
        put32(bits);
    }
    return kst::loadSoundFromMemory(wav.data(), wav.size());
}

void onUpdate(float, int32_t kind, kst::Event&) {
    if (kind != kst::KEY_DOWN || ramp.data) return;
    const int32_t rate = kst::audioDeviceRate();
    ramp = makeRamp(rate > 0 ? rate : 48000);
    tellPage(rate, kst::playSound(ramp, 0.5f, -1, 1, -1));
}

void onStart() {
    screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, onUpdate);
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::setWindowTitle("Kestrune sound check");
    kst::add(kst::engineState().onStart, onStart);
    kst::startEngine(320, 240, 0, 4);
    return 0;
}
