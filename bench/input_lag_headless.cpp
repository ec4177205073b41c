// How long input waits behind pointer motion, and whether any of it is lost, on the headless
// backend with a clock the program moves: each frame's update does a set amount of "work"
// (moves the clock), and between frames the events whose time has come are queued, as a
// window's message handling would queue them.
//
//   input_lag_headless
//
// Prints one line per case:
//   - a key pressed behind 40 and 1,000 queued moves: frames until the screen sees it;
//   - a key released behind 40 moves: frames isKeyDown still answers -1;
//   - a key released, then 127 moves: what isKeyDown answers 300 frames later;
//   - a 125 Hz mouse moving for 6 s (750 moves) while Space is pressed 12 times, at 16 and
//     33 ms of work a frame: presses and releases the screen saw, whether in order, the
//     latest press's delay, and where the pointer ended against the last move.
// Each case runs in a process of its own, since the engine runs once per process.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace {

struct Timed {
    double at;
    kst::Event event;
};

struct Seen {
    double at;
    kst::Event event;
    int32_t frame;
};

struct Case {
    std::vector<Timed> script;  // sorted by time
    double workSeconds = 0.001;
    int32_t frames = 300;
    std::function<void(int32_t frame)> eachFrame;  // after the frame's update
};

Case current;
size_t nextScripted = 0;
int32_t frame = 0;
std::vector<Seen> seen;

kst::Event key(int32_t kind) {
    kst::Event e{};
    e.kind = kind;
    e.scanCode = kst::SCAN_SPACE;
    e.character = kind == kst::KEY_UP ? 0 : ' ';
    return e;
}

kst::Event move(int32_t i) {
    kst::Event e{};
    e.kind = kst::POINTER_MOVE;
    e.x = i % 640;
    e.y = (i / 640) % 480;
    e.deltaX = 1;
    return e;
}

void update(float, int32_t kind, kst::Event& event) {
    if (kind != -1) seen.push_back({kst::clockSeconds(), event, frame});
    kst::headless::advanceClock(current.workSeconds);
}

void afterFrame(float) {
    if (current.eachFrame) current.eachFrame(frame);
    while (nextScripted < current.script.size() && current.script[nextScripted].at <= kst::clockSeconds())
        kst::headless::queueEvent(current.script[nextScripted++].event);
    if (++frame == current.frames) kst::quit(-1);
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::add(kst::engineState().onFrame, afterFrame);
    kst::switchScreenNow(screen);
}

void runCase(Case c) {
    kst::headless::reset();
    current = std::move(c);
    kst::add(kst::engineState().onStart, start);
    kst::startEngine(640, 480, 0, 0);
}

// Frame on which the screen first saw `kind`, or -1.
int32_t frameSeen(int32_t kind) {
    for (const Seen& s : seen)
        if (s.event.kind == kind) return s.frame;
    return -1;
}

void keyBehindMoves(int32_t moves) {
    Case c;
    for (int32_t i = 0; i < moves; ++i) c.script.push_back({0, move(i)});
    c.script.push_back({0, key(kst::KEY_DOWN)});
    c.frames = moves + 50;
    runCase(std::move(c));
    const int32_t at = frameSeen(kst::KEY_DOWN);
    std::printf("key pressed behind %d moves: seen %d frames later\n", moves, at < 0 ? -1 : at);
}

void releaseBehindMoves() {
    Case c;
    c.script.push_back({0, key(kst::KEY_DOWN)});
    for (int32_t i = 0; i < 40; ++i) c.script.push_back({0.1, move(i)});
    c.script.push_back({0.1, key(kst::KEY_UP)});
    static int32_t releasedAt = -1, heldFrames = 0;
    c.eachFrame = [](int32_t f) {
        if (releasedAt < 0 && kst::clockSeconds() >= 0.1) releasedAt = f;
        if (releasedAt >= 0 && f > releasedAt && kst::isKeyDown(kst::SCAN_SPACE)) ++heldFrames;
    };
    runCase(std::move(c));
    std::printf("key released behind 40 moves: isKeyDown -1 for %d frames after the release\n", heldFrames);
}

void releaseThenFullRing() {
    Case c;
    c.script.push_back({0, key(kst::KEY_DOWN)});
    c.script.push_back({0.1, key(kst::KEY_UP)});
    for (int32_t i = 0; i < 127; ++i) c.script.push_back({0.1, move(i)});
    static int32_t downAtEnd = 0;
    c.eachFrame = [](int32_t) { downAtEnd = kst::isKeyDown(kst::SCAN_SPACE); };
    c.frames = 400;
    runCase(std::move(c));
    std::printf("key released, then 127 moves: isKeyDown %d 300 frames later\n", downAtEnd);
}

// A 125 Hz mouse for 6 s, Space pressed at 0.25 s + 0.5 s × i and released 0.1 s later.
void busyMouse(int32_t workMilliseconds) {
    Case c;
    for (int32_t i = 0; i < 750; ++i) c.script.push_back({i * 0.008, move(i)});
    std::vector<double> pressedAt;
    for (int32_t i = 0; i < 12; ++i) {
        pressedAt.push_back(0.25 + 0.5 * i);
        kst::Event press = key(kst::KEY_DOWN);
        press.character = 'a' + i;  // tells the presses apart
        c.script.push_back({0.25 + 0.5 * i, press});
        c.script.push_back({0.35 + 0.5 * i, key(kst::KEY_UP)});
    }
    std::stable_sort(c.script.begin(), c.script.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    c.workSeconds = workMilliseconds / 1000.0;
    c.frames = static_cast<int32_t>(8.0 / (c.workSeconds + 0.001));
    runCase(std::move(c));
    int32_t presses = 0, releases = 0;
    bool inOrder = true;
    int32_t expected = kst::KEY_DOWN;
    double worstDelay = 0;
    kst::Event lastMove{};
    for (const Seen& s : seen) {
        if (s.event.kind == kst::POINTER_MOVE) lastMove = s.event;
        if (s.event.kind != kst::KEY_DOWN && s.event.kind != kst::KEY_UP) continue;
        if (s.event.kind != expected) inOrder = false;
        expected = s.event.kind == kst::KEY_DOWN ? kst::KEY_UP : kst::KEY_DOWN;
        if (s.event.kind == kst::KEY_DOWN) {
            worstDelay = std::max(worstDelay, s.at - pressedAt[s.event.character - 'a']);
            ++presses;
        } else {
            ++releases;
        }
    }
    const kst::Event last = move(749);
    std::printf("750 moves, 12 presses, %d ms of work a frame: %d presses and %d releases seen, %s, latest press "
                "seen %.3f s after it was made (of those seen), pointer ended at (%d, %d), last move (%d, %d)\n",
                workMilliseconds, presses, releases, inOrder ? "in order" : "out of order", worstDelay, lastMove.x,
                lastMove.y, last.x, last.y);
}

void inChild(void (*measure)()) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        measure();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main() {
    inChild([] { keyBehindMoves(40); });
    inChild([] { keyBehindMoves(1000); });
    inChild(releaseBehindMoves);
    inChild(releaseThenFullRing);
    inChild([] { busyMouse(16); });
    inChild([] { busyMouse(33); });
    return 0;
}
