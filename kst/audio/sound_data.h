#pragma once
// The samples of a decoded sound, shared by the Sound that owns them and every voice playing
// them: the last to let go frees them, always on the game's thread (the mixer hands finished
// voices back rather than freeing anything itself).

#include <atomic>
#include <cstdint>

namespace kst {

struct SoundData {
    std::atomic<int32_t> holders{1};
    int32_t channels = 0;
    int32_t rate = 0;
    int64_t frames = 0;
    float* samples = nullptr;  // frames × channels, interleaved; in the same block
};

// One block for the record and its samples; null when out of memory.
SoundData* allocateSoundData(int32_t channels, int32_t rate, int64_t frames);
void holdSoundData(SoundData* data);
void dropSoundData(SoundData* data);  // frees it when the last holder lets go

}  // namespace kst
