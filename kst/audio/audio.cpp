// The game's side of the sound module: the device opened on first use, sounds and voices,
// and music decoded ahead into its feed from the engine's per-frame hook.
#include "kst/audio/audio.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kst/audio/audio_state.h"
#include "kst/audio/vorbis.h"
#include "kst/audio/wav.h"
#include "kst/engine/engine.h"
#include "platform/common/read_whole_file.h"

namespace kst {

namespace {

// Only the pointer is kept, so a reason has to outlive the call that sets it, as string literals
// do.
thread_local const char* lastReason = "";

// Returns 0 so that a call whose refusal is 0 can return it directly; playSound, which refuses
// with -1, discards it with a comma.
int32_t refuse(const char* reason) {
    lastReason = reason;
    return 0;
}

// NaN and infinities refused; the rest clamped into [low, high].
bool clampArgument(float& value, float low, float high, const char* reason) {
    // Tested before clamping because a NaN fails both comparisons below and would come through
    // unchanged.
    if (!std::isfinite(value)) {
        lastReason = reason;
        return false;
    }
    value = value < low ? low : value > high ? high : value;
    return true;
}

bool clampVoiceArguments(float& volume, float& pan, float& pitch) {
    return clampArgument(volume, 0, 1, "volume is not a finite number") &&
           clampArgument(pan, -1, 1, "pan is not a finite number") &&
           clampArgument(pitch, AUDIO_PITCH_MIN, AUDIO_PITCH_MAX, "pitch is not a finite number");
}

// Takes over the decoder's hold on the samples without adding one; releaseSound drops it later.
Sound soundFrom(SoundData* data) {
    Sound sound;
    sound.data = data;
    sound.channels = data->channels;
    sound.rate = data->rate;
    sound.frames = data->frames;
    return sound;
}

// The low five bits of an id are its slot, so the voice count must be a power of two and match the
// shift in nextVoiceId. Voice 103 is serial 3 in slot 7.
int32_t slotOf(int32_t voice) { return voice & (AUDIO_VOICE_COUNT - 1); }

// The slot for a new voice: a free one, else the one started longest ago.
int32_t chooseSlot(AudioSystem& audio) {
    int32_t oldest = 0;
    for (int32_t slot = 0; slot < AUDIO_VOICE_COUNT; ++slot) {
        if (!voiceBusy(audio, slot)) return slot;
        // Start numbers matter only when every slot is busy, since the first free slot returns at
        // once.
        if (audio.slotStarted[slot] < audio.slotStarted[oldest]) oldest = slot;
    }
    return oldest;
}

int32_t nextVoiceId(AudioSystem& audio, int32_t slot) {
    // Serials run through 2^26 - 1 values before one comes back.
    audio.voiceSerial = audio.voiceSerial % ((1 << 26) - 1) + 1;
    // Serials start at 1, so an id is at least 32 and never clashes with the 0 of a stopped slot.
    // The largest, (2^26 - 1) << 5 | 31, is exactly 2^31 - 1 and still fits.
    return audio.voiceSerial << 5 | slot;
}

// The voice may end between this check and the mixer's next buffer. The command carries the full
// id, so the mixer drops it if the slot has moved on.
int32_t sendVoiceSetting(int32_t voice, int32_t kind, float value) {
    AudioSystem& audio = audioSystem();
    if (!isVoicePlaying(voice)) return refuse("voice is not playing");
    Command command;
    command.kind = kind;
    command.slot = slotOf(voice);
    command.voice = voice;
    command.value = value;
    return sendCommand(audio, command) ? -1 : 0;
}

}  // namespace

const char* soundFailureReason() { return lastReason; }

void setSoundFailureReason(const char* reason) { lastReason = reason; }

Sound::~Sound() { releaseSound(*this); }

Sound::Sound(Sound&& other) noexcept
    : channels(other.channels), rate(other.rate), frames(other.frames), data(other.data) {
    // With its data null, the source's destructor releases nothing, so the hold has one owner.
    other.data = nullptr;
    other.channels = other.rate = 0;
    other.frames = 0;
}

Sound& Sound::operator=(Sound&& other) noexcept {
    // Without this test a self-move would release the very samples it is about to keep.
    if (this == &other) return *this;
    releaseSound(*this);
    channels = other.channels;
    rate = other.rate;
    frames = other.frames;
    data = other.data;
    other.data = nullptr;
    other.channels = other.rate = 0;
    other.frames = 0;
    return *this;
}

Sound loadSoundFromMemory(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const char* reason = "";
    SoundData* decoded = nullptr;
    if (!bytes || length < 4)
        reason = "sound data too short to be WAV or Ogg";
    else if (std::memcmp(bytes, "RIFF", 4) == 0)
        decoded = decodeWav(bytes, length, reason);
    else if (std::memcmp(bytes, "OggS", 4) == 0)
        decoded = decodeVorbis(bytes, length, reason);
    else
        reason = "sound data is neither WAV nor Ogg";
    // Written on success too, which clears the reason left by an earlier failure.
    lastReason = reason;
    return decoded ? soundFrom(decoded) : Sound{};
}

Sound loadSound(const char* path) {
    int64_t size = 0;
    uint8_t* bytes = readWholeFile(path, size);
    if (!bytes) {
        lastReason = readWholeFileFailure();
        return Sound{};
    }
    Sound sound = loadSoundFromMemory(bytes, static_cast<size_t>(size));
    std::free(bytes);
    return sound;
}

void releaseSound(Sound& sound) {
    if (!sound.data) return;
    AudioSystem& audio = audioSystem();
    // Voices playing it end now; they give back their hold on its samples as they do.
    for (int32_t slot = 0; slot < AUDIO_VOICE_COUNT; ++slot) {
        // A voice that finished by itself leaves its pointer in slotSound, perhaps to samples
        // already freed. It is only compared, never followed, and voiceBusy rules out such a stale
        // match.
        if (audio.slotSound[slot] == sound.data && voiceBusy(audio, slot)) stopVoice(audio.slotVoice[slot]);
    }
    // Drops the Sound's own hold only. The samples stay until the mixer has retired each voice
    // using them and the game's thread has collected those holds.
    dropSoundData(sound.data);
    sound.data = nullptr;
    sound.channels = sound.rate = 0;
    sound.frames = 0;
}

int32_t playSound(const Sound& sound, float volume, float pan, float pitch, int32_t loop) {
    if (!sound.data) return refuse("sound is empty or released"), -1;
    if (!clampVoiceArguments(volume, pan, pitch)) return -1;
    AudioSystem& audio = audioSystem();
    // Has to come before the slot is chosen: after a device loss it clears the slot tables and
    // replaces the mixer.
    if (!startAudio(audio)) return -1;
    const int32_t slot = chooseSlot(audio);
    Command command;
    command.kind = COMMAND_START_VOICE;
    command.slot = slot;
    command.voice = nextVoiceId(audio, slot);
    command.loop = loop ? -1 : 0;
    command.value = volume;
    command.pan = pan;
    command.pitch = pitch;
    command.sound = sound.data;
    // The voice's own hold, so that releasing the Sound cannot free samples the mixer is reading.
    // It comes back through the retired queue, or is dropped just below if the command was not
    // sent.
    holdSoundData(sound.data);
    if (!sendCommand(audio, command)) {
        dropSoundData(sound.data);
        return -1;
    }
    // Recorded only once the command is sent; a failed send leaves the slot's previous voice
    // tracked as before.
    audio.slotVoice[slot] = command.voice;
    audio.slotSound[slot] = sound.data;
    audio.slotStarted[slot] = ++audio.voicesStarted;
    lastReason = "";
    return command.voice;
}

int32_t isVoicePlaying(int32_t voice) {
    // Also turns away the -1 that a refused playSound returns.
    if (voice <= 0) return 0;
    AudioSystem& audio = audioSystem();
    const int32_t slot = slotOf(voice);
    if (audio.deviceOpen && audioDeviceLost()) return 0;  // nothing plays on a lost device
    // The id must match as well, since the slot may have gone to a newer voice. A voice counts as
    // playing from the moment its start is sent, even before the mixer has taken it up.
    return audio.slotVoice[slot] == voice && voiceBusy(audio, slot) ? -1 : 0;
}

int32_t stopVoice(int32_t voice) {
    AudioSystem& audio = audioSystem();
    if (!isVoicePlaying(voice)) return refuse("voice is not playing");
    Command command;
    command.kind = COMMAND_STOP_VOICE;
    command.slot = slotOf(voice);
    command.voice = voice;
    // After this the slot can be given out before the mixer has seen the stop; the queue keeps the
    // stop ahead of the new start.
    if (!sendCommand(audio, command)) return 0;
    audio.slotVoice[command.slot] = 0;  // free at once; the mixer ends it with its next buffer
    audio.slotSound[command.slot] = nullptr;
    return -1;
}

int32_t setVoiceVolume(int32_t voice, float volume) {
    if (!clampArgument(volume, 0, 1, "volume is not a finite number")) return 0;
    return sendVoiceSetting(voice, COMMAND_VOICE_VOLUME, volume);
}

int32_t setVoicePan(int32_t voice, float pan) {
    if (!clampArgument(pan, -1, 1, "pan is not a finite number")) return 0;
    return sendVoiceSetting(voice, COMMAND_VOICE_PAN, pan);
}

// A pitch of 8 is sent as 4 and one of 0.1 as 0.25.
int32_t setVoicePitch(int32_t voice, float pitch) {
    if (!clampArgument(pitch, AUDIO_PITCH_MIN, AUDIO_PITCH_MAX, "pitch is not a finite number")) return 0;
    return sendVoiceSetting(voice, COMMAND_VOICE_PITCH, pitch);
}

void setMasterVolume(float volume) {
    if (!clampArgument(volume, 0, 1, "volume is not a finite number")) return;
    AudioSystem& audio = audioSystem();
    // Kept here as well as sent, so startAudio can give it to the new mixer when a device opens
    // again after a loss.
    audio.masterVolume = volume;
    if (!audio.deviceOpen) return;  // sent when the device opens
    Command command;
    command.kind = COMMAND_MASTER_VOLUME;
    command.value = volume;
    sendCommand(audio, command);
}

int32_t audioDeviceRate() {
    AudioSystem& audio = audioSystem();
    return startAudio(audio) ? audio.format.rate : 0;
}

}  // namespace kst
