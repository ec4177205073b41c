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

// Lets go of everything a mixer holds and frees it, once its device is closed (no pull is
// under way or to come): the samples its voices and waiting commands hold, its music feeds.
void dismantleMixer(Mixer* mixer) {
    Command command;
    while (pop(mixer->commands, command)) {
        dropSoundData(command.sound);
        freeMusicFeed(command.feed);
    }
    for (Voice& voice : mixer->voices) dropSoundData(voice.sound);
    freeMusicFeed(mixer->music.feed);
    Retired retired;
    while (pop(mixer->retired, retired)) {
        dropSoundData(retired.sound);
        freeMusicFeed(retired.feed);
    }
    delete mixer;
}

// After a loss (a device unplugged, the headless backend reset) the device is opened afresh,
// once, with a new mixer; what played on the old one is dropped.
void startOver(AudioSystem& audio) {
    closeAudioDevice();
    dismantleMixer(audio.mixer);
    audio.mixer = nullptr;
    audio.deviceOpen = audio.deviceTried = 0;
    audio.deviceLost = -1;
    for (int32_t slot = 0; slot < AUDIO_VOICE_COUNT; ++slot) {
        audio.slotVoice[slot] = 0;
        audio.slotSound[slot] = nullptr;
    }
    if (audio.playing) audio.playing->feed = nullptr;
    audio.playing = nullptr;
    audio.musicSerial = 0;
}

const char* noDeviceReason(const AudioSystem& audio) {
    return audio.deviceLost ? "audio device lost" : "no audio device";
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
    if (audio.deviceOpen && audioDeviceLost()) startOver(audio);
    if (audio.deviceOpen) return true;
    if (audio.deviceTried) {
        setSoundFailureReason(noDeviceReason(audio));
        return false;
    }
    audio.deviceTried = -1;
    if (!audio.mixer) audio.mixer = new Mixer;
    if (!openAudioDevice(mixAudio, audio.mixer, audio.format)) {
        setSoundFailureReason(noDeviceReason(audio));
        return false;
    }
    audio.deviceOpen = -1;
    audio.deviceLost = 0;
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
        setSoundFailureReason(noDeviceReason(audio));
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
