/*
 * Turns packed pixels into a PNG in two memory steps before any file is opened: a block of RGB
 * bytes, then a table of pointers into it, one per row. libpng reads the rows through that table,
 * so the block must stay alive and unresized until encoding ends. Both vectors belong to the outer
 * function, out of reach of libpng's error jump.
 */
#include "png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace frames {

namespace {

// The casts keep the low eight bits after each shift: 0xFF102030 becomes the bytes 10, 20, 30 in
// hex, and the top byte is never read.
std::vector<uint8_t> rgbRows(const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixels[i]);
    }
    return rgb;
}

// libpng reports failures by jumping back here, so nothing with a destructor lives in it.
bool encode(std::FILE* file, png_bytep* rows, int32_t width, int32_t height) {
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    // setjmp returns 0 when first called and non-zero when libpng jumps back, so it must come
    // before the libpng calls below that can fail.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_init_io(writer, file);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(writer, info, rows);
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

bool writeRgbPng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                 std::string& error) {
    // Signs are tested first because a negative size would become huge as size_t; the cast also
    // makes the product size_t, so it cannot overflow int32_t.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        error = "no picture to write";
        return false;
    }
    std::vector<uint8_t> rgb = rgbRows(pixels);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // With a width of 4, row 2 starts at byte 2 * 4 * 3 = 24.
    for (int32_t y = 0; y < height; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * width * 3;

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const bool encoded = encode(file, rows.data(), width, height);
    // Closing flushes buffered bytes, so a full disk may show only here. It runs whether or not
    // encoding succeeded.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace frames
