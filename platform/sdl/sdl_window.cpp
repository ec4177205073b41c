#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_state.h"

namespace kst {

namespace sdl {

SdlState& state() {
    static SdlState instance;
    return instance;
}

}  // namespace sdl

namespace {

void releaseWindow(sdl::SdlState& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    std::free(s.framebuffer);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.framebuffer = nullptr;
    resetShownFrame(s.shown);
    s.lastFrameRepeated = false;
    s.outputTooLarge = false;
    s.area = {};
}

// A frame identical to the one on screen is not shown again: uploading and presenting it
// was most of the cost of a loop at rest (bench/cpu-at-rest, the stub demo under Xvfb:
// 39-55 % of a core before, 8-11 % after). The window system asks for the frame again when
// it lost it (exposed, restored, resized), which marks the shown frame stale.
void present(sdl::SdlState& s) {
    if (s.outputTooLarge) return;
    s.lastFrameRepeated = !takeFrameToShow(s.shown, *s.framebuffer);
    if (s.lastFrameRepeated || !s.texture) return;
    s.lastShownAt = clockSeconds();
    SDL_UpdateTexture(s.texture, nullptr, s.framebuffer->pixels(), s.framebuffer->pitch);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    const SDL_Rect area{s.area.x, s.area.y, s.area.width, s.area.height};
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &area);
    SDL_RenderPresent(s.renderer);
    ++s.presentedFrames;
}

SDL_Texture* createFrameTexture(SDL_Renderer* renderer, int32_t width, int32_t height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

// The window at the frame's size times the desktop's whole scale, centred. The desktop tells
// its scale through a window's display, so a hidden window at 1× asks first; at another scale
// the window is made again at its size (X would not place a resized window anew).
SDL_Window* openScaledWindow(const char* title, int32_t width, int32_t height, Uint32 flags) {
    SDL_Window* first = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         flags | SDL_WINDOW_HIDDEN);
    if (!first) return nullptr;
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(first), &usable);
    const int32_t scale = sdl::openingScale(sdl::desktopDotsPerInch(first), usable.w, usable.h, width, height);
    if (scale == 1) {
        SDL_ShowWindow(first);
        return first;
    }
    SDL_DestroyWindow(first);
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale, height * scale, flags);
}

// A software renderer asked to present to a drawable past its largest texture reads out of
// its own buffers (Mesa's llvmpipe at X's largest window, 32767 × 32767), so the window is
// held to what the renderer reports, and to 16384 where it reports nothing.
void limitWindowToRenderer(sdl::SdlState& s) {
    constexpr int32_t UNREPORTED_LIMIT = 16384;
    SDL_RendererInfo info{};
    const bool reported = SDL_GetRendererInfo(s.renderer, &info) == 0;
    s.largestOutputWidth = reported && info.max_texture_width > 0 ? info.max_texture_width : UNREPORTED_LIMIT;
    s.largestOutputHeight = reported && info.max_texture_height > 0 ? info.max_texture_height : UNREPORTED_LIMIT;
    SDL_SetWindowMaximumSize(s.window, s.largestOutputWidth, s.largestOutputHeight);
}

// Without a window manager to honour the largest size, a resize past it is undone here.
bool putBackOversizedWindow(sdl::SdlState& s, int32_t outputWidth, int32_t outputHeight) {
    s.outputTooLarge = outputWidth > s.largestOutputWidth || outputHeight > s.largestOutputHeight;
    if (!s.outputTooLarge) return false;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    // Window coordinates may be smaller than output pixels on a high-density display.
    const double ratio = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
    SDL_SetWindowSize(s.window, static_cast<int>(std::min(outputWidth, s.largestOutputWidth) / ratio),
                      static_cast<int>(std::min(outputHeight, s.largestOutputHeight) / ratio));
    return true;
}

// A window manager may offer full screen for any window that can be resized; a program that
// forbids the switch gets its window back.
void keepOutOfFullScreen(sdl::SdlState& s) {
    const bool forbidden = (s.flags & WINDOW_NO_FULL_SCREEN_TOGGLE) && !(s.flags & WINDOW_FULL_SCREEN);
    if (forbidden && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(s.window, 0);
}

}  // namespace

