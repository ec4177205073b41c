// kbf-check: loads a KBF font with the engine and checks what kbf-maker promises of it.
//
//   kbf-check FONT.kbf [SOURCE-FONT PIXEL-SIZE]
//
// Every glyph, drawn alone, keeps its ink inside the line box. Given the font it was made
// from, every classic pair (AV, To, ...) that the source font kerns by more than half a pixel
// is in the kerning table with about that amount. Prints a line per fault, then one line of
// figures. Exit status 0: all holds; 1: a rule is broken; 2: bad command line or no font.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "expected_kerning.h"
#include "kst/font/bitmap_font.h"
#include "line_box.h"
#include "platform/platform.h"

namespace {

constexpr int BROKEN = 1;
constexpr int CANNOT_CHECK = 2;

int lineBoxFaults(const kst::BitmapFont& font) {
    int faults = 0;
    std::vector<kbfcheck::InkRows> rows;
    if (!kbfcheck::glyphInkRows(font, rows)) {
        std::printf("  cannot make an image to draw the glyphs on\n");
        return 1;
    }
    for (const kbfcheck::InkRows& ink : rows) {
        if (kbfcheck::insideLineBox(ink, font.lineHeight)) continue;
        std::printf("  character %d: ink on rows %d to %d of a line box of rows 0 to %d\n", ink.code, ink.first,
                    ink.last, font.lineHeight - 1);
        ++faults;
    }
    return faults;
}

// Half a pixel either way is the rounding both sides may do; the amount must not be further off.
int kerningFaults(const kst::BitmapFont& font, const std::string& sourcePath, int32_t pixelSize, int& checked) {
    int faults = 0;
    checked = 0;
    for (const kbfcheck::PairKerning& pair : kbfcheck::expectedKerning(sourcePath, pixelSize)) {
        if (std::fabs(pair.pixels) <= 0.5) continue;
        if (kst::findGlyph(font, pair.first) < 0 || kst::findGlyph(font, pair.second) < 0) continue;
        ++checked;
        const int32_t index = kst::findKerningPair(font, pair.first, pair.second);
        const int32_t amount = index < 0 ? 0 : font.kerningPairs[index].amount;
        if (index >= 0 && std::fabs(amount - pair.pixels) <= 1.0) continue;
        std::printf("  pair U+%04X U+%04X: the font kerns it by %.2f pixels, the kerning table %s\n", pair.first, pair.second,
                    pair.pixels, index < 0 ? "lacks it" : ("says " + std::to_string(amount)).c_str());
        ++faults;
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fputs("usage: kbf-check FONT.kbf [SOURCE-FONT PIXEL-SIZE]\n", stderr);
        return CANNOT_CHECK;
    }
    // Images are made in the pixel format of the window: the headless backend's in-memory one.
    kst::openWindow(1, 1, 32, 1, 0, 0);
    kst::BitmapFont font;
    if (!kst::loadFontFile(font, argv[1]) || !font.glyphSheet.buffer || font.glyphCount <= 0) {
        std::printf("%s: does not load as a KBF font with a glyph sheet and glyphs\n", argv[1]);
        return CANNOT_CHECK;
    }
    int kerningChecked = 0;
    int faults = lineBoxFaults(font);
    if (argc == 4) faults += kerningFaults(font, argv[2], std::atoi(argv[3]), kerningChecked);
    std::printf("%s: %d glyphs, %d kerning pairs, line height %d, %d classic pairs kerned by the source font, "
                "%d faults\n",
                argv[1], font.glyphCount, font.kerningCount, font.lineHeight, kerningChecked, faults);
    return faults == 0 ? 0 : BROKEN;
}
