// The four-channel arithmetic of the blend functions against the plain single-value rules,
// over every value the formulas can meet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kst/imaging/blend_formulas.h"
#include "kst/imaging/blend_frame.h"

namespace kst {

namespace {

// Applied to both sides of a comparison, so two results that differ only outside 0…255, such as
// 256 and 300, count as equal.
int32_t limited(int32_t value) { return std::clamp(value, 0, 255); }

// Numerators run to 65280 = 255 × 256. Each step of 4 fills the four lanes with consecutive
// values, so no numerator in that range is left out.
TEST(BlendArithmetic, VectorQuotientsAgreeWhereResultsCanShowThem) {
    // Quotients above 255 only ever meet the limit, so they are compared as "256 or more".
    for (int32_t divisor = 1; divisor <= 256; ++divisor)
        for (int32_t numerator = 0; numerator <= 65280; numerator += 4) {
            // Adding a scalar to a zeroed vector puts the divisor in each of the four lanes.
            const Channels n{numerator, numerator + 1, numerator + 2, numerator + 3}, d = Channels{} + divisor;
            const Channels truncated = divideTruncated(n, d), rounded = divideRounded(n, d);
            for (int lane = 0; lane < 4; ++lane) {
                ASSERT_EQ(std::min(truncated[lane], 256), std::min(divideTruncated(n[lane], divisor), 256))
                    << n[lane] << " / " << divisor;
                ASSERT_EQ(std::min(rounded[lane], 256), std::min(divideRounded(n[lane], divisor), 256))
                    << n[lane] << " / " << divisor;
            }
        }
}

using ScalarFormula = int32_t (*)(int32_t, int32_t);
using VectorFormula = Channels (*)(Channels, Channels);

struct FormulaPair {
    const char* name;
    ScalarFormula scalar;
    VectorFormula vector;
};

// Makes the name into text for failure messages and instantiates the same formula template once
// for plain integers and once for four lanes.
#define KST_FORMULA(name) {#name, formula::name<int32_t>, formula::name<Channels>}
const FormulaPair FORMULAS[] = {
    KST_FORMULA(source),     KST_FORMULA(multiply),          KST_FORMULA(screen),      KST_FORMULA(darken),
    KST_FORMULA(lighten),    KST_FORMULA(difference),        KST_FORMULA(exclusion),   KST_FORMULA(negation),
    KST_FORMULA(interpolation), KST_FORMULA(stamp),          KST_FORMULA(average),     KST_FORMULA(overlay),
    KST_FORMULA(hardLight),  KST_FORMULA(softLight),         KST_FORMULA(colorDodge),  KST_FORMULA(inverseColorDodge),
    KST_FORMULA(softDodge),  KST_FORMULA(colorBurn),         KST_FORMULA(inverseColorBurn), KST_FORMULA(softBurn),
    KST_FORMULA(reflect),    KST_FORMULA(glow),              KST_FORMULA(freeze),      KST_FORMULA(heat),
    KST_FORMULA(additive),   KST_FORMULA(subtractive),
};
#undef KST_FORMULA

TEST(BlendArithmetic, EveryFormulaGivesTheSameLimitedValuesOnFourChannels) {
    for (const FormulaPair& f : FORMULAS) {
        SCOPED_TRACE(f.name);
        for (int32_t s = 0; s < 256; ++s)
            for (int32_t d = 0; d < 256; ++d) {
                // The lanes hold different pairs, (s, d), (d, s), (s, 255 − d) and (255 − s, d),
                // so a formula that chooses a branch must choose it separately in each lane.
                const Channels sv{s, d, s, 255 - s}, dv{d, s, 255 - d, d};
                const Channels result = f.vector(sv, dv);
                for (int lane = 0; lane < 4; ++lane)
                    ASSERT_EQ(limited(result[lane]), limited(f.scalar(sv[lane], dv[lane])))
                        << "s " << sv[lane] << ", d " << dv[lane];
            }
    }
}

// Alpha 0 and 255 are left out; only partial coverage is mixed here.
TEST(BlendArithmetic, MixEqualsDoublePrecisionRule) {
    for (uint32_t alpha = 1; alpha < 255; ++alpha) {
        // The quotient is rounded to single precision before it is widened again, and that shows
        // in the factor: alpha 128 gives 0.50196081, where double precision has 0.50196078.
        const double c = static_cast<float>(alpha / 255.0);
        for (int32_t d = 0; d < 256; ++d)
            for (int32_t v = 0; v < 256; v += 4) {
                // One destination value meets four neighbouring blend values, so steps of 4 still
                // cover 0…255.
                const Channels mixed = mixChannels(alpha, Channels{} + d, Channels{v, v + 1, v + 2, v + 3});
                for (int lane = 0; lane < 4; ++lane)
                    ASSERT_EQ(mixed[lane], static_cast<int32_t>(std::nearbyint((1.0 - c) * d + c * (v + lane))))
                        << "alpha " << alpha << ", d " << d << ", v " << v + lane;
            }
    }
}

// Lane 0 is the lowest byte of the pixel and lane 3 the highest, the alpha. Packing has to limit
// each lane: keeping just the low bytes would turn −5, 300 and 70000 into 251, 44 and 112.
TEST(BlendArithmetic, PixelsToChannelsAndBack) {
    const Channels channels = unpackChannels(0x80402010);
    EXPECT_EQ(channels[0], 0x10);
    EXPECT_EQ(channels[3], 0x80);
    EXPECT_EQ(packChannels(Channels{-5, 300, 70000, 255}), 0xFFFFFF00u);  // limited to 0…255
}

}  // namespace

}  // namespace kst
