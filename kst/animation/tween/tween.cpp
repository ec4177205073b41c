#include "kst/animation/tween/tween.h"

#include <cmath>
#include <cstdlib>

#include "platform/platform.h"

namespace kst {

namespace {

template <typename T>
T* allocateZeroed(int32_t count) {
    if (count < 1) return nullptr;
    void* block = std::calloc(static_cast<size_t>(count), sizeof(T));
    if (!block) fatalError(ERROR_OUT_OF_MEMORY, __LINE__, "kst/animation/tween");
    return static_cast<T*>(block);
}

// A duration that is not a finite number of seconds, or is negative, counts as 0.
double usableDuration(double duration) { return std::isfinite(duration) && duration > 0 ? duration : 0; }

// Written so that any time or duration that is not a finite number ends the tween (the
// fields are open to the owner): such a time would never be up.
bool timeIsUp(const Tween& tween, double now) {
    const double elapsed = now - tween.startTime;
    return !(std::isfinite(elapsed) && std::isfinite(tween.duration) && elapsed < tween.duration);
}

void copyValues(double* target, const double* source, int32_t count) {
    for (int32_t i = 0; i < count; ++i) target[i] = source[i];
}

}  // namespace

Tween::~Tween() { destroyTween(*this); }

void initTween(Tween& tween, int32_t count, EasingFunction curve) {
    destroyTween(tween);
    tween.elapsed = tween.duration = tween.begin = tween.change = tween.startTime = 0;
    tween.finished = 0;
    tween.listIndex = 0;
    tween.count = count < 1 ? 0 : count;
    tween.from = allocateZeroed<double>(tween.count);
    tween.to = allocateZeroed<double>(tween.count);
    tween.values = allocateZeroed<double>(tween.count);
    tween.easing = allocateZeroed<EasingFunction>(tween.count);
    for (int32_t i = 1; i <= tween.count; ++i) setTweenCurveAt(tween, i, curve);
}

void initTweenById(Tween& tween, int32_t count, int32_t easing) { initTween(tween, count, easingFunction(easing)); }

void initSingleTween(Tween& tween, int32_t easing) { initTween(tween, 1, easingFunction(easing)); }

void initSingleTweenWithCurve(Tween& tween, EasingFunction curve) { initTween(tween, 1, curve); }

void destroyTween(Tween& tween) {
    removeActiveTween(tween);
    std::free(tween.from);
    std::free(tween.to);
    std::free(tween.values);
    std::free(tween.easing);
    tween.from = tween.to = tween.values = nullptr;
    tween.easing = nullptr;
    tween.count = 0;
}

int32_t isTweenFinished(const Tween& tween) { return tween.finished; }

void startTween(Tween& tween, double duration) {
    if (tween.count < 1) return;  // nothing to animate: not initialised, or no values
    copyValues(tween.values, tween.from, tween.count);
    tween.startTime = clockSeconds();
    tween.duration = usableDuration(duration);
    tween.finished = 0;
    // A second start while running must not list the tween twice, or it would advance
    // twice per frame.
    removeActiveTween(tween);
    addActiveTween(tween);
}

void updateTween(Tween& tween) {
    if (tween.count < 1) return;
    const double now = clockSeconds();
    if (timeIsUp(tween, now)) {
        removeActiveTween(tween);
        tween.finished = -1;
        copyValues(tween.values, tween.to, tween.count);
        return;
    }
    tween.elapsed = now - tween.startTime;
    for (int32_t i = 0; i < tween.count; ++i) {
        tween.begin = tween.from[i];
        tween.change = tween.to[i] - tween.from[i];
        tween.values[i] = tween.easing[i](tween.values[i], tween.elapsed, tween.duration, tween.begin, tween.change);
    }
}

}  // namespace kst
