#pragma once
// The processor's vector instruction sets, as every fast path asks for them.
//
// One idiom chooses a path everywhere: begin with the plain function, put each faster build
// over it, slowest first, where cpuHas says the processor has what it needs, and keep the
// choice in a static so it is made once per run. Setting KESTRUNE_NO_SIMD=1 in the
// environment makes cpuHas false for every feature, so a whole run takes the plain paths
// (the test suite runs once more that way, holding each fast path to its plain rule).

namespace kst {

enum class CpuFeature { SSE2, SSSE3, SSE41, AVX2 };

// True when this run may use `feature`: the processor has it and KESTRUNE_NO_SIMD is not set
// (to anything but "0" or nothing). Always false off x86.
bool cpuHas(CpuFeature feature);

}  // namespace kst

// Vector code for x86 is compiled only there; each function built for an instruction set the
// compiler does not assume carries its target and is called only after cpuHas says yes.
// SSE2 is part of x86-64 itself, so SSE2 code needs no target of its own.
#if defined(__x86_64__)
#define KST_X86 1
#define KST_TARGET_SSSE3 __attribute__((target("ssse3")))
#define KST_TARGET_SSE41 __attribute__((target("sse4.1")))
#define KST_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define KST_X86 0
#endif
