#pragma once
// The blend frame of blend_frame.h for whole rows, several pixels at a time: each 32-bit
// lane holds one pixel, and one channel of all the lanes goes through the mode's formula at
// once. Lanes is Lanes8 (eight pixels), used only inside functions compiled for AVX2; every
// helper is forced inline so that it is compiled for the instruction set of the row function
// it ends up in. The results are the per-pixel functions' to the bit, which the tests hold
// them to.

#include <array>
#include <cstring>

#include "kst/imaging/blend_arithmetic.h"
#include "kst/imaging/blend_formulas.h"
#include "kst/imaging/blend_frame.h"
#include "kst/math/rounding.h"
#include "platform/pixels/put_image_rows.h"

// Lanes8 and its doubles: see blend_arithmetic.h.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

template <typename Lanes>
using Formula = Lanes (*)(Lanes s, Lanes d);

// How a mode uses the frame beyond its formula: the channels the formula gives (bit 0 blue
// … bit 3 alpha; the others keep the destination's), and the highest source alpha whose
// coverage leaves the destination alone.
struct RowFrameUse {
    unsigned formulaChannels;
    uint32_t faintestSkipped;
};

// The highest alpha whose coverage is below `threshold`.
constexpr uint32_t faintestBelow(double threshold) {
    uint32_t alpha = 0;
    while (BLEND_COVERAGE[alpha + 1] < threshold) ++alpha;
    return alpha;
}

// The single-precision quotient alpha / 255 is the coverage itself, so the lanes divide in
// single precision instead of looking it up.
inline constexpr bool COVERAGE_IS_FLOAT_QUOTIENT = [] {
    for (int alpha = 0; alpha < 256; ++alpha)
        if (static_cast<float>(alpha) / 255.0f != BLEND_COVERAGE[alpha]) return false;
    return true;
}();
static_assert(COVERAGE_IS_FLOAT_QUOTIENT);

template <typename Lanes>
struct RowFrame {
    using Pixels = typename VectorsOf<Lanes>::Pixels;
    using Floats = typename VectorsOf<Lanes>::Floats;
    using Doubles = typename VectorsOf<Lanes>::Doubles;

    KST_BLEND_INLINE static Lanes channel(Pixels pixels, int shift) { return (Lanes)((pixels >> shift) & 0xFF); }
    KST_BLEND_INLINE static Pixels limited(Lanes value) {
        return (Pixels)minimum(maximum(value, Lanes{}), Lanes{} + 255);
    }

    // The formula's values limited to 0…255 in the first `channels` channels it gives; the
    // destination's in the rest of them.
    template <Formula<Lanes> formula, RowFrameUse use>
    KST_BLEND_INLINE static Pixels formulaPixels(Pixels s, Pixels d, int channels) {
        Pixels result{};
        for (int c = 0; c < channels; ++c) {
            const int shift = 8 * c;
            result |= (use.formulaChannels >> c & 1 ? limited(formula(channel(s, shift), channel(d, shift)))
                                                     : (Pixels)channel(d, shift))
                      << shift;
        }
        return result;
    }

    // (1 − c) × d + c × v with c the coverage of each lane's alpha, rounded half to even: the
    // same double arithmetic as mixChannels.
    struct Weights {
        Doubles keep, cover;
    };
    KST_BLEND_INLINE static Weights weightsOf(Pixels alpha) {
        const Floats coverage = __builtin_convertvector((Lanes)alpha, Floats) / 255.0f;
        const Doubles cover = __builtin_convertvector(coverage, Doubles);
        return {1.0 - cover, cover};
    }
    KST_BLEND_INLINE static Pixels mix(const Weights& weights, Lanes d, Lanes v) {
        const Doubles mixed =
            weights.keep * __builtin_convertvector(d, Doubles) + weights.cover * __builtin_convertvector(v, Doubles);
        return (Pixels)__builtin_convertvector(roundHalfEven(mixed), Lanes);
    }

    template <Formula<Lanes> formula, RowFrameUse use>
    KST_BLEND_INLINE static Pixels framed(Pixels s, Pixels d) {
        const Pixels blended = formulaPixels<formula, use>(s, d, 4);
        const Pixels alpha = s >> 24;
        const Weights weights = weightsOf(alpha);
        Pixels mixed = d & 0xFF000000;
        for (int c = 0; c < 3; ++c) {
            const int shift = 8 * c;
            if (use.formulaChannels >> c & 1)
                mixed |= mix(weights, channel(d, shift), channel(blended, shift)) << shift;
            else
                mixed |= d & (0xFFu << shift);
        }
        return choose((Lanes)(alpha <= use.faintestSkipped), d, choose((Lanes)(alpha == 255), blended, mixed));
    }

