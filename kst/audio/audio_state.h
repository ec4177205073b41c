#pragma once
// The sound module's state on the game's thread, shared by its parts: the device, the mixer
// it feeds, what each voice slot was last given, and the music being decoded ahead.

#include <cstdint>

#include "kst/audio/mixer.h"
#include "kst/audio/vorbis.h"
#include "platform/platform.h"

namespace kst {

struct MusicStream {
    VorbisStream* decoder = nullptr;
    int32_t rate = 0;
    int64_t frames = 0;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;   // 0: the end
    int64_t position = 0;  // the decoder's next frame
    int32_t loop = 0;
    MusicFeed* feed = nullptr;  // being filled; the mixer's once sent
};

struct AudioSystem {
    int32_t deviceTried = 0;
    int32_t deviceOpen = 0;
    int32_t deviceLost = 0;  // the last device stopped for good and none has opened since
    AudioDeviceFormat format;
    Mixer* mixer = nullptr;  // freed only once its device is closed: the device's thread may outlive the rest
    float masterVolume = 1;
    float musicVolume = 1;
    // Per slot: the voice last started there (0 once stopped), its sound and when it started.
    int32_t slotVoice[AUDIO_VOICE_COUNT] = {};
    SoundData* slotSound[AUDIO_VOICE_COUNT] = {};
    uint64_t slotStarted[AUDIO_VOICE_COUNT] = {};
    uint64_t voicesStarted = 0;
    int32_t voiceSerial = 0;
    MusicStream* playing = nullptr;  // whose feed is filled
    int32_t musicSerial = 0;         // of the piece last started, 0 once stopped
    int32_t musicSerials = 0;
    int32_t frameHookAdded = 0;
};

AudioSystem& audioSystem();
// Opens the device on first use, and once more after it was lost; false (with the reason set)
// when there is none.
bool startAudio(AudioSystem& audio);
// Hands the mixer a command, after freeing what it has let go of; false (with the reason
// set) when the device is lost or has stopped taking commands.
bool sendCommand(AudioSystem& audio, const Command& command);
bool voiceBusy(const AudioSystem& audio, int32_t slot);
void freeRetired(AudioSystem& audio);  // frees what the mixer has let go of
// The per-frame step: frees what the mixer let go of and decodes music ahead, a bounded
// amount at a time.
void pumpAudio(AudioSystem& audio);
void setSoundFailureReason(const char* reason);
int32_t refuseMusic(const char* reason);  // sets the reason, returns 0

}  // namespace kst
