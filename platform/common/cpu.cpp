/*
 * Decides whether a vector path may run: the environment is read once per process, and both it and
 * the processor must agree.
 */
#include "platform/cpu.h"

#include <cstdlib>
#include <cstring>

namespace kst {

namespace {

bool simdAllowed() {
    const char* value = std::getenv("KESTRUNE_NO_SIMD");
    // Unset, empty and exactly "0" leave vector code on; any other text, even "00", turns it off.
    return !value || !*value || std::strcmp(value, "0") == 0;
}

bool processorHas(CpuFeature feature) {
#if KST_X86
    switch (feature) {
        case CpuFeature::SSE2: return __builtin_cpu_supports("sse2");
        case CpuFeature::SSSE3: return __builtin_cpu_supports("ssse3");
        case CpuFeature::SSE41: return __builtin_cpu_supports("sse4.1");
        case CpuFeature::AVX2: return __builtin_cpu_supports("avx2");
    }
#endif
    (void)feature;
    return false;
}

}  // namespace

bool cpuHas(CpuFeature feature) {
    static const bool allowed = simdAllowed();
    return allowed && processorHas(feature);
}

}  // namespace kst
