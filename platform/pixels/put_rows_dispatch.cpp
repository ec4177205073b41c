#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

// The plain loops, with each faster build put over them where the processor has it.
BlendingRowLoops chooseFastest() {
    BlendingRowLoops loops = scalarRowLoops();
    if (const BlendingRowLoops faster = sse4RowLoops(); faster.alpha) loops = faster;
    if (const BlendingRowLoops faster = avx2RowLoops(); faster.alpha) loops = faster;
    return loops;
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
