// libFuzzer target for Ogg Vorbis decoding through libvorbisfile. Each input is decoded as it
// stands, and again with every Ogg page's CRC set right, so mutations reach the Vorbis
// packets rather than stopping at the page checksum. A refusal must give a reason; a sound
// taken must be whole: one or two channels, a rate, every sample a number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kst/audio/audio.h"
#include "kst/audio/sound_data.h"

namespace {

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, no final inversion.
uint32_t oggCrc(const uint8_t* bytes, size_t length) {
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Sets every whole page's CRC right; stops at the first thing that is not a whole page.
void fixPageCrcs(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (bytes.size() - at >= 27 && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at - 27 < segments) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t page = 27 + segments + body;
        if (bytes.size() - at < page) return;
        std::memset(bytes.data() + at + 22, 0, 4);
        const uint32_t crc = oggCrc(bytes.data() + at, page);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += page;
    }
}

void decodeAndCheck(const std::vector<uint8_t>& bytes) {
    const kst::Sound sound = kst::loadSoundFromMemory(bytes.data(), bytes.size());
    if (!sound.data) {
        if (*kst::soundFailureReason() == '\0') std::abort();
        return;
    }
    if (sound.channels < 1 || sound.channels > 2 || sound.rate < 1 || sound.frames < 1) std::abort();
    for (int64_t i = 0; i < sound.frames * sound.channels; ++i)
        if (std::isnan(sound.data->samples[i])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    decodeAndCheck(bytes);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
        fixPageCrcs(bytes);
        decodeAndCheck(bytes);
    }
    return 0;
}
