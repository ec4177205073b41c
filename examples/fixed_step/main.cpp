// Two balls falling and bouncing under the same fixed step of 20 steps a second: the left one
// drawn where the last step left it, the right one between its last two states. The left one
// jerks from step to step; the right one moves smoothly at the display's rate.
//
//   example-fixed-step [--unpaced] [--figures SECONDS]
//
// F3 shows the frame figures, Escape ends the program.
// --unpaced runs the frame loop as fast as it goes (setFrameRateLimit(0)); --figures ends the
// program after SECONDS and prints the frame statistics of its last second.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kst/engine/engine.h"
#include "kst/engine/fixed_step.h"
#include "kst/engine/frame_pacing.h"
#include "kst/overlay/frame_overlay.h"

namespace {

constexpr int32_t WIDTH = 640, HEIGHT = 480, BALL = 24, FLOOR = HEIGHT - 40;

struct Ball {
    double y = 60, previousY = 60, velocity = 0;
};

kst::FixedStep physics;
Ball ball;
double runFor = 0;  // seconds; 0: until Escape
double ranFor = 0;

void step(Ball& b, double dt) {
    b.previousY = b.y;
    b.velocity += 1200 * dt;
    b.y += b.velocity * dt;
    if (b.y > FLOOR - BALL) {  // bounce off the floor, losing nothing
        b.y = 2 * (FLOOR - BALL) - b.y;
        b.velocity = -b.velocity;
    }
}

void drawBall(int32_t x, double y, uint32_t colour) {
    const int32_t top = static_cast<int32_t>(y + 0.5);
    kst::drawBox(nullptr, x, top, x + BALL - 1, top + BALL - 1, colour, 1);
}

void render(kst::Image&) {
    kst::drawBox(nullptr, 0, 0, WIDTH - 1, HEIGHT - 1, 0xFF101820, 1);
    kst::drawBox(nullptr, 0, FLOOR, WIDTH - 1, HEIGHT - 1, 0xFF3A4A5A, 1);
    drawBall(200, ball.y, 0xFFE05050);  // the last step's state
    const double a = kst::fixedStepInterpolation(physics);
    drawBall(420, ball.previousY + (ball.y - ball.previousY) * a, 0xFF50E070);
}

void printFigures() {
    const kst::FrameStatistics f = kst::frameStatistics();
    std::printf("frames %d in the last second: median %.3f ms, 99th percentile %.3f ms, spread %.3f ms, late %lld\n",
                f.framesInLastSecond, f.medianSeconds * 1000, f.percentile99Seconds * 1000,
                (f.percentile99Seconds - f.medianSeconds) * 1000, static_cast<long long>(f.lateFrames));
}

void update(float elapsed, int32_t kind, kst::Event& event) {
    for (int32_t n = kst::advanceFixedStep(physics, elapsed); n > 0; --n) step(ball, kst::fixedStepSeconds(physics));
    ranFor += elapsed;
    if (runFor > 0 && ranFor >= runFor) {
        printFigures();
        kst::quit(-1);
    }
    if (kind != kst::KEY_DOWN) return;
    if (event.scanCode == kst::SCAN_ESCAPE) kst::quit(-1);
    if (event.scanCode == kst::SCAN_F3) kst::showFrameStatistics(kst::frameStatisticsShown() == 0 ? -1 : 0);
}

void start() {
    physics = kst::makeFixedStep(20, 5);
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, render);
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::setContinuousRedraw(screen, -1);
    kst::switchScreenNow(screen);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unpaced") == 0) kst::setFrameRateLimit(0);
        else if (std::strcmp(argv[i], "--figures") == 0 && i + 1 < argc) runFor = std::atof(argv[++i]);
    }
    kst::setWindowTitle("Kestrune fixed step");
    kst::add(kst::engineState().onStart, start);
    return kst::startEngine(WIDTH, HEIGHT, 0, 4) == -1 ? 0 : 1;
}
