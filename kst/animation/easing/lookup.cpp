/*
 * Turns easing ids into curve functions and back through one shared table, whose order therefore
 * fixes the ids.
 */
#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

// Indexed by Easing id.
constexpr EasingFunction CURVES[EASING_COUNT] = {
    easeLinear,     easeInQuad,       easeOutQuad,       easeInOutQuad,   easeInExpo,
    easeOutExpo,    easeInOutExpo,    easeInBounce,      easeOutBounce,   easeInOutBounce,
    easeInElastic,  easeOutElastic,   easeInOutElastic,  easeInBack,      easeOutBack,
    easeInOutBack,  easeInCirc,       easeOutCirc,       easeInOutCirc,   easeInSine,
    easeOutSine,    easeInOutSine,    easeInCubic,       easeOutCubic,    easeInOutCubic,
};

}  // namespace

// Id 0, negative ids and ids past the table all select the linear curve.
EasingFunction easingFunction(int32_t id) {
    if (id < 1 || id >= EASING_COUNT) return easeLinear;
    return CURVES[id];
}

int32_t easingIdOf(EasingFunction curve) {
    for (int32_t id = 1; id < EASING_COUNT; ++id) {
        if (CURVES[id] == curve) return id;
    }
    // Linear itself and a function absent from the table both give 0.
    return 0;
}

}  // namespace kst
