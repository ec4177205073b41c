#include <algorithm>
#include <cstdlib>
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
}

void present(sdl::SdlState& s) {
    SDL_UpdateTexture(s.texture, nullptr, s.framebuffer->pixels(), s.framebuffer->pitch);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

}  // namespace

void openWindow(int32_t width, int32_t height, int32_t /*depth*/, int32_t /*pages*/, int32_t flags,
                int32_t /*refresh*/) {
    sdl::SdlState& s = sdl::state();
    if (s.window || width <= 0 || height <= 0) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    const Uint32 windowFlags = (flags & WINDOW_FULL_SCREEN) ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    if (s.window) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (s.renderer) {
        SDL_RenderSetLogicalSize(s.renderer, width, height);
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (s.texture) {
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
        s.framebuffer = allocateImageBuffer(width, height, 4, (width * 4 + 15) & ~15);
    }
    if (!s.framebuffer) {
        releaseWindow(s);
        return;
    }
    s.flags = flags;
    clearEvents(s.queue);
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
        if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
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
