#pragma once
// State shared by the web backend's units: the framebuffer the engine draws into, the frame
// last shown on the page's canvas, the event queue and what the browser told of the pointer.
// The page is build-web/index.html: one canvas with the id "canvas".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/display_mode_cursor.h"
#include "platform/common/event_queue.h"
#include "platform/common/frame_pacer.h"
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
    bool mouseInside = false;        // a mouse pointer is over the canvas
    bool lastFrameRepeated = false;  // the last unlock found the frame on the canvas unchanged
    double lastShownAt = 0;          // clockSeconds() when a frame last went onto the canvas
    DisplayModeCursor modeCursor;
    FramePacer pacer;  // when the next frame that shows a new picture is due
};

WebState& state();

inline Event makeEvent(int32_t kind) {
    Event event{};
    event.kind = kind;
    return event;
}

// Queues an event and wakes the frame loop if it sleeps on a still picture.
void queueEvent(WebState& s, const Event& event);

// Registers the listeners that fill the queue (keys, focus and the wheel through html5.h, the
// pointer in web_pointer.cpp), and removes them all.
void listenForEvents();
void stopListening();
void listenForPointer();
void stopListeningForPointer();

// Samples the browser's pads and queues what changed (web_pads.cpp); once a frame, from
// pollEvent.
void pollPads(WebState& s);

// Keeps the audio device's ring filled (web_audio.cpp); the frame loop's sleep calls it.
void pumpAudio();

}  // namespace kst::web
