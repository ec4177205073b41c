#pragma once
// Ogg Vorbis through libvorbisfile: whole sounds from memory, and music streamed from a file.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kst/audio/sound_data.h"

namespace kst {

// The whole stream decoded; null with `reason` set on a refusal.
SoundData* decodeVorbis(const uint8_t* bytes, size_t length, const char*& reason);

struct VorbisStream;
// Opens a file for streaming; null with `reason` set on a refusal.
VorbisStream* openVorbisStream(const char* path, int32_t& channels, int32_t& rate, int64_t& frames,
                               const char*& reason);
// Decodes at most `frameCount` frames into `out` as stereo (mono doubled); 0 at the end, -1
// on a decoding error.
int64_t readVorbisStream(VorbisStream* stream, float* out, int64_t frameCount);
bool seekVorbisStream(VorbisStream* stream, int64_t frame);
void closeVorbisStream(VorbisStream* stream);

}  // namespace kst
