// Cost of the easing curves and of one frame's tween pass. Curves are compared with the
// linear one in the same run; the pass is reported per animated value.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kst/animation/tween/tween.h"
#include "platform/headless/headless.h"

namespace {

constexpr int kSteps = 1024;

// One sweep of the curve over its duration, as a tween would evaluate it frame by frame.
void BM_EasingSweep(benchmark::State& state) {
    const kst::EasingFunction curve = kst::easingFunction(static_cast<int32_t>(state.range(0)));
    state.SetLabel(std::to_string(state.range(0)));
    for (auto _ : state) {
        double value = 0;
        for (int step = 0; step < kSteps; ++step) value = curve(value, step, kSteps, 10, 630);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_EasingSweep)->DenseRange(0, 24);

// One frame's pass over `tweens` running tweens of 4 values each (a transition animates 4).
void BM_UpdateActiveTweens(benchmark::State& state) {
    kst::headless::reset();
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<kst::Tween>> tweens;
    for (int i = 0; i < count; ++i) {
        tweens.push_back(std::make_unique<kst::Tween>());
        kst::initTweenById(*tweens.back(), 4, kst::EASE_IN_OUT_CUBIC);
        for (int32_t v = 1; v <= 4; ++v) kst::setTweenToAt(*tweens.back(), v, 640);
        kst::startTween(*tweens.back(), 1e9);
    }
    kst::Event event{};
    for (auto _ : state) {
        kst::headless::advanceClock(0.001);
        kst::updateActiveTweens(0.f, -1, event);
    }
    state.SetItemsProcessed(state.iterations() * count * 4);
}
BENCHMARK(BM_UpdateActiveTweens)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
