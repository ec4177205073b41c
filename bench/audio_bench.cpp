// The sound module's figures:
// - mixing 32 voices of 48 kHz stereo with pan and pitch (effects at 44.1 and 22.05 kHz, mono
//   and stereo, pitches 0.5-2), in 512-frame device buffers, as ns per output frame beside a
//   copy of the same bytes (a buffer of 512 stereo float frames), and as the share of one core
//   that mixing at 48 kHz takes;
// - the latency from playSound to the sound's first sample on the headless device, in frames,
//   against its buffer (the bound is one device buffer, plus a game frame for a sound played
//   from a frame's handlers);
// - a game frame (the engine's per-frame list and 1/60 s of device pulls) with and without
//   music streaming from loop.ogg, so decoding ahead is seen not to stall the frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kst/audio/audio.h"
#include "kst/audio/mixer.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace {

using namespace kst;

constexpr int32_t DEVICE_RATE = 48000;
constexpr int32_t BUFFER_FRAMES = 512;

SoundData* noise(int32_t channels, int32_t rate, int64_t frames, uint32_t seed) {
    SoundData* data = allocateSoundData(channels, rate, frames);
    for (int64_t i = 0; i < frames * channels; ++i) {
        seed = seed * 1664525u + 1013904223u;
        data->samples[i] = static_cast<float>(static_cast<int32_t>(seed) >> 8) / 8388608.0f * 0.02f;
    }
    return data;
}

// A mixer with 32 looping voices started, as the device's thread would see it.
Mixer* mixerWith32Voices(std::vector<SoundData*>& sounds) {
    Mixer* mixer = new Mixer;
    Command rate;
    rate.kind = COMMAND_DEVICE_RATE;
    rate.rate = DEVICE_RATE;
    push(mixer->commands, rate);
    for (int32_t v = 0; v < AUDIO_VOICE_COUNT; ++v) {
        SoundData* sound = noise(1 + v % 2, v % 3 ? 44100 : 22050, 48000, 7u + v);
        sounds.push_back(sound);
        Command start;
        start.kind = COMMAND_START_VOICE;
        start.slot = v;
        start.voice = (v + 1) << 5 | v;
        start.loop = -1;
        start.value = 0.8f;
        start.pan = -1 + 2.0f * v / (AUDIO_VOICE_COUNT - 1);
        start.pitch = 0.5f + 1.5f * (v % 7) / 6;
        start.sound = sound;
        push(mixer->commands, start);
    }
    return mixer;
}

void BM_Mix32Voices(benchmark::State& state) {
    std::vector<SoundData*> sounds;
    Mixer* mixer = mixerWith32Voices(sounds);
    std::vector<float> out(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        mixAudio(out.data(), BUFFER_FRAMES, mixer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BUFFER_FRAMES);
}
BENCHMARK(BM_Mix32Voices);

void BM_CopySameBytes(benchmark::State& state) {
    std::vector<float> from(2 * BUFFER_FRAMES, 0.5f), to(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BUFFER_FRAMES);
}
BENCHMARK(BM_CopySameBytes);

// One game frame at 60 Hz on the headless backend: the per-frame list (which decodes music
// ahead when some plays) and the device pulls the clock's 1/60 s brings. The device is opened
// once, in main.
void BM_GameFrame(benchmark::State& state) {
    Music music = openMusic(KST_TEST_DATA "/audio/loop.ogg");
    if (state.range(0) && playMusic(music, -1) != -1) state.SkipWithError(soundFailureReason());
    double worst = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        fire(engineState().onFrame, 1 / 60.0f);
        headless::advanceClock(1 / 60.0);
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (headless::audioOutput().size() > 2u * DEVICE_RATE * 10) headless::clearAudioOutput();
    }
    state.counters["worst_us"] = worst * 1e6;
    closeMusic(music);
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->ArgName("music")->Unit(benchmark::kMicrosecond);

// Frames from playSound to the first sample on the headless device (opened at clock 0, so
// device frame n plays at n / rate seconds), played at clock readings spread over a buffer.
void printLatency() {
    SoundData* click = noise(1, DEVICE_RATE, 64, 1);
    for (int64_t i = 0; i < 64; ++i) click->samples[i] = 0.5f;
    Sound sound;
    sound.data = click;
    sound.channels = 1;
    sound.rate = DEVICE_RATE;
    sound.frames = 64;
    int64_t worst = 0, total = 0;
    const int32_t trials = 200;
    for (int32_t t = 0; t < trials; ++t) {
        headless::advanceClock(0.0137 + 0.001 * (t % 17));
        const int64_t pulled = headless::audioFramesPulled();
        headless::clearAudioOutput();
        const double at = clockSeconds();
        const int32_t voice = playSound(sound);
        headless::advanceClock(0.05);
        const std::vector<float>& out = headless::audioOutput();
        int64_t first = 0;
        while (2 * first < static_cast<int64_t>(out.size()) && out[2 * first] == 0) ++first;
        const int64_t latency = pulled + first - std::llround(at * DEVICE_RATE);
        worst = std::max(worst, latency);
        total += latency;
        stopVoice(voice);
    }
    std::printf(
        "\nLatency, playSound to first sample, headless device at %d Hz, %d-frame buffers (%d trials):\n"
        "  mean %.1f frames (%.2f ms), worst %lld frames (%.2f ms); bound: one buffer, %d frames (%.2f ms)\n"
        "  SDL device (48 kHz, 512-frame buffers): at most %.2f ms, plus one game frame (16.7 ms at 60 Hz)\n"
        "  for a sound played from a frame's handlers, %.1f ms in all\n",
        DEVICE_RATE, BUFFER_FRAMES, trials, static_cast<double>(total) / trials, 1000.0 * total / trials / DEVICE_RATE,
        static_cast<long long>(worst), 1000.0 * worst / DEVICE_RATE, BUFFER_FRAMES,
        1000.0 * BUFFER_FRAMES / DEVICE_RATE, 1000.0 * 512 / 48000, 1000.0 * 512 / 48000 + 1000.0 / 60);
}

class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.benchmark_name();
            if (!best.count(name) || seconds < best[name]) best[name] = seconds;
        }
    }
    double seconds(const std::string& name) const {
        const auto found = best.find(name);
        return found == best.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    headless::reset();
    headless::setAudioDeviceFormat(DEVICE_RATE, BUFFER_FRAMES);
    if (!audioDeviceRate()) return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    const double mix = summary.seconds("BM_Mix32Voices") / BUFFER_FRAMES * 1e9;
    const double copy = summary.seconds("BM_CopySameBytes") / BUFFER_FRAMES * 1e9;
    if (mix > 0 && copy > 0) {
        std::printf(
            "\nMixing 32 voices, 48 kHz stereo, pan and pitch: %.2f ns per output frame; a copy of the same\n"
            "bytes %.3f ns per frame (mix / copy %.0f); %.3f %% of a core at 48 kHz (target < 1 %%)\n",
            mix, copy, mix / copy, mix * DEVICE_RATE / 1e9 * 100);
    }
    const double still = summary.seconds("BM_GameFrame/music:0");
    const double music = summary.seconds("BM_GameFrame/music:1");
    if (still > 0 && music > 0) {
        std::printf(
            "\nGame frame (1/60 s of sound pulled, the per-frame list fired): %.1f us without music,\n"
            "%.1f us with loop.ogg streaming (ratio %.2f)\n",
            still * 1e6, music * 1e6, music / still);
    }
    printLatency();
    benchmark::Shutdown();
    return 0;
}
