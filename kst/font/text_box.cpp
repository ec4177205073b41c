// Text in a box: paragraphs broken into lines that fit a width, then aligned and drawn.

#include <algorithm>

#include "kst/font/text_draw.h"

namespace kst {

namespace {

struct Character {
    int32_t code;
    size_t begin;  // its bytes in the paragraph
    size_t end;
};

// One laid-out line: its bytes, its measured width (fontTextWidth's) and how it ends.
struct BoxLine {
    std::string_view text;
    int64_t width = 0;
    int32_t spaces = 0;        // inside the line, for justifying
    bool endsParagraph = false;
};

bool isSpace(int32_t code) { return code == ' '; }
bool isHyphen(int32_t code) { return code == '-' || code == 0x2010; }

// CJK ideographs and kana, between any two of which a line may break.
bool isIdeographic(int32_t code) {
    return (code >= 0x3040 && code <= 0x30FF) || (code >= 0x3400 && code <= 0x4DBF) ||
           (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0x20000 && code <= 0x3FFFF);
}

// Whether a line may end between characters `before` and `after`.
bool mayBreakBetween(int32_t before, int32_t after) {
    if (isSpace(after)) return false;  // the break comes after the last space
    return isSpace(before) || isHyphen(before) || (isIdeographic(before) && isIdeographic(after));
}

std::vector<Character> characters(const BitmapFont& font, std::string_view paragraph) {
    std::vector<Character> found;
    forEachCharacter(font, paragraph, TextEncoding::UTF8, [&](int32_t code, int32_t, std::string_view bytes) {
        const auto begin = static_cast<size_t>(bytes.data() - paragraph.data());
        found.push_back({code, begin, begin + bytes.size()});
    });
    return found;
}

// The measured width of a line of `lineWidth`, as fontTextWidth gives it.
int64_t boxWidthOf(const BitmapFont& font, int64_t lineWidth) {
    return int64_t{font.paddingLeft} + lineWidth + font.paddingRight - font.charSpacing;
}

// Breaks one paragraph greedily: each line takes as many characters as fit `columns`, ending
// at the last place a line may break, or before the first character that does not fit when
// there is none.
void breakParagraph(const BitmapFont& font, std::string_view paragraph, int64_t columns, std::vector<BoxLine>& lines) {
    const std::vector<Character> chars = characters(font, paragraph);
    LineMeter meter(font);
    size_t start = 0;
    do {
        meter.start();
        size_t end = start;            // the line so far: [start, end)
        size_t inked = start;          // the line without its trailing spaces: [start, inked)
        int64_t inkedWidth = 0;
        size_t breakAt = 0;            // the last break found: [start, breakAt), 0 for none
        int64_t breakWidth = 0;
        for (; end < chars.size(); ++end) {
            if (end > start && mayBreakBetween(chars[end - 1].code, chars[end].code)) {
                breakAt = inked;
                breakWidth = inkedWidth;
            }
            const int64_t width = meter.add(chars[end].code);
            if (isSpace(chars[end].code)) continue;
            if (end > start && boxWidthOf(font, width) > columns) break;
            inked = end + 1;
            inkedWidth = width;
        }
        size_t next = end;
        if (end < chars.size() && breakAt > start) {
            inked = breakAt;
            inkedWidth = breakWidth;
            next = breakAt;
        } else if (end < chars.size()) {
            next = inked = std::max(inked, start + 1);
        }
        while (next < chars.size() && next > start && isSpace(chars[next].code)) ++next;
        BoxLine line;
        const size_t from = start < chars.size() ? chars[start].begin : paragraph.size();
        const size_t to = inked > start ? chars[inked - 1].end : from;
        line.text = paragraph.substr(from, to - from);
        line.width = inkedWidth;
        for (size_t i = start; i < inked; ++i) line.spaces += isSpace(chars[i].code) ? 1 : 0;
        line.endsParagraph = next >= chars.size();
        lines.push_back(line);
        start = next;
    } while (start < chars.size());
}

// Columns the box holds; Rect includes both edges.
int64_t boxColumns(const Rect& box) { return int64_t{box.width} + 1; }

std::vector<BoxLine> layOut(const BitmapFont& font, const char* text, const Rect& box) {
    std::vector<BoxLine> lines;
    if (boxColumns(box) < 1) return lines;
    for (std::string_view paragraph : splitLines(text, "\n")) breakParagraph(font, paragraph, boxColumns(box), lines);
    return lines;
}

TextBoxSize sizeOf(const BitmapFont& font, const std::vector<BoxLine>& lines) {
    TextBoxSize size;
    if (lines.empty()) return size;
    int64_t widest = lines[0].width;
    for (const BoxLine& line : lines) widest = std::max(widest, line.width);
    const auto count = static_cast<int64_t>(lines.size());
    size.width = saturateToInt32(boxWidthOf(font, widest));
    size.height = saturateToInt32(int64_t{font.paddingTop} + count * font.lineHeight +
                                  (count - 1) * font.lineSpacing + font.paddingBottom);
    size.lineCount = saturateToInt32(count);
    return size;
}

// How far right of the box's left edge a line starts, and the pixels its spaces gain.
int64_t alignLine(const BitmapFont& font, const BoxLine& line, int64_t columns, int32_t alignment, JustifyGaps& gaps) {
    const int64_t room = std::max<int64_t>(0, columns - boxWidthOf(font, line.width));
    switch (alignment & 3) {
        case TEXT_ALIGN_CENTER: return room / 2;
        case TEXT_ALIGN_RIGHT: return room;
        case TEXT_ALIGN_JUSTIFIED:
            if (!line.endsParagraph) gaps = {room, line.spaces, 0};
            return 0;
        default: return 0;
    }
}

}  // namespace

TextBoxSize measureTextBox(const BitmapFont& font, const char* text, Rect box) {
    return sizeOf(font, layOut(font, text, box));
}

TextBoxSize drawTextBox(const BitmapFont& font, const char* text, Image& target, Rect box, int32_t alignment,
                        uint32_t color) {
    const std::vector<BoxLine> lines = layOut(font, text, box);
    const bool clipped = (alignment & TEXT_CLIP) != 0;
    const GlyphClip clip{box.x, box.y, int64_t{box.x} + box.width, int64_t{box.y} + box.height};
    if (isDrawable(font.glyphSheet) && !(clipped && box.height < 0)) {
        int64_t penY = int64_t{box.y} + font.paddingTop;
        for (const BoxLine& line : lines) {
            if (clipped && penY > clip.bottom) break;
            JustifyGaps gaps;
            const int64_t penX = box.x + alignLine(font, line, boxColumns(box), alignment, gaps) + font.paddingLeft;
            drawLine(font, line.text, TextEncoding::UTF8, penX, penY, &gaps, [&](int32_t x, int32_t y, const FontGlyph& glyph) {
                drawTintedGlyph(font, target.buffer, x, y, glyph, &color, clipped ? &clip : nullptr);
            });
            penY += int64_t{font.lineHeight} + font.lineSpacing;
        }
    }
    return sizeOf(font, lines);
}

}  // namespace kst
