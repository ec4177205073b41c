#include "kst/audio/audio_state.h"

#include <new>

#include "kst/engine/engine.h"

namespace kst {

namespace {

void onEngineFrame(float) { pumpAudio(audioSystem()); }

// Added on first use, never from inside the list's own firing (it would wait on itself).
void addFrameHook(AudioSystem& audio) {
    FrameEventList& list = engineState().onFrame;
    if (audio.frameHookAdded || list.firing) return;
    add(list, onEngineFrame);
    audio.frameHookAdded = -1;
}

}  // namespace

void freeRetired(AudioSystem& audio) {
    Retired retired;
    while (pop(audio.mixer->retired, retired)) {
        dropSoundData(retired.sound);
        freeMusicFeed(retired.feed);
    }
}

AudioSystem& audioSystem() {
    static AudioSystem* instance = new AudioSystem;
    return *instance;
}

bool startAudio(AudioSystem& audio) {
    addFrameHook(audio);
    if (audio.deviceOpen) return true;
    if (audio.deviceTried) {
        setSoundFailureReason("no audio device");
        return false;
    }
    audio.deviceTried = -1;
    audio.mixer = new Mixer;
    if (!openAudioDevice(mixAudio, audio.mixer, audio.format)) {
        setSoundFailureReason("no audio device");
        return false;
    }
    audio.deviceOpen = -1;
    // The rate first: every command after it is worked out at the device's rate.
    Command rate;
    rate.kind = COMMAND_DEVICE_RATE;
    rate.rate = audio.format.rate;
    push(audio.mixer->commands, rate);
    Command master;
    master.kind = COMMAND_MASTER_VOLUME;
    master.value = audio.masterVolume;
    push(audio.mixer->commands, master);
    return true;
}

bool sendCommand(AudioSystem& audio, const Command& command) {
    if (!audio.deviceOpen) {
        setSoundFailureReason("no audio device");
        return false;
    }
    freeRetired(audio);
    if (audioDeviceLost()) {
        setSoundFailureReason("audio device lost");
        return false;
    }
    if (!push(audio.mixer->commands, command)) {
        setSoundFailureReason("the audio device has stopped taking commands");
        return false;
    }
    return true;
}

bool voiceBusy(const AudioSystem& audio, int32_t slot) {
    const int32_t voice = audio.slotVoice[slot];
    return voice != 0 && audio.mixer && audio.mixer->endedVoice[slot].load(std::memory_order_acquire) != voice;
}

}  // namespace kst
