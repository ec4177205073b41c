#include "kst/overlay/frame_overlay.h"

#include <algorithm>
#include <cstdio>

#include "kst/engine/engine.h"
#include "kst/engine/frame_pacing.h"
#include "kst/font/bitmap_font.h"
#include "kst/font/text.h"
#include "kst/imaging/draw.h"
#include "kst/overlay/frame_figures_font.h"

namespace kst {

namespace {

constexpr int32_t MARGIN = 4, PADDING = 4;
constexpr int32_t GRAPH_SAMPLES = 64, BAR_WIDTH = 2, GRAPH_HEIGHT = 24;
constexpr int32_t BOX_WIDTH = GRAPH_SAMPLES * BAR_WIDTH + 2 * PADDING;
constexpr uint32_t BOX_COLOUR = 0xFF101010, TEXT_COLOUR = 0xFFF0F0F0, GUIDE_COLOUR = 0xFF505050;
constexpr uint32_t ON_TIME_COLOUR = 0xFF40C060, LATE_COLOUR = 0xFFE04040;
// The figures change four times a second: often enough to read, and a still picture under
// them stays nearly still (every change is a frame to show).
constexpr double REFRESH_SECONDS = 0.25;

struct Overlay {
    bool shown = false;
    bool frameHandlerAdded = false;
    BitmapFont* font = nullptr;  // loaded on the first frame drawn (glyph sheets need the window)
    double refreshedAt = -1;
    char lines[2][64] = {};
    double times[GRAPH_SAMPLES] = {};
    int32_t timeCount = 0;
};

// Constructed on first use, never torn down (the loop may still run while the program exits).
Overlay& overlay() {
    static Overlay* const state = new Overlay;
    return *state;
}

void takeFigures(Overlay& o) {
    const FrameStatistics f = frameStatistics();
    std::snprintf(o.lines[0], sizeof o.lines[0], "%3d fps %5.1f ms", f.framesInLastSecond, f.medianSeconds * 1000);
    std::snprintf(o.lines[1], sizeof o.lines[1], "p99 %5.1f late %lld", f.percentile99Seconds * 1000,
                  static_cast<long long>(f.lateFrames));
    o.timeCount = recentFrameTimes(o.times, GRAPH_SAMPLES);
}

// Bars of the recent frame times, the newest on the right; the box's height is two refresh
// periods, with a guide at one. A bar is red past one and a half periods: a late frame.
void drawGraph(const Overlay& o, int32_t left, int32_t top) {
    const double period = 1.0 / (frameRateLimit() > 0 ? frameRateLimit() : displayRefreshRate());
    const int32_t bottom = top + GRAPH_HEIGHT - 1;
    drawBox(nullptr, left, top + GRAPH_HEIGHT / 2, left + GRAPH_SAMPLES * BAR_WIDTH - 1, top + GRAPH_HEIGHT / 2,
            GUIDE_COLOUR, 1);
    for (int32_t i = 0; i < o.timeCount; ++i) {
        const double share = std::min(o.times[i] / (2 * period), 1.0);
        const int32_t height = std::max(1, static_cast<int32_t>(share * GRAPH_HEIGHT));
        const int32_t x = left + (GRAPH_SAMPLES - o.timeCount + i) * BAR_WIDTH;
        drawBox(nullptr, x, bottom - height + 1, x + BAR_WIDTH - 1, bottom,
                o.times[i] > 1.5 * period ? LATE_COLOUR : ON_TIME_COLOUR, 1);
    }
}

void drawOverlay(Overlay& o) {
    if (!o.font) o.font = new BitmapFont(FRAME_FIGURES_FONT, static_cast<int64_t>(FRAME_FIGURES_FONT_SIZE));
    if (!o.font->glyphSheet.buffer) return;  // the library's own bytes: only out of memory fails
    const double now = clockSeconds();
    if (o.refreshedAt < 0 || now - o.refreshedAt >= REFRESH_SECONDS || now < o.refreshedAt) {
        takeFigures(o);
        o.refreshedAt = now;
    }
    const int32_t lineHeight = fontTextHeight(*o.font, "0");
    const int32_t left = engineState().windowWidth - MARGIN - BOX_WIDTH, top = MARGIN;
    const int32_t graphTop = top + PADDING + 2 * lineHeight + PADDING;
    drawBox(nullptr, left, top, left + BOX_WIDTH - 1, graphTop + GRAPH_HEIGHT + PADDING - 1, BOX_COLOUR, 1);
    Image window;
    for (int32_t line = 0; line < 2; ++line)
        drawFontTextColoured(*o.font, o.lines[line], window, left + PADDING, top + PADDING + line * lineHeight,
                             TEXT_COLOUR);
    drawGraph(o, left + PADDING, graphTop);
}

// Once a frame, after the screen's update and before the frame is shown.
void drawOverlayOnFrame(float /*elapsed*/) {
    Overlay& o = overlay();
    if (o.shown && windowFramebuffer()) drawOverlay(o);
}

}  // namespace

void showFrameStatistics(int32_t on) {
    Overlay& o = overlay();
    if (!o.frameHandlerAdded) {
        add(engineState().onFrame, drawOverlayOnFrame);
        o.frameHandlerAdded = true;
    }
    if ((on != 0) == o.shown) return;
    o.shown = on != 0;
    o.refreshedAt = -1;
    requestRedraw();  // a hidden box is drawn over by the screen
}

int32_t frameStatisticsShown() { return overlay().shown ? -1 : 0; }

}  // namespace kst
