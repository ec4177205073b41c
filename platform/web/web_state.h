#pragma once
// State shared by the web backend's units: the framebuffer the engine draws into, the frame
// last shown on the page's canvas, the event queue and what the browser told of the pointer.
// The page is build-web/index.html: one canvas with the id "canvas".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/display_mode_cursor.h"
#include "platform/common/event_queue.h"
#include "platform/common/shown_frame.h"
#include "platform/platform.h"

namespace kst::web {

inline constexpr const char* CANVAS = "#canvas";

struct WebState {
    ImageBuffer* framebuffer = nullptr;
    ShownFrame shown;            // the frame on the canvas, to skip a repeat
    std::vector<uint32_t> rgba;  // the same frame as the canvas takes it: R, G, B, A bytes
    std::string title;
    int32_t flags = 0;
    int32_t lockDepth = 0;
    EventQueue queue;
    int32_t pointerX = 0, pointerY = 0, buttons = 0;
    int32_t wheel = 0, horizontalWheel = 0;
    double wheelRest = 0, horizontalWheelRest = 0;  // wheel travel short of a whole notch
    double lastPressTime = 0;
    int32_t lastPressButton = 0, lastPressX = 0, lastPressY = 0;
    DisplayModeCursor modeCursor;
};

WebState& state();

// Registers the html5.h callbacks that fill the queue.
void listenForEvents();

}  // namespace kst::web
