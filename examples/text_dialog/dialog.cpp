/*
 * Shows wrapped text in three scripts above a field where a name is typed, then greets that name.
 * startDialog attaches the handlers and switches to the screen, whose enter handler loads the
 * title font and turns text input on. After that update edits the shared DialogState and render
 * draws from it. Confirming is one-way here: once it is set, typing and erasing are ignored and
 * the greeting replaces the field.
 */
#include "dialog.h"

#include "kst/engine/engine.h"
#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "kst/truetype/truetype.h"
#include "platform/text_input.h"

namespace text_dialog {

namespace {

constexpr int32_t WIDTH = 640;
constexpr uint32_t BACKDROP = 0xFF1B2433;
constexpr uint32_t PANEL = 0xFF2C3A52;
constexpr uint32_t EDGE = 0xFF7FA7D9;
constexpr uint32_t INK = 0xFFF2F2F2;
constexpr uint32_t ACCENT = 0xFFFFD37A;
// Counted in UTF-8 bytes, so 64 Latin letters fit but only 32 Greek or Cyrillic ones.
constexpr size_t NAME_LIMIT = 64;  // bytes

const char* const ENGLISH =
    "Welcome, traveller! This dialog wraps its text at spaces and after hyphens, breaks a "
    "word too long for its line, and keeps the line breaks it is given.";
const char* const GREEK = "Καλώς ήρθες! Αυτό το κείμενο μένει στο κέντρο.";
const char* const RUSSIAN = "Добро пожаловать! Этот текст прижат к правому краю рамки, строка за строкой.";

// Used only while titleLoaded is true; otherwise the heading falls back to the default font.
kst::BitmapFont titleFont;
bool titleLoaded = false;
DialogState state;

// The far corner is painted too, so a box covers width + 1 columns. That is why the panel is WIDTH
// - 65 wide: it spans 32 to 607 and leaves 32 pixels on either side.
void frame(kst::Image& target, const kst::Rect& area, uint32_t fill) {
    drawBox(target.buffer, area.x, area.y, area.x + area.width, area.y + area.height, fill, 1);
    drawBox(target.buffer, area.x, area.y, area.x + area.width, area.y + area.height, EDGE, 0);
}

// Lays the paragraphs out one below the other, each as high as measureTextBox says.
int32_t paragraph(kst::Image& target, const char* text, int32_t y, int32_t alignment) {
    const kst::Rect box{48, y, WIDTH - 97, 200};
    // Returns where the next paragraph starts, 8 pixels below the height actually drawn.
    return y + kst::drawTextBox(kst::defaultFont(), text, target, box, alignment, INK).height + 8;
}

void render(kst::Image& target) {
    drawBox(target.buffer, 0, 0, WIDTH - 1, 479, BACKDROP, 1);
    frame(target, {32, 24, WIDTH - 65, 432}, PANEL);
    const char* title = "Kestrune · Κείμενο · Текст";
    const kst::BitmapFont& heading = titleLoaded ? titleFont : kst::defaultFont();
    kst::drawTextBox(heading, title, target, {48, 36, WIDTH - 97, 40}, kst::TEXT_ALIGN_CENTER, ACCENT);
    // Follows the heading font's own line height, so a taller title pushes the paragraphs down.
    int32_t y = 36 + heading.lineHeight + 12;
    y = paragraph(target, ENGLISH, y, kst::TEXT_ALIGN_JUSTIFIED);
    y = paragraph(target, GREEK, y, kst::TEXT_ALIGN_CENTER);
    y = paragraph(target, RUSSIAN, y, kst::TEXT_ALIGN_RIGHT);

    const kst::Rect field{48, 372, WIDTH - 97, 28};
    if (state.confirmed) {
        const std::string greeting = "Hello, " + state.name + "! Γεια σου! Привет!";
        kst::drawTextBox(kst::defaultFont(), greeting.c_str(), target, {48, 378, WIDTH - 97, 28},
                         kst::TEXT_ALIGN_CENTER | kst::TEXT_CLIP, ACCENT);
        return;
    }
    kst::drawText(target, "Esc quits · Backspace erases · the built-in font draws this line", 48, 300, EDGE);
    kst::drawText(target, "Your name, then Enter:", 48, 348, INK);
    frame(target, field, BACKDROP);
    // Text still being composed is shown at the end of the name but is not stored until it arrives
    // as TEXT_INPUT.
    const std::string shown = state.name + kst::textComposition() + "_";
    kst::drawTextBox(kst::defaultFont(), shown.c_str(), target, {field.x + 6, field.y + 3, field.width - 12, 22},
                     kst::TEXT_ALIGN_LEFT | kst::TEXT_CLIP, ACCENT);
}

void update(float, int32_t kind, kst::Event& event) {
    if (kind == kst::TEXT_INPUT && !state.confirmed) {
        const std::string_view typed = kst::eventText(event);
        // Input that does not fit is dropped whole, never cut inside a character: at 63 bytes a
        // Latin letter still fits, a two-byte Greek one does not.
        if (state.name.size() + typed.size() <= NAME_LIMIT) state.name += typed;
    } else if (kind == kst::KEY_DOWN || kind == kst::KEY_REPEAT) {
        if (event.scanCode == kst::SCAN_BACKSPACE && !state.confirmed) eraseLastCharacter(state.name);
        // Enter does nothing while the name is empty.
        if (event.scanCode == kst::SCAN_ENTER && !state.name.empty()) {
            state.confirmed = true;
            kst::stopTextInput();
        }
        if (event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
    }
    kst::requestRedraw();
}

std::string titleFontPath;

void enter() {
    // With an empty path the loader is not called at all.
    titleLoaded = !titleFontPath.empty() &&
                  kst::loadTrueTypeFont(titleFont, titleFontPath.c_str(), 26, "latin,greek,cyrillic") != 0;
    kst::startTextInput();
    // The same rectangle as field in render; change both together.
    kst::setTextInputArea(48, 372, WIDTH - 97, 28);
}

}  // namespace

DialogState& dialog() { return state; }

// Removes one UTF-8 code point: continuation bytes (10xxxxxx) first, then the byte that leads
// them. For "ε", CE B5, the loop drops B5 and the last line drops CE. Empty text stays empty.
void eraseLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void startDialog(const char* titleFontFile) {
    // Null means no title font. The path is copied for enter to read, so it must be set before the
    // screen is switched.
    titleFontPath = titleFontFile ? titleFontFile : "";
    const int32_t screen = kst::addScreen();
    add(kst::screenAt(screen).onEnter, enter);
    add(kst::screenAt(screen).onRender, render);
    add(kst::screenAt(screen).onUpdate, update);
    kst::requestRedraw();
    kst::switchScreenNow(screen);
}

}  // namespace text_dialog