    template <Formula<Lanes> formula, RowFrameUse use>
    KST_BLEND_INLINE static Pixels unframed(Pixels s, Pixels d) {
        return (s & 0xFF000000) | formulaPixels<formula, use>(s, d, 3);
    }

    template <Formula<Lanes> formula, RowFrameUse use, bool isFramed>
    KST_BLEND_INLINE static void blendLanes(uint32_t* target, const uint32_t* source) {
        Pixels s, d;
        std::memcpy(&s, source, sizeof s);
        std::memcpy(&d, target, sizeof d);
        const Pixels result = isFramed ? framed<formula, use>(s, d) : unframed<formula, use>(s, d);
        std::memcpy(target, &result, sizeof result);
    }

    // A whole row; the last few pixels go through the lanes from a padded copy.
    template <Formula<Lanes> formula, RowFrameUse use, bool isFramed>
    KST_BLEND_INLINE static void blendRow(uint32_t* target, const uint32_t* source, int32_t count) {
        constexpr int32_t lanes = sizeof(Lanes) / 4;
        int32_t i = 0;
        for (; i + lanes <= count; i += lanes) blendLanes<formula, use, isFramed>(target + i, source + i);
        if (i == count) return;
        uint32_t lastSource[lanes] = {}, lastTarget[lanes] = {};
        const size_t bytes = static_cast<size_t>(count - i) * 4;
        std::memcpy(lastSource, source + i, bytes);
        std::memcpy(lastTarget, target + i, bytes);
        blendLanes<formula, use, isFramed>(lastTarget, lastSource);
        std::memcpy(target + i, lastTarget, bytes);
    }

    template <Formula<Lanes> formula, RowFrameUse use>
    KST_BLEND_INLINE static void blendRow(uint32_t* target, const uint32_t* source, int32_t count, void* parameter) {
        if (kst::framed(parameter))
            blendRow<formula, use, true>(target, source, count);
        else
            blendRow<formula, use, false>(target, source, count);
    }
};

// The row functions of the BlendMode ids 8…37, in id order.
using BlendRowTable = std::array<BlendRowFunction, 30>;

inline void keepDestinationRow(uint32_t*, const uint32_t*, int32_t, void*) {}

// Row<formula, use>::blend is the row function of a mode, compiled for the lanes' instruction set.
template <typename Lanes, template <Formula<Lanes>, RowFrameUse> class Row>
BlendRowTable blendRowTable() {
    // Coverage 0 leaves the destination alone; for the single-channel modes, which take the
    // source's value in their channel and its alpha, coverage below 10 %.
    constexpr RowFrameUse all{0b1111, faintestBelow(0.001)};
    constexpr uint32_t belowTenPercent = faintestBelow(0.1);
    constexpr RowFrameUse red{0b1100, belowTenPercent}, green{0b1010, belowTenPercent}, blue{0b1001, belowTenPercent};
    using namespace formula;
    return {
        keepDestinationRow,
        nullptr,  // BLEND_NORMAL has a row of its own, in whole numbers (blend_normal_row.h)
        Row<multiply<Lanes>, all>::blend,
        Row<screen<Lanes>, all>::blend,
        Row<darken<Lanes>, all>::blend,
        Row<lighten<Lanes>, all>::blend,
        Row<difference<Lanes>, all>::blend,
        Row<exclusion<Lanes>, all>::blend,
        Row<negation<Lanes>, all>::blend,
        Row<interpolation<Lanes>, all>::blend,
        Row<stamp<Lanes>, all>::blend,
        Row<average<Lanes>, all>::blend,
        Row<overlay<Lanes>, all>::blend,
        Row<hardLight<Lanes>, all>::blend,
        Row<softLight<Lanes>, all>::blend,
        Row<colorDodge<Lanes>, all>::blend,
        Row<inverseColorDodge<Lanes>, all>::blend,
        Row<softDodge<Lanes>, all>::blend,
        Row<colorBurn<Lanes>, all>::blend,
        Row<inverseColorBurn<Lanes>, all>::blend,
        Row<softBurn<Lanes>, all>::blend,
        Row<reflect<Lanes>, all>::blend,
        Row<glow<Lanes>, all>::blend,
        Row<freeze<Lanes>, all>::blend,
        Row<heat<Lanes>, all>::blend,
        Row<additive<Lanes>, all>::blend,
        Row<subtractive<Lanes>, all>::blend,
        Row<source<Lanes>, red>::blend,
        Row<source<Lanes>, green>::blend,
        Row<source<Lanes>, blue>::blend,
    };
}

}  // namespace kst

#pragma GCC diagnostic pop
