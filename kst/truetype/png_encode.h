#pragma once
// Encodes a glyph sheet as a PNG: white pixels whose alpha is the glyph coverage.

#include <cstdint>
#include <string>
#include <vector>

namespace kst::kbf {

// `coverage` holds width × height alphas row by row. Returns false with a message on failure.
bool encodeWhitePng(const std::vector<uint8_t>& coverage, int32_t width, int32_t height, std::vector<uint8_t>& png,
                    std::string& error);

}  // namespace kst::kbf
