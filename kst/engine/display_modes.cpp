/*
 * Collects the platform's display modes into one growing malloc block and formats a mode as text.
 * Moves empty their source, and declaring them rules out copying, so each block is freed once.
 */
#include <cstdlib>
#include <utility>

#include "kst/engine/engine.h"

namespace kst {

DisplayModeList::~DisplayModeList() { std::free(modes); }

DisplayModeList::DisplayModeList(DisplayModeList&& other) noexcept
    : count(std::exchange(other.count, 0)), modes(std::exchange(other.modes, nullptr)) {}

DisplayModeList& DisplayModeList::operator=(DisplayModeList&& other) noexcept {
    if (this != &other) {
        std::free(modes);
        count = std::exchange(other.count, 0);
        modes = std::exchange(other.modes, nullptr);
    }
    return *this;
}

DisplayModeList listDisplayModes() {
    DisplayModeList list;
    for (int32_t v = nextDisplayMode(32); v != 0; v = nextDisplayMode(0)) {
        // On failure realloc leaves the old block intact and still owned by the list, so the modes
        // found so far are returned.
        auto* grown = static_cast<DisplayMode*>(std::realloc(list.modes, sizeof(DisplayMode) * (list.count + 1)));
        if (!grown) break;
        list.modes = grown;
        // Width sits in the upper 16 bits and height in the lower: 0x07800438 is 1920 by 1080.
        list.modes[list.count++] = DisplayMode{v >> 16, v & 0xFFFF};
    }
    return list;
}

std::string displayModeText(const DisplayMode& mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height);
}

}  // namespace kst
