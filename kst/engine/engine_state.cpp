#include "kst/engine/engine.h"

namespace kst {

const ListOrigin LEAVE_LIST_ORIGIN{196, "kst/engine"};
const ListOrigin RENDER_LIST_ORIGIN{197, "kst/engine"};
const ListOrigin UPDATE_LIST_ORIGIN{198, "kst/engine"};
const ListOrigin QUIT_LIST_ORIGIN{232, "kst/engine"};

Engine& engineState() {
    static Engine engine;
    return engine;
}

}  // namespace kst
