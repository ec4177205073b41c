#include "kst/font/utf8.h"

namespace kst {

namespace {

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The allowed range of the byte after a lead byte: narrower than 80…BF where the plain range
// would let in overlong forms (E0, F0), surrogates (ED) or values past U+10FFFF (F4).
void secondByteRange(uint8_t lead, uint8_t& low, uint8_t& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
}

// Bytes after the lead byte, and the lead's own bits; 0 continuation bytes for an ASCII byte;
// -1 for a byte that starts nothing (a continuation byte, C0, C1, F5…FF).
int sequenceLength(uint8_t lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 0;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 3;
    }
    return -1;
}

}  // namespace

char32_t nextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    char32_t code = 0;
    const int more = sequenceLength(lead, code);
    if (more < 0) return REPLACEMENT_CHARACTER;
    uint8_t low = 0, high = 0;
    secondByteRange(lead, low, high);
    for (int i = 0; i < more; ++i) {
        if (at >= text.size()) return REPLACEMENT_CHARACTER;
        const auto byte = static_cast<uint8_t>(text[at]);
        if (i == 0 ? byte < low || byte > high : !isContinuation(byte)) return REPLACEMENT_CHARACTER;
        code = code << 6 | (byte & 0x3F);
        ++at;
    }
    return code;
}

}  // namespace kst
