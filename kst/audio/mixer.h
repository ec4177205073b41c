#pragma once
// The mixer: the state the device's thread owns, the commands the game sends it, and what it
// hands back. Everything here runs without locks or allocation; the game's side of it is
// kst/audio/audio.cpp.

#include <atomic>
#include <cstdint>

#include "kst/audio/audio.h"
#include "kst/audio/queue.h"
#include "kst/audio/sound_data.h"

namespace kst {

// Decoded music on its way from the game's thread (which writes) to the mixer (which reads):
// stereo float frames at the music's rate, in a ring.
struct MusicFeed {
    int32_t rate = 0;
    int64_t capacity = 0;  // frames, a power of two
    float* frames = nullptr;
    std::atomic<int64_t> written{0};
    std::atomic<int64_t> read{0};
    std::atomic<bool> ended{false};  // nothing more will be written
};

MusicFeed* allocateMusicFeed(int32_t rate, int64_t capacity);  // null when out of memory
void freeMusicFeed(MusicFeed* feed);

enum CommandKind : int32_t {
    COMMAND_DEVICE_RATE,
    COMMAND_START_VOICE,
    COMMAND_STOP_VOICE,
    COMMAND_VOICE_VOLUME,
    COMMAND_VOICE_PAN,
    COMMAND_VOICE_PITCH,
    COMMAND_MASTER_VOLUME,
    COMMAND_PLAY_MUSIC,
    COMMAND_FADE_OUT_MUSIC,
    COMMAND_PAUSE_MUSIC,
    COMMAND_RESUME_MUSIC,
    COMMAND_MUSIC_VOLUME,
};

struct Command {
    int32_t kind = 0;
    int32_t slot = 0;
    int32_t voice = 0;  // the id the command is for
    int32_t loop = 0;
    int32_t rate = 0;  // the device's, frames per second
    float value = 0;   // volume, pan or pitch
    float pan = 0;
    float pitch = 1;
    float fadeFrames = 0;
    SoundData* sound = nullptr;  // held for the voice
    MusicFeed* feed = nullptr;   // owned by the mixer from now on
};

// A sound or a feed the mixer has let go of, for the game's thread to free.
struct Retired {
    SoundData* sound = nullptr;
    MusicFeed* feed = nullptr;
};

struct Voice {
    SoundData* sound = nullptr;  // null: idle
    int32_t id = 0;
    int32_t loop = 0;
    int64_t position = 0;  // frames, 32.32 fixed point
    int64_t step = 0;      // per output frame, 32.32
    float pitch = 1;
    float volume = 1;
    float gainLeft = 1, gainRight = 1;  // volume × pan gains
    float pan = 0;
};

struct MusicPlayback {
    MusicFeed* feed = nullptr;
    int32_t paused = 0;
    int32_t primed = 0;    // frames taken into the history at the start
    int32_t drained = 0;   // frames of silence read past the feed's end
    int64_t fraction = 0;  // position between history[1] and history[2], 32.32
    int64_t step = 0;
    float history[4][2] = {};
    float volume = 1;
    // The fade runs from fadeFrom to fadeTo over fadeLength frames, worked out from the count
    // of frames done rather than summed, so long fades do not drift.
    float fade = 1;
    float fadeFrom = 1;
    float fadeTo = 1;
    int64_t fadeLength = 0;  // 0: no fade under way
    int64_t fadeDone = 0;
    int32_t stopAfterFade = 0;
};

inline constexpr uint32_t COMMAND_QUEUE_CAPACITY = 1024;
// Every retirement answers a command or a voice's end, so twice the commands always fit.
inline constexpr uint32_t RETIRED_QUEUE_CAPACITY = 2 * COMMAND_QUEUE_CAPACITY;

struct Mixer {
    int32_t rate = 48000;
    float master = 1;
    Voice voices[AUDIO_VOICE_COUNT];
    MusicPlayback music;
    SpscQueue<Command, COMMAND_QUEUE_CAPACITY> commands;
    SpscQueue<Retired, RETIRED_QUEUE_CAPACITY> retired;
    // Per slot, the id of the voice that last ended there (played out, stopped or replaced).
    std::atomic<int32_t> endedVoice[AUDIO_VOICE_COUNT] = {};
    // The serial of the music playing (0: none), and of the last one the mixer was given.
    std::atomic<int32_t> musicPlaying{0};
    std::atomic<int32_t> musicGiven{0};
};

// The device's pull: applies the waiting commands, then mixes `frameCount` stereo frames.
void mixAudio(float* frames, int32_t frameCount, void* mixer);

// The parts of the mix, each written once.
// Constant-power pan with unity at the centre: √2·cos θ and √2·sin θ, θ = (pan + 1)·π/4.
void panGains(float pan, float& left, float& right);
// 4-point cubic Hermite (Catmull-Rom) through p1 (t = 0) and p2 (t = 1).
inline float cubicHermite(float p0, float p1, float p2, float p3, float t) {
    return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}
// Identity up to the knee, then a smooth curve that approaches but never passes ±1.
float softLimit(float x);
// The 32.32 step through a sound of `soundRate` for one output frame at `deviceRate`.
int64_t resampleStep(int32_t soundRate, int32_t deviceRate, float pitch);

}  // namespace kst
