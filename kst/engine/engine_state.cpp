#include "kst/engine/engine_internal.h"

namespace kst {

const ListOrigin LEAVE_LIST_ORIGIN{196, "kst/engine", "LeaveEventList"};
const ListOrigin RENDER_LIST_ORIGIN{197, "kst/engine", "RenderEventList"};
const ListOrigin UPDATE_LIST_ORIGIN{198, "kst/engine", "UpdateEventList"};
const ListOrigin QUIT_LIST_ORIGIN{232, "kst/engine", "QuitEventList"};
const ListOrigin FRAME_LIST_ORIGIN{233, "kst/engine", "FrameEventList"};

// Never destroyed: a program that ends from inside a handler (exit from an update, a
// library's exit on a lost display) still has lists firing, whose locks their teardown would
// wait on for good. The process gives the memory back.
Engine& engineState() {
    static Engine* const engine = new Engine;
    return *engine;
}

EngineInternals& engineInternals() {
    static EngineInternals* const internals = new EngineInternals;
    return *internals;
}

}  // namespace kst
