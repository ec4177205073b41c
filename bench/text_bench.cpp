// Text: a 500-character paragraph of UTF-8 in three scripts wrapped into a box, against SDL_ttf
// wrapping and rendering the same paragraph in the same font and size
// (TTF_RenderUTF8_Blended_Wrapped, then blitted onto the same target) and against a copy of
// the pixels the box covers; one line of the demo's 28-pixel caption font against a copy of
// the pixels it covers; and coloured text beside plain text (BLEND_ALPHA, white glyphs).
// Prints the ratios the engine's speed goals are stated in.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "imaging_summary.h"
#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace {

constexpr int32_t BOX_WIDTH = 400;
constexpr uint32_t INK = 0xFFF0E0C0;

// 500 characters: Latin with accents, Greek and Cyrillic words, wrapped at spaces.
const std::string& paragraph() {
    static const std::string text = [] {
        const std::string words =
            "The caf\xC3\xA9 on Stra\xC3\x9F" "e 9 serves cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e; "
            "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5, "
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xB4\xD1\x80\xD1\x83\xD0\xB3! ";
        std::string text;
        size_t characters = 0;
        while (characters < 500) {
            for (char c : words) {
                if (characters >= 500) break;
                text += c;
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
            }
        }
        // Close the last character should the cut have split one.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0) text.pop_back();
        return text;
    }();
    return text;
}

const char* const LINE = "The quick brown fox jumps over 13 lazy dogs and keeps on run";  // 60 characters

struct Scene {
    kst::BitmapFont caption;
    kst::Image target, copySource;
    kst::Image wide, wideSource;  // the line is wider than the window
    SDL_Surface* targetSurface = nullptr;
    TTF_Font* ttf = nullptr;
    kst::TextBoxSize box;
    Scene() {
        kst::openWindow(640, 480, 32, 1, 0, 0);
        if (kst::loadFontFile(caption, KST_DEMO_FONT) == 0 || !kst::defaultFont().glyphSheet.buffer) {
            std::fprintf(stderr, "%s: %s\n", KST_DEMO_FONT, kst::fontFailureReason());
            std::exit(1);
        }
        kst::create(target, 640, 480, 0xFF203040, 32);
        kst::create(copySource, 640, 480, 0xFF405060, 32);
        kst::create(wide, 1280, 64, 0xFF203040, 32);
        kst::create(wideSource, 1280, 64, 0xFF405060, 32);
        targetSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            target.buffer->pixels(), 640, 480, 32, target.buffer->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (TTF_Init() != 0 || !(ttf = TTF_OpenFont(KST_DEFAULT_FONT_SOURCE, 16))) {
            std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
            std::exit(1);
        }
        box = kst::measureTextBox(kst::defaultFont(), paragraph().c_str(), {0, 0, BOX_WIDTH - 1, 480});
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

// The rows of a width × height rectangle of `to`, copied from `from`.
void copyPixels(kst::Image& to, const kst::Image& from, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(to.buffer->row(y), from.buffer->row(y), static_cast<size_t>(width) * 4);
}

void boxKestrune(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        kst::drawTextBox(kst::defaultFont(), paragraph().c_str(), s.target, {0, 0, BOX_WIDTH - 1, 480},
                         kst::TEXT_ALIGN_LEFT, INK);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(boxKestrune)->Apply(repeated)->Name("Box/kestrune");

void boxSdlTtf(benchmark::State& state) {
    Scene& s = scene();
    const SDL_Color ink{0xF0, 0xE0, 0xC0, 0xFF};
    for (auto _ : state) {
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(s.ttf, paragraph().c_str(), ink, BOX_WIDTH);
        SDL_BlitSurface(text, nullptr, s.targetSurface, nullptr);
        SDL_FreeSurface(text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(boxSdlTtf)->Apply(repeated)->Name("Box/sdl_ttf");

// SDL_ttf's picture made once and only blitted: what a game pays for text that never changes.
void boxSdlTtfBlitOnly(benchmark::State& state) {
    Scene& s = scene();
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(s.ttf, paragraph().c_str(), {0xF0, 0xE0, 0xC0, 0xFF}, BOX_WIDTH);
    for (auto _ : state) {
        SDL_BlitSurface(text, nullptr, s.targetSurface, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(text);
}
BENCHMARK(boxSdlTtfBlitOnly)->Apply(repeated)->Name("Box/sdl_ttf_blit_only");

void boxCopy(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        copyPixels(s.target, s.copySource, BOX_WIDTH, s.box.height);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(boxCopy)->Apply(repeated)->Name("Box/copy");

void linePlain(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        kst::drawFontTextOnImage(s.caption, LINE, s.wide, 0, 0, kst::BLEND_ALPHA);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(linePlain)->Apply(repeated)->Name("Line/plain");

void lineColored(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        kst::drawFontTextColored(s.caption, LINE, s.wide, 0, 0, 0xE0FFC040);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(lineColored)->Apply(repeated)->Name("Line/colored");

void lineCopy(benchmark::State& state) {
    Scene& s = scene();
    const int32_t width = kst::fontTextWidth(s.caption, LINE);
    for (auto _ : state) {
        copyPixels(s.wide, s.wideSource, width, s.caption.lineHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(lineCopy)->Apply(repeated)->Name("Line/copy");

void printRatio(const ImagingSummary& summary, const char* label, const char* slow, const char* fast,
                const char* goal) {
    const double a = summary.seconds(slow), b = summary.seconds(fast);
    if (a > 0 && b > 0) std::printf("  %-58s %6.2f x   (%s)\n", label, a / b, goal);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ImagingSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    const Scene& s = scene();
    std::printf("\nText summary: processor time, best of the repetitions\n");
    std::printf("  line: 60 characters of the 28-pixel caption font, %d x %d pixels\n",
                kst::fontTextWidth(s.caption, LINE), s.caption.lineHeight);
    std::printf("  paragraph: %zu bytes of UTF-8, 500 characters, %d lines in a %d-pixel box, %d pixels high\n",
                paragraph().size(), s.box.lineCount, BOX_WIDTH, s.box.height);
    for (const char* name : {"Box/kestrune", "Box/sdl_ttf", "Box/sdl_ttf_blit_only", "Box/copy", "Line/plain",
                             "Line/colored", "Line/copy"})
        std::printf("  %-24s %9.2f us\n", name, summary.seconds(name) * 1e6);
    std::printf("\n");
    printRatio(summary, "SDL_ttf wrapped render + blit / drawTextBox", "Box/sdl_ttf", "Box/kestrune", "goal: above 1");
    printRatio(summary, "drawTextBox / copy of the box's pixels", "Box/kestrune", "Box/copy", "for reference");
    printRatio(summary, "one line / copy of the pixels it covers", "Line/plain", "Line/copy", "goal: at most 2");
    printRatio(summary, "coloured line / plain line", "Line/colored", "Line/plain", "goal: at most 1.2");
    TTF_Quit();
    return 0;
}
