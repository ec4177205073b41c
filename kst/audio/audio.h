#pragma once
// Sound: effects decoded whole and music streamed from its file, mixed by the engine itself
// into the platform's audio device (48 kHz stereo on the desktop, the page's rate in a
// browser, a virtual device the headless tests read). Every call is made from the game's
// thread; the mixer runs on the device's and meets the game only through a lock-free command
// queue, so it never waits, allocates or reads a file.
//
// Formats: WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any rate), read
// by the engine's own reader, and Ogg Vorbis (mono or stereo) through libvorbisfile.
//
// The mix, per output frame: every voice's sample × volume × pan gain, plus the music's
// × its volume × its fade, all × the master volume, then a soft limiter. Pan follows the
// constant-power law with unity at the centre: left gain √2·cos θ, right gain √2·sin θ, with
// θ = (pan + 1)·π/4, for mono and stereo sounds alike. Rates are converted and pitch applied
// by a 4-point cubic Hermite (Catmull-Rom) resampler. The limiter passes samples up to
// AUDIO_LIMITER_KNEE unchanged and bends the rest smoothly towards full scale, never past it.
//
// Refusals return 0 or -1 (as each call says) and leave a reason for soundFailureReason.
// Volumes outside 0-1, pans outside -1-1 and pitches outside 0.25-4 are clamped; a NaN or an
// infinity is refused (a setting refused leaves the one before).

#include <cstddef>
#include <cstdint>

namespace kst {

inline constexpr int32_t AUDIO_VOICE_COUNT = 32;  // effects at once; the oldest is taken past that
inline constexpr float AUDIO_PITCH_MIN = 0.25f;
inline constexpr float AUDIO_PITCH_MAX = 4.0f;
inline constexpr float AUDIO_LIMITER_KNEE = 0.8f;
inline constexpr int64_t SOUND_MAX_FRAMES = int64_t{1} << 27;  // 46 minutes at 48 kHz, 1 GiB stereo

// A sound decoded whole into float samples at its own rate. Moving hands it on; destroying
// releases it. Voices still playing it keep its samples until they end.
struct SoundData;
struct Sound {
    int32_t channels = 0;  // 1 or 2; 0 for an empty sound
    int32_t rate = 0;      // frames per second
    int64_t frames = 0;
    SoundData* data = nullptr;

    Sound() = default;
    ~Sound();
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
};

// Music read from its file a little ahead of where it plays, never decoded whole.
struct MusicStream;
struct Music {
    int32_t channels = 0;
    int32_t rate = 0;
    double seconds = 0;  // its length
    MusicStream* stream = nullptr;

    Music() = default;
    ~Music();
    Music(Music&& other) noexcept;
    Music& operator=(Music&& other) noexcept;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
};

// Sounds. The loaders tell WAV from Ogg Vorbis by the data's first bytes; an empty Sound on failure.
Sound loadSound(const char* path);
Sound loadSoundFromMemory(const void* data, size_t length);  // only reads `data`
void releaseSound(Sound& sound);                             // leaves it empty; voices playing it end
// Why the last refused call of this module on this thread failed, a short English phrase such
// as "WAV data chunk runs past the end"; "" after a call that succeeded.
const char* soundFailureReason();

// Voices. playSound returns a voice id (> 0), or -1 for an empty sound, a NaN or an infinity.
// Ids are not reused for a long while; a finished, stopped or taken voice's id is refused.
int32_t playSound(const Sound& sound, float volume = 1, float pan = 0, float pitch = 1, int32_t loop = 0);
int32_t stopVoice(int32_t voice);                     // -1 stopped, 0 not playing
int32_t setVoiceVolume(int32_t voice, float volume);  // -1 set, 0 refused
int32_t setVoicePan(int32_t voice, float pan);
int32_t setVoicePitch(int32_t voice, float pitch);
int32_t isVoicePlaying(int32_t voice);  // -1 while it plays

// Music: one piece plays at a time; playing another replaces it. Loops run from the loop
// start to the loop end (by default the whole piece).
Music openMusic(const char* path);                                     // Ogg Vorbis; an empty Music on failure
void closeMusic(Music& music);                                         // stops it if it plays
int32_t playMusic(Music& music, int32_t loop);                         // -1 started, 0 refused
int32_t fadeInMusic(Music& music, double seconds, int32_t loop = -1);  // from silence
void fadeOutMusic(double seconds);                                     // then stops; 0 stops at once
void pauseMusic();
void resumeMusic();
void setMusicVolume(float volume);
// -1 set, 0 refused; an end of 0 means the piece's end. Takes effect from the next pass.
int32_t setMusicLoopPoints(Music& music, double startSeconds, double endSeconds);
int32_t isMusicPlaying();  // -1 while music plays (paused counts as playing)

void setMasterVolume(float volume);

// The device's rate in frames per second, opening it if need be; 0 when there is none (the
// game then runs on silently, as standard error said once).
int32_t audioDeviceRate();

}  // namespace kst
