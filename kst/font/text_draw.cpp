#include "kst/font/text_draw.h"

#include <algorithm>

#include "kst/font/font_lookup.h"
#include "kst/font/text_tint.h"

namespace kst {

namespace {

// The sheet columns (or rows) a glyph side covers: from its start, clamped into the sheet, for
// `size` pixels, or to the sheet's end for a size of 0 or less. Put clamps both corners the
// same way.
void sheetSpan(int32_t start, int32_t size, int32_t sheetSize, int32_t& first, int32_t& last) {
    const int64_t end = size > 0 ? int64_t{start} + size - 1 : int64_t{start} + sheetSize;
    first = static_cast<int32_t>(std::clamp<int64_t>(start, 0, sheetSize - 1));
    last = static_cast<int32_t>(std::clamp<int64_t>(end, 0, sheetSize - 1));
    if (first > last) std::swap(first, last);
}

// The target a put would draw on, when the ink-only path can draw there: 4-byte pixels, not the
// sheet itself; null otherwise (and, as for put, when no window is open).
ImageBuffer* inkTarget(ImageBuffer* target, const Image& sheet) {
    ImageBuffer* window = windowFramebuffer();
    if (!window) return nullptr;
    if (!target) target = window;
    return target->bytesPerPixel == 4 && sheet.bytesPerPixel == 4 && target != sheet.buffer ? target : nullptr;
}

// Blends only the ink of each glyph row, kept inside the target and `clip` (null: none), with
// blendRow(target pixels, sheet pixels, count). For the alpha-blending modes this is the whole
// glyph's result: a sheet pixel of alpha 0 leaves its target pixel as it was.
template <typename BlendRow>
void blendInk(ImageBuffer& target, int64_t x, int64_t y, const ImageBuffer& sheet, const FontGlyph& glyph,
              const InkSpan* rows, const GlyphClip* clip, const BlendRow& blendRow) {
    int64_t left = 0, top = 0, right = int64_t{target.width} - 1, bottom = int64_t{target.height} - 1;
    if (clip) {
        left = std::max(left, clip->left);
        top = std::max(top, clip->top);
        right = std::min(right, clip->right);
        bottom = std::min(bottom, clip->bottom);
    }
    const int64_t firstRow = std::max<int64_t>(0, top - y);
    const int64_t endRow = std::min<int64_t>(glyph.height, bottom - y + 1);
    // A row's run may reach on over the transparent rest of the glyph's rectangle to a whole
    // eight pixels, which the row loop blends without masks; those pixels change nothing.
    const int64_t reach = std::min<int64_t>(glyph.width, right - x + 1);
    for (int64_t r = firstRow; r < endRow; ++r) {
        const int64_t from = std::max<int64_t>(rows[r].first, left - x);
        int64_t to = std::min<int64_t>(rows[r].end, right - x + 1);
        if (from >= to) continue;
        to = std::min(reach, from + ((to - from + 7) & ~int64_t{7}));
        auto* out = reinterpret_cast<uint32_t*>(target.row(static_cast<int32_t>(y + r))) + (x + from);
        const auto* in = reinterpret_cast<const uint32_t*>(sheet.row(glyph.sourceY + static_cast<int32_t>(r))) +
                         glyph.sourceX + from;
        blendRow(out, in, static_cast<int32_t>(to - from));
    }
}

// Every line of the text, each lineHeight + lineSpacing below the one before.
template <typename DrawGlyph>
void drawLines(const BitmapFont& font, const char* text, TextEncoding encoding, int32_t x, int32_t y,
               const DrawGlyph& drawGlyph) {
    int64_t penY = int64_t{y} + font.paddingTop;
    for (std::string_view line : splitLines(text, "\n")) {
        drawLine(font, line, encoding, int64_t{x} + font.paddingLeft, penY, nullptr, drawGlyph);
        penY += int64_t{font.lineHeight} + font.lineSpacing;
    }
}

void drawText(const BitmapFont& font, const char* text, TextEncoding encoding, ImageBuffer* target, int32_t x,
              int32_t y, int32_t mode, BlendFunction blendFunction, void* blendParam) {
    if (!isDrawable(font.glyphSheet)) return;
    ImageBuffer* ink = mode == BLEND_ALPHA ? inkTarget(target, font.glyphSheet) : nullptr;
    // BLEND_ALPHA is the coloured rule in opaque white (a channel times 255 / 255 is itself),
    // whose row loop also takes a row's last few pixels eight at a time.
    uint32_t white = 0xFFFFFFFF;
    drawLines(font, text, encoding, x, y, [&](int32_t glyphX, int32_t glyphY, const FontGlyph& glyph) {
        const InkSpan* rows = ink ? glyphInk(font, static_cast<int32_t>(&glyph - font.glyphs)) : nullptr;
        if (!rows) {
            drawGlyphPixels(font.glyphSheet, target, glyphX, glyphY, glyph, mode, blendFunction, blendParam);
            return;
        }
        blendInk(*ink, glyphX, glyphY, *font.glyphSheet.buffer, glyph, rows, nullptr,
                 [&, tintRow = tintedAlphaRow()](uint32_t* out, const uint32_t* in, int32_t count) {
                     tintRow(out, in, count, &white);
                 });
    });
}

void drawColored(const BitmapFont& font, const char* text, TextEncoding encoding, Image& target, int32_t x,
                 int32_t y, uint32_t colour) {
    if (!isDrawable(font.glyphSheet)) return;
    drawLines(font, text, encoding, x, y, [&](int32_t glyphX, int32_t glyphY, const FontGlyph& glyph) {
        drawTintedGlyph(font, target.buffer, glyphX, glyphY, glyph, &colour, nullptr);
    });
}

}  // namespace

void drawGlyphPixels(const Image& sheet, ImageBuffer* target, int32_t x, int32_t y, const FontGlyph& glyph,
                     int32_t mode, BlendFunction blendFunction, void* blendParam) {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    sheetSpan(glyph.sourceX, glyph.width, sheet.width, left, right);
    sheetSpan(glyph.sourceY, glyph.height, sheet.height, top, bottom);
    // draw's rectangle includes its far corner, so the glyph goes to put as corner offsets.
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (mode >= BLEND_DESTINATION && mode <= BLEND_BLUE) {
        putImageRows(target, fx, fy, sheet.buffer, left, top, right - left, bottom - top, 1, engineBlendFunction(mode),
                     engineBlendRow(mode), const_cast<int32_t*>(&sheet.bytesPerPixel));
        return;
    }
    int32_t putMode = PUT_CUSTOM;
    if (mode >= BLEND_COPY && mode <= BLEND_ADD)
        putMode = PUT_MODE_OF_BLEND[mode];
    else if (mode != BLEND_CUSTOM)
        return;
    putImage(target, fx, fy, sheet.buffer, left, top, right - left, bottom - top, 1, putMode, 255, blendFunction,
             blendParam);
}

void drawTintedGlyph(const BitmapFont& font, ImageBuffer* target, int32_t x, int32_t y, const FontGlyph& glyph,
                     uint32_t* colour, const GlyphClip* clip) {
    const Image& sheet = font.glyphSheet;
    ImageBuffer* ink = inkTarget(target, sheet);
    const InkSpan* rows = ink ? glyphInk(font, static_cast<int32_t>(&glyph - font.glyphs)) : nullptr;
    if (rows) {
        const BlendRowFunction tintRow = tintedAlphaRow();
        blendInk(*ink, x, y, *sheet.buffer, glyph, rows, clip,
                 [&](uint32_t* out, const uint32_t* in, int32_t count) { tintRow(out, in, count, colour); });
        return;
    }
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    sheetSpan(glyph.sourceX, glyph.width, sheet.width, left, right);
    sheetSpan(glyph.sourceY, glyph.height, sheet.height, top, bottom);
    int64_t toX = x, toY = y;
    if (clip) {
        // Cut the sheet rectangle to the part whose target pixels lie inside the clip.
        const int64_t cutLeft = std::max<int64_t>(0, clip->left - toX);
        const int64_t cutTop = std::max<int64_t>(0, clip->top - toY);
        const int64_t cutRight = std::max<int64_t>(0, toX + (right - left) - clip->right);
        const int64_t cutBottom = std::max<int64_t>(0, toY + (bottom - top) - clip->bottom);
        if (cutLeft + cutRight > right - left || cutTop + cutBottom > bottom - top) return;
        left += static_cast<int32_t>(cutLeft);
        right -= static_cast<int32_t>(cutRight);
        top += static_cast<int32_t>(cutTop);
        bottom -= static_cast<int32_t>(cutBottom);
        toX += cutLeft;
        toY += cutTop;
        if (!fitsDrawPosition(toX, toY)) return;
    }
    putImageRows(target, static_cast<float>(toX), static_cast<float>(toY), sheet.buffer, left, top, right - left,
                 bottom - top, 1, tintedAlphaPixel, tintedAlphaRow(), colour);
}

void drawFontText(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y, int32_t mode,
                  BlendFunction blendFunction, void* blendParam) {
    drawText(font, text, TextEncoding::UTF8, target, x, y, mode, blendFunction, blendParam);
}

void drawFontTextLatin1(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y,
                        int32_t mode, BlendFunction blendFunction, void* blendParam) {
    drawText(font, text, TextEncoding::LATIN1, target, x, y, mode, blendFunction, blendParam);
}

void drawFontTextOnImage(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y, int32_t mode,
                         BlendFunction blendFunction, void* blendParam) {
    drawFontText(font, text, target.buffer, x, y, mode, blendFunction, blendParam);
}

void drawFontTextOnImageLatin1(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                               int32_t mode, BlendFunction blendFunction, void* blendParam) {
    drawFontTextLatin1(font, text, target.buffer, x, y, mode, blendFunction, blendParam);
}

void drawFontTextColored(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                         uint32_t color) {
    drawColored(font, text, TextEncoding::UTF8, target, x, y, color);
}

void drawFontTextColoredLatin1(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                               uint32_t color) {
    drawColored(font, text, TextEncoding::LATIN1, target, x, y, color);
}

}  // namespace kst
