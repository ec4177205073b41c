// Music: the decoder on the game's thread keeps the playing piece's feed filled, from the
// engine's per-frame hook and from every music call; the mixer plays what has arrived.
#include <algorithm>
#include <cmath>
#include <new>

#include "kst/audio/audio.h"
#include "kst/audio/audio_state.h"

namespace kst {

namespace {

// How far ahead the feed reaches, what playing starts with, and how much one step decodes:
// at 60 frames a second a step could keep up with 16 times the fastest rate used.
constexpr double FEED_SECONDS = 1;
// Decoded in startMusic before the mixer hears of the piece; at 44100 frames a second that is
// 11025 frames.
constexpr double START_SECONDS = 0.25;
constexpr int64_t STEP_FRAMES = 8192;

// Doubles until the ring holds at least FEED_SECONDS of frames. The result has to be a power of
// two, because fill finds a slot by masking with capacity - 1. A rate of 44100 gives 65536.
int64_t feedCapacity(int32_t rate) {
    int64_t capacity = 1024;
    while (capacity < rate * FEED_SECONDS) capacity *= 2;
    return capacity;
}

int64_t loopEnd(const MusicStream& stream) { return stream.loopEnd > 0 ? stream.loopEnd : stream.frames; }

// The position follows the decoder only when the seek worked; fill measures the distance to the
// loop end from it.
bool rewind(MusicStream& stream, int64_t frame) {
    if (!seekVorbisStream(stream.decoder, frame)) return false;
    stream.position = frame;
    return true;
}

// Decodes at most `budget` frames into the feed; at the loop end it goes back to the loop's
// start, or at the piece's end tells the mixer nothing more comes.
void fill(MusicStream& stream, int64_t budget) {
    MusicFeed& feed = *stream.feed;
    bool wrapped = false;  // one wrap a step: a loop that yields nothing cannot spin
    while (budget > 0 && !feed.ended.load(std::memory_order_relaxed)) {
        // The two counters only grow and are masked into slots. With a capacity of 65536, written
        // at 70000 and read at 10000, 60000 frames are unread, so room is 5536; the next slot is
        // 4464 and untilWrap is 61072.
        const int64_t written = feed.written.load(std::memory_order_relaxed);
        const int64_t room = feed.capacity - (written - feed.read.load(std::memory_order_acquire));
        const int64_t untilWrap = feed.capacity - (written & (feed.capacity - 1));
        int64_t want = std::min({room, budget, untilWrap, loopEnd(stream) - stream.position});
        // Tested before decoding, so that a zero from here on means the end of the music and not a
        // full ring.
        if (room == 0) return;
        int64_t got =
            want > 0 ? readVorbisStream(stream.decoder, feed.frames + 2 * (written & (feed.capacity - 1)), want) : 0;
        // A read may give fewer frames than wanted, so the loop goes round until the budget or the
        // room is used up.
        if (got > 0) {
            stream.position += got;
            budget -= got;
            // Released after the samples are in place, so a reader that acquires the new count
            // also sees the frames it covers.
            feed.written.store(written + got, std::memory_order_release);
            continue;
        }
        if (got == 0 && stream.loop && !wrapped && rewind(stream, stream.loopStart)) {
            wrapped = true;
            continue;
        }
        // The feed stays open, so the next step can try the loop start again.
        if (got == 0 && stream.loop) return;  // wrapped already this step
        // Reached at the end of a piece that does not loop, and on a decoding error (-1) even for
        // one that does.
        feed.ended.store(true, std::memory_order_release);
    }
}

// A piece whose command the mixer has not yet taken counts as playing. With serial 5 sent and
// musicGiven still 4 the answer is true; once musicGiven is 5, it depends on musicPlaying being 5
// as well.
bool musicStillPlaying(const AudioSystem& audio) {
    if (!audio.musicSerial || !audio.mixer) return false;
    const Mixer& mixer = *audio.mixer;
    return mixer.musicGiven.load(std::memory_order_acquire) != audio.musicSerial ||
           mixer.musicPlaying.load(std::memory_order_acquire) == audio.musicSerial;
}

int32_t startMusic(Music& music, double fadeSeconds, int32_t loop) {
    if (!music.stream) return refuseMusic("music is empty or closed");
    if (!std::isfinite(fadeSeconds)) return refuseMusic("fade time is not a finite number");
    AudioSystem& audio = audioSystem();
    if (!startAudio(audio)) return 0;
    MusicStream& stream = *music.stream;
    MusicFeed* feed = allocateMusicFeed(stream.rate, feedCapacity(stream.rate));
    if (!feed) return refuseMusic("out of memory");
    // The decoder may stand anywhere after an earlier play, so each start seeks back to frame 0.
    if (!rewind(stream, 0)) {
        freeMusicFeed(feed);
        return refuseMusic("music file cannot be read from its start");
    }
    stream.loop = loop ? -1 : 0;
    stream.feed = feed;
    // Filled before the command goes out, so the mixer has frames to play as soon as it receives
    // the feed.
    fill(stream, static_cast<int64_t>(stream.rate * START_SECONDS));
    Command command;
    command.kind = COMMAND_PLAY_MUSIC;
    // Serials run from 1 to 0x7FFFFFFE and then start again at 1: 0 gives 1, and 0x7FFFFFFE gives
    // 1. Zero is never handed out, since it stands for no music.
    command.voice = audio.musicSerials % 0x7FFFFFFE + 1;
    command.value = audio.musicVolume;
    // Fades are capped at an hour, and a zero or negative time means none. The count is in the
    // device's frames, not the music's: 2 seconds at 48000 are 96000.
    command.fadeFrames = fadeSeconds > 0 ? static_cast<float>(std::fmin(fadeSeconds, 3600) * audio.format.rate) : 0;
    command.feed = feed;
    // The mixer owns the feed only once the command is queued. If sending fails, the feed is still
    // ours to free, and the serials stay as they were.
    if (!sendCommand(audio, command)) {
        stream.feed = nullptr;
        freeMusicFeed(feed);
        return 0;
    }
    audio.musicSerials = command.voice;
    audio.musicSerial = command.voice;
    audio.playing = &stream;
    return -1;
}

void sendMusicCommand(int32_t kind, float value, float fadeFrames) {
    AudioSystem& audio = audioSystem();
    if (!audio.deviceOpen) return;
    Command command;
    command.kind = kind;
    command.value = value;
    command.fadeFrames = fadeFrames;
    sendCommand(audio, command);
}

}  // namespace

int32_t refuseMusic(const char* reason) {
    setSoundFailureReason(reason);
    return 0;
}

// Retired sounds and feeds are freed even when no music plays. When the piece is over, its feed
// pointer is dropped without freeing, because the mixer owns the feed and hands it back through
// the retired queue.
void pumpAudio(AudioSystem& audio) {
    if (!audio.deviceOpen) return;
    freeRetired(audio);
    if (!audio.playing) return;
    if (!musicStillPlaying(audio)) {
        audio.playing->feed = nullptr;
        audio.playing = nullptr;
        audio.musicSerial = 0;
        return;
    }
    fill(*audio.playing, STEP_FRAMES);
}

Music::~Music() { closeMusic(*this); }

// Only the handle moves. The MusicStream stays at its address, so audio.playing remains valid when
// a playing piece is moved.
Music::Music(Music&& other) noexcept
    : channels(other.channels), rate(other.rate), seconds(other.seconds), stream(other.stream) {
    other.stream = nullptr;
    other.channels = other.rate = 0;
    other.seconds = 0;
}

Music& Music::operator=(Music&& other) noexcept {
    if (this == &other) return *this;
    closeMusic(*this);
    channels = other.channels;
    rate = other.rate;
    seconds = other.seconds;
    stream = other.stream;
    other.stream = nullptr;
    other.channels = other.rate = 0;
    other.seconds = 0;
    return *this;
}

Music openMusic(const char* path) {
    Music music;
    const char* reason = "";
    int32_t channels = 0, rate = 0;
    int64_t frames = 0;
    VorbisStream* decoder = openVorbisStream(path, channels, rate, frames, reason);
    // Set on success too, so an opening that works replaces an older reason.
    setSoundFailureReason(reason);
    if (!decoder) return music;
    music.stream = new (std::nothrow) MusicStream;
    if (!music.stream) {
        closeVorbisStream(decoder);
        setSoundFailureReason("out of memory");
        return music;
    }
    music.stream->decoder = decoder;
    music.stream->rate = rate;
    music.stream->frames = frames;
    music.channels = channels;
    music.rate = rate;
    music.seconds = static_cast<double>(frames) / rate;
    return music;
}

void closeMusic(Music& music) {
    if (!music.stream) return;
    AudioSystem& audio = audioSystem();
    // The piece must be detached before its decoder and stream go, or the next pumpAudio would
    // fill from freed memory. fadeOutMusic returns early when no serial is set, so playing is
    // cleared here as well.
    if (audio.playing == music.stream) {
        fadeOutMusic(0);
        audio.playing = nullptr;
    }
    closeVorbisStream(music.stream->decoder);
    delete music.stream;
    music.stream = nullptr;
    music.channels = music.rate = 0;
    music.seconds = 0;
}

int32_t playMusic(Music& music, int32_t loop) { return startMusic(music, 0, loop); }

int32_t fadeInMusic(Music& music, double seconds, int32_t loop) { return startMusic(music, seconds, loop); }

void fadeOutMusic(double seconds) {
    AudioSystem& audio = audioSystem();
    if (!audio.musicSerial || !std::isfinite(seconds)) return;
    const float frames = seconds > 0 ? static_cast<float>(std::fmin(seconds, 3600) * audio.format.rate) : 0;
    sendMusicCommand(COMMAND_FADE_OUT_MUSIC, 0, frames);
    // During a fade the piece stays in audio.playing, so pumpAudio keeps feeding it until the
    // mixer reports it finished.
    if (frames > 0) return;
    // Stopped at once: the mixer lets go of the feed with its next buffer.
    if (audio.playing) audio.playing->feed = nullptr;
    audio.playing = nullptr;
    audio.musicSerial = 0;
}

void pauseMusic() { sendMusicCommand(COMMAND_PAUSE_MUSIC, 0, 0); }

void resumeMusic() { sendMusicCommand(COMMAND_RESUME_MUSIC, 0, 0); }

void setMusicVolume(float volume) {
    if (!std::isfinite(volume)) return void(refuseMusic("volume is not a finite number"));
    volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    // Kept even when no device is open; startMusic sends it along with the next piece.
    audioSystem().musicVolume = volume;
    sendMusicCommand(COMMAND_MUSIC_VOLUME, volume, 0);
}

int32_t setMusicLoopPoints(Music& music, double startSeconds, double endSeconds) {
    if (!music.stream) return refuseMusic("music is empty or closed");
    if (!std::isfinite(startSeconds) || !std::isfinite(endSeconds))
        return refuseMusic("loop point is not a finite number");
    MusicStream& stream = *music.stream;
    const double length = static_cast<double>(stream.frames) / stream.rate;
    // An end of zero or less, or one past the piece, means the piece's own end. For 60 seconds at
    // 44100, a start of 1.5 and an end of 0 give frames 66150 and 2646000.
    const double end = endSeconds <= 0 || endSeconds > length ? length : endSeconds;
    if (startSeconds < 0 || startSeconds >= end) return refuseMusic("loop start not before the loop end");
    stream.loopStart = static_cast<int64_t>(std::llround(startSeconds * stream.rate));
    stream.loopEnd = static_cast<int64_t>(std::llround(end * stream.rate));
    // Times in the right order can still round to the same frame: 1.0 and 1.000001 seconds are
    // both frame 44100.
    if (stream.loopEnd <= stream.loopStart) return refuseMusic("loop start not before the loop end");
    return -1;
}

int32_t isMusicPlaying() { return musicStillPlaying(audioSystem()) ? -1 : 0; }

}  // namespace kst
