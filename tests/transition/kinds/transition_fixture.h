#pragma once
// Two distinct opaque pictures on a small headless window, and the plain pixel rules the
// transitions' frames are checked against: whole-picture copies, the put modes' channel
// arithmetic and draw's source rectangle with its inclusive far corner.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kst/transition/kinds/transition_internal.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace kst::test {

inline constexpr uint32_t BLACK = 0xFF000000;

// Opaque, different in every pixel of a small picture, and never the colour key.
inline uint32_t outgoingPixel(int32_t x, int32_t y) {
    return 0xFF000000u | static_cast<uint32_t>(((x >> 8) & 7) | (((y >> 8) & 7) << 3)) << 16 |
           static_cast<uint32_t>(x & 0xFF) << 8 | static_cast<uint32_t>(y & 0xFF);
}
inline uint32_t incomingPixel(int32_t x, int32_t y) { return outgoingPixel(x, y) | 0x00800000u; }

// A picture the size of the window, row by row.
struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;

    Picture(int32_t w, int32_t h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    template <typename F>
    static Picture of(int32_t w, int32_t h, F pixel) {
        Picture picture(w, h, 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) picture.at(x, y) = pixel(x, y);
        return picture;
    }
    uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool operator==(const Picture&) const = default;
};

inline Picture readBuffer(const ImageBuffer& buffer) {
    Picture picture(buffer.width, buffer.height, 0);
    for (int32_t y = 0; y < buffer.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(buffer.row(y));
        for (int32_t x = 0; x < buffer.width; ++x) picture.at(x, y) = row[x];
    }
    return picture;
}

inline Picture readWindow() { return readBuffer(*windowFramebuffer()); }

inline void writeImage(Image& image, const Picture& picture) {
    ASSERT_EQ(create(image, picture.width, picture.height, BLACK, 32), -1);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) setPixel(image, {x, y}, picture.at(x, y));
}

// draw's source rectangle: (sx, sy)…(sx + sw, sy + sh), both corners included and clamped
// into the source, its top-left pixel at (x, y), clipped to the target.
inline void copyRect(Picture& target, const Picture& source, int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t sw,
                     int64_t sh) {
    const int64_t left = std::max<int64_t>(sx, 0), right = std::min<int64_t>(sx + sw, source.width - 1);
    const int64_t top = std::max<int64_t>(sy, 0), bottom = std::min<int64_t>(sy + sh, source.height - 1);
    for (int64_t row = top; row <= bottom; ++row)
        for (int64_t column = left; column <= right; ++column) {
            const int64_t tx = x + column - left, ty = y + row - top;
            if (target.inside(tx, ty))
                target.at(static_cast<int32_t>(tx), static_cast<int32_t>(ty)) =
                    source.at(static_cast<int32_t>(column), static_cast<int32_t>(row));
        }
}

inline void copyWhole(Picture& target, const Picture& source, int64_t x, int64_t y) {
    copyRect(target, source, x, y, 0, 0, source.width - 1, source.height - 1);
}

// Each channel: d + floor((s − d) × weight / 256).
inline uint32_t mixPixel(uint32_t s, uint32_t d, int32_t weight) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t sc = static_cast<int32_t>((s >> shift) & 0xFF), dc = static_cast<int32_t>((d >> shift) & 0xFF);
        const int32_t value = dc + static_cast<int32_t>(std::floor((sc - dc) * weight / 256.0));
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}

// PUT_ALPHA: weighted by each source pixel's alpha.
inline void alphaOver(Picture& target, const Picture& source) {
    for (size_t i = 0; i < target.pixels.size(); ++i)
        target.pixels[i] = mixPixel(source.pixels[i], target.pixels[i], static_cast<int32_t>(source.pixels[i] >> 24));
}

// PUT_BLEND with constant alpha k (0 draws nothing).
inline void blendOver(Picture& target, const Picture& source, int32_t k) {
    if (k == 0) return;
    for (size_t i = 0; i < target.pixels.size(); ++i) target.pixels[i] = mixPixel(source.pixels[i], target.pixels[i], k + 1);
}

// The zoom's rule, draw by draw: for i in 0…[w − 1], j in 0…[h − 1], the (1, 1) source
// rectangle at (floor(i · W / max(w, 0.01)), floor(j · H / max(h, 0.01))) to ([x + i], [y + j]).
inline void scaleInto(Picture& target, const Picture& source, double x, double y, double w, double h) {
    const double sx = source.width / std::max(w, 0.01), sy = source.height / std::max(h, 0.01);
    for (int64_t i = 0; i <= std::nearbyint(w - 1); ++i)
        for (int64_t j = 0; j <= std::nearbyint(h - 1); ++j)
            copyRect(target, source, static_cast<int64_t>(std::nearbyint(x + static_cast<double>(i))),
                     static_cast<int64_t>(std::nearbyint(y + static_cast<double>(j))),
                     static_cast<int64_t>(std::floor(static_cast<double>(i) * sx)),
                     static_cast<int64_t>(std::floor(static_cast<double>(j) * sy)), 1, 1);
}

// Both transition pictures filled, on a window of the given size cleared to black; the
// clock starts at 0, so a transition begun now with duration 1 is halfway at 0.5.
class TransitionFixture : public ::testing::Test {
protected:
    void open(int32_t width, int32_t height) {
        headless::reset();
        openWindow(width, height, 32, 1, 0, 0);
        Engine& engine = engineState();
        engine.windowWidth = width;
        engine.windowHeight = height;
        outgoing = Picture::of(width, height, outgoingPixel);
        incoming = Picture::of(width, height, incomingPixel);
        writeImage(outgoingImage(), outgoing);
        writeImage(incomingImage(), incoming);
    }
    void TearDown() override {
        abandonRunningTransition();
        release(outgoingImage());
        release(incomingImage());
    }
    Picture blackWindow() const { return Picture(outgoing.width, outgoing.height, BLACK); }
    // Advances the running transition's tween to `seconds` after its start and draws it onto
    // the window cleared to black.
    Picture frameAt(double seconds) {
        headless::setClock(seconds);
        Event event{};
        if (seconds > 0) updateActiveTweens(0, -1, event);
        drawBox(nullptr, 0, 0, outgoing.width, outgoing.height, BLACK, 1);
        Image window;
        drawRunningTransition(window);
        return readWindow();
    }

    Picture outgoing{0, 0, 0}, incoming{0, 0, 0};
};

}  // namespace kst::test

namespace kst::test {

// Pictures compare whole; on a difference the first differing pixel is named.
inline ::testing::AssertionResult samePicture(const Picture& actual, const Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "sizes differ";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] == expected.pixels[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first at (" << first % actual.width << ", "
                                         << first / actual.width << "): " << std::hex << actual.pixels[first]
                                         << " instead of " << expected.pixels[first];
}

}  // namespace kst::test
