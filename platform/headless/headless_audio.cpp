/*
 * Stands in for a sound card whose only drive is the headless clock. openAudioDevice keeps the
 * caller's pull function and takes the first buffer; later clock changes reach advanceAudio, which
 * works out how many buffers are due and appends them to the output tests read. Pulls run inside
 * the call that moves the clock, on its thread.
 */
#include "platform/headless/headless_audio.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"

namespace kst {

namespace {

constexpr double LONGEST_PULL_SECONDS = 60;

struct HeadlessAudio {
    bool available = true;
    int32_t rate = 48000;
    int32_t bufferFrames = 256;
    bool open = false;
    bool lost = false;
    AudioPullFunction pull = nullptr;
    void* context = nullptr;
    double openedAt = 0;
    int64_t buffersPulled = 0;
    int64_t framesPulled = 0;
    std::vector<float> output;
};

HeadlessAudio& audio() {
    static HeadlessAudio instance;
    return instance;
}

void pullOneBuffer(HeadlessAudio& a) {
    const size_t at = a.output.size();
    // Two floats a frame, so 256 frames add 512. Resizing may move the storage, hence the offset
    // is kept and the pointer taken afterwards.
    a.output.resize(at + 2 * static_cast<size_t>(a.bufferFrames));
    a.pull(a.output.data() + at, a.bufferFrames, a.context);
    ++a.buffersPulled;
    a.framesPulled += a.bufferFrames;
}

}  // namespace

int32_t openAudioDevice(AudioPullFunction pull, void* context, AudioDeviceFormat& format) {
    HeadlessAudio& a = audio();
    if (a.open || !pull) return 0;
    if (!a.available) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "kestrune: no audio device (the headless one is switched off); sound is off\n");
        told = true;
        return 0;
    }
    a.open = true;
    a.lost = false;
    a.pull = pull;
    a.context = context;
    a.openedAt = clockSeconds();
    a.buffersPulled = 0;
    a.framesPulled = 0;
    a.output.clear();
    // Filled in before the first pull, so the callback may already rely on the format.
    format.rate = a.rate;
    format.bufferFrames = a.bufferFrames;
    // The first buffer starts at once, as a real device asks for its first buffer on opening.
    pullOneBuffer(a);
    return -1;
}

// A device the backend's reset took away counts as lost too.
int32_t audioDeviceLost() { return audio().lost || !audio().open ? -1 : 0; }

// The output and frame count stay readable until the next opening clears them.
void closeAudioDevice() {
    HeadlessAudio& a = audio();
    a.open = false;
    a.pull = nullptr;
}

namespace headless {

void advanceAudio(double clock) {
    HeadlessAudio& a = audio();
    if (!a.open || a.lost) return;
    // The 1 is the buffer due at opening. At 48000 Hz with 256 frames, 0.01 s gives floor(1.875) +
    // 1 = 2, so one more is pulled.
    const double due = std::floor((clock - a.openedAt) * a.rate / a.bufferFrames) + 1;
    // Written as a negation so that a NaN result returns as well.
    if (!(due > static_cast<double>(a.buffersPulled))) return;
    // At the default format this is 60 · 48000 / 256 = 11250 buffers.
    const double longest = std::ceil(LONGEST_PULL_SECONDS * a.rate / a.bufferFrames);
    const double wanted = due - static_cast<double>(a.buffersPulled);
    const int64_t count = static_cast<int64_t>(wanted < longest ? wanted : longest);
    for (int64_t i = 0; i < count; ++i) pullOneBuffer(a);
    a.buffersPulled = static_cast<int64_t>(due);  // a longer jump is skipped
}

void resetAudio() { audio() = HeadlessAudio{}; }

void setAudioDeviceAvailable(bool available) { audio().available = available; }

// A value of 0 or less leaves that setting alone. Call it before opening, as the opener is told
// the format only then.
void setAudioDeviceFormat(int32_t rate, int32_t bufferFrames) {
    if (rate > 0) audio().rate = rate;
    if (bufferFrames > 0) audio().bufferFrames = bufferFrames;
}

const std::vector<float>& audioOutput() { return audio().output; }

void clearAudioOutput() { audio().output.clear(); }

int64_t audioFramesPulled() { return audio().framesPulled; }

void loseAudioDevice() {
    audio().lost = true;
    // Needed as well as the lost mark, which openAudioDevice would clear on a new opening.
    audio().available = false;
}

}  // namespace headless

}  // namespace kst
