#include <emscripten.h>

#include "platform/web/web_state.h"

namespace kst {

namespace {

EM_JS(void, showSystemPointer, (int32_t visible), {
    document.getElementById('canvas').style.cursor = visible ? 'auto' : 'none';
});

}  // namespace

void getPointer(int32_t& x, int32_t& y, int32_t& wheel, int32_t& buttons, int32_t& clip) {
    const web::WebState& s = web::state();
    x = s.pointerX;
    y = s.pointerY;
    wheel = s.wheel;
    buttons = s.buttons;
    clip = 0;
}

// A page cannot move the system pointer. A requested move still queues a pointer-move event,
// at the pointer's real position, so whoever asked for the move (a screen switch nudging the
// pointer to refresh hover states) hears where the pointer is.
void setPointer(int32_t x, int32_t y, int32_t visible, int32_t /*clip*/) {
    web::WebState& s = web::state();
    if (visible != -1) showSystemPointer(visible != 0);
    if (!s.framebuffer || (x == -1 && y == -1)) return;
    Event event{};
    event.kind = POINTER_MOVE;
    event.x = s.pointerX;
    event.y = s.pointerY;
    pushEvent(s.queue, event);
}

}  // namespace kst
