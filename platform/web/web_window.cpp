#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/web_state.h"

namespace kst {

namespace web {

WebState& state() {
    static WebState instance;
    return instance;
}

}  // namespace web

namespace {

// The page's 2D context and the counters a test or benchmark reads: `presented` frames (one
// per loop iteration) and `shown` frames (those that differed from the one before).
EM_JS(void, showFrameOnCanvas, (const uint8_t* rgba, int32_t width, int32_t height), {
    const stats = Module.kestrune || (Module.kestrune = {presented : 0, shown : 0});
    if (!stats.context) stats.context = document.getElementById('canvas').getContext('2d');
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    stats.context.putImageData(new ImageData(bytes, width, height), 0, 0);
    stats.shown++;
});

EM_JS(void, countPresentedFrame, (), {
    const stats = Module.kestrune || (Module.kestrune = {presented : 0, shown : 0});
    stats.presented++;
});

EM_JS(void, clearCanvas, (), {
    const canvas = document.getElementById('canvas');
    canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
});

EM_JS(void, setPageTitle, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(int32_t, screenWidth, (), { return screen.width; });
EM_JS(int32_t, screenHeight, (), { return screen.height; });

// 0xAARRGGBB words to the canvas's R, G, B, A bytes. The window has no alpha of its own, as
// on the desktop: every pixel is shown opaque.
void convertToCanvas(const ImageBuffer& frame, uint32_t* out) {
    for (int32_t y = 0; y < frame.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(frame.row(y));
        for (int32_t x = 0; x < frame.width; ++x) {
            const uint32_t p = row[x];
            *out++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

void present(web::WebState& s) {
    countPresentedFrame();
    s.lastFrameRepeated = !takeFrameToShow(s.shown, *s.framebuffer);
    if (s.lastFrameRepeated) return;
    s.lastShownAt = clockSeconds();
    convertToCanvas(*s.framebuffer, s.rgba.data());
    showFrameOnCanvas(reinterpret_cast<const uint8_t*>(s.rgba.data()), s.framebuffer->width, s.framebuffer->height);
}

}  // namespace

// A browser enters full screen only from a key press or click: the request waits for the next.
void openWindow(int32_t width, int32_t height, int32_t /*depth*/, int32_t /*pages*/, int32_t flags,
                int32_t /*refresh*/) {
    web::WebState& s = web::state();
    if (s.framebuffer || width <= 0 || height <= 0) return;
    // Worked out wide, so a window too wide for any row simply fails to open.
    const int64_t pitch = (int64_t{width} * 4 + 15) & ~int64_t{15};
    if (pitch > INT32_MAX) return;
    if (emscripten_set_canvas_element_size(web::CANVAS, width, height) != EMSCRIPTEN_RESULT_SUCCESS) return;
    s.framebuffer = allocateImageBuffer(width, height, 4, static_cast<int32_t>(pitch));
    if (!s.framebuffer) return;
    const size_t pixels = static_cast<size_t>(width) * height;
    prepareShownFrame(s.shown, width, height);
    s.rgba.assign(pixels, 0);
    s.flags = flags;
    clearEvents(s.queue);
    web::listenForEvents();
    if (flags & WINDOW_FULL_SCREEN) emscripten_request_fullscreen(web::CANVAS, 1);
}

ImageBuffer* windowFramebuffer() { return web::state().framebuffer; }

// The canvas stays on the page, blank; the page itself says that the program has ended.
void closeWindow() {
    web::WebState& s = web::state();
    if (!s.framebuffer) return;
    web::stopListening();
    std::free(s.framebuffer);
    s.framebuffer = nullptr;
    resetShownFrame(s.shown);
    s.lastFrameRepeated = false;
    s.rgba = {};
    clearCanvas();
}

void setWindowTitle(const char* text) {
    web::WebState& s = web::state();
    s.title = std::string(text ? text : "").substr(0, WINDOW_TITLE_MAX);
    setPageTitle(s.title.c_str());
}

void lockPage() { ++web::state().lockDepth; }

void unlockPage(int32_t /*firstLine*/, int32_t /*lastLine*/) {
    web::WebState& s = web::state();
    if (s.lockDepth > 0) --s.lockDepth;
    if (s.framebuffer) present(s);
}

// A page sees one display: the screen it is on, at its size in CSS pixels.
int32_t nextDisplayMode(int32_t depth) {
    web::WebState& s = web::state();
    if (depth > 0) {
        std::vector<std::pair<int32_t, int32_t>> modes;
        if (screenWidth() > 0 && screenHeight() > 0) modes.emplace_back(screenWidth(), screenHeight());
        startDisplayModeListing(s.modeCursor, std::move(modes));
    }
    return nextDisplayModeInListing(s.modeCursor);
}

}  // namespace kst
