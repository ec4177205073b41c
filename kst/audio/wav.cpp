/*
 * Reads a WAV file held in memory in two passes: readWavFormat walks the RIFF chunks, checks them
 * and notes where the samples lie, then convertWavSamples turns them into floats. decodeWav joins
 * the two and allocates only after the format has been accepted. The conversion relies on the
 * checks made before it and tests no bounds itself. As elsewhere, an empty reason means success.
 */
#include "kst/audio/wav.h"

#include <cmath>
#include <cstring>

#include "kst/audio/audio.h"

namespace kst {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Every WAVE_FORMAT_EXTENSIBLE subformat GUID ends in these 14 bytes; the first two are the
// plain format tag.
constexpr uint8_t SUBFORMAT_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Built from single bytes, so neither alignment nor the machine's byte order matters. The top byte
// is widened to unsigned first, because shifting it as an int could reach the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The fmt chunk's fields, judged on their own.
const char* readFmtChunk(const uint8_t* chunk, uint32_t size, WavFormat& format) {
    if (size < 16) return "WAV fmt chunk too short";
    uint16_t tag = le16(chunk);
    const uint16_t channels = le16(chunk + 2);
    const uint32_t rate = le32(chunk + 4);
    const uint32_t byteRate = le32(chunk + 8);
    const uint16_t blockAlign = le16(chunk + 12);
    const uint16_t bits = le16(chunk + 14);
    if (tag == FORMAT_EXTENSIBLE) {
        if (size < 40 || le16(chunk + 16) < 22) return "WAV extensible fmt chunk too short";
        if (std::memcmp(chunk + 26, SUBFORMAT_TAIL, sizeof SUBFORMAT_TAIL) != 0) return "WAV subformat not supported";
        // The real format tag is the first two bytes of the subformat, so from here on an
        // extensible file is judged like a plain one.
        tag = le16(chunk + 24);
    }
    if (tag != FORMAT_PCM && tag != FORMAT_FLOAT) return "WAV encoding not supported (only PCM and float)";
    if (channels == 0) return "WAV has no channels";
    if (channels > 2) return "WAV has more than two channels";
    if (rate == 0) return "WAV sample rate is 0";
    if (rate > WAV_MAX_RATE) return "WAV sample rate too high";
    if (tag == FORMAT_PCM && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "WAV PCM bits not 8, 16, 24 or 32";
    if (tag == FORMAT_FLOAT && bits != 32) return "WAV float samples not 32-bit";
    // Stereo at 16 bits must give 4 bytes a frame, and at 44100 frames a second the byte rate must
    // then be 176400.
    if (blockAlign != channels * bits / 8) return "WAV block align disagrees with channels and bits";
    if (byteRate != rate * blockAlign) return "WAV byte rate disagrees with rate and block align";
    format.encoding = tag;
    format.channels = channels;
    format.rate = static_cast<int32_t>(rate);
    format.bits = bits;
    return "";
}

float clipped(float x) {
    // NaN fails both comparisons below and would pass through, so it becomes silence; infinities
    // end up at ±1.
    if (std::isnan(x)) return 0;
    return x < -1 ? -1 : x > 1 ? 1 : x;
}

}  // namespace

const char* readWavFormat(const uint8_t* bytes, size_t length, WavFormat& format) {
    format = WavFormat{};
    if (length < 12) return "WAV file shorter than its RIFF header";
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return "not a RIFF WAVE file";
    // Added in 64 bits, as a size near the 32-bit limit would wrap. Bytes after riffEnd are
    // ignored.
    const uint64_t riffEnd = uint64_t{le32(bytes + 4)} + 8;
    if (riffEnd > length) return "WAV file cut short (RIFF size runs past the end)";
    bool haveFormat = false;
    uint64_t at = 12;
    while (at < riffEnd) {
        if (riffEnd - at < 8) return "WAV chunk header cut short";
        const uint8_t* header = bytes + at;
        const uint32_t size = le32(header + 4);
        at += 8;
        // Compared with what remains rather than by adding to `at`; the chunk readers below depend
        // on it.
        if (size > riffEnd - at) return "WAV chunk runs past the end of the RIFF data";
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (haveFormat) return "WAV has two fmt chunks";
            const char* reason = readFmtChunk(bytes + at, size, format);
            if (*reason) return reason;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The frame size comes from the fmt chunk, which also keeps the division below from
            // being by zero.
            if (!haveFormat) return "WAV data chunk before the fmt chunk";
            const uint32_t frameBytes = static_cast<uint32_t>(format.channels * format.bits / 8);
            if (size % frameBytes != 0) return "WAV data chunk not a whole number of frames";
            if (size == 0) return "WAV data chunk is empty";
            if (size / frameBytes > SOUND_MAX_FRAMES) return "WAV sound too long";
            format.dataOffset = static_cast<size_t>(at);
            format.frames = size / frameBytes;
            // The first data chunk ends the walk, so chunks after it are not looked at.
            return "";
        }
        // A chunk of 5 bytes takes 6. If the padding byte is missing at the very end, `at` passes
        // riffEnd by one and the loop simply ends.
        at += size + (size & 1);  // chunks are padded to an even length
    }
    return haveFormat ? "WAV has no data chunk" : "WAV has no fmt chunk";
}

void convertWavSamples(const WavFormat& format, const uint8_t* bytes, int64_t frames, float* out) {
    const int64_t count = frames * format.channels;
    if (format.encoding == FORMAT_FLOAT) {
        for (int64_t i = 0; i < count; ++i) {
            float x;
            std::memcpy(&x, bytes + 4 * i, 4);
            out[i] = clipped(x);
        }
        return;
    }
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about
            // 0.992.
            for (int64_t i = 0; i < count; ++i) out[i] = (bytes[i] - 128) * (1.0f / 128);
            break;
        case 16:
            for (int64_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(le16(bytes + 2 * i)) * (1.0f / 32768);
            break;
        case 24:
            for (int64_t i = 0; i < count; ++i) {
                const uint8_t* p = bytes + 3 * i;
                // The three bytes go into the top of a 32-bit word, and shifting back down copies
                // the sign: FF FF FF gives -1, and 00 00 80 gives -8388608, which scales to -1.0.
                const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(p[0] << 8 | p[1] << 16 | p[2] << 24)) >> 8;
                out[i] = static_cast<float>(x) * (1.0f / 8388608);
            }
            break;
        // Only 32 bits can arrive here, since readFmtChunk refuses other sizes. A float cannot
        // hold every such value, so the largest, 2147483647, rounds to exactly 1.0.
        default:
            for (int64_t i = 0; i < count; ++i)
                out[i] = static_cast<float>(static_cast<int32_t>(le32(bytes + 4 * i))) * (1.0f / 2147483648.0f);
            break;
    }
}

SoundData* decodeWav(const uint8_t* bytes, size_t length, const char*& reason) {
    WavFormat format;
    reason = readWavFormat(bytes, length, format);
    if (*reason) return nullptr;
    SoundData* data = allocateSoundData(format.channels, format.rate, format.frames);
    if (!data) {
        reason = "out of memory";
        return nullptr;
    }
    convertWavSamples(format, bytes + format.dataOffset, format.frames, data->samples);
    return data;
}

}  // namespace kst
