// Typed text on the page: a hidden text field takes the focus while text input runs, so the
// browser's keyboard layouts, input methods and on-screen keyboards all work; its input
// events bring the text over and the field is emptied again.

#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/text_input.h"
#include "platform/web/web_state.h"

namespace kst {

namespace {

bool active = false;
std::string composition;
char handover[256];  // where the page writes text for the two calls below

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* kstWebTextHandover() { return handover; }
EMSCRIPTEN_KEEPALIVE void kstWebTyped() {
    if (!active) return;
    std::vector<Event> events;
    splitTextInput(handover, events);
    for (const Event& event : events) pushEvent(web::state().queue, event);
    composition.clear();
}
EMSCRIPTEN_KEEPALIVE void kstWebComposing() { composition = handover; }
}

namespace {

// Text goes over in pieces that fit the hand-over buffer, cut between characters.
EM_JS(void, focusTextField, (), {
    let field = document.getElementById('kst-text-input');
    if (!field) {
        field = document.createElement('textarea');
        field.id = 'kst-text-input';
        field.setAttribute('autocomplete', 'off');
        field.setAttribute('autocapitalize', 'off');
        field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;';
        const send = (text, call) => {
            const buffer = _kstWebTextHandover();
            let piece = '';
            for (const character of Array.from(text)) {
                if (lengthBytesUTF8(piece + character) > 250) {
                    stringToUTF8(piece, buffer, 256);
                    call();
                    piece = '';
                }
                piece += character;
            }
            stringToUTF8(piece, buffer, 256);
            call();
        };
        field.addEventListener('input', (event) => {
            if (event.isComposing) return;
            if (field.value) send(field.value, _kstWebTyped);
            field.value = '';
        });
        field.addEventListener('compositionupdate', (event) => send(event.data || '', _kstWebComposing));
        field.addEventListener('compositionend', (event) => {
            if (event.data) send(event.data, _kstWebTyped);
            field.value = '';
        });
        document.body.appendChild(field);
    }
    field.focus();
});

EM_JS(void, blurTextField, (), {
    const field = document.getElementById('kst-text-input');
    if (field) {
        field.value = '';
        field.blur();
    }
});

EM_JS(void, placeTextField, (int x, int y, int width, int height), {
    const field = document.getElementById('kst-text-input');
    const canvas = document.getElementById('canvas');
    if (!field || !canvas) return;
    const box = canvas.getBoundingClientRect();
    const scaleX = box.width / canvas.width, scaleY = box.height / canvas.height;
    field.style.left = (box.left + x * scaleX) + 'px';
    field.style.top = (box.top + (y + height) * scaleY) + 'px';
    field.style.width = Math.max(1, width * scaleX) + 'px';
});

}  // namespace

void startTextInput() {
    active = true;
    focusTextField();
}

void stopTextInput() {
    active = false;
    composition.clear();
    blurTextField();
}

int32_t textInputActive() { return active ? -1 : 0; }

void setTextInputArea(int32_t x, int32_t y, int32_t width, int32_t height) { placeTextField(x, y, width, height); }

const char* textComposition() { return composition.c_str(); }

}  // namespace kst
