/*
 * Checks when applyFilter acts at all: unknown kinds, absent parameters, other pixel depths and a
 * closed window must leave the picture as it was. A test fills an image with a known pattern,
 * filters it in place and compares the pixels read back with the source. For the custom kind, a
 * recording routine gets a CustomCall through the filter's parameter pointer and notes there what
 * it was handed, which the test then inspects.
 */
#include <cstdint>

#include "filter_test_support.h"

namespace {

using filter_test::Pixels;

class ApplyFilter : public filter_test::FilterTest {};

struct CustomCall {
    int32_t calls = 0;
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0, bytesPerPixel = 0, pitch = 0;
};

void recordCall(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    // Casting away const is allowed because the CustomCall objects the tests pass are not const
    // themselves.
    auto& call = *static_cast<CustomCall*>(const_cast<void*>(param));
    ++call.calls;
    // The assignment replaces every member, so the count just raised is passed back in; leaving it
    // out would lose the number of calls.
    call = {call.calls, pixels, width, height, bytesPerPixel, pitch};
}

TEST_F(ApplyFilter, KindsOutsideTheRangeChangeNothing) {
    const Pixels source = pattern(4, 4);
    for (const int32_t kind : {0, 20, -1, INT32_MIN}) {
        kst::Image image;
        make(image, 4, 4, source);
        const int32_t amount = 50;
        // A parameter and a routine are both supplied, so nothing but the kind itself is a reason
        // to do nothing.
        kst::applyFilter(image, kind, &amount, recordCall);
        EXPECT_EQ(read(image), source);
    }
}

TEST_F(ApplyFilter, RequiredParametersMissingChangeNothingOptionalOnesTakeTheirDefault) {
    const Pixels source = pattern(6, 5);
    for (const int32_t kind : {kst::FILTER_BRIGHTNESS, kst::FILTER_CONTRAST, kst::FILTER_COLORIZE, kst::FILTER_REMAP,
                               kst::FILTER_REMAP_SMOOTH, kst::FILTER_FLIP, kst::FILTER_CONVOLVE}) {
        SCOPED_TRACE(kind);
        kst::Image image;
        make(image, 6, 5, source);
        kst::applyFilter(image, kind);
        EXPECT_EQ(read(image), source);
    }

    const struct {
        int32_t kind;
        int32_t value;
    } defaults[] = {{kst::FILTER_BLUR, 1}, {kst::FILTER_WAVE, 10}, {kst::FILTER_TILES, 10}};
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.kind);
        kst::Image byDefault, explicitly;
        make(byDefault, 30, 20, pattern(30, 20));
        make(explicitly, 30, 20, pattern(30, 20));
        kst::applyFilter(byDefault, d.kind);
        kst::applyFilter(explicitly, d.kind, &d.value);
        EXPECT_EQ(read(byDefault), read(explicitly));
        // Two untouched images would be equal as well, so this shows that the default value really
        // changed the picture.
        EXPECT_NE(read(byDefault), pattern(30, 20));
    }
}

TEST_F(ApplyFilter, CustomGetsTheRowsTheNumbersAndTheParameter) {
    kst::Image image;
    make(image, 5, 3, pattern(5, 3));
    CustomCall call;
    kst::applyFilter(image, kst::FILTER_CUSTOM, &call, recordCall);
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.pixels, image.buffer->pixels());
    EXPECT_EQ(call.width, 5);
    EXPECT_EQ(call.height, 3);
    EXPECT_EQ(call.bytesPerPixel, 4);
    EXPECT_EQ(call.pitch, image.buffer->pitch);

    kst::applyFilter(image, kst::FILTER_CUSTOM, &call, nullptr);  // no routine: nothing
    EXPECT_EQ(call.calls, 1);
}

TEST_F(ApplyFilter, ImagesWithoutFourBytePixelsAreLeftAlone) {
    kst::Image empty;
    kst::applyFilter(empty, kst::FILTER_INVERT);
    kst::applyFilter(empty, kst::FILTER_WAVE);
    EXPECT_EQ(empty.buffer, nullptr);

    kst::Image narrow;
    // A 16-bit buffer has two bytes per pixel. It is attached directly, so the image's own size,
    // depth and pitch are copied in by hand.
    narrow.buffer = kst::createImageBuffer(4, 2, 0x1234, 16, 0);
    ASSERT_NE(narrow.buffer, nullptr);
    narrow.width = 4;
    narrow.height = 2;
    narrow.bytesPerPixel = narrow.buffer->bytesPerPixel;
    narrow.pitch = narrow.buffer->pitch;
    const auto* row = reinterpret_cast<const uint16_t*>(narrow.buffer->row(1));
    // The last pixel of the last row, kept as the sample to compare.
    const uint16_t before = row[3];
    // Runs through the kinds by number up to, but not including, FILTER_CUSTOM, so a kind added
    // between the two is covered without a change here.
    for (int32_t kind = kst::FILTER_INVERT; kind < kst::FILTER_CUSTOM; ++kind) kst::applyFilter(narrow, kind);
    EXPECT_EQ(row[3], before);

    // The custom routine alone decides what to do with other depths.
    CustomCall call;
    kst::applyFilter(narrow, kst::FILTER_CUSTOM, &call, recordCall);
    EXPECT_EQ(call.bytesPerPixel, 2);
}

TEST_F(ApplyFilter, MapFiltersNeedTheWindowForTheirCopy) {
    // With no window the copy cannot be made, so the image is left as it was.
    const Pixels source = pattern(6, 6);
    kst::Image image;
    make(image, 6, 6, source);
    // The reset follows make, so the pixels are already in place when the window goes. The flip
    // gets its flags, which leaves the absent window as the reason for it to do nothing.
    kst::headless::reset();
    const int32_t flags = kst::FLIP_HORIZONTAL;
    kst::applyFilter(image, kst::FILTER_FLIP, &flags);
    kst::applyFilter(image, kst::FILTER_WAVE);
    EXPECT_EQ(read(image), source);
    kst::applyFilter(image, kst::FILTER_INVERT);  // the colour filters need no copy
    EXPECT_NE(read(image), source);
}

}  // namespace
