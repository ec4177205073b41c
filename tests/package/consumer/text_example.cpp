// The README's text example: the built-in font, a TrueType font loaded at run time, a text box
// and typed text.

#include <string>

#include "kst/engine/engine.h"
#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "kst/truetype/truetype.h"
#include "platform/text_input.h"

kst::BitmapFont title;
std::string name;

void render(kst::Image& target) {
    kst::drawText(target, "Score: 42", 8, 8, 0xFFFFFFFF);  // the built-in font
    kst::drawTextBox(title, "Καλημέρα, Привет, café!", target, {20, 40, 599, 100}, kst::TEXT_ALIGN_CENTER,
                     0xFFFFD37A);
    kst::drawTextBox(kst::defaultFont(), name.c_str(), target, {20, 400, 599, 30},
                     kst::TEXT_ALIGN_LEFT | kst::TEXT_CLIP, 0xFFFFFFFF);
}

void update(float, int32_t kind, kst::Event& event) {
    if (kind == kst::TEXT_INPUT) name += kst::eventText(event);  // UTF-8, in pieces of 16 bytes at most
    kst::requestRedraw();
}

void start() {  // onStart: the window is open
    if (!kst::loadTrueTypeFont(title, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 28,
                               "latin,greek,cyrillic"))
        kst::loadFontFile(title, "fonts/title.kbf");  // trueTypeFailureReason() says why
    const int32_t screen = kst::addScreen();
    add(kst::screenAt(screen).onRender, render);
    add(kst::screenAt(screen).onUpdate, update);
    kst::startTextInput();
    kst::switchScreenNow(screen);
}

int main() {
    add(kst::engineState().onStart, start);
    return kst::startEngine(640, 480, 0, 0) ? 0 : 1;
}
