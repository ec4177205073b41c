#include <cstdint>

#include "kst/filter/routines.h"
#include "kst/color/color.h"
#include "kst/math/rounding.h"
#include "kst/math/min_max.h"

namespace kst {

namespace {

// The weighted products of every byte value, precomputed: the same doubles the per-pixel
// products would give, so only the sum and its rounding remain in the loop.
struct GrayWeights {
    double red[256];
    double green[256];
    double blue[256];

    GrayWeights() {
        for (int32_t v = 0; v < 256; ++v) {
            red[v] = 0.299 * v;
            green[v] = 0.587 * v;
            blue[v] = 0.114 * v;
        }
    }
};

}  // namespace

void grayscalePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    const GrayWeights grayWeights;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            // Summed left to right: the order decides the byte where the sum is near a half.
            const double sum = grayWeights.red[p >> 16 & 0xFF] + grayWeights.green[p >> 8 & 0xFF] +
                               grayWeights.blue[p & 0xFF];
            const auto g = static_cast<uint32_t>(roundHalfEven(sum));
            row[x] = (p & 0xFF000000u) | g << 16 | g << 8 | g;
        }
    }
}

// The per-channel colour filters map every byte value through a 256-entry table built once
// per call, so the pixel loop is three look-ups whatever the arithmetic of the filter.


namespace {

struct ChannelTables {
    uint8_t blue[256];
    uint8_t green[256];
    uint8_t red[256];
};

void mapChannels(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const ChannelTables& tables) {
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            row[x] = (p & 0xFF000000u) | uint32_t{tables.red[p >> 16 & 0xFF]} << 16 |
                     uint32_t{tables.green[p >> 8 & 0xFF]} << 8 | tables.blue[p & 0xFF];
        }
    }
}

void fillOffsetTable(uint8_t* table, int32_t offset) {
    // Beyond ±255 every byte saturates anyway; narrowing first keeps v + offset in range.
    offset = clampInt(offset, -255, 255);
    for (int32_t v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(clampInt(v + offset, 0, 255));
}

void shiftChannels(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int32_t red, int32_t green,
                   int32_t blue) {
    ChannelTables tables;
    fillOffsetTable(tables.red, red);
    fillOffsetTable(tables.green, green);
    fillOffsetTable(tables.blue, blue);
    mapChannels(pixels, width, height, pitch, tables);
}

// The channel filters are colourize with offsets that empty the other two channels.
void keepChannel(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const Color& offsets) {
    colorizePixels(pixels, width, height, 4, pitch, &offsets);
}

}  // namespace

void invertPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    ChannelTables tables;
    for (int32_t v = 0; v < 256; ++v) tables.red[v] = tables.green[v] = tables.blue[v] = static_cast<uint8_t>(255 - v);
    mapChannels(pixels, width, height, pitch, tables);
}

void brightenPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void* param) {
    if (!param) return;
    const int32_t amount = clampInt(intParam(param, 0), -100, 100);
    shiftChannels(pixels, width, height, pitch, amount, amount, amount);
}

void contrastPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void* param) {
    if (!param) return;
    const int32_t amount = clampInt(intParam(param, 0), -100, 100);
    const double scale = (amount + 100) / 100.0;
    const double factor = scale * scale;
    ChannelTables tables;
    for (int32_t v = 0; v < 256; ++v) {
        // In exactly this order: with amount 100 every result is a half, and the order of
        // the operations decides which way it rounds.
        const double r = 255 * ((v / 255.0 - 0.5) * factor) + 127.5;
        const double byte = r < 0 ? 0 : r > 255 ? 255 : roundHalfEven(r);
        tables.red[v] = tables.green[v] = tables.blue[v] = static_cast<uint8_t>(byte);
    }
    mapChannels(pixels, width, height, pitch, tables);
}

void colorizePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void* param) {
    if (!param) return;
    const auto& offsets = *static_cast<const Color*>(param);
    shiftChannels(pixels, width, height, pitch, offsets.red, offsets.green, offsets.blue);
}

void keepRedPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    keepChannel(pixels, width, height, pitch, Color(0, -255, -255, 255));
}

void keepGreenPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    keepChannel(pixels, width, height, pitch, Color(-255, 0, -255, 255));
}

void keepBluePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    keepChannel(pixels, width, height, pitch, Color(-255, -255, 0, 255));
}

}  // namespace kst
