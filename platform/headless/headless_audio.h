#pragma once
// The headless backend's virtual audio device, driven by the headless clock.

namespace kst::headless {

// Pulls every buffer whose start the clock has reached (see headless.h).
void advanceAudio(double clock);
// Back to no device and the default format, for reset().
void resetAudio();

}  // namespace kst::headless
