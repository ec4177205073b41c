/*
 * Produces the device's stereo output: for each buffer mixAudio applies the waiting commands, adds
 * every active voice and the music into a cleared buffer, then scales and limits the sum. Voices
 * read whole sounds at a fixed-point position, while music is drawn frame by frame from a ring
 * that is filled elsewhere. Nothing is freed while mixing: finished sounds and feeds go to the
 * retired queue for the game's thread to collect, and atomics tell it which voices have ended and
 * which piece plays. A command for a voice carries its id and is ignored once that voice is gone.
 */
#include "kst/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kst {

namespace {

// One frame in 32.32 fixed point: the upper bits of a position are the frame index, the lower 32
// the fraction. A sound of SOUND_MAX_FRAMES reaches 2^59, well inside int64_t.
constexpr int64_t ONE = int64_t{1} << 32;
constexpr float HALF_PI = 1.57079632679489662f;
constexpr float SQRT_2 = 1.41421356237309505f;

// Passes the mixer's hold to the game's thread, because freeing memory here could make the
// device's thread wait.
void retire(Mixer& mixer, SoundData* sound, MusicFeed* feed) {
    // Cannot fail: see RETIRED_QUEUE_CAPACITY.
    push(mixer.retired, Retired{sound, feed});
}

void endVoice(Mixer& mixer, int32_t slot) {
    Voice& voice = mixer.voices[slot];
    if (!voice.sound) return;
    // Retired before the id is published, so once the game sees the slot as free the old sound is
    // already in the queue for it to collect.
    retire(mixer, voice.sound, nullptr);
    mixer.endedVoice[slot].store(voice.id, std::memory_order_release);
    voice.sound = nullptr;
}

// Must run after any change of pan or volume, as mixing reads only the gains. They are rebuilt
// from the pan each time, so volumes never pile up.
void setVoiceGains(Voice& voice) {
    panGains(voice.pan, voice.gainLeft, voice.gainRight);
    voice.gainLeft *= voice.volume;
    voice.gainRight *= voice.volume;
}

void startVoice(Mixer& mixer, const Command& command) {
    // When the slot was taken from a voice still playing, this gives back that voice's hold before
    // its pointer is overwritten.
    endVoice(mixer, command.slot);
    Voice& voice = mixer.voices[command.slot];
    voice.sound = command.sound;
    voice.id = command.voice;
    voice.loop = command.loop;
    voice.position = 0;
    voice.volume = command.value;
    voice.pan = command.pan;
    voice.pitch = command.pitch;
    // Needs mixer.rate, which startAudio sends ahead of all other commands. A 44100 Hz sound on a
    // 48000 Hz device at pitch 1 moves 0.91875 frames per output frame.
    voice.step = resampleStep(voice.sound->rate, mixer.rate, voice.pitch);
    setVoiceGains(voice);
}

void startFade(MusicPlayback& music, float from, float to, float frames) {
    music.fade = music.fadeFrom = from;
    music.fadeTo = to;
    // At least one frame, since a length of 0 means no fade to mixMusic, which also divides by it.
    music.fadeLength = static_cast<int64_t>(frames) > 0 ? static_cast<int64_t>(frames) : 1;
    music.fadeDone = 0;
}

void stopMusic(Mixer& mixer) {
    MusicPlayback& music = mixer.music;
    if (music.feed) retire(mixer, nullptr, music.feed);
    // Clears the history, pause, fade and counters together, so the next piece inherits nothing;
    // the feed is retired first because this loses its pointer.
    music = MusicPlayback{};
    mixer.musicPlaying.store(0, std::memory_order_release);
}

void playMusic(Mixer& mixer, const Command& command) {
    stopMusic(mixer);
    MusicPlayback& music = mixer.music;
    music.feed = command.feed;
    music.step = resampleStep(command.feed->rate, mixer.rate, 1);
    music.volume = command.value;
    if (command.fadeFrames > 0) startFade(music, 0, 1, command.fadeFrames);
    mixer.musicPlaying.store(command.voice, std::memory_order_release);
    // Stored after musicPlaying, so a thread that sees this serial here with an acquire load
    // cannot then read an older musicPlaying.
    mixer.musicGiven.store(command.voice, std::memory_order_release);
}

void fadeOutMusic(Mixer& mixer, float frames) {
    MusicPlayback& music = mixer.music;
    if (!music.feed) return;
    // Paused music produces no frames, so a fade would never advance; it stops at once instead.
    if (frames <= 0 || music.paused) return stopMusic(mixer);
    // Starts from the present level: fading out halfway through a fade-in goes from 0.5 to 0
    // without a jump.
    startFade(music, music.fade, 0, frames);
    music.stopAfterFade = -1;
}

// The voice a command is for, while it still plays; null once it has ended or been replaced.
Voice* targetVoice(Mixer& mixer, const Command& command) {
    Voice& voice = mixer.voices[command.slot & (AUDIO_VOICE_COUNT - 1)];
    return voice.sound && voice.id == command.voice ? &voice : nullptr;
}

void apply(Mixer& mixer, const Command& command) {
    Voice* voice = nullptr;
    switch (command.kind) {
        case COMMAND_START_VOICE: return startVoice(mixer, command);
        case COMMAND_STOP_VOICE:
            // The id check keeps a late stop from ending a newer voice that has since taken the
            // slot.
            if (targetVoice(mixer, command)) endVoice(mixer, command.slot);
            return;
        case COMMAND_VOICE_VOLUME:
            if ((voice = targetVoice(mixer, command))) voice->volume = command.value, setVoiceGains(*voice);
            return;
        case COMMAND_VOICE_PAN:
            if ((voice = targetVoice(mixer, command))) voice->pan = command.value, setVoiceGains(*voice);
            return;
        case COMMAND_VOICE_PITCH:
            if ((voice = targetVoice(mixer, command)))
                voice->pitch = command.value, voice->step = resampleStep(voice->sound->rate, mixer.rate, command.value);
            return;
        case COMMAND_DEVICE_RATE: mixer.rate = command.rate; return;
        case COMMAND_MASTER_VOLUME: mixer.master = command.value; return;
        case COMMAND_PLAY_MUSIC: return playMusic(mixer, command);
        case COMMAND_FADE_OUT_MUSIC: return fadeOutMusic(mixer, command.fadeFrames);
        case COMMAND_PAUSE_MUSIC: mixer.music.paused = -1; return;
        case COMMAND_RESUME_MUSIC: mixer.music.paused = 0; return;
        case COMMAND_MUSIC_VOLUME: mixer.music.volume = command.value; return;
        default: return;
    }
}

// Frame `index` of channel `channel`, with silence before the start and past the end, or the
// sound repeated when it loops.
float sampleAt(const SoundData& sound, int64_t index, int32_t channel, int32_t loop) {
    if (index < 0 || index >= sound.frames) {
        if (!loop) return 0;
        // The remainder keeps the sign of the index, hence the correction: in a loop of 100
        // frames, index -1 becomes 99 and 101 becomes 1.
        index %= sound.frames;
        if (index < 0) index += sound.frames;
    }
    return sound.samples[index * sound.channels + channel];
}

float fractionOf(int64_t position) { return static_cast<float>(position & (ONE - 1)) * (1.0f / 4294967296.0f); }

// One output frame from anywhere in the sound, its four neighbours fetched one by one.
void mixEdgeFrame(Voice& voice, float* out) {
    const SoundData& sound = *voice.sound;
    const int64_t index = voice.position >> 32;
    // For a mono sound this is channel 0 again, so both sides read the same samples.
    const int32_t right = sound.channels - 1;
    float l[4], r[4];
    for (int32_t k = 0; k < 4; ++k) {
        // The neighbours are frames index - 1 to index + 2, and the output lies between the middle
        // two.
        l[k] = sampleAt(sound, index - 1 + k, 0, voice.loop);
        r[k] = sampleAt(sound, index - 1 + k, right, voice.loop);
    }
    const float t = fractionOf(voice.position);
    out[0] += cubicHermite(l[0], l[1], l[2], l[3], t) * voice.gainLeft;
    out[1] += cubicHermite(r[0], r[1], r[2], r[3], t) * voice.gainRight;
    voice.position += voice.step;
}

// `count` output frames whose four neighbours all lie inside the sound.
template <int32_t Channels> void mixInnerFrames(Voice& voice, float* out, int32_t count) {
    const float* samples = voice.sound->samples;
    int64_t position = voice.position;
    for (int32_t n = 0; n < count; ++n) {
        // Points at the frame before the current one and reads four frames on with no bounds
        // check, so the caller must keep the index from 1 to frames - 3.
        const float* p = samples + ((position >> 32) - 1) * Channels;
        const float t = fractionOf(position);
        const float left = cubicHermite(p[0], p[Channels], p[2 * Channels], p[3 * Channels], t);
        const float right = Channels == 1 ? left : cubicHermite(p[1], p[3], p[5], p[7], t);
        out[2 * n] += left * voice.gainLeft;
        out[2 * n + 1] += right * voice.gainRight;
        position += voice.step;
    }
    voice.position = position;
}

// Adds one voice into the mix; false once it has played out. Runs of frames away from the
// sound's ends take the inner path; the frames near them fetch their neighbours one by one.
bool mixVoice(Voice& voice, float* out, int32_t frameCount) {
    const int64_t frames = voice.sound->frames;
    // Positions from frame 1 up to (not including) frame - 2 have all four neighbours inside.
    const int64_t innerStart = ONE, innerEnd = (frames - 2) * ONE;
    int32_t n = 0;
    while (n < frameCount) {
        if ((voice.position >> 32) >= frames) {
            if (!voice.loop) return false;
            // Subtracts the length instead of resetting to 0, so the overshoot is kept: in a loop
            // of 100 frames, 100.3 becomes 0.3 and the pitch stays even across the seam.
            voice.position -= frames * ONE;
        }
        const int64_t position = voice.position;
        // In a sound of 10 frames this covers positions from 1 up to 8, where 7.9 reads frames 6
        // to 9. With three frames or fewer the range is empty and every frame takes the edge path.
        if (position >= innerStart && position < innerEnd) {
            // Rounds up to count the output frames that start before innerEnd: with 5 frames left
            // and a step of 2 there are 3, at offsets 0, 2 and 4.
            const int64_t steps = (innerEnd - position + voice.step - 1) / voice.step;
            const int32_t run = static_cast<int32_t>(std::min<int64_t>(steps, frameCount - n));
            if (voice.sound->channels == 1)
                mixInnerFrames<1>(voice, out + 2 * n, run);
            else
                mixInnerFrames<2>(voice, out + 2 * n, run);
            n += run;
        } else {
            mixEdgeFrame(voice, out + 2 * n);
            ++n;
        }
    }
    // Reports a voice that ran out exactly at the buffer's end now, not one buffer later.
    return voice.loop || (voice.position >> 32) < frames;
}

// Takes the feed's next frame into the history (silence once the feed has ended); false when
// it has not been written yet.
bool advanceMusic(MusicPlayback& music) {
    MusicFeed& feed = *music.feed;
    const int64_t read = feed.read.load(std::memory_order_relaxed);
    float next[2] = {0, 0};
    if (read == feed.written.load(std::memory_order_acquire)) {
        if (!feed.ended.load(std::memory_order_acquire)) return false;
        ++music.drained;
    } else {
        // The counters only grow and the mask wraps them, which needs a power-of-two capacity:
        // with 8 frames, read 10 is slot 2.
        const float* frame = feed.frames + 2 * (read & (feed.capacity - 1));
        next[0] = frame[0];
        next[1] = frame[1];
        // Moved on only after the frame is copied, so the writer cannot reuse its place too early.
        feed.read.store(read + 1, std::memory_order_release);
    }
    std::memmove(music.history[0], music.history[1], sizeof music.history[0] * 3);
    music.history[3][0] = next[0];
    music.history[3][1] = next[1];
    return true;
}

// The interpolated frame sits between history[1] and history[2], so the last real frame has
// been played once three frames of silence have come in behind it.
constexpr int32_t FRAMES_PRIMED = 3;

void mixMusic(Mixer& mixer, float* out, int32_t frameCount) {
    MusicPlayback& music = mixer.music;
    for (int32_t n = 0; n < frameCount && music.feed && !music.paused; ++n) {
        // Three frames bring the piece's first one to history[1], where playback starts. The count
        // is kept in the playback state, so an underrun here resumes where it left off in a later
        // buffer.
        for (; music.primed < FRAMES_PRIMED; ++music.primed) {
            if (!advanceMusic(music)) return;  // underrun
        }
        while (music.fraction >= ONE) {
            if (!advanceMusic(music)) return;  // underrun: silence until the feed catches up
            // Taken off only after a frame has arrived, so an underrun delays the music without
            // skipping any of it.
            music.fraction -= ONE;
        }
        if (music.drained >= FRAMES_PRIMED) return stopMusic(mixer);
        const float t = static_cast<float>(music.fraction) * (1.0f / 4294967296.0f);
        const float gain = music.volume * music.fade;
        for (int32_t c = 0; c < 2; ++c) {
            const float y =
                cubicHermite(music.history[0][c], music.history[1][c], music.history[2][c], music.history[3][c], t);
            out[2 * n + c] += y * gain;
        }
        music.fraction += music.step;
        if (music.fadeLength == 0) continue;
        // Counts only frames really mixed, so a fade stands still through pauses and underruns.
        // From 0.8 to 0 over 4 frames, the level goes 0.6, 0.4, 0.2, 0.
        ++music.fadeDone;
        const float done = static_cast<float>(music.fadeDone) / static_cast<float>(music.fadeLength);
        music.fade = music.fadeFrom + (music.fadeTo - music.fadeFrom) * done;
        if (music.fadeDone < music.fadeLength) continue;
        // Set outright so that rounding in the line above leaves no residue.
        music.fade = music.fadeTo;
        music.fadeLength = 0;
        if (music.stopAfterFade) return stopMusic(mixer);
    }
}

}  // namespace

