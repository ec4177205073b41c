// The sound board on the headless backend, for its README picture and as a check of what it
// plays: the low blip's button clicked near its right edge while the music plays, the window
// written as a PNG a moment later, and the sound the headless device took in that moment
// held to being louder on the right than on the left (the music alone is centred).
//
//   sound-board-frame OUT.png   (run from beside sounds/ and fonts/)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"
#include "png_write.h"

namespace {

// Root-mean-square of one channel over the output's last `frames` frames.
double loudness(int32_t channel, int64_t frames) {
    const std::vector<float>& out = kst::headless::audioOutput();
    const int64_t total = static_cast<int64_t>(out.size() / 2);
    double sum = 0;
    for (int64_t f = total - frames; f < total; ++f) sum += out[2 * f + channel] * out[2 * f + channel];
    return std::sqrt(sum / frames);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    kst::headless::reset();
    std::string error;
    double left = 0, right = 0;
    namespace play = kst::gametest;
    const play::Outcome outcome = play::run(
        runSoundBoard,
        {
            play::waitSeconds(0.5),
            play::movePointer(580, 240),
            play::click(),
            play::waitSeconds(0.1),
            play::act([&] {
                left = loudness(0, 4800);
                right = loudness(1, 4800);
                if (!frames::writeRgbPng(argv[1], play::windowPixels(), 640, 480, error))
                    std::fprintf(stderr, "%s\n", error.c_str());
            }),
            play::check("the blip clicked near its right edge sounds on the right", [&] { return right > 2 * left; }),
        });
    std::printf("last 0.1 s: left %.3f, right %.3f (root mean square)\n", left, right);
    if (!outcome.passed) std::fprintf(stderr, "%s\n", outcome.failure.c_str());
    return outcome.passed && error.empty() ? 0 : 1;
}
