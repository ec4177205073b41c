// The fade, the slides, the push and the interleaved strips: each draws whole pictures or
// strips at the positions its tween has reached.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kst/transition/kinds/running_state.h"
#include "platform/common/workers.h"

namespace kst::transition {

namespace {

// Where the incoming picture starts, in units of (W, H), for each direction; the outgoing
// picture ends at the opposite place.
constexpr int32_t DIRECTION_START[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

bool knownDirection(int32_t direction) { return direction >= DIRECTION_RIGHT && direction <= DIRECTION_UP_LEFT; }

// Sets values `first` and first + 1 of the tween to the incoming start (sign 1) or the
// outgoing end (sign -1) of the running direction, at the start (from) or end (to).
void setFromDirection(Tween& tween, int32_t first, int32_t sign, bool atStart) {
    const int32_t direction = running().direction;
    if (!knownDirection(direction)) return;
    const double x = sign * DIRECTION_START[direction][0] * static_cast<double>(incomingImage().width);
    const double y = sign * DIRECTION_START[direction][1] * static_cast<double>(incomingImage().height);
    if (atStart) {
        setTweenFromAt(tween, first, x);
        setTweenFromAt(tween, first + 1, y);
    } else {
        setTweenToAt(tween, first, x);
        setTweenToAt(tween, first + 1, y);
    }
}

constexpr int32_t INCOMING = 1, OUTGOING = -1;
constexpr bool AT_START = true, AT_END = false;

int32_t stripsOver(int32_t size) { return size / TRANSITION_STRIP_SIZE + (size % TRANSITION_STRIP_SIZE != 0 ? 1 : 0); }

}  // namespace

void prepareFade(int32_t easing, float duration) {
    setTweenTo(newKindTween(1, easing), 255);
    startKindTween(duration);
}

namespace {

constexpr int32_t FADE_BAND_ROWS = 8;  // a band of a 640-wide frame and its two sources fit the L1 cache

// Records whose size is their buffer's: their whole-picture draws cover rows 0…height − 1.
bool wholeBuffer(const Image& image) {
    return image.buffer && image.width == image.buffer->width && image.height == image.buffer->height;
}

// Rows top…top + count − 1 of the fade: the outgoing rows copied (when the picture is
// drawable at all), then the incoming rows blended over them. Every target row gets its
// copy before its blend, as with two whole-picture draws.
void fadeBand(const Image& outgoing, const Image& incoming, ImageBuffer* target, int32_t top, int32_t count,
              int32_t alpha, bool copies) {
    const auto y = static_cast<float>(top);
    if (copies && top < outgoing.height)
        putImage(target, 0, y, outgoing.buffer, 0, top, outgoing.width, count - 1, 1, PUT_COPY, 0, nullptr, nullptr);
    if (top < incoming.height)
        putImage(target, 0, y, incoming.buffer, 0, top, incoming.width, count - 1, 1, PUT_BLEND, alpha, nullptr,
                 nullptr);
}

}  // namespace

// The incoming picture blended over the outgoing one with the opacity as constant alpha,
// in one pass: band by band, each band copied and blended while it is in the cache.
void drawFade(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    const double opacity = std::nearbyint(values[0]);
    const int32_t alpha = opacity >= 255 ? 255 : (opacity > 0 ? static_cast<int32_t>(opacity) : 0);
    const Image& outgoing = outgoingImage();
    const Image& incoming = incomingImage();
    if (!wholeBuffer(outgoing) || !wholeBuffer(incoming)) {
        copyAt(outgoing, target, 0, 0);
        putImage(target.buffer, 0, 0, incoming.buffer, 0, 0, incoming.width, incoming.height, 1, PUT_BLEND, alpha,
                 nullptr, nullptr);
        return;
    }
    const bool copies = isDrawable(outgoing);
    const int32_t rows = std::max(outgoing.height, incoming.height);
    const int32_t groups = (rows + FADE_BAND_ROWS - 1) / FADE_BAND_ROWS;
    forRowBands(groups, int64_t{incoming.width} * rows, [&](int32_t first, int32_t end) {
        for (int32_t top = first * FADE_BAND_ROWS; top < std::min(rows, end * FADE_BAND_ROWS); top += FADE_BAND_ROWS)
            fadeBand(outgoing, incoming, target.buffer, top, std::min(FADE_BAND_ROWS, rows - top), alpha, copies);
    });
}

void prepareSlideIn(int32_t easing, float duration) {
    setFromDirection(newKindTween(2, easing), 1, INCOMING, AT_START);
    startKindTween(duration);
}

void drawSlideIn(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    copyAt(outgoingImage(), target, 0, 0);
    copyAt(incomingImage(), target, nearestPixel(values[0]), nearestPixel(values[1]));
}

void prepareSlideOut(int32_t easing, float duration) {
    setFromDirection(newKindTween(2, easing), 1, OUTGOING, AT_END);
    startKindTween(duration);
}

void drawSlideOut(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    copyAt(incomingImage(), target, 0, 0);
    copyAt(outgoingImage(), target, nearestPixel(values[0]), nearestPixel(values[1]));
}

void preparePush(int32_t easing, float duration) {
    Tween& tween = newKindTween(4, easing);
    setFromDirection(tween, 1, INCOMING, AT_START);
    setFromDirection(tween, 3, OUTGOING, AT_END);
    startKindTween(duration);
}

// Black shows wherever neither picture covers the window, as in the diagonal directions;
// the outgoing picture lies on top where the two overlap.
void drawPush(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    const Image& incoming = incomingImage();
    drawBox(target.buffer, 0, 0, incoming.width, incoming.height, 0xFF000000, 1);
    copyAt(incoming, target, nearestPixel(values[0]), nearestPixel(values[1]));
    copyAt(outgoingImage(), target, nearestPixel(values[2]), nearestPixel(values[3]));
}

void prepareInterleavedRows(int32_t easing, float duration) {
    setTweenFrom(newKindTween(1, easing), -static_cast<double>(incomingImage().width));
    running().stripCount = stripsOver(incomingImage().height);
    startKindTween(duration);
}

namespace {

constexpr int32_t EXACT_OFFSET = 1 << 24;  // the largest offset whose float position is exact

// The outgoing picture blended only where no strip will lie: within each strip's rows, beside
// the strip. Holds for whole, drawable pictures drawn onto a buffer of their own pixel size
// and offsets that draw places exactly; anything else blends the whole picture first.
bool blendsBesideStrips(const Image& outgoing, const Image& incoming, const ImageBuffer* onto, int32_t offset) {
    return wholeBuffer(outgoing) && wholeBuffer(incoming) && isDrawable(outgoing) && isDrawable(incoming) && onto &&
           onto != outgoing.buffer && onto != incoming.buffer && onto->bytesPerPixel == 4 &&
           outgoing.bytesPerPixel == 4 && incoming.bytesPerPixel == 4 &&
           running().stripCount == stripsOver(incoming.height) && offset >= -EXACT_OFFSET && offset <= EXACT_OFFSET;
}

// Strip k's rows 10k…10k + 9 show it at x (its row 10k + 10 lies under strip k + 1); rows
// below the incoming picture show the outgoing one alone.
void blendBesideStrips(const Image& outgoing, const Image& incoming, ImageBuffer* onto, int32_t fromLeft,
                       int32_t fromRight) {
    const int32_t lastColumn = outgoing.width - 1;
    for (int32_t k = 0; k < running().stripCount; ++k) {
        const int32_t top = k * TRANSITION_STRIP_SIZE, bottom = std::min(top + TRANSITION_STRIP_SIZE, incoming.height) - 1;
        const int32_t x = k % 2 != 0 ? fromLeft : fromRight;
        alphaDrawRegion(outgoing, onto, 0, top, x - 1, bottom);
        alphaDrawRegion(outgoing, onto, x + incoming.width, top, lastColumn, bottom);
    }
    alphaDrawRegion(outgoing, onto, 0, incoming.height, lastColumn, outgoing.height - 1);
}

}  // namespace

// Odd rows arrive from the left, even rows from the right. A strip's source rectangle of
// height 10 reaches one row into the next strip (draw's far corner is inclusive), which the
// next strip then overwrites.
void drawInterleavedRows(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    const Image& incoming = incomingImage();
    const Image& outgoing = outgoingImage();
    const int32_t fromLeft = nearestPixel(values[0]), fromRight = nearestPixel(-values[0]);
    ImageBuffer* onto = target.buffer ? target.buffer : windowFramebuffer();
    if (blendsBesideStrips(outgoing, incoming, onto, fromLeft))
        blendBesideStrips(outgoing, incoming, onto, fromLeft, fromRight);
    else
        alphaDrawAt(outgoing, target, 0, 0);
    for (int32_t k = 0; k < running().stripCount; ++k) {
        const int32_t y = k * TRANSITION_STRIP_SIZE;
        drawOnto(incoming, target, k % 2 != 0 ? fromLeft : fromRight, y, 0, y, incoming.width, TRANSITION_STRIP_SIZE,
                 BLEND_COPY);
    }
}

void prepareInterleavedColumns(int32_t easing, float duration) {
    setTweenFrom(newKindTween(1, easing), -static_cast<double>(incomingImage().height));
    running().stripCount = stripsOver(incomingImage().width);
    startKindTween(duration);
}

namespace {

// The strips of one parity (odd: 1) in one target row, from their source row; each run is
// a strip or, where the neighbouring strips are absent, a strip and the first column of the
// next (draw's far corner is inclusive). Source and target columns are the same.
template <int32_t RUN>
void copyStripsOfRow(uint32_t* to, const uint32_t* from, int32_t parity, int32_t width) {
    for (int32_t x = parity * TRANSITION_STRIP_SIZE; x < width; x += 2 * TRANSITION_STRIP_SIZE) {
        if (x + RUN <= width)
            std::memcpy(to + x, from + x, RUN * sizeof(uint32_t));
        else
            std::memcpy(to + x, from + x, static_cast<size_t>(width - x) * sizeof(uint32_t));
    }
}

// Row by row, the same pixels as the strip draws: a target row gets the odd strips from
// one source row and the even strips from another, whichever of the two it lies over.
void copyColumnStrips(const ImageBuffer* source, ImageBuffer* onto, int32_t fromTop, int32_t fromBottom) {
    const int32_t width = std::min(source->width, onto->width);
    for (int32_t row = 0; row < onto->height; ++row) {
        const int32_t odd = row - fromTop, even = row - fromBottom;
        const bool hasOdd = odd >= 0 && odd < source->height, hasEven = even >= 0 && even < source->height;
        auto* to = reinterpret_cast<uint32_t*>(onto->row(row));
        const auto* oddRow = hasOdd ? reinterpret_cast<const uint32_t*>(source->row(odd)) : nullptr;
        const auto* evenRow = hasEven ? reinterpret_cast<const uint32_t*>(source->row(even)) : nullptr;
        if (hasOdd && hasEven) {
            std::memcpy(to, evenRow, static_cast<size_t>(width) * sizeof(uint32_t));
            copyStripsOfRow<TRANSITION_STRIP_SIZE>(to, oddRow, 1, width);
        } else if (hasOdd) {
            copyStripsOfRow<TRANSITION_STRIP_SIZE + 1>(to, oddRow, 1, width);
        } else if (hasEven) {
            copyStripsOfRow<TRANSITION_STRIP_SIZE + 1>(to, evenRow, 0, width);
        }
    }
}

// The row form holds for 4-byte pixels between two buffers, strips covering the picture
// and offsets that draw places exactly; anything else goes through draw strip by strip.
bool copiesColumnsByRow(const Image& incoming, const ImageBuffer* onto, int32_t fromTop, int32_t fromBottom) {
    const ImageBuffer* source = incoming.buffer;
    return isDrawable(incoming) && windowFramebuffer() && onto && onto != source && source->bytesPerPixel == 4 &&
           onto->bytesPerPixel == 4 && incoming.width == source->width && incoming.height == source->height &&
           running().stripCount == stripsOver(source->width) && fromTop >= -EXACT_OFFSET &&
           fromTop <= EXACT_OFFSET && fromBottom >= -EXACT_OFFSET && fromBottom <= EXACT_OFFSET;
}

}  // namespace

// Odd columns arrive from the top, even columns from the bottom.
void drawInterleavedColumns(Image& target) {
    const double* values = kindValues();
    if (!values) return;
    const Image& incoming = incomingImage();
    alphaDrawAt(outgoingImage(), target, 0, 0);
    const int32_t fromTop = nearestPixel(values[0]), fromBottom = nearestPixel(-values[0]);
    ImageBuffer* onto = target.buffer ? target.buffer : windowFramebuffer();
    if (copiesColumnsByRow(incoming, onto, fromTop, fromBottom)) {
        copyColumnStrips(incoming.buffer, onto, fromTop, fromBottom);
        return;
    }
    for (int32_t k = 0; k < running().stripCount; ++k) {
        const int32_t x = k * TRANSITION_STRIP_SIZE;
        drawOnto(incoming, target, x, k % 2 != 0 ? fromTop : fromBottom, x, 0, TRANSITION_STRIP_SIZE, incoming.height,
                 BLEND_COPY);
    }
}

}  // namespace kst::transition
