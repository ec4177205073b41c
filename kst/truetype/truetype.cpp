/*
 * Builds a font file's glyphs into an in-memory KBF font and loads that into the caller's font.
 * Each step that can fail returns through one helper, which keeps the reason for this thread and
 * gives the 0 that callers see as failure.
 */
#include "kst/truetype/truetype.h"

#include <string>

#include "kst/truetype/character_sets.h"
#include "kst/truetype/font_build.h"

namespace kst {

namespace {

thread_local std::string lastFailure;

int32_t refuse(std::string reason) {
    lastFailure = std::move(reason);
    return 0;
}

}  // namespace

int32_t loadTrueTypeFont(BitmapFont& font, const char* path, int32_t pixelSize, const char* characters) {
    if (!path || path[0] == '\0') return refuse("no font file given");
    if (pixelSize <= 0) return refuse("the pixel size " + std::to_string(pixelSize) + " is not above 0: give one");
    kbf::BuildSettings settings;
    settings.pixelSize = pixelSize;
    std::string error;
    const std::string_view list = characters && characters[0] ? characters : kbf::DEFAULT_CHARACTERS;
    if (!kbf::parseCharacterList(list, settings.codes, error)) return refuse(error);
    kbf::BuiltFont built;
    if (kbf::buildKbfFont(path, settings, built, error) != kbf::BUILD_DONE) return refuse(error);
    // Tried on a font of its own first, so a failure leaves the caller's untouched.
    BitmapFont trial(built.kbf.data(), static_cast<int64_t>(built.kbf.size()));
    // A missing sheet buffer is the sign that decoding failed; only once the trial has one are the
    // same bytes loaded again into the caller's font.
    if (!trial.glyphSheet.buffer) return refuse("the glyph sheet could not be decoded: open the window first");
    loadFontMemory(font, built.kbf.data(), static_cast<int64_t>(built.kbf.size()));
    lastFailure.clear();
    return -1;
}

// The pointer is into this thread's string, so copy the text before the next load on the thread
// changes it.
const char* trueTypeFailureReason() { return lastFailure.c_str(); }

}  // namespace kst
