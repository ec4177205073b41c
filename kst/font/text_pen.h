#pragma once
// Pen movement and the characters of a line, shared by measuring, drawing and laying text out
// in boxes. The pen moves in 64 bits: a font's metrics are any 32-bit values the file holds,
// and a few of them added together, or one multiplied by a tab's columns, overflow 32 bits.

#include <cstdint>
#include <limits>
#include <string_view>

#include "kst/font/bitmap_font.h"
#include "kst/font/utf8.h"

namespace kst {

// How the bytes of a text become character codes: UTF-8 (the text calls' own reading) or one
// byte a code (the Latin-1 forms, for fonts and strings made for 8-bit codes).
enum class TextEncoding { UTF8, LATIN1 };

// How far a character without a glyph moves the pen at `position` (counted from 1) of its
// line: spaces and tabs by the font's metrics, anything else not at all.
int64_t advanceWithoutGlyph(const BitmapFont& font, int32_t code, int32_t position);

// What a malformed sequence (or U+FFFD itself) draws as: U+FFFD where the font has it, else '?'.
int32_t replacementCode(const BitmapFont& font);

// Calls visit(code, position, bytes) for each character of the line in order, positions
// counted from 1, `bytes` the character's own bytes in the line. Only the line is read.
template <typename Visit>
void forEachCharacter(const BitmapFont& font, std::string_view line, TextEncoding encoding, const Visit& visit) {
    int32_t position = 0;
    for (size_t at = 0; at < line.size();) {
        const size_t begin = at;
        int32_t code = static_cast<uint8_t>(line[at]);
        if (encoding == TextEncoding::LATIN1 || code < 0x80) {
            ++at;
        } else {
            code = static_cast<int32_t>(nextCodePoint(line, at));
            if (code == static_cast<int32_t>(REPLACEMENT_CHARACTER)) code = replacementCode(font);
        }
        visit(code, ++position, line.substr(begin, at - begin));
    }
}

// Measures a line one character at a time from its start: each glyph's width + charSpacing,
// spaces and tabs by the metrics, kerning after every character but the first.
class LineMeter {
public:
    explicit LineMeter(const BitmapFont& font) : font_(font) {}
    void start() {
        width_ = 0;
        position_ = 0;
    }
    // The line's width with `code` added.
    int64_t add(int32_t code) {
        ++position_;
        const int32_t glyph = findGlyph(font_, code);
        width_ += glyph >= 0 ? int64_t{font_.glyphs[glyph].width} + font_.charSpacing
                             : advanceWithoutGlyph(font_, code, position_);
        if (position_ > 1) {
            const int32_t pair = findKerningPair(font_, previous_, code);
            if (pair >= 0) width_ += font_.kerningPairs[pair].amount;
        }
        previous_ = code;
        return width_;
    }

private:
    const BitmapFont& font_;
    int64_t width_ = 0;
    int32_t position_ = 0;
    int32_t previous_ = 0;
};

// The measured width of one whole line.
int64_t measureLine(const BitmapFont& font, std::string_view line, TextEncoding encoding);

// A measure in 32 bits, held at the nearest end when it lies beyond them.
inline int32_t saturateToInt32(int64_t value) {
    constexpr int64_t LOWEST = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGHEST = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < LOWEST ? LOWEST : value > HIGHEST ? HIGHEST : value);
}

}  // namespace kst
