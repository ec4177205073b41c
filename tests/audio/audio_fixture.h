#pragma once
// A game on the headless backend's audio device: the clock stepped a frame at a time with
// the engine's per-frame list fired as the frame loop fires it, and the device's output read
// back as (left, right) frames.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kst/audio/audio.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"
#include "tests/audio/audio_test_support.h"

namespace kst::audiotest {

class AudioFixture : public testing::Test {
protected:
    static constexpr int32_t RATE = 48000;
    static constexpr int32_t BUFFER = 256;

    void SetUp() override {
        headless::reset();
        headless::setAudioDeviceFormat(rate(), BUFFER);
    }
    virtual int32_t rate() const { return RATE; }

    // Moves the clock on by whole game frames of 1/60 s, each followed by the engine's
    // per-frame list, as the frame loop does.
    void playFor(double seconds) {
        const int32_t frames = static_cast<int32_t>(std::lround(seconds * 60));
        for (int32_t i = 0; i < frames; ++i) {
            fire(engineState().onFrame, 1 / 60.0f);
            headless::advanceClock(1 / 60.0);
        }
    }

    float left(int64_t frame) const { return headless::audioOutput()[2 * frame]; }
    float right(int64_t frame) const { return headless::audioOutput()[2 * frame + 1]; }
    int64_t framesOut() const { return static_cast<int64_t>(headless::audioOutput().size() / 2); }

    // The first frame with any sound in it, or -1.
    int64_t firstSounding() const {
        for (int64_t f = 0; f < framesOut(); ++f)
            if (left(f) != 0 || right(f) != 0) return f;
        return -1;
    }
};

// A sound of 16-bit samples at `rate`, built as a WAV file and loaded.
inline Sound soundOf(int32_t rate, int32_t channels, const std::vector<int16_t>& samples) {
    WavFields f;
    f.rate = static_cast<uint32_t>(rate);
    f.channels = static_cast<uint16_t>(channels);
    const std::vector<uint8_t> wav = makeWav(f, pcm16(samples));
    return loadSoundFromMemory(wav.data(), wav.size());
}

// The constant-power pan law, written out: √2·cos θ and √2·sin θ, θ = (pan + 1)·π/4.
inline double leftGain(double pan) { return std::sqrt(2.0) * std::cos((pan + 1) * std::numbers::pi / 4); }
inline double rightGain(double pan) { return std::sqrt(2.0) * std::sin((pan + 1) * std::numbers::pi / 4); }

}  // namespace kst::audiotest
