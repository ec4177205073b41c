#include "kst/engine/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "kst/engine/engine_internal.h"
#include "kst/engine/frame_clock.h"

namespace kst {

namespace {

// Frame times kept for the graph of recentFrameTimes, however fast the loop runs.
constexpr size_t HISTORY = 240;
// A frame later than this many refresh periods missed its refresh.
constexpr double LATE_PERIODS = 1.5;

struct ShownFrame {
    double endedAt = 0;  // clock seconds at the end of its sleep
    double seconds = 0;
};

struct Pacing {
    int32_t limit = FRAME_RATE_OF_DISPLAY;
    std::vector<int32_t> animating;  // by screen index; a screen past the end does not animate
    bool frameHandlerAdded = false;
    double lastEndedAt = -1;  // the previous frame's end; -1 before the first
    bool previousShown = false;
    int64_t shown = 0;
    int64_t late = 0;
    double lastSeconds = 0;
    std::deque<ShownFrame> lastSecond;  // the frames shown in the second up to the last one
    std::deque<double> history;         // the last HISTORY frame times
};

// Constructed on first use, never torn down (the loop may still run while the program exits).
Pacing& pacing() {
    static Pacing* const state = new Pacing;
    return *state;
}

double refreshPeriod(int32_t limit) { return 1.0 / (limit > 0 ? limit : displayRefreshRate()); }

void countShownFrame(Pacing& p, double endedAt, double seconds) {
    ++p.shown;
    if (p.previousShown && seconds > LATE_PERIODS * refreshPeriod(p.limit)) ++p.late;
    p.lastSeconds = seconds;
    p.lastSecond.push_back({endedAt, seconds});
    while (p.lastSecond.front().endedAt <= endedAt - 1) p.lastSecond.pop_front();
    p.history.push_back(seconds);
    if (p.history.size() > HISTORY) p.history.pop_front();
}

// The value below which `fraction` of the sorted times lie, by nearest rank.
double nearestRank(const std::vector<double>& sorted, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double median(const std::vector<double>& sorted) {
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

bool animates(const Pacing& p, int32_t screen) {
    return screen >= 0 && static_cast<size_t>(screen) < p.animating.size() && p.animating[screen] != 0;
}

// Once a frame, after the screen's update: the next frame renders a screen that animates.
void redrawAnimatingScreen(float /*elapsed*/) {
    if (animates(pacing(), engineState().currentScreen)) requestRedraw();
}

}  // namespace

void paceFrame() {
    Pacing& p = pacing();
    const bool shown = lastFrameShown() != 0;
    sleepAfterFrame(p.limit);
    const double now = clockSeconds();
    if (shown && p.lastEndedAt >= 0) countShownFrame(p, now, now - p.lastEndedAt);
    p.previousShown = shown;
    p.lastEndedAt = now;
}

void setFrameRateLimit(int32_t hertz) { pacing().limit = hertz < 0 ? FRAME_RATE_OF_DISPLAY : hertz; }

int32_t frameRateLimit() { return pacing().limit; }

void setContinuousRedraw(int32_t screen, int32_t on) {
    checkScreenIndex("setContinuousRedraw", screen);
    Pacing& p = pacing();
    if (!p.frameHandlerAdded) {
        add(engineState().onFrame, redrawAnimatingScreen);
        p.frameHandlerAdded = true;
    }
    if (p.animating.size() <= static_cast<size_t>(screen)) p.animating.resize(static_cast<size_t>(screen) + 1, 0);
    p.animating[screen] = on != 0 ? -1 : 0;
    if (on != 0 && screen == engineState().currentScreen) requestRedraw();
}

int32_t continuousRedraw(int32_t screen) {
    checkScreenIndex("continuousRedraw", screen);
    return animates(pacing(), screen) ? -1 : 0;
}

FrameStatistics frameStatistics() {
    const Pacing& p = pacing();
    FrameStatistics figures;
    figures.framesShown = p.shown;
    figures.lateFrames = p.late;
    figures.lastFrameSeconds = p.lastSeconds;
    std::vector<double> sorted;
    const double since = clockSeconds() - 1;
    for (const ShownFrame& frame : p.lastSecond)
        if (frame.endedAt > since) sorted.push_back(frame.seconds);
    if (sorted.empty()) return figures;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double seconds : sorted) sum += seconds;
    figures.framesInLastSecond = static_cast<int32_t>(sorted.size());
    figures.meanSeconds = sum / static_cast<double>(sorted.size());
    figures.medianSeconds = median(sorted);
    figures.percentile99Seconds = nearestRank(sorted, 0.99);
    return figures;
}

int32_t recentFrameTimes(double* seconds, int32_t count) {
    const std::deque<double>& history = pacing().history;
    const size_t n = std::min(history.size(), static_cast<size_t>(std::max(count, 0)));
    std::copy(history.end() - static_cast<std::ptrdiff_t>(n), history.end(), seconds);
    return static_cast<int32_t>(n);
}

}  // namespace kst