MusicFeed* allocateMusicFeed(int32_t rate, int64_t capacity) {
    // One block holds the feed and its stereo samples; the extra 16 bytes cover rounding the
    // samples' offset up to a multiple of 16.
    void* block = std::malloc(sizeof(MusicFeed) + static_cast<size_t>(capacity) * 2 * sizeof(float) + 16);
    if (!block) return nullptr;
    MusicFeed* feed = new (block) MusicFeed;
    feed->rate = rate;
    feed->capacity = capacity;
    feed->frames = reinterpret_cast<float*>(static_cast<char*>(block) + ((sizeof(MusicFeed) + 15) & ~size_t{15}));
    return feed;
}

void freeMusicFeed(MusicFeed* feed) {
    if (!feed) return;
    // The feed was built by placement new in malloc's memory, so it is destroyed by hand and then
    // freed; the samples go with it.
    feed->~MusicFeed();
    std::free(feed);
}

void panGains(float pan, float& left, float& right) {
    // Pan 0 gives π/4, where both gains are 1; pan -1 gives 0, so left is about 1.414 and right 0.
    const float theta = (pan + 1) * (HALF_PI / 2);
    left = SQRT_2 * std::cos(theta);
    right = SQRT_2 * std::sin(theta);
}

float softLimit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= AUDIO_LIMITER_KNEE) return x;
    constexpr float room = 1 - AUDIO_LIMITER_KNEE;
    // The curve leaves the knee with slope 1, so there is no kink there. An input of 1.2 gives 0.8
    // + 0.2 × tanh(2), about 0.993.
    const float bent = AUDIO_LIMITER_KNEE + room * std::tanh((magnitude - AUDIO_LIMITER_KNEE) / room);
    return std::copysign(bent, x);
}

