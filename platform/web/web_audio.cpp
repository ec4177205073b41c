// The web page's audio device: a Web Audio context at the browser's rate, whose script
// processor plays stereo frames from a ring the frame loop keeps filled. Browsers start a
// context only from a key press or a click, so it starts on the first one. A page has no
// thread of its own for sound: the mixer runs in the frame loop's sleep, where it tops the
// ring up to AHEAD_FRAMES (the page's sound lags by that much, about 85 ms at 48 kHz); until
// the context runs, the frames the clock has brought are mixed and dropped, so what was played
// meanwhile is not heard late.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "platform/web/web_state.h"

namespace kst {

namespace {

constexpr int32_t PROCESSOR_FRAMES = 1024;
constexpr int32_t RING_FRAMES = 16384;
constexpr int32_t AHEAD_FRAMES = 4096;
constexpr int32_t PULL_FRAMES = 1024;

struct WebAudio {
    bool open = false;
    AudioPullFunction pull = nullptr;
    void* context = nullptr;
    int32_t rate = 0;
    double pumpedAt = 0;  // clockSeconds() at the last pump while the context was not running
    std::vector<float> block = std::vector<float>(2 * PULL_FRAMES);
};

WebAudio& audio() {
    static WebAudio instance;
    return instance;
}

// The graph: context → script processor → speakers; Module.kestruneAudio holds the ring (and,
// when a test sets `capture` to an array, every block the processor played).
EM_JS(int32_t, openAudioGraph, (int32_t processorFrames, int32_t ringFrames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context();
    } catch (error) {
        return 0;
    }
    const audio = {context, ring : new Float32Array(2 * ringFrames), ringFrames, read : 0, written : 0, capture : null};
    const node = context.createScriptProcessor(processorFrames, 0, 2);
    node.onaudioprocess = (event) => {
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        for (let i = 0; i < left.length; ++i) {
            if (audio.read < audio.written) {
                const at = 2 * (audio.read % audio.ringFrames);
                left[i] = audio.ring[at];
                right[i] = audio.ring[at + 1];
                ++audio.read;
            } else {
                left[i] = 0;
                right[i] = 0;
            }
        }
        if (audio.capture) audio.capture.push([ left.slice(), right.slice() ]);
    };
    node.connect(context.destination);
    audio.node = node;
    const start = () => {
        if (context.state === 'suspended') context.resume();
    };
    for (const kind of['keydown', 'mousedown', 'pointerdown', 'touchend']) window.addEventListener(kind, start, true);
    Module.kestruneAudio = audio;
    return context.sampleRate;
});

EM_JS(int32_t, audioGraphState, (), {
    const audio = Module.kestruneAudio;
    if (!audio) return 0;
    return audio.context.state === 'running' ? 1 : audio.context.state === 'closed' ? 2 : 0;
});

// Frames the ring lacks to reach `ahead` frames ahead of the processor.
EM_JS(int32_t, audioFramesWanted, (int32_t ahead), {
    const audio = Module.kestruneAudio;
    return Math.max(0, ahead - (audio.written - audio.read));
});

EM_JS(void, queueAudioFrames, (const float* frames, int32_t count), {
    const audio = Module.kestruneAudio;
    const source = HEAPF32.subarray(frames >> 2, (frames >> 2) + 2 * count);
    for (let i = 0; i < count; ++i) {
        const at = 2 * ((audio.written + i) % audio.ringFrames);
        audio.ring[at] = source[2 * i];
        audio.ring[at + 1] = source[2 * i + 1];
    }
    audio.written += count;
});

EM_JS(void, closeAudioGraph, (), {
    const audio = Module.kestruneAudio;
    if (!audio) return;
    audio.node.disconnect();
    audio.context.close();
    Module.kestruneAudio = null;
});

void pullInto(WebAudio& a, int32_t frames, bool play) {
    while (frames > 0) {
        const int32_t count = frames < PULL_FRAMES ? frames : PULL_FRAMES;
        a.pull(a.block.data(), count, a.context);
        if (play) queueAudioFrames(a.block.data(), count);
        frames -= count;
    }
}

}  // namespace

int32_t openAudioDevice(AudioPullFunction pull, void* context, AudioDeviceFormat& format) {
    WebAudio& a = audio();
    if (a.open || !pull) return 0;
    const int32_t rate = openAudioGraph(PROCESSOR_FRAMES, RING_FRAMES);
    if (rate <= 0) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "kestrune: no audio device (the browser has no Web Audio); sound is off\n");
        told = true;
        return 0;
    }
    a.open = true;
    a.pull = pull;
    a.context = context;
    a.rate = rate;
    a.pumpedAt = clockSeconds();
    format.rate = rate;
    format.bufferFrames = PROCESSOR_FRAMES;
    return -1;
}

int32_t audioDeviceLost() { return audio().open && audioGraphState() == 2 ? -1 : 0; }

void closeAudioDevice() {
    WebAudio& a = audio();
    if (!a.open) return;
    closeAudioGraph();
    a.open = false;
}

namespace web {

void pumpAudio() {
    WebAudio& a = audio();
    if (!a.open) return;
    const int32_t graph = audioGraphState();
    const double now = clockSeconds();
    if (graph == 1) {
        pullInto(a, audioFramesWanted(AHEAD_FRAMES), true);
    } else if (graph == 0) {
        const double due = (now - a.pumpedAt) * a.rate;
        pullInto(a, static_cast<int32_t>(due < a.rate ? due : a.rate), false);
    }
    a.pumpedAt = now;
}

}  // namespace web

}  // namespace kst
