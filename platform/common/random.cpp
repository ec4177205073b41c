#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace kst {

namespace {

// splitmix64: small, fast and well distributed; one state word per program.
uint64_t randomState = 0x9E3779B97F4A7C15ull;

uint64_t nextRandom() {
    uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void seedRandom(double seed, int32_t /*algorithm*/) {
    std::memcpy(&randomState, &seed, sizeof randomState);  // the bits of the double
}

double randomUnit() {
    return static_cast<double>(nextRandom() >> 11) * 0x1.0p-53;
}

}  // namespace kst