namespace sdl {

void fitFrameToWindow() {
    SdlState& s = state();
    if (!s.renderer || !s.framebuffer) return;
    keepOutOfFullScreen(s);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight);
    if (putBackOversizedWindow(s, outputWidth, outputHeight)) return;
    s.area = fitFrame(outputWidth, outputHeight, s.framebuffer->width, s.framebuffer->height);
    // Whole multiples keep every pixel a sharp square; a shrunk frame is filtered instead of
    // losing whole rows and columns.
    SDL_SetTextureScaleMode(s.texture, s.area.scale >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    s.shown.stale = true;
}

void recreateTexture() {
    SdlState& s = state();
    if (!s.renderer || !s.framebuffer) return;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = createFrameTexture(s.renderer, s.framebuffer->width, s.framebuffer->height);
    fitFrameToWindow();
}

void windowToFramebuffer(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) {
    SdlState& s = state();
    x = windowX;
    y = windowY;
    if (!s.window || !s.renderer || !s.framebuffer) return;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // On a high-density display the window's coordinates may count fewer units than its pixels.
    const int32_t outputX = frameCoordinate(windowX, 0, windowWidth, outputWidth);
    const int32_t outputY = frameCoordinate(windowY, 0, windowHeight, outputHeight);
    x = frameCoordinate(outputX, s.area.x, s.area.width, s.framebuffer->width);
    y = frameCoordinate(outputY, s.area.y, s.area.height, s.framebuffer->height);
}

void framebufferToWindow(int32_t x, int32_t y, int32_t& windowX, int32_t& windowY) {
    SdlState& s = state();
    windowX = x;
    windowY = y;
    if (!s.window || !s.renderer || !s.framebuffer) return;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight);
    if (outputWidth <= 0 || outputHeight <= 0) return;
    // Twice the framebuffer coordinate plus one is the pixel's middle, in half pixels.
    const int32_t outputX = s.area.x + frameCoordinate(2 * x + 1, 0, 2 * s.framebuffer->width, s.area.width);
    const int32_t outputY = s.area.y + frameCoordinate(2 * y + 1, 0, 2 * s.framebuffer->height, s.area.height);
    windowX = frameCoordinate(outputX, 0, outputWidth, windowWidth);
    windowY = frameCoordinate(outputY, 0, outputHeight, windowHeight);
}

}  // namespace

namespace sdl {

// SDL falls back to video drivers that show nothing (offscreen; dummy and evdev, which is
// dummy with evdev input) when no display answers, and a game then runs unseen. They serve
// only when SDL_VIDEODRIVER names them.
bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    prepareDesktopScaling();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !*asked) {
        std::string shown;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string name = SDL_GetVideoDriver(i);
            if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
            shown += (shown.empty() ? "" : ",") + name;
        }
        if (shown.empty()) {
            SDL_SetError("no video driver that shows a window");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, shown.c_str());
    }
    listenForTouch();
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace sdl

namespace {

// True when SDL's renderer draws through a GL whose rasterizer runs on the CPU (Mesa's
// llvmpipe or softpipe, as on a machine without a GPU or under Xvfb).
bool rasterizesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (!name) return false;
    const std::string text = name;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (text.find(software) != std::string::npos) return true;
    return false;
}

// The renderer that costs least on this machine. Where GL rasterizes on the CPU, SDL's GL
// renderer spends 3.8 ms of CPU (over the driver's threads) to show a 640 × 480 frame, 10 ms
// at 2×; SDL's software renderer, showing through the window system's own shared-memory
// images, 0.3 ms and 2.2 ms (bench/present_bench.cpp under Xvfb). Both scale by whole pixels,
// so the pixels shown are the same. SDL_RENDER_DRIVER, when set, chooses instead.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer || (asked && *asked) || !rasterizesInSoftware(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window system's images, not a GL texture
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return software ? software : SDL_CreateRenderer(window, -1, 0);
}

