/*
 * Turns a sheet of alphas into a PNG in memory: the coverage is widened to white RGBA, libpng is
 * given one pointer per row, and its output is appended to the caller's vector through a write
 * callback. libpng reports errors by jumping back to the setjmp, so the pixel and row buffers are
 * built before it and are still released by the normal returns.
 */
#include "kst/truetype/png_encode.h"

#include <png.h>

#include <csetjmp>

namespace kst::kbf {

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With a null flush callback libpng would fall back on its stdio one, which takes the io pointer
// for a FILE.
void noFlush(png_structp) {}

std::vector<uint8_t> whiteRgbaRows(const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    // Coverage byte 2 lands at rgba[11], the alpha of the third pixel; the fill of 255 already
    // made the colours white.
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    return rgba;
}

}  // namespace

bool encodeWhitePng(const std::vector<uint8_t>& coverage, int32_t width, int32_t height, std::vector<uint8_t>& png,
                    std::string& error) {
    png.clear();
    std::vector<uint8_t> rgba = whiteRgbaRows(coverage);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;

    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info) {
        png_destroy_write_struct(&writer, nullptr);
        error = "cannot start libpng";
        return false;
    }
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        error = "libpng failed to encode the glyph sheet";
        return false;
    }
    png_set_write_fn(writer, &png, appendToVector, noFlush);
    png_set_compression_level(writer, 9);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(writer, info, rows.data());
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace kst::kbf
