/*
 * Keeps a sound's record and samples in one counted allocation, so the last dropSoundData releases
 * both with a single free.
 */
#include "kst/audio/sound_data.h"

#include <cstdlib>
#include <new>

namespace kst {

SoundData* allocateSoundData(int32_t channels, int32_t rate, int64_t frames) {
    // Rounds the record's size up to a multiple of 16, so 40 would become 48, to keep the samples
    // aligned behind it.
    const size_t head = (sizeof(SoundData) + 15) & ~size_t{15};
    const size_t bytes = head + static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(float);
    void* block = std::malloc(bytes);
    if (!block) return nullptr;
    SoundData* data = new (block) SoundData;
    data->channels = channels;
    data->rate = rate;
    data->frames = frames;
    data->samples = reinterpret_cast<float*>(static_cast<char*>(block) + head);
    return data;
}

void holdSoundData(SoundData* data) { data->holders.fetch_add(1, std::memory_order_relaxed); }

void dropSoundData(SoundData* data) {
    // fetch_sub returns the count before the subtraction, so 1 marks the last holder.
    if (!data || data->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    data->~SoundData();
    std::free(data);
}

}  // namespace kst
