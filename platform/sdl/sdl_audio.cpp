// The SDL audio device: 48 kHz stereo float, in buffers of 512 frames, whatever the sound card
// takes (SDL converts). SDL calls the pull from its own audio thread.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace kst {

namespace {

constexpr int32_t DEVICE_RATE = 48000;
constexpr int32_t DEVICE_BUFFER_FRAMES = 512;

struct SdlAudio {
    SDL_AudioDeviceID device = 0;
    AudioPullFunction pull = nullptr;
    void* context = nullptr;
};

SdlAudio& audio() {
    static SdlAudio instance;
    return instance;
}

void SDLCALL fillBuffer(void* userdata, Uint8* stream, int length) {
    const SdlAudio& a = *static_cast<SdlAudio*>(userdata);
    a.pull(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)), a.context);
}

// Once per process, as the game runs on silently.
void sayNoDevice(const char* why) {
    static bool told = false;
    if (!told) std::fprintf(stderr, "kestrune: no audio device (%s); sound is off\n", why);
    told = true;
}

}  // namespace

int32_t openAudioDevice(AudioPullFunction pull, void* context, AudioDeviceFormat& format) {
    SdlAudio& a = audio();
    if (a.device || !pull) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoDevice(SDL_GetError());
        return 0;
    }
    // The dummy driver takes sound and plays nothing: no device, said as such.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sayNoDevice("SDL's dummy audio driver");
        return 0;
    }
    a.pull = pull;
    a.context = context;
    SDL_AudioSpec wanted{};
    wanted.freq = DEVICE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = fillBuffer;
    wanted.userdata = &a;
    SDL_AudioSpec obtained{};
    a.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!a.device) {
        sayNoDevice(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    format.rate = obtained.freq;
    format.bufferFrames = obtained.samples;
    SDL_PauseAudioDevice(a.device, 0);
    return -1;
}

int32_t audioDeviceLost() {
    const SdlAudio& a = audio();
    return a.device && SDL_GetAudioDeviceStatus(a.device) == SDL_AUDIO_STOPPED ? -1 : 0;
}

void closeAudioDevice() {
    SdlAudio& a = audio();
    if (!a.device) return;
    SDL_CloseAudioDevice(a.device);  // waits for a pull under way
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.device = 0;
}

}  // namespace kst
