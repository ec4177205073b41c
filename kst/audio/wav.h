#pragma once
// The engine's WAV reader: RIFF WAVE with a fmt chunk of PCM (8-bit unsigned, 16, 24 or 32-bit
// signed), 32-bit IEEE float or their WAVE_FORMAT_EXTENSIBLE forms, one or two channels, any
// rate up to WAV_MAX_RATE. Strict, and with a reason for every refusal.
//
// Samples become floats as x / 2^(bits-1) (8-bit: (x - 128) / 128), which is exactly what sox
// gives for them; float samples are kept, except that a NaN becomes 0 and anything past full
// scale is clipped to ±1, as sox clips them.

#include <cstddef>
#include <cstdint>

#include "kst/audio/sound_data.h"

namespace kst {

inline constexpr int32_t WAV_MAX_RATE = 1000000;

// What a WAV header says, once checked.
struct WavFormat {
    int32_t encoding = 0;  // 1 PCM, 3 float
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bits = 0;
    size_t dataOffset = 0;  // where the samples start in the file
    int64_t frames = 0;
};

// Checks the header of a whole file in memory; "" when it is good, else the reason.
const char* readWavFormat(const uint8_t* bytes, size_t length, WavFormat& format);
// Converts `frames` frames of samples at `bytes` to floats.
void convertWavSamples(const WavFormat& format, const uint8_t* bytes, int64_t frames, float* out);
// The whole file decoded; null with `reason` set on a refusal.
SoundData* decodeWav(const uint8_t* bytes, size_t length, const char*& reason);

}  // namespace kst
