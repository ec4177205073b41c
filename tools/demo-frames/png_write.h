#pragma once
// Writes 0xAARRGGBB pixels as an 8-bit RGB PNG file (alpha dropped: the window is opaque).

#include <cstdint>
#include <string>
#include <vector>

namespace frames {

// False with a message when the file cannot be written.
bool writeRgbPng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                 std::string& error);

}  // namespace frames
