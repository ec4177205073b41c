#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

BlendingRowLoops chooseFastest() {
    if (const BlendingRowLoops loops = avx2RowLoops(); loops.alpha) return loops;
    if (const BlendingRowLoops loops = sse4RowLoops(); loops.alpha) return loops;
    return scalarRowLoops();
}

}  // namespace

const BlendingRowLoops& fastestRowLoops() {
    static const BlendingRowLoops loops = chooseFastest();
    return loops;
}

PutRowLoop rowLoopFor(int32_t mode) {
    switch (mode) {
        case PUT_ALPHA: return fastestRowLoops().alpha;
        case PUT_ADD: return fastestRowLoops().add;
        case PUT_BLEND: return fastestRowLoops().blend;
        default: return scalarRowLoopFor(mode);
    }
}

}  // namespace kst