// Opens the window, its renderer, the streaming texture and the framebuffer; on failure,
// releases what was made and returns the reason.
std::string createWindow(sdl::SdlState& s, int32_t width, int32_t height, int32_t flags) {
    if (width <= 0 || height <= 0) return "the size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    // Worked out wide, so a window too wide for any row fails before SDL is asked for it.
    const int64_t pitch = (int64_t{width} * 4 + 15) & ~int64_t{15};
    if (pitch > INT32_MAX) return "the width " + std::to_string(width) + " is too wide for a row of pixels";
    if (!sdl::initVideo()) return SDL_GetError();
    // The window can be resized and maximised: the frame keeps its size and is shown scaled.
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (flags & WINDOW_FULL_SCREEN) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = openScaledWindow(s.title.c_str(), width, height, windowFlags);
    if (s.window) s.renderer = createRenderer(s.window);
    if (s.renderer) limitWindowToRenderer(s);
    if (s.renderer) s.texture = createFrameTexture(s.renderer, width, height);
    if (!s.texture) {
        std::string reason = SDL_GetError();
        releaseWindow(s);
        return reason;
    }
    s.framebuffer = allocateImageBuffer(width, height, 4, static_cast<int32_t>(pitch));
    if (!s.framebuffer) {
        releaseWindow(s);
        return "out of memory for the framebuffer";
    }
    return {};
}

// What the user needs when no display was found: which variables were looked at.
std::string displayHint() {
#ifdef _WIN32
    return {};  // a Windows session always has its desktop: SDL's reason says it all
#else
    if (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")) return {};
    return " (DISPLAY and WAYLAND_DISPLAY are not set)";
#endif
}

}  // namespace

// A window that cannot open is the one failure a user must hear about: the game would end
// at once without a word. One line on standard error gives SDL's reason.
void openWindow(int32_t width, int32_t height, int32_t /*depth*/, int32_t /*pages*/, int32_t flags,
                int32_t /*refresh*/) {
    sdl::SdlState& s = sdl::state();
    if (s.window) return;
    const std::string failure = createWindow(s, width, height, flags);
    if (!failure.empty()) {
        std::fprintf(stderr, "Kestrune: the window could not open: %s%s\n", failure.c_str(), displayHint().c_str());
        std::fflush(stderr);
        return;
    }
    prepareShownFrame(s.shown, width, height);
    sdl::fitFrameToWindow();
    s.flags = flags;
    clearEvents(s.queue);
    sdl::startPads();
    sdl::resetTextInput();
    sdl::endProgramOnLostDisplay();
}

ImageBuffer* windowFramebuffer() { return sdl::state().framebuffer; }

void closeWindow() { releaseWindow(sdl::state()); }

void setWindowTitle(const char* text) {
    sdl::SdlState& s = sdl::state();
    s.title = std::string(text ? text : "").substr(0, WINDOW_TITLE_MAX);
    if (s.window) SDL_SetWindowTitle(s.window, s.title.c_str());
}

void lockPage() { ++sdl::state().lockDepth; }

void unlockPage(int32_t /*firstLine*/, int32_t /*lastLine*/) {
    sdl::SdlState& s = sdl::state();
    if (s.lockDepth > 0) --s.lockDepth;
    if (s.framebuffer) present(s);
}

int32_t nextDisplayMode(int32_t depth) {
    sdl::SdlState& s = sdl::state();
    if (depth > 0) {
        std::vector<std::pair<int32_t, int32_t>> modes;
        if (sdl::initVideo()) {
            const int count = SDL_GetNumDisplayModes(0);
            for (int i = 0; i < count; ++i) {
                SDL_DisplayMode mode;
                if (SDL_GetDisplayMode(0, i, &mode) == 0 && SDL_BYTESPERPIXEL(mode.format) == 4)
                    modes.emplace_back(mode.w, mode.h);
            }
        }
        startDisplayModeListing(s.modeCursor, std::move(modes));
    }
    return nextDisplayModeInListing(s.modeCursor);
}

void sdl::toggleFullScreen() {
    sdl::SdlState& s = sdl::state();
    const bool full = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace kst
