/*
 * Packs text into TEXT_INPUT events and reads it back, with the bytes laid over the event's own
 * memory from scanCode on. The view eventText returns points into the event, so it must not
 * outlive it.
 */
#include "platform/text_input.h"

#include <cstring>

namespace kst {

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

char* textBytes(Event& event) { return reinterpret_cast<char*>(&event) + offsetof(Event, scanCode); }
const char* textBytes(const Event& event) { return reinterpret_cast<const char*>(&event) + offsetof(Event, scanCode); }

}  // namespace

std::string_view eventText(const Event& event) {
    if (event.kind != TEXT_INPUT) return {};
    const char* bytes = textBytes(event);
    size_t length = 0;
    while (length < TEXT_INPUT_BYTES && bytes[length] != '\0') ++length;
    return {bytes, length};
}

int32_t splitTextInput(std::string_view text, std::vector<Event>& events) {
    int32_t made = 0;
    while (!text.empty()) {
        size_t cut = std::min<size_t>(text.size(), TEXT_INPUT_BYTES);
        if (cut < text.size()) {
            // Backs up to a character's first byte so no UTF-8 sequence is split. If only
            // continuation bytes are found, the full cut stays and the loop still advances.
            size_t start = cut;
            while (start > 0 && isContinuationByte(text[start])) --start;
            if (start > 0) cut = start;
        }
        Event event{};
        event.kind = TEXT_INPUT;
        std::memcpy(textBytes(event), text.data(), cut);
        events.push_back(event);
        text.remove_prefix(cut);
        ++made;
    }
    return made;
}

}  // namespace kst
