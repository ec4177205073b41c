// The speed survey's rows: making, copying and cropping pictures, resizing, the filters,
// the transition frames at three window sizes, the first use of the ordered transitions
// and drawBox, each beside its fastest peers on the same pixels and beside a copy of the
// same bytes. Figures are the fastest of 7 repetitions in wall time (the machine is
// shared); only the printed ratios count. OpenCV is held to one thread; the engine's worker
// count is whatever KESTRUNE_WORKERS says (see the README).

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fastest_times.h"
#include "kst/engine/engine.h"
#include "kst/filter/filter.h"
#include "kst/imaging/draw.h"
#include "kst/imaging/resize.h"
#include "kst/transition/extra/extra_transitions.h"
#include "kst/transition/kinds/transition_internal.h"
#include "platform/headless/headless.h"

namespace {

// printTable spells these sizes out in its row names ("box/engine/640", "crop 640x480 to 560x420")
// while the registrations use W, so a change here has to be made there too.
constexpr int32_t W = 640, H = 480;

constexpr auto repeated = repeatedInWallTime;

// The engine's window at a size, its two transition pictures filled with opaque noise.
void openAt(int32_t width, int32_t height) {
    // The size opened last. Benchmarks of one size share the window and its two pictures, so
    // whatever one of them changes there is still changed for the next; firstUse puts the width
    // back for this reason. Zero matches none of the sizes asked for, so the first call goes
    // through.
    static int32_t openWidth = 0, openHeight = 0;
    if (openWidth == width && openHeight == height) return;
    // The order matters: the running transition is given up before the two pictures are released,
    // and both are released before the platform is reset and a window opened anew.
    kst::abandonRunningTransition();
    kst::release(kst::outgoingImage());
    kst::release(kst::incomingImage());
    kst::headless::reset();
    kst::openWindow(width, height, 32, 1, 0, 0);
    kst::engineState().windowWidth = width;
    kst::engineState().windowHeight = height;
    // Seeded by the width, so a size gets the same pixels in every run. One generator fills both
    // pictures, the second going on where the first stopped, so the two differ.
    std::mt19937 noise(static_cast<uint32_t>(width));
    for (kst::Image* image : {&kst::outgoingImage(), &kst::incomingImage()}) {
        kst::create(*image, width, height, 0xFF000000, 32);
        for (int32_t y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image->buffer->row(y));
            for (int32_t x = 0; x < width; ++x) row[x] = 0xFF000000u | (noise() & 0xFFFFFF);
        }
    }
    openWidth = width;
    openHeight = height;
    // A function-local static, so the call is made once per process however many sizes are opened.
    // The ids 9 and 12 written into firstUse's registrations rest on it.
    static const int32_t dissolve = kst::dissolveTransition();  // the extra kinds take ids 9…12
    (void)dissolve;
}

// The 640 × 480 picture every row works on: smooth gradients with some detail, opaque.
kst::Image& picture() {
    // Done on every call, not only the first: an earlier benchmark may have left the window at
    // another size. The picture itself is made once and shared by reference, so callers only read
    // it, and those that work in place take a copy first.
    openAt(W, H);
    static kst::Image image = [] {
        kst::Image made(W, H, 0, 32);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                // A pattern of 0 to 31. XORed into a channel it touches only the low five bits, so
                // a gradient value below 256 stays below 256 and cannot spill into the channel
                // beside it.
                const uint32_t detail = static_cast<uint32_t>(x * 7 ^ y * 13) & 0x1F;
                // At x = 100, y = 50: detail is (700 ^ 650) & 31 = 22, red 39 ^ 22 = 49, green 26
                // ^ 22 = 12, and blue 150 * 255 / 1120 = 34 without detail, giving 0xFF310C22.
                kst::setPixel(made, {x, y}, 0xFF000000u | ((x * 255 / W) ^ detail) << 16 | ((y * 255 / H) ^ detail) << 8 |
                                                ((x + y) * 255 / (W + H)));
            }
        return made;
    }();
    return image;
}

// The peers wrap this pointer as an image of their own without copying, so the kst::Image has to
// outlive their wrapper.
void* pixelsOf(kst::Image& image) { return image.buffer->pixels(); }