int64_t resampleStep(int32_t soundRate, int32_t deviceRate, float pitch) {
    // Worked out in double: a float has too few digits for the 32-bit fraction, and the error
    // would add up with every frame.
    return std::llround(static_cast<double>(pitch) * soundRate / deviceRate * static_cast<double>(ONE));
}

void mixAudio(float* frames, int32_t frameCount, void* context) {
    Mixer& mixer = *static_cast<Mixer*>(context);
    // All waiting commands are applied before any mixing, so they take effect together at the
    // buffer's first frame.
    Command command;
    while (pop(mixer.commands, command)) apply(mixer, command);
    // Voices and music add to what is there, so the buffer has to start at zero.
    std::memset(frames, 0, sizeof(float) * 2 * static_cast<size_t>(frameCount));
    for (int32_t slot = 0; slot < AUDIO_VOICE_COUNT; ++slot) {
        if (mixer.voices[slot].sound && !mixVoice(mixer.voices[slot], frames, frameCount)) endVoice(mixer, slot);
    }
    mixMusic(mixer, frames, frameCount);
    // Limited last, on the finished sum, since sounds within range on their own can exceed full
    // scale together.
    for (int32_t i = 0; i < 2 * frameCount; ++i) frames[i] = softLimit(frames[i] * mixer.master);
}

}  // namespace kst