// ---- making, copying, cropping ----

void engineCreate(benchmark::State& state) {
    // Called for its effect alone: the window is opened before the timing starts.
    picture();
    for (auto _ : state) {
        // The image goes out of scope inside the loop, so its destruction is timed with its
        // making, as free is in the malloc row.
        kst::Image image(W, H, 0xFF000000, 32);
        benchmark::DoNotOptimize(image.buffer);
    }
}
BENCHMARK(engineCreate)->Name("create/engine")->Apply(repeated);

void mallocMemset(benchmark::State& state) {
    const size_t bytes = size_t{W} * 4 * H;
    for (auto _ : state) {
        void* block = std::malloc(bytes);
        std::memset(block, 0, bytes);
        // Makes the block count as used; otherwise the compiler may drop the malloc, memset and
        // free altogether.
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(mallocMemset)->Name("create/malloc+memset")->Apply(repeated);

void engineCopy(benchmark::State& state) {
    kst::Image& source = picture();
    for (auto _ : state) {
        // A new image every time rather than one reused, to match the peer, which allocates and
        // frees its block in each iteration.
        kst::Image image;
        kst::copyFromImage(image, source, 0, 0, 0, 0);
        benchmark::DoNotOptimize(image.buffer);
    }
}
BENCHMARK(engineCopy)->Name("copy/engine")->Apply(repeated);

void engineCrop(benchmark::State& state) {
    kst::Image& source = picture();
    for (auto _ : state) {  // crop works in place: each call starts on a fresh copy, made untimed
        state.PauseTiming();
        kst::Image image(source, 0, 0, 0, 0);
        state.ResumeTiming();
        kst::crop(image, 40, 30, W - 80, H - 60);
        benchmark::DoNotOptimize(image.buffer);
    }
}
BENCHMARK(engineCrop)->Name("crop/engine")->Apply(repeated);

void mallocMemcpyCropped(benchmark::State& state) {
    kst::Image& source = picture();
    // The cropped row is 560 pixels, 2240 bytes. Output row 0 is read from source row 30, 160
    // bytes in, the same 40, 30 corner engineCrop passes; the 420 rows are packed without gaps.
    const size_t rowBytes = size_t{W - 80} * 4;
    for (auto _ : state) {
        auto* block = static_cast<uint8_t*>(std::malloc(rowBytes * (H - 60)));
        for (int32_t y = 0; y < H - 60; ++y)
            std::memcpy(block + y * rowBytes, source.buffer->row(30 + y) + 40 * 4, rowBytes);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(mallocMemcpyCropped)->Name("crop/malloc+memcpy")->Apply(repeated);

void mallocMemcpy(benchmark::State& state) {
    kst::Image& source = picture();
    const size_t bytes = size_t{W} * 4 * H;
    for (auto _ : state) {
        void* block = std::malloc(bytes);
        std::memcpy(block, pixelsOf(source), bytes);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(mallocMemcpy)->Name("copy/malloc+memcpy")->Apply(repeated);

// A switch's set-up: the two window pictures made black and a screen drawn into each.
void switchSetUp(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0)), height = static_cast<int32_t>(state.range(1));
    openAt(width, height);
    // The incoming picture plays the screen for both draws, so source and targets have the same
    // size and the draws cover the black fill completely.
    const kst::Image& screen = kst::incomingImage();
    for (auto _ : state) {
        kst::Image leaving(width, height, 0xFF000000, 32), entering(width, height, 0xFF000000, 32);
        kst::drawOnto(screen, leaving, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
        kst::drawOnto(screen, entering, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
        benchmark::DoNotOptimize(entering.buffer);
    }
}
BENCHMARK(switchSetUp)->Name("switch/engine")->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Apply(repeated);

void twoCopies(benchmark::State& state) {
    const auto width = static_cast<int32_t>(state.range(0)), height = static_cast<int32_t>(state.range(1));
    openAt(width, height);
    const size_t bytes = static_cast<size_t>(width) * 4 * height;
    // Allocated and zeroed before the timing, so the loop measures the copying alone, with no
    // allocation or first touch of the memory. At 3840 × 2160 each block is 33,177,600 bytes.
    std::vector<uint8_t> a(bytes), b(bytes);
    for (auto _ : state) {
        std::memcpy(a.data(), pixelsOf(kst::incomingImage()), bytes);
        std::memcpy(b.data(), pixelsOf(kst::incomingImage()), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(twoCopies)->Name("switch/two copies")->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Apply(repeated);

// ---- resizing: 640 × 480 to 1280 × 960 and to 320 × 240 ----

void engineResize(benchmark::State& state) {
    kst::Image& source = picture();
    const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    // The third argument chooses the sampling in all the resize benchmarks that read it: 0 is
    // nearest, 1 bilinear.
    const int32_t flags = kst::RESIZE_SCALE_CONTENT | (state.range(2) ? kst::RESIZE_BILINEAR : 0);
    for (auto _ : state) {  // resize works in place: each call starts on a fresh copy, made untimed
        state.PauseTiming();
        kst::Image image(source, 0, 0, 0, 0);
        state.ResumeTiming();
        kst::resize(image, w, h, flags);
        benchmark::DoNotOptimize(image.buffer);
    }
}

void pixmanResize(benchmark::State& state) {
    kst::Image& source = picture();
    const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, static_cast<uint32_t*>(pixelsOf(source)),
                                                    source.pitch);
    pixman_transform_t scale;
    // A pixman transform leads from the destination back to the source, so the factor is source
    // over destination: 640 / 1280 = 0.5 to enlarge, 640 / 320 = 2 to shrink. cairoResize, which
    // scales forward, has the inverse.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(W) / w),
                                pixman_double_to_fixed(static_cast<double>(H) / h));
    pixman_image_set_transform(from, &scale);
    pixman_image_set_filter(from, state.range(2) ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        // With null bits pixman allocates the pixels itself and frees them at the unref, so the
        // output's memory is part of the time, as it is for the other peers.
        pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(pixman_image_get_data(to));
        pixman_image_unref(to);
    }
    pixman_image_unref(from);
}

void cairoResize(benchmark::State& state) {
    kst::Image& source = picture();
    const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    // Cairo's ARGB32 holds premultiplied colour. The picture is opaque, so its plain pixels mean
    // the same in both forms and can be read as they lie.
    cairo_surface_t* from = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixelsOf(source)),
                                                                CAIRO_FORMAT_ARGB32, W, H, source.pitch);
    for (auto _ : state) {
        cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(to);
        // Has to come before the source is set: cairo fixes a source to the transformation in
        // force at that moment, and a later scale would leave the picture at its own size.
        cairo_scale(cr, static_cast<double>(w) / W, static_cast<double>(h) / H);
        cairo_set_source_surface(cr, from, 0, 0);
        // The filter belongs to the pattern that cairo_set_source_surface has just made, so it
        // cannot be set earlier, nor once for all iterations.
        cairo_pattern_set_filter(cairo_get_source(cr), state.range(2) ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(to);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(to));
        cairo_surface_destroy(to);
    }
    cairo_surface_destroy(from);
}

void opencvResize(benchmark::State& state) {
    kst::Image& source = picture();
    // A setting for the whole process. opencvFilter makes it as well, so it holds when a benchmark
    // filter runs only one of the two.
    cv::setNumThreads(1);
    // A header over the picture's own bytes; it neither copies nor frees them. Mat takes rows
    // before columns, while cv::Size below takes the width first.
    const cv::Mat from(H, W, CV_8UC4, pixelsOf(source), static_cast<size_t>(source.pitch));
    const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        // Empty in each iteration, so cv::resize has to allocate the output within the timed part.
        cv::Mat to;
        cv::resize(from, to, cv::Size(w, h), 0, 0, state.range(2) ? cv::INTER_LINEAR : cv::INTER_NEAREST);
        benchmark::DoNotOptimize(to.data);
    }
}

void stbResize(benchmark::State& state) {  // a triangle filter: bilinear upward, an area average downward
    kst::Image& source = picture();
    const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        std::vector<uint8_t> to(static_cast<size_t>(w) * 4 * h);
        // No channel is treated as alpha, so all four are filtered alike without premultiplying,
        // and the linear colour space leaves out any sRGB conversion.
        stbir_resize_uint8_generic(static_cast<const unsigned char*>(pixelsOf(source)), W, H, source.pitch, to.data(), w,
                                   h, w * 4, 4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        benchmark::DoNotOptimize(to.data());
    }
}


// Measures a copy of the result, not of the source: 4,915,200 bytes for 1280 × 960 and 307,200 for
// 320 × 240. The sampling makes no difference here, so it is registered with two arguments and its
// names lack the third.
void copyOfOutput(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * 4 * state.range(1);
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}

// Starts without an arrow because it is written after one. The arguments become part of the
// benchmark's name, as in "resize/engine/1280/960/1", and printTable looks the times up by exactly
// these names.
#define RESIZE_SIZES Args({1280, 960, 0})->Args({1280, 960, 1})->Args({320, 240, 0})->Args({320, 240, 1})
BENCHMARK(engineResize)->Name("resize/engine")->RESIZE_SIZES->Apply(repeated);
BENCHMARK(pixmanResize)->Name("resize/pixman")->RESIZE_SIZES->Apply(repeated);
BENCHMARK(cairoResize)->Name("resize/cairo")->RESIZE_SIZES->Apply(repeated);
BENCHMARK(opencvResize)->Name("resize/opencv")->RESIZE_SIZES->Apply(repeated);
BENCHMARK(stbResize)->Name("resize/stb")->Args({1280, 960, 1})->Args({320, 240, 1})->Apply(repeated);
BENCHMARK(copyOfOutput)->Name("resize/copy")->Args({1280, 960})->Args({320, 240})->Apply(repeated);

// ---- filters ----

const kst::ConvolutionKernel SHARPEN{{0, -1, 0, -1, 5, -1, 0, -1, 0}, 0, 1};

void engineFilter(benchmark::State& state) {
    picture();
    // A copy of its own, since the filter writes into the image it is given and picture() is
    // shared. The copy is not renewed, so each iteration filters the result of the one before.
    kst::Image image(picture(), 0, 0, 0, 0);
    // The order is shared with opencvFilter's cases and printTable's labels: 0 blur, 1 sharpen
    // (the convolution with SHARPEN), 2 emboss, 3 wave, 4 swirl. Move one and the table compares
    // different filters.
    const int32_t kinds[] = {kst::FILTER_BLUR, kst::FILTER_CONVOLVE, kst::FILTER_EMBOSS, kst::FILTER_WAVE,
                             kst::FILTER_SWIRL};
    const int32_t kind = kinds[state.range(0)];
    for (auto _ : state) {
        kst::applyFilter(image, kind, kind == kst::FILTER_CONVOLVE ? &SHARPEN : nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(engineFilter)->Name("filter/engine")->DenseRange(0, 4)->Apply(repeated);

// A swirl whose twist changes every frame: its map is built every call.
void animatedSwirl(benchmark::State& state) {
    kst::Image image(picture(), 0, 0, 0, 0);
    double twist = 0.01;
    for (auto _ : state) {
        // The first call sees 0.0101, the next 0.0102: no value comes twice, while the step is too
        // small to change the amount of work noticeably.
        twist += 1e-4;
        kst::applyFilter(image, kst::FILTER_SWIRL, &twist);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(animatedSwirl)->Name("filter/engine animated swirl")->Apply(repeated);

// The same work in OpenCV: a 3 × 3 kernel over the four channels, and a bilinear remap
// through maps built once.
void opencvFilter(benchmark::State& state) {
    cv::setNumThreads(1);
    kst::Image image(picture(), 0, 0, 0, 0);
    cv::Mat pixels(H, W, CV_8UC4, pixelsOf(image), static_cast<size_t>(image.pitch));
    // A separate output, which cv::remap needs because it cannot work in place. The input
    // therefore stays the same in every iteration.
    cv::Mat out(H, W, CV_8UC4);
    const float blur[9] = {1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f, 1 / 9.f};
    const float sharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const float emboss[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
    // Indexed by the benchmark's argument, for 0 to 2 only; 3 and 4 go through the maps.
    const float* kernels[] = {blur, sharpen, emboss};
    cv::Mat mapX(H, W, CV_32FC1), mapY(H, W, CV_32FC1);
    const double cx = W / 2, cy = H / 2;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            // Wave for 3, swirl otherwise. The kernel cases 0 to 2 fill the maps too but never
            // read them, and none of this is timed.
            if (state.range(0) == 3) {
                // A map holds, for each output pixel, the place to read from. The shift is at most
                // 10 pixels with a period of 128: row 32 is a quarter period, where the sine is 1,
                // so it reads 10 pixels further right.
                mapX.at<float>(y, x) = static_cast<float>(x + 10 * std::sin(y * 6.283185307179586 / 128));
                mapY.at<float>(y, x) = static_cast<float>(y + 10 * std::cos(x * 6.283185307179586 / 128));
            } else {
                // The distance from the centre is kept and the angle grows by 0.05 radian per
                // pixel of it. For the point 100 pixels right of the centre, a = 5, so it reads
                // from about (348.4, 144.1); the centre itself maps to itself.
                const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy), a = r * 0.05 + std::atan2(dy, dx);
                mapX.at<float>(y, x) = static_cast<float>(cx + r * std::cos(a));
                mapY.at<float>(y, x) = static_cast<float>(cy + r * std::sin(a));
            }
        }
    for (auto _ : state) {
        // The emboss weights add up to 0, so an even area would come out black; 127 is added to
        // bring it to mid-grey. Blur and sharpen add up to 1 and need no offset. Depth -1 keeps
        // the output at 8 bits.
        if (state.range(0) < 3)
            cv::filter2D(pixels, out, -1, cv::Mat(3, 3, CV_32F, const_cast<float*>(kernels[state.range(0)])),
                         cv::Point(-1, -1), state.range(0) == 2 ? 127 : 0);
        else
            cv::remap(pixels, out, mapX, mapY, cv::INTER_LINEAR);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(opencvFilter)->Name("filter/opencv")->DenseRange(0, 4)->Apply(repeated);

void copyOfPicture(benchmark::State& state) {
    kst::Image& source = picture();
    kst::Image image(source, 0, 0, 0, 0);
    const size_t bytes = static_cast<size_t>(source.pitch) * H;
    for (auto _ : state) {
        std::memcpy(pixelsOf(image), pixelsOf(source), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyOfPicture)->Name("filter/copy")->Apply(repeated);

// ---- transition frames, halfway, at three sizes ----

void halfway(int32_t kind, int32_t width, int32_t height) {
    // Comes first because opening another size abandons any running transition, which would undo
    // the steps below.
    openAt(width, height);
    kst::headless::setClock(0);
    // Begun at time 0 to last 2 seconds; with the clock then at 1 the progress is 1 / 2, and
    // linear easing leaves it at 0.5.
    kst::beginTransition(kind, kst::DIRECTION_DOWN_RIGHT, kst::EASE_LINEAR, 2.0f);
    kst::headless::setClock(1.0);
    kst::Event event{};
    // Brings the running tweens up to the clock, so it has to follow the second setClock.
    kst::updateActiveTweens(0, -1, event);
}

void transitionFrame(benchmark::State& state) {
    const auto kind = static_cast<int32_t>(state.range(0));
    halfway(kind, static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2)));
    kst::Image window;
    for (auto _ : state) {
        // The clock stands still during the loop, so every iteration draws the same halfway frame.
        kst::drawRunningTransition(window);
        benchmark::ClobberMemory();
    }
    // openAt returns early when the size is unchanged and would not stop the transition, so it
    // must not be left running for the next benchmark.
    kst::abandonRunningTransition();
}
BENCHMARK(transitionFrame)->Name("frame/fade")->Args({1, 640, 480})->Args({1, 1920, 1080})->Args({1, 3840, 2160})
    ->Apply(repeated);

void windowCopy(benchmark::State& state) {
    openAt(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    kst::Image window;
    for (auto _ : state) {
        // The engine's own way of putting a whole picture on the target, as a peer for the fade;
        // frameMemcpy gives the bare memory cost of the same frame.
        kst::drawOnto(kst::incomingImage(), window, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
        benchmark::ClobberMemory();
    }
}
// One copy of the frame's bytes on one thread.
void frameMemcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * 4 * state.range(1);
    openAt(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), pixelsOf(kst::incomingImage()), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(frameMemcpy)->Name("frame/memcpy")->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Apply(repeated);

BENCHMARK(windowCopy)->Name("frame/copy")->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Apply(repeated);

// ---- first use of the ordered kinds at a new size ----

void firstUse(benchmark::State& state) {
    const auto kind = static_cast<int32_t>(state.range(0));
    openAt(static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2)));
    // Flips between 1 and 0 before each use, so at 640 the widths run 639, 640, 639, 640 and no
    // two uses in a row have the same size.
    int32_t wobble = 0;
    for (auto _ : state) {
        // A size the kind has not seen: the window's, one pixel narrower every other time.
        kst::incomingImage().width = kst::incomingImage().buffer->width - (wobble ^= 1);
        // Only the start is timed, together with giving it up; no frame is drawn.
        kst::beginTransition(kind, kst::DIRECTION_DOWN_RIGHT, kst::EASE_LINEAR, 2.0f);
        kst::abandonRunningTransition();
    }
    // The picture outlives this benchmark, as openAt keeps it for the next one of the same size.
    // After an even number of iterations the width is already whole; this makes it hold for an odd
    // number too.
    kst::incomingImage().width = kst::incomingImage().buffer->width;
}

// ---- drawBox ----

void engineBox(benchmark::State& state) {
    openAt(W, H);
    const auto size = static_cast<int32_t>(state.range(0));
    kst::Image target(W, H, 0, 32);
    for (auto _ : state) {
        // The engine takes both corners, the last one included: size 128 gives 10, 10 to 137, 137
        // and size 640 gives 0, 0 to 639, 479. The comparison yields 1 or 0, so only the small box
        // is moved in from the edge.
        kst::drawBox(target.buffer, 10 * (size < W), 10 * (size < W), size - 1 + 10 * (size < W),
                     (size < W ? size : H) - 1 + 10 * (size < W), 0xFF336699, 1);
        benchmark::ClobberMemory();
    }
}

void pixmanBox(benchmark::State& state) {
    openAt(W, H);
    const auto size = static_cast<int32_t>(state.range(0));
    kst::Image target(W, H, 0, 32);
    for (auto _ : state) {
        // pixman_fill counts its stride in 32-bit words, not bytes, hence the division by 4. It
        // takes a width and height where the engine takes a second corner.
        pixman_fill(static_cast<uint32_t*>(pixelsOf(target)), target.pitch / 4, 32, 10 * (size < W), 10 * (size < W),
                    size, size < W ? size : H, 0xFF336699);
        benchmark::ClobberMemory();
    }
}

void cairoBox(benchmark::State& state) {
    openAt(W, H);
    const auto size = static_cast<int32_t>(state.range(0));
    kst::Image target(W, H, 0, 32);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixelsOf(target)),
                                                                   CAIRO_FORMAT_ARGB32, W, H, target.pitch);
    cairo_t* cr = cairo_create(surface);
    // Replaces the pixels instead of blending, so the fill does the same work as the other peers'
    // plain writes.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1);
    for (auto _ : state) {
        // cairo_fill clears the path when it is done, so the rectangle has to be added again in
        // each iteration.
        cairo_rectangle(cr, 10 * (size < W), 10 * (size < W), size, size < W ? size : H);
        cairo_fill(cr);
        cairo_surface_flush(surface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void sdlBox(benchmark::State& state) {
    const auto size = static_cast<int32_t>(state.range(0));
    const bool gfx = state.range(1) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL2_gfx draws through a renderer, SDL_FillRect straight into the surface. The software
    // renderer writes to that same surface, so both fill the same memory.
    SDL_Renderer* renderer = gfx ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    const SDL_Rect box{10 * (size < W), 10 * (size < W), size, size < W ? size : H};
    for (auto _ : state) {
        // boxColor reads its colour as 0xAABBGGRR, so 0xFF996633 is the same colour as 0xFF336699
        // in the other calls. It also takes inclusive corners, hence the - 1.
        if (gfx)
            boxColor(renderer, static_cast<Sint16>(box.x), static_cast<Sint16>(box.y), static_cast<Sint16>(box.x + box.w - 1),
                     static_cast<Sint16>(box.y + box.h - 1), 0xFF996633);
        else
            SDL_FillRect(surface, &box, 0xFF336699);
        benchmark::ClobberMemory();
    }
    // The renderer draws into the surface, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK(engineBox)->Name("box/engine")->Arg(128)->Arg(W)->Apply(repeated);
BENCHMARK(pixmanBox)->Name("box/pixman_fill")->Arg(128)->Arg(W)->Apply(repeated);
BENCHMARK(cairoBox)->Name("box/cairo")->Arg(128)->Arg(W)->Apply(repeated);
BENCHMARK(sdlBox)->Name("box/SDL_FillRect")->Args({128, 0})->Args({W, 0})->Apply(repeated);
BENCHMARK(sdlBox)->Name("box/SDL2_gfx boxColor")->Args({128, 1})->Args({W, 1})->Apply(repeated);

// Exactly four uses, not a number the library picks. The 9 and 12 are transition ids and also part
// of the names the table asks for.
BENCHMARK(firstUse)->Name("first/dissolve")->Args({9, 640, 480})->Args({9, 1920, 1080})->Args({9, 3840, 2160})
    ->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(firstUse)->Name("first/clock wipe")->Args({12, 640, 480})->Args({12, 1920, 1080})->Args({12, 3840, 2160})
    ->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- the table ----

struct Printer {
    // Only a reference: the times must outlive the printer.
    const FastestTimes& times;
    double ms(const std::string& name) const { return times.seconds(name) * 1e3; }
    // Milliseconds, or microseconds below one.
    static void time(double ms) {
        // Both forms are 12 characters wide, so the figures line up: 1 prints as "1.00 ms", 0.25
        // as "250.0 us".
        if (ms >= 1) std::printf("%9.2f ms", ms);
        else std::printf("%9.1f us", ms * 1e3);
    }
    void row(const char* work, const std::string& engine, const std::string& peerName, const std::string& peer,
             const std::string& copy) const {
        // An empty name stands for "no such column" and becomes 0, which the tests below leave
        // out; this also keeps the divisions from having a zero divisor. The ratio is engine over
        // peer, so 2 ms against 1 ms prints 2.00 x and a value below 1 means the engine is faster.
        const double e = ms(engine), p = peer.empty() ? 0 : ms(peer), c = copy.empty() ? 0 : ms(copy);
        std::printf("  %-34s", work);
        time(e);
        if (p > 0) {
            std::printf("   %-20s", peerName.c_str());
            time(p);
            std::printf(" %6.2f x", e / p);
        } else {
            std::printf("   %-20s %9s %8s", "", "", "");
        }
        if (c > 0) {
            std::printf("   copy");
            time(c);
            std::printf(" %6.2f x", e / c);
        }
        std::printf("\n");
    }
    // The fastest of several peers.
    std::string fastest(std::initializer_list<std::string> names) const {
        // Stays empty if no peer has a time above zero. Of equal times the first listed wins.
        std::string best;
        for (const std::string& n : names)
            if (ms(n) > 0 && (best.empty() || ms(n) < ms(best))) best = n;
        return best;
    }
    std::string label(const std::string& name) const {
        // The part between the first two slashes: "box/SDL_FillRect/640/0" gives "SDL_FillRect",
        // and with no second slash the rest is taken. For an empty name the search fails, slash +
        // 1 wraps round to 0 and the label is empty, so a row without any peer still prints.
        const size_t slash = name.find('/'), end = name.find('/', slash + 1);
        return name.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
    }
    void vsFastest(const char* work, const std::string& engine, std::initializer_list<std::string> peers,
                   const std::string& copy) const {
        const std::string best = fastest(peers);
        row(work, engine, label(best), best, copy);
    }
};

void printTable(const FastestTimes& times) {
    const Printer p{times};
    // Read here only to be shown in the heading; an empty value counts as unset.
    const char* workers = std::getenv("KESTRUNE_WORKERS");
    std::printf("\nThe survey's table: wall time, fastest of 7; engine workers: %s\n",
                workers && *workers ? workers : "default");
    std::printf("  %-34s %12s   %-20s %9s %8s   %s\n", "work", "Kestrune", "peer", "", "ratio",
                "copy of the same bytes, ratio");
    // No copy column: the peer already writes the same number of bytes.
    p.row("create 640x480", "create/engine", "malloc+memset", "create/malloc+memset", "");
    // The peer is itself the plain copy, so the same name fills both columns.
    p.row("copyFromImage 640x480", "copy/engine", "malloc+memcpy", "copy/malloc+memcpy", "copy/malloc+memcpy");
    p.row("crop 640x480 to 560x420", "crop/engine", "malloc+memcpy", "crop/malloc+memcpy", "crop/malloc+memcpy");
    // The joined title is a temporary, but it lives until the whole call to row has ended, so its
    // c_str() holds while it is printed.
    for (const char* size : {"640/480", "1920/1080", "3840/2160"})
        p.row((std::string("switch set-up ") + size).c_str(), std::string("switch/engine/") + size, "", "",
              std::string("switch/two copies/") + size);
    const char* resizes[][2] = {{"1280/960/0", "resize 1280x960 nearest"}, {"1280/960/1", "resize 1280x960 bilinear"},
                                {"320/240/0", "resize 320x240 nearest"}, {"320/240/1", "resize 320x240 bilinear"}};
    for (const auto& r : resizes) {
        const std::string args = r[0];
        // Cuts off the sampling, which the copy's name lacks: "1280/960/1" becomes
        // "resize/copy/1280/960".
        const std::string copy = std::string("resize/copy/") + args.substr(0, args.rfind('/'));
        p.vsFastest(r[1], "resize/engine/" + args,
                    {"resize/pixman/" + args, "resize/cairo/" + args, "resize/opencv/" + args}, copy);
        // A second line under the same work, its title left blank, to show the ratio to pixman
        // whichever peer was fastest.
        p.row("", "resize/engine/" + args, "pixman", "resize/pixman/" + args, "");
    }
    const char* filters[] = {"blur", "sharpen", "emboss", "wave", "swirl"};
    for (int i = 0; i < 5; ++i)
        p.row(filters[i], "filter/engine/" + std::to_string(i), "opencv", "filter/opencv/" + std::to_string(i),
              "filter/copy");
    // OpenCV's maps are made before its timing starts, so this sets making the map and sampling
    // through it against sampling alone.
    p.row("swirl, a new twist every call", "filter/engine animated swirl", "opencv remap", "filter/opencv/4",
          "filter/copy");
    for (const char* size : {"640/480", "1920/1080", "3840/2160"})
        p.row((std::string("fade frame ") + size).c_str(), std::string("frame/fade/1/") + size, "engine's copy",
              std::string("frame/copy/") + size, std::string("frame/memcpy/") + size);
    p.vsFastest("drawBox 128x128", "box/engine/128",
                {"box/pixman_fill/128", "box/cairo/128", "box/SDL_FillRect/128/0", "box/SDL2_gfx boxColor/128/1"}, "");
    p.row("", "box/engine/128", "pixman_fill", "box/pixman_fill/128", "");
    p.vsFastest("drawBox full window", "box/engine/640",
                {"box/pixman_fill/640", "box/cairo/640", "box/SDL_FillRect/640/0", "box/SDL2_gfx boxColor/640/1"}, "");
    p.row("", "box/engine/640", "pixman_fill", "box/pixman_fill/640", "");
    // Each string is both the end of the title and the middle of the benchmark's name, kind id
    // included. These rows have neither peer nor copy.
    for (const char* kind : {"dissolve/9", "clock wipe/12"})
        for (const char* size : {"640/480", "1920/1080", "3840/2160"})
            p.row((std::string("first ") + kind + " " + size).c_str(),
                  std::string("first/") + kind + "/" + size, "", "", "");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Serves as the reporter: it collects the times while the benchmarks run, so it is made before
    // them and the table can only be printed after.
    FastestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    printTable(times);
    benchmark::Shutdown();
    return 0;
}
