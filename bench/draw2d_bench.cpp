// Sprites and shapes: Kestrune beside cairo, pixman, SDL2's software renderer and SDL2_gfx on
// the same cases, each onto its own copy of the same 640 × 480 pixels, and memcpy of those
// bytes. Anti-aliased is compared with anti-aliased and nearest with nearest; where a peer
// has only an aliased form (SDL's renderer, most of SDL2_gfx's fills) its column says so.
// The program ends with a table of times and of each peer's time over Kestrune's.

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL2_rotozoom.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "imaging_summary.h"
#include "kst/draw2d/shapes.h"
#include "kst/draw2d/sprite.h"
#include "platform/headless/headless.h"

namespace {

// All targets share this size, so the libraries draw onto equal pixel counts. At four bytes a
// pixel a row is 640 * 4 = 2560 bytes, the stride handed to cairo and pixman.
constexpr int32_t WIDTH = 640, HEIGHT = 480;

// The cases' numbers, drawn once from a fixed seed and shared by every library.
struct SpriteCase {
    // The point is where the sprite's middle lands, the angle is in degrees, and one scale serves
    // both axes. Drawing code has to convert the angle where a library wants radians (cairo,
    // pixman) or turns the other way (rotozoom).
    double x, y, angle, scale;
};
struct Segment {
    // End points in pixels. The start lies in the window but the end may fall up to 30 pixels
    // outside, so clipping is part of the work. The length is at least 5, which lets the line code
    // divide by it.
    double x0, y0, x1, y1;
};
struct Circle {
    // The radius runs from 4 to 64. The outline code relies on it being well above 1, and the
    // segment count in pixmanCircles on it being far above 0.01.
    double x, y, r;
};

struct Cases {
    std::vector<SpriteCase> sprites;
    std::vector<Segment> lines;
    std::vector<Circle> circles;
    std::vector<std::vector<kst::PointD>> polygons;

    // All shapes come from one generator in a fixed order, so adding, removing or reordering a
    // draw changes every case after it and makes times incomparable with earlier runs.
    Cases() {
        // The generator's sequence is fixed by the C++ standard, but the algorithm of
        // uniform_real_distribution is not. The shapes repeat from run to run with one standard
        // library and may differ with another.
        std::mt19937 random(2027);
        const auto uniform = [&](double low, double high) {
            return std::uniform_real_distribution<>(low, high)(random);
        };
        // A braced list is evaluated left to right, so the four draws land in x, y, angle, scale
        // in that order. As arguments of an ordinary call their order would be unspecified.
        for (int i = 0; i < 1000; ++i)
            sprites.push_back({uniform(0, WIDTH), uniform(0, HEIGHT), uniform(0, 360), uniform(0.5, 2)});
        for (int i = 0; i < 10000; ++i) {
            const double x = uniform(0, WIDTH), y = uniform(0, HEIGHT), a = uniform(0, 2 * std::numbers::pi),
                         l = uniform(5, 30);
            // The second end is the first moved by l in direction a: from (100, 50) with l = 10
            // and a = 0 it is (110, 50).
            lines.push_back({x, y, x + l * std::cos(a), y + l * std::sin(a)});
        }
        for (int i = 0; i < 1000; ++i) circles.push_back({uniform(0, WIDTH), uniform(0, HEIGHT), uniform(4, 64)});
        // Star-like and so concave: points at random radii round a centre.
        for (int i = 0; i < 1000; ++i) {
            // The remainder is 0 to 7, so a polygon has 5 to 12 points.
            const int n = 5 + static_cast<int>(random() % 8);
            const double cx = uniform(0, WIDTH), cy = uniform(0, HEIGHT);
            std::vector<kst::PointD> points;
            for (int k = 0; k < n; ++k) {
                // Angles rise in equal steps, so the outline goes round the centre once without
                // crossing itself; the random radius makes the dents. With n = 5 the points sit at
                // 0, 72, 144, 216 and 288 degrees.
                const double a = k * 2 * std::numbers::pi / n, r = uniform(10, 60);
                points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            polygons.push_back(points);
        }
    }
};

// Built on the first call and const from then on, so no benchmark can alter the shapes that the
// next one draws.
const Cases& cases() {
    static const Cases instance;
    return instance;
}

// Colors are 0xAARRGGBB with straight alpha: the lines are opaque (0xFF), the fills about 75 %
// (0xC0 = 192 of 255) and the rectangle is black at about 50 % (0x80 = 128). Libraries that want
// premultiplied or separate channels convert from these.
constexpr uint32_t LINE_COLOR = 0xFFE0C020, FILL_COLOR = 0xC02080E0, RECTANGLE_COLOR = 0x80000000;

// A sprite picture: a disc of color fading out to clear corners, the same for everyone.
uint32_t spritePixel(int x, int y, int size) {
    // Distance from the middle in units of the half size, so 1 is the inscribed circle. Adding 0.5
    // measures from the pixel's centre and keeps the disc symmetric for an even size.
    const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
    // Opaque up to a distance of 0.2, then fading to nothing at 1.2. For size 32 the corner pixel
    // (0, 0) is at 1.37 and gets 0, the edge pixel (0, 16) is at 0.97 and gets 58, and (16, 16)
    // gets 255.
    const auto alpha = static_cast<uint32_t>(std::clamp(1.2 - d, 0.0, 1.0) * 255);
    // Red grows with x and green with y, so a wrongly turned or mirrored sprite shows. The
    // channels are not scaled by alpha; premultiplied() does that for the libraries that need it.
    return alpha << 24 | static_cast<uint32_t>(x * 255 / size) << 16 | static_cast<uint32_t>(y * 255 / size) << 8 |
           0x60;
}

// Multiplying by 0x010101 repeats the grey byte in all three channels: (5, 3) gives 5 ^ 3 = 6 and
// so 0xFF060606. Alpha is full, so premultiplying the background changes nothing.
uint32_t backgroundPixel(int x, int y) { return 0xFF000000 | static_cast<uint32_t>((x ^ y) & 0xFF) * 0x010101; }

// Scales the color channels by alpha and leaves alpha alone. Adding 127 before the division rounds
// to nearest: FILL_COLOR 0xC02080E0 has alpha 192, so 32, 128 and 224 become 24, 96 and 169,
// giving 0xC01860A9. Full alpha returns the pixel unchanged and zero alpha returns 0.
uint32_t premultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
}

// Everyone's pictures: Kestrune's images, and for the peers their copies of the same bytes
// (premultiplied for cairo and pixman, which work that way).
struct Pictures {
    // Kestrune's shapes and sprites are drawn here in place. Nothing restores it between
    // iterations or cases, so new drawing blends over what is already there; the peers' targets
    // are treated the same way.
    kst::Image target{WIDTH, HEIGHT, 0, 32};
    // Destination of the memcpy baseline and of the full-window drawOnto cases, kept apart from
    // the target so that these do not overwrite the picture the shapes are drawn on.
    kst::Image copy{WIDTH, HEIGHT, 0, 32};
    kst::Image sprite32{32, 32, 0, 32}, sprite128{128, 128, 0, 32};
    // These vectors own the pixels that the cairo and pixman images below merely point at.
    // Resizing or reassigning one after construction would leave those images pointing at freed
    // memory.
    std::vector<uint32_t> cairoPixels, pixmanPixels;
    // Both cairo and pixman read their sprites from these two vectors. Sharing works because
    // sprites are sources and are not drawn on; the targets need a vector each.
    std::vector<uint32_t> cairoSprite32, cairoSprite128;
    // There is no destructor for the raw handles from here on: pictures() makes a single instance
    // and keeps it until the process ends.
    cairo_surface_t* cairoTarget;
    cairo_t* cairo;
    cairo_surface_t *cairoS32, *cairoS128;
    pixman_image_t *pixmanTarget, *pixmanS32, *pixmanS128, *pixmanSolidFill, *pixmanSolidLine, *pixmanSolidRect;
    // The SDL target is written by two routes: through the renderer, and directly by the blits in
    // gfxSprites. Both therefore draw on the same pixels.
    SDL_Surface *sdlTarget, *sdlS32, *sdlS128;
    SDL_Renderer* renderer;
    // One texture per size and filter, because SDL2 takes a texture's scale mode from the hint in
    // force when the texture is created.
    SDL_Texture *nearest32, *nearest128, *linear32, *linear128;

    Pictures() {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) kst::setPixel(target, {x, y}, backgroundPixel(x, y));
        for (auto [image, size] : {std::pair{&sprite32, 32}, std::pair{&sprite128, 128}})
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) kst::setPixel(*image, {x, y}, spritePixel(x, y, size));
        // Reads an image back row by row with no padding, so the result's stride is exactly width
        // * 4 whatever the pitch of the image itself.
        const auto pixelsOf = [](const kst::Image& image, bool premultiply) {
            std::vector<uint32_t> pixels;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const uint32_t p = kst::getPixel(image, {x, y});
                    pixels.push_back(premultiply ? premultiplied(p) : p);
                }
            return pixels;
        };
        cairoPixels = pixelsOf(target, true);
        // A copy, so that pixman starts from the same picture as cairo but draws into memory of
        // its own.
        pixmanPixels = cairoPixels;
        cairoSprite32 = pixelsOf(sprite32, true);
        cairoSprite128 = pixelsOf(sprite128, true);
        const auto data = [](std::vector<uint32_t>& v) { return reinterpret_cast<unsigned char*>(v.data()); };
        // cairo takes no copy of the data, so the vector has to be filled before this call and
        // must stay in place afterwards. ARGB32 is premultiplied, as pixelsOf was asked to make
        // it.
        cairoTarget =
            cairo_image_surface_create_for_data(data(cairoPixels), CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT, WIDTH * 4);
        cairo = cairo_create(cairoTarget);
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);
        // The strides are 32 * 4 = 128 and 128 * 4 = 512 bytes.
        cairoS32 = cairo_image_surface_create_for_data(data(cairoSprite32), CAIRO_FORMAT_ARGB32, 32, 32, 128);
        cairoS128 = cairo_image_surface_create_for_data(data(cairoSprite128), CAIRO_FORMAT_ARGB32, 128, 128, 512);
        pixmanTarget = pixman_image_create_bits(PIXMAN_a8r8g8b8, WIDTH, HEIGHT, pixmanPixels.data(), WIDTH * 4);
        pixmanS32 = pixman_image_create_bits(PIXMAN_a8r8g8b8, 32, 32, cairoSprite32.data(), 128);
        pixmanS128 = pixman_image_create_bits(PIXMAN_a8r8g8b8, 128, 128, cairoSprite128.data(), 512);
        // pixman's color channels are 16 bits wide and premultiplied. Multiplying a byte by 257
        // repeats it in both halves, so 0xFF becomes 0xFFFF and 0x60 becomes 0x6060, which spans
        // the full range where a shift by 8 would stop at 0xFF00.
        const auto solid = [](uint32_t c) {
            const uint32_t p = premultiplied(c);
            pixman_color_t color{static_cast<uint16_t>(((p >> 16) & 0xFF) * 257),
                                 static_cast<uint16_t>(((p >> 8) & 0xFF) * 257),
                                 static_cast<uint16_t>((p & 0xFF) * 257), static_cast<uint16_t>((p >> 24) * 257)};
            return pixman_image_create_solid_fill(&color);
        };
        pixmanSolidFill = solid(FILL_COLOR);
        pixmanSolidLine = solid(LINE_COLOR);
        pixmanSolidRect = solid(RECTANGLE_COLOR);
        sdlTarget = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        // Copied a row at a time because SDL chooses the surface's pitch, which need not equal
        // that of Kestrune's buffer. The pixels keep straight alpha, which is what SDL's blending
        // expects.
        for (int y = 0; y < HEIGHT; ++y)
            std::memcpy(static_cast<uint8_t*>(sdlTarget->pixels) + y * sdlTarget->pitch, target.buffer->row(y),
                        WIDTH * 4);
        const auto sdlSprite = [](const kst::Image& image) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < image.height; ++y)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, image.buffer->row(y), image.width * 4);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            return s;
        };
        sdlS32 = sdlSprite(sprite32);
        sdlS128 = sdlSprite(sprite128);
        renderer = SDL_CreateSoftwareRenderer(sdlTarget);
        // SDL's default draw mode writes the color without blending, which would turn the
        // translucent rectangle into a plain overwrite.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // The hint has to be set before the textures it is meant for: "0" gives nearest sampling
        // to the next two, and changing it to "1" further down gives linear sampling to the later
        // two without touching these.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        nearest32 = SDL_CreateTextureFromSurface(renderer, sdlS32);
        nearest128 = SDL_CreateTextureFromSurface(renderer, sdlS128);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        linear32 = SDL_CreateTextureFromSurface(renderer, sdlS32);
        linear128 = SDL_CreateTextureFromSurface(renderer, sdlS128);
        for (SDL_Texture* t : {nearest32, nearest128, linear32, linear128})
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
};

Pictures& pictures() {
    // Built once, on the first call. The benchmarks call pictures() ahead of their timed loop, so
    // the set-up stays out of the times. Being a pointer that is never deleted, the instance has
    // no destructor to run at exit after the libraries it uses.
    static Pictures* instance = [] {
        kst::headless::reset();
        kst::openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
        return new Pictures;
    }();
    return *instance;
}

// ---- the copy of the same bytes

void memcpyFrame(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        // Copies pitch * HEIGHT bytes, so any padding at the row ends is included. The cast widens
        // the product to size_t before it is multiplied.
        std::memcpy(p.copy.buffer->pixels(), p.target.buffer->pixels(), static_cast<size_t>(p.target.pitch) * HEIGHT);
        // Makes the compiler assume that memory is read here; otherwise it could drop copies whose
        // result nobody looks at.
        benchmark::ClobberMemory();
    }
}
// printTable looks this time up by the exact name, as it does for the other registrations, so a
// renamed case drops out of the table.
BENCHMARK(memcpyFrame)->Apply(repeated)->Name("memcpy/frame");

// ---- sprites: 1,000 at random angles and scales 0.5…2, origin at their middle

void kestruneSprites(benchmark::State& state, int size, bool smooth) {
    Pictures& p = pictures();
    const kst::Image& sprite = size == 32 ? p.sprite32 : p.sprite128;
    for (auto _ : state) {
        // One iteration draws the whole set, so the reported time is for 1,000 sprites and not for
        // one.
        for (const SpriteCase& c : cases().sprites) {
            kst::SpriteDraw how;
            // With the origin at half the size, the sprite turns about its middle and its middle
            // lands on (x, y), which is what the transforms of the peers produce too.
            how.x = c.x, how.y = c.y, how.originX = how.originY = size / 2.0;
            how.angle = c.angle, how.scaleX = how.scaleY = c.scale;
            how.smooth = smooth;
            kst::drawSprite(sprite, p.target, how);
        }
        benchmark::ClobberMemory();
    }
}

void cairoSprites(benchmark::State& state, int size, bool smooth) {
    Pictures& p = pictures();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(size == 32 ? p.cairoS32 : p.cairoS128);
    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Nearest sampling is paired with unsmoothed edges, so that the nearest cases have hard edges
    // in cairo as well.
    cairo_set_antialias(p.cairo, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        for (const SpriteCase& c : cases().sprites) {
            cairo_save(p.cairo);
            // cairo applies the last transform first: a sprite point is moved so the middle is at
            // 0, scaled, turned, then moved to (x, y). For size 32 the point (16, 16) goes to (0,
            // 0) and ends exactly at (c.x, c.y).
            cairo_translate(p.cairo, c.x, c.y);
            cairo_rotate(p.cairo, c.angle * std::numbers::pi / 180);
            cairo_scale(p.cairo, c.scale, c.scale);
            cairo_translate(p.cairo, -size / 2.0, -size / 2.0);
            // Has to follow the transforms: cairo ties a pattern to the user space in force when
            // it is set as the source. Set earlier, the picture would stay put while the rectangle
            // turned.
            cairo_set_source(p.cairo, pattern);
            cairo_rectangle(p.cairo, 0, 0, size, size);
            cairo_fill(p.cairo);
            cairo_restore(p.cairo);
        }
        // Makes cairo finish any pending drawing to the pixels, so that the work is counted in
        // this iteration.
        cairo_surface_flush(p.cairoTarget);
        benchmark::ClobberMemory();
    }
    // The context is shared, and the later line, circle and polygon cases do not set antialiasing
    // themselves; left at NONE they would be drawn with hard edges.
    cairo_set_antialias(p.cairo, CAIRO_ANTIALIAS_DEFAULT);
    cairo_pattern_destroy(pattern);
}

void pixmanSprites(benchmark::State& state, int size, bool smooth) {
    Pictures& p = pictures();
    pixman_image_t* sprite = size == 32 ? p.pixmanS32 : p.pixmanS128;
    pixman_image_set_filter(sprite, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        for (const SpriteCase& c : cases().sprites) {
            // The inverse transform, target to source, over the box the turned sprite covers.
            const double a = c.angle * std::numbers::pi / 180, co = std::cos(a), si = std::sin(a);
            // Half the diagonal of the scaled sprite, enough for any angle. At size 32 and scale 2
            // it is 45.25; with c.x = 100 the box starts at 54, and its extent of 91 + 1 = 92
            // reaches 146, past the right-hand limit of 145.25. The extra 1 makes up for rounding
            // the start down.
            const double half = size / 2.0 * c.scale * std::sqrt(2.0);
            const int x0 = static_cast<int>(std::floor(c.x - half)), y0 = static_cast<int>(std::floor(c.y - half));
            const int extent = static_cast<int>(std::ceil(2 * half)) + 1;
            // How far the source position moves for one target pixel to the right (ux, vx) and one
            // down (uy, vy): the rotation undone and divided by the scale. At 90 degrees and scale
            // 2 a step down moves u by 0.5 and a step right moves v by -0.5.
            const double ux = co / c.scale, uy = si / c.scale, vx = -si / c.scale, vy = co / c.scale;
            // The source position of the box's top left corner, fixed by the rule that (c.x, c.y)
            // maps to the sprite's middle. The composite call starts at source 0, 0, so this
            // offset has to carry the whole shift.
            const double u0 = size / 2.0 + ux * (x0 - c.x) + uy * (y0 - c.y);
            const double v0 = size / 2.0 + vx * (x0 - c.x) + vy * (y0 - c.y);
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            // Entries are 16.16 fixed point. The third row keeps the values from the identity,
            // which makes the transform affine.
            t.matrix[0][0] = pixman_double_to_fixed(ux), t.matrix[0][1] = pixman_double_to_fixed(uy),
            t.matrix[0][2] = pixman_double_to_fixed(u0);
            t.matrix[1][0] = pixman_double_to_fixed(vx), t.matrix[1][1] = pixman_double_to_fixed(vy),
            t.matrix[1][2] = pixman_double_to_fixed(v0);
            pixman_image_set_transform(sprite, &t);
            // Target pixels in the box that map outside the sprite read as clear, pixman's default
            // without a repeat mode, so the oversized box adds no color, though it does cost time.
            pixman_image_composite32(PIXMAN_OP_OVER, sprite, nullptr, p.pixmanTarget, 0, 0, 0, 0, x0, y0, extent,
                                     extent);
        }
        benchmark::ClobberMemory();
    }
    // The sprite image is shared between cases, so its transform goes back to the identity. The
    // filter needs no such step, because each run sets it at the start.
    pixman_image_set_transform(sprite, nullptr);
}

void sdlRendererSprites(benchmark::State& state, int size, bool smooth) {
    Pictures& p = pictures();
    SDL_Texture* texture = size == 32 ? (smooth ? p.linear32 : p.nearest32) : (smooth ? p.linear128 : p.nearest128);
    for (auto _ : state) {
        for (const SpriteCase& c : cases().sprites) {
            const float side = static_cast<float>(size * c.scale);
            // The box is the scaled sprite before turning, and the pivot is relative to that box.
            // At size 32, scale 1.5 and position (100, 100) it is (76, 76, 48, 48) with the pivot
            // at (24, 24).
            const SDL_FRect to{static_cast<float>(c.x) - side / 2, static_cast<float>(c.y) - side / 2, side, side};
            const SDL_FPoint centre{side / 2, side / 2};
            SDL_RenderCopyExF(p.renderer, texture, nullptr, &to, c.angle, &centre, SDL_FLIP_NONE);
        }
        // SDL's renderer queues draw calls. Without the flush the queued work could run in a later
        // iteration or outside the timing altogether.
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}

void gfxSprites(benchmark::State& state, int size, bool smooth) {
    Pictures& p = pictures();
    SDL_Surface* sprite = size == 32 ? p.sdlS32 : p.sdlS128;
    for (auto _ : state) {
        for (const SpriteCase& c : cases().sprites) {
            // rotozoom turns anticlockwise and makes a new surface each time: that is its API.
            SDL_Surface* turned = rotozoomSurface(sprite, -c.angle, c.scale, smooth ? SMOOTHING_ON : SMOOTHING_OFF);
            // The turned surface is larger than the sprite, so half of its own size is taken off
            // to put its middle on the point. The position is cut to whole pixels. A blit ignores
            // the width and height given here.
            SDL_Rect to{static_cast<int>(c.x) - turned->w / 2, static_cast<int>(c.y) - turned->h / 2, 0, 0};
            SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(turned, nullptr, p.sdlTarget, &to);
            // A new surface is made for each sprite, so it must be freed inside the loop; its
            // allocation and release are part of the measured time.
            SDL_FreeSurface(turned);
        }
        benchmark::ClobberMemory();
    }
}

// The library has to be a string literal, since it is joined to the case name at compile time:
// "cairo" "/sprites32-smooth" becomes "cairo/sprites32-smooth". printTable builds the same strings
// to find the times.
#define SPRITE_CASES(library, function)                                                                  \
    BENCHMARK_CAPTURE(function, n32, 32, false)->Apply(repeated)->Name(library "/sprites32-nearest");    \
    BENCHMARK_CAPTURE(function, s32, 32, true)->Apply(repeated)->Name(library "/sprites32-smooth");      \
    BENCHMARK_CAPTURE(function, n128, 128, false)->Apply(repeated)->Name(library "/sprites128-nearest"); \
    BENCHMARK_CAPTURE(function, s128, 128, true)->Apply(repeated)->Name(library "/sprites128-smooth");
SPRITE_CASES("kestrune", kestruneSprites)
SPRITE_CASES("cairo", cairoSprites)
SPRITE_CASES("pixman", pixmanSprites)
SPRITE_CASES("sdl-renderer", sdlRendererSprites)
SPRITE_CASES("sdl2-gfx", gfxSprites)

// ---- lines: 10,000 of 5…30 pixels, thickness 1 and 3

void kestruneLines(benchmark::State& state, double thickness) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (const Segment& s : cases().lines) kst::drawLine(p.target, s.x0, s.y0, s.x1, s.y1, thickness, LINE_COLOR);
        benchmark::ClobberMemory();
    }
}

// Channels are passed straight, as fractions of 255; cairo does the premultiplying itself. An
// alpha of 0xC0 becomes 192 / 255 = 0.753.
void cairoColor(cairo_t* cairo, uint32_t c) {
    cairo_set_source_rgba(cairo, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
}

void cairoLines(benchmark::State& state, double thickness) {
    Pictures& p = pictures();
    // Color, width and cap stay on the shared context after a benchmark ends, so each case sets
    // those it depends on before its loop.
    cairoColor(p.cairo, LINE_COLOR);
    cairo_set_line_width(p.cairo, thickness);
    cairo_set_line_cap(p.cairo, CAIRO_LINE_CAP_BUTT);
    for (auto _ : state) {
        for (const Segment& s : cases().lines) {
            cairo_move_to(p.cairo, s.x0, s.y0);
            cairo_line_to(p.cairo, s.x1, s.y1);
            // Stroking clears the path, so segments are drawn and blended one by one, as in the
            // other libraries. Gathering all of them into one path would measure something else.
            cairo_stroke(p.cairo);
        }
        cairo_surface_flush(p.cairoTarget);
        benchmark::ClobberMemory();
    }
}

// Converts to pixman's 16.16 fixed point, so fractions of a pixel survive: 1.5 becomes 98304.
pixman_point_fixed_t fixedPoint(double x, double y) { return {pixman_double_to_fixed(x), pixman_double_to_fixed(y)}; }

void pixmanLines(benchmark::State& state, double thickness) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (const Segment& s : cases().lines) {
            const double l = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
            // The normal of the segment, half the thickness long. From (0, 0) to (10, 0) at
            // thickness 3 it is 1.5 pixels along y, so the strip covers y from -1.5 to 1.5. The
            // ends are square and stop at the end points, like cairo's butt caps.
            const double nx = -(s.y1 - s.y0) / l * thickness / 2, ny = (s.x1 - s.x0) / l * thickness / 2;
            const pixman_triangle_t quad[2] = {
                {fixedPoint(s.x0 + nx, s.y0 + ny), fixedPoint(s.x1 + nx, s.y1 + ny), fixedPoint(s.x1 - nx, s.y1 - ny)},
                {fixedPoint(s.x0 + nx, s.y0 + ny), fixedPoint(s.x1 - nx, s.y1 - ny), fixedPoint(s.x0 - nx, s.y0 - ny)}};
            // Both triangles go in one call, where their coverage is gathered in an 8-bit mask
            // before the color is applied. Drawn separately, the pixels along the shared diagonal
            // would be blended twice.
            pixman_composite_triangles(PIXMAN_OP_OVER, p.pixmanSolidLine, p.pixmanTarget, PIXMAN_a8, 0, 0, 0, 0, 2,
                                       quad);
        }
        benchmark::ClobberMemory();
    }
}

void gfxLines(benchmark::State& state, double thickness) {
    Pictures& p = pictures();
    SDL_Renderer* r = p.renderer;
    const uint32_t c = LINE_COLOR;
    for (auto _ : state) {
        // SDL2_gfx takes 16-bit whole coordinates, so the fractions of the end points are dropped
        // in these calls. The thick branch has its width fixed at 3, which matches LINE_CASES;
        // another thickness needs a change here.
        for (const Segment& s : cases().lines) {
            if (thickness == 1)  // anti-aliased
                aalineRGBA(r, s.x0, s.y0, s.x1, s.y1, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
            else  // aliased: SDL2_gfx has no anti-aliased thick line
                thickLineRGBA(r, s.x0, s.y0, s.x1, s.y1, 3, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
        }
        SDL_RenderFlush(r);
        benchmark::ClobberMemory();
    }
}

void sdlRendererLines(benchmark::State& state, double thickness) {
    Pictures& p = pictures();
    const uint32_t c = LINE_COLOR;
    // Used by the thin lines. The thick ones get the same color through their vertices, as
    // SDL_RenderGeometry does not use the draw color.
    SDL_SetRenderDrawColor(p.renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
    const SDL_Color color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                          static_cast<Uint8>(c & 0xFF), static_cast<Uint8>(c >> 24)};
    for (auto _ : state) {
        for (const Segment& s : cases().lines) {
            if (thickness == 1) {  // aliased
                SDL_RenderDrawLineF(p.renderer, s.x0, s.y0, s.x1, s.y1);
                continue;
            }
            const double l = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
            const float nx = -(s.y1 - s.y0) / l * thickness / 2, ny = (s.x1 - s.x0) / l * thickness / 2;
            const SDL_Vertex v[4] = {{{float(s.x0 + nx), float(s.y0 + ny)}, color, {}},
                                     {{float(s.x1 + nx), float(s.y1 + ny)}, color, {}},
                                     {{float(s.x1 - nx), float(s.y1 - ny)}, color, {}},
                                     {{float(s.x0 - nx), float(s.y0 - ny)}, color, {}}};
            // Splits the quad along the diagonal from corner 0 to corner 2 into two triangles. The
            // corners must stay in order round the quad, or the triangles would overlap and leave
            // a gap.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(p.renderer, nullptr, v, 4, indices, 6);
        }
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}

#define LINE_CASES(library, function)                                                         \
    BENCHMARK_CAPTURE(function, t1, 1.0)->Apply(repeated)->Name(library "/lines-thickness1"); \
    BENCHMARK_CAPTURE(function, t3, 3.0)->Apply(repeated)->Name(library "/lines-thickness3");
LINE_CASES("kestrune", kestruneLines)
LINE_CASES("cairo", cairoLines)
LINE_CASES("pixman", pixmanLines)
LINE_CASES("sdl-renderer", sdlRendererLines)
LINE_CASES("sdl2-gfx", gfxLines)

// ---- circles: 1,000 of radius 4…64, filled, and outlined 2 pixels wide

void kestruneCircles(benchmark::State& state, bool filled) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (const Circle& c : cases().circles)
            if (filled)
                kst::fillCircle(p.target, c.x, c.y, c.r, FILL_COLOR);
            else
                kst::drawCircle(p.target, c.x, c.y, c.r, 2, FILL_COLOR);
        benchmark::ClobberMemory();
    }
}

void cairoCircles(benchmark::State& state, bool filled) {
    Pictures& p = pictures();
    cairoColor(p.cairo, FILL_COLOR);
    cairo_set_line_width(p.cairo, 2);
    for (auto _ : state) {
        for (const Circle& c : cases().circles) {
            // Starts without a current point, so that cairo_arc does not add a line from an
            // earlier position to the start of the circle.
            cairo_new_sub_path(p.cairo);
            cairo_arc(p.cairo, c.x, c.y, c.r, 0, 2 * std::numbers::pi);
            if (filled)
                cairo_fill(p.cairo);
            else
                cairo_stroke(p.cairo);
        }
        cairo_surface_flush(p.cairoTarget);
        benchmark::ClobberMemory();
    }
}

// pixman has no curves: a fan of triangles, as fine as Kestrune's polygon.
void pixmanCircles(benchmark::State& state, bool filled) {
    Pictures& p = pictures();
    // Kept outside the loop so that clear() retains its capacity and later circles seldom
    // allocate.
    std::vector<pixman_triangle_t> triangles;
    for (auto _ : state) {
        for (const Circle& c : cases().circles) {
            triangles.clear();
            // The step angle is the one whose cosine is 1 - 0.01 / r, which keeps the chords
            // within a hundredth of a pixel of the circle. Radius 4 gives 89 steps and radius 64
            // gives 356, so the clamp does not act on these cases.
            const int n =
                std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / std::acos(1 - 0.01 / c.r))), 8, 4096);
            for (int k = 0; k < n; ++k) {
                const double a0 = k * 2 * std::numbers::pi / n, a1 = (k + 1) * 2 * std::numbers::pi / n;
                if (filled) {
                    triangles.push_back({fixedPoint(c.x, c.y),
                                         fixedPoint(c.x + c.r * std::cos(a0), c.y + c.r * std::sin(a0)),
                                         fixedPoint(c.x + c.r * std::cos(a1), c.y + c.r * std::sin(a1))});
                } else {
                    // One pixel either side of the radius gives the 2-pixel outline that Kestrune
                    // and cairo draw. Each step is a quad of the ring, cut into two triangles, so
                    // radius 64 takes 712 of them.
                    const double ro = c.r + 1, ri = c.r - 1;
                    const auto at = [&](double r, double a) {
                        return fixedPoint(c.x + r * std::cos(a), c.y + r * std::sin(a));
                    };
                    triangles.push_back({at(ro, a0), at(ro, a1), at(ri, a1)});
                    triangles.push_back({at(ro, a0), at(ri, a1), at(ri, a0)});
                }
            }
            // The whole circle goes in one call, so the coverage of neighbouring triangles adds up
            // in the mask before the translucent color is blended once.
            pixman_composite_triangles(PIXMAN_OP_OVER, p.pixmanSolidFill, p.pixmanTarget, PIXMAN_a8, 0, 0, 0, 0,
                                       static_cast<int>(triangles.size()), triangles.data());
        }
        benchmark::ClobberMemory();
    }
}

void gfxCircles(benchmark::State& state, bool filled) {
    Pictures& p = pictures();
    const uint32_t k = FILL_COLOR;
    for (auto _ : state) {
        // Centre and radius become 16-bit whole numbers in these calls, so a radius of 10.9 is
        // drawn as 10.
        for (const Circle& c : cases().circles)
            if (filled)  // aliased: SDL2_gfx has no anti-aliased fill
                filledCircleRGBA(p.renderer, c.x, c.y, c.r, (k >> 16) & 0xFF, (k >> 8) & 0xFF, k & 0xFF, k >> 24);
            else  // anti-aliased, one pixel wide
                aacircleRGBA(p.renderer, c.x, c.y, c.r, (k >> 16) & 0xFF, (k >> 8) & 0xFF, k & 0xFF, k >> 24);
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}

#define CIRCLE_CASES(library, function)                                                          \
    BENCHMARK_CAPTURE(function, filled, true)->Apply(repeated)->Name(library "/circles-filled"); \
    BENCHMARK_CAPTURE(function, outlined, false)->Apply(repeated)->Name(library "/circles-outlined");
CIRCLE_CASES("kestrune", kestruneCircles)
CIRCLE_CASES("cairo", cairoCircles)
CIRCLE_CASES("pixman", pixmanCircles)
CIRCLE_CASES("sdl2-gfx", gfxCircles)

// ---- polygons: 1,000 concave ones of 5…12 points, non-zero

void kestrunePolygons(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (const auto& polygon : cases().polygons)
            kst::fillPolygon(p.target, polygon.data(), static_cast<int32_t>(polygon.size()), FILL_COLOR);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(kestrunePolygons)->Apply(repeated)->Name("kestrune/polygons");

void cairoPolygons(benchmark::State& state) {
    Pictures& p = pictures();
    cairoColor(p.cairo, FILL_COLOR);
    // Winding is the non-zero rule. The fill rule lives on the shared context, so it is set here
    // and not taken for granted.
    cairo_set_fill_rule(p.cairo, CAIRO_FILL_RULE_WINDING);
    for (auto _ : state) {
        for (const auto& polygon : cases().polygons) {
            cairo_move_to(p.cairo, polygon[0].x, polygon[0].y);
            for (size_t k = 1; k < polygon.size(); ++k) cairo_line_to(p.cairo, polygon[k].x, polygon[k].y);
            cairo_close_path(p.cairo);
            cairo_fill(p.cairo);
        }
        cairo_surface_flush(p.cairoTarget);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(cairoPolygons)->Apply(repeated)->Name("cairo/polygons");

// The star polygons are fans about their middles, which pixman draws as triangles.
void pixmanPolygons(benchmark::State& state) {
    Pictures& p = pictures();
    std::vector<pixman_triangle_t> triangles;
    for (auto _ : state) {
        for (const auto& polygon : cases().polygons) {
            triangles.clear();
            double cx = 0, cy = 0;
            for (const kst::PointD& q : polygon) cx += q.x / polygon.size(), cy += q.y / polygon.size();
            for (size_t k = 0; k < polygon.size(); ++k) {
                // The remainder closes the outline: after the last point b is point 0 again.
                const kst::PointD a = polygon[k], b = polygon[(k + 1) % polygon.size()];
                triangles.push_back({fixedPoint(cx, cy), fixedPoint(a.x, a.y), fixedPoint(b.x, b.y)});
            }
            pixman_composite_triangles(PIXMAN_OP_OVER, p.pixmanSolidFill, p.pixmanTarget, PIXMAN_a8, 0, 0, 0, 0,
                                       static_cast<int>(triangles.size()), triangles.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(pixmanPolygons)->Apply(repeated)->Name("pixman/polygons");

void gfxPolygons(benchmark::State& state) {
    Pictures& p = pictures();
    const uint32_t k = FILL_COLOR;
    // SDL2_gfx wants x and y in separate 16-bit arrays. Centres lie in the window and radii stop
    // at 60, so values stay within about -60 to 700 and fit; fractions are cut off.
    std::vector<Sint16> xs, ys;
    for (auto _ : state) {
        for (const auto& polygon : cases().polygons) {
            xs.clear(), ys.clear();
            for (const kst::PointD& q : polygon)
                xs.push_back(static_cast<Sint16>(q.x)), ys.push_back(static_cast<Sint16>(q.y));
            // aliased fill: SDL2_gfx's anti-aliased polygon is an outline only
            filledPolygonRGBA(p.renderer, xs.data(), ys.data(), static_cast<int>(xs.size()), (k >> 16) & 0xFF,
                              (k >> 8) & 0xFF, k & 0xFF, k >> 24);
        }
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(gfxPolygons)->Apply(repeated)->Name("sdl2-gfx/polygons");

// ---- a translucent rectangle over the whole window

void kestruneRectangle(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        kst::fillRectangle(p.target, 0, 0, WIDTH, HEIGHT, RECTANGLE_COLOR);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(kestruneRectangle)->Apply(repeated)->Name("kestrune/translucent-rectangle");

void cairoRectangle(benchmark::State& state) {
    Pictures& p = pictures();
    cairoColor(p.cairo, RECTANGLE_COLOR);
    for (auto _ : state) {
        cairo_rectangle(p.cairo, 0, 0, WIDTH, HEIGHT);
        cairo_fill(p.cairo);
        cairo_surface_flush(p.cairoTarget);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(cairoRectangle)->Apply(repeated)->Name("cairo/translucent-rectangle");

void pixmanRectangle(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        // The solid image supplies the same color everywhere, so the source position does not
        // matter and the size of the composite alone bounds the rectangle.
        pixman_image_composite32(PIXMAN_OP_OVER, p.pixmanSolidRect, nullptr, p.pixmanTarget, 0, 0, 0, 0, 0, 0, WIDTH,
                                 HEIGHT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(pixmanRectangle)->Apply(repeated)->Name("pixman/translucent-rectangle");

void sdlRendererRectangle(benchmark::State& state) {
    Pictures& p = pictures();
    const uint32_t c = RECTANGLE_COLOR;
    SDL_SetRenderDrawColor(p.renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
    for (auto _ : state) {
        // A null rectangle means the whole target.
        SDL_RenderFillRect(p.renderer, nullptr);
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sdlRendererRectangle)->Apply(repeated)->Name("sdl-renderer/translucent-rectangle");

void gfxRectangle(benchmark::State& state) {
    Pictures& p = pictures();
    const uint32_t c = RECTANGLE_COLOR;
    for (auto _ : state) {
        // The second corner is included in the box, hence the - 1: 0 to 639 is 640 pixels.
        boxRGBA(p.renderer, 0, 0, WIDTH - 1, HEIGHT - 1, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, c >> 24);
        SDL_RenderFlush(p.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(gfxRectangle)->Apply(repeated)->Name("sdl2-gfx/translucent-rectangle");

// ---- BLEND_NORMAL beside BLEND_ALPHA: a full-window drawOnto of alphas spread over 0…255,
// and of a picture half clear and half opaque, as sprites are

struct Layers {
    kst::Image spread{WIDTH, HEIGHT, 0, 32}, halves{WIDTH, HEIGHT, 0, 32};
    Layers() {
        // A generator of its own, so changes to the shapes in Cases leave these pictures alone.
        std::mt19937 random(9);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const uint32_t color = random() & 0xFFFFFF;
                // Alpha steps by one per pixel and wraps at 256: (10, 1) is pixel 650 and gets
                // 138. The 307,200 pixels hold each alpha exactly 1,200 times, so no single value
                // dominates the blend.
                kst::setPixel(spread, {x, y}, static_cast<uint32_t>(x + y * WIDTH) % 256 << 24 | color);
                // A checkerboard of 16 x 16 tiles, clear or opaque, over the same random colors as
                // the spread picture. The long runs of equal alpha are what distinguishes it.
                kst::setPixel(halves, {x, y}, ((x / 16 + y / 16) % 2 ? 0xFF000000u : 0u) | color);
            }
    }
};

void drawFrame(benchmark::State& state, bool halves, int32_t mode) {
    Pictures& p = pictures();
    // Built on the first call, ahead of the timed loop, and shared by the four registrations. The
    // two modes thus blend identical sources.
    static Layers layers;
    const kst::Image& source = halves ? layers.halves : layers.spread;
    for (auto _ : state) {
        kst::drawOnto(source, p.copy, 0, 0, 0, 0, 0, 0, mode);
        benchmark::ClobberMemory();
    }
}
// The names follow the pattern blend/mode-kind, which printTable puts together from "spread" and
// "halves" to compare the two modes on the same source.
BENCHMARK_CAPTURE(drawFrame, a, false, kst::BLEND_ALPHA)->Apply(repeated)->Name("blend/alpha-spread");
BENCHMARK_CAPTURE(drawFrame, n, false, kst::BLEND_NORMAL)->Apply(repeated)->Name("blend/normal-spread");
BENCHMARK_CAPTURE(drawFrame, ah, true, kst::BLEND_ALPHA)->Apply(repeated)->Name("blend/alpha-halves");
BENCHMARK_CAPTURE(drawFrame, nh, true, kst::BLEND_NORMAL)->Apply(repeated)->Name("blend/normal-halves");

// ---- the table

// Per case, which peers draw it aliased (their times are marked with a).
bool aliased(const std::string& library, const std::string& c) {
    if (c.find("nearest") != std::string::npos) return false;  // hard edges on every side
    // The rectangle is excepted because its edges are those of the window, so there is nothing to
    // smooth.
    if (library == "sdl-renderer") return c != "translucent-rectangle";  // smooth sprites: bilinear inside, hard edges
    if (library == "sdl2-gfx")
        return c == "lines-thickness3" || c == "circles-filled" || c == "polygons";
    return false;
}

void printTable(const ImagingSummary& s) {
    // These names and the case names below are joined with a slash to look up times, so they must
    // match the registered ones letter for letter. The local array hides the cases() function
    // here.
    const char* libraries[] = {"cairo", "pixman", "sdl-renderer", "sdl2-gfx"};
    const char* cases[] = {"sprites32-nearest", "sprites32-smooth",     "sprites128-nearest", "sprites128-smooth",
                           "lines-thickness1",  "lines-thickness3",     "circles-filled",     "circles-outlined",
                           "polygons",          "translucent-rectangle"};
    const double copy = s.seconds("memcpy/frame");
    std::printf(
        "\nSprites and shapes, 640 x 480, processor time per case (ms), best of 9 repetitions; memcpy of the frame "
        "%.3f ms\n",
        copy * 1e3);
    std::printf(
        "Each peer's time over Kestrune's in brackets (above 1: Kestrune is faster); a: the peer draws it aliased\n\n");
    std::printf("%-22s %10s", "case", "kestrune");
    for (const char* l : libraries) std::printf(" %21s", l);
    std::printf("\n");
    for (const char* c : cases) {
        const double ours = s.seconds(std::string("kestrune/") + c);
        std::printf("%-22s %10.3f", c, ours * 1e3);
        for (const char* l : libraries) {
            const double theirs = s.seconds(std::string(l) + "/" + c);
            // A time of zero or less counts as not measured and prints a dash, which also avoids
            // dividing by it. The SDL renderer has no circle or polygon cases registered.
            if (theirs <= 0 || ours <= 0)
                std::printf(" %21s", "-");
            else
                std::printf(" %10.3f (%5.2fx)%s", theirs * 1e3, theirs / ours, aliased(l, c) ? "a" : " ");
        }
        std::printf("\n");
    }
    std::printf("\nFull-window drawOnto, BLEND_NORMAL over BLEND_ALPHA (goal: 1.5x or less):\n");
    for (const char* kind : {"spread", "halves"}) {
        const double alpha = s.seconds(std::string("blend/alpha-") + kind),
                     normal = s.seconds(std::string("blend/normal-") + kind);
        // Both modes need a time before a ratio is printed, so a run that leaves one of them out
        // skips the line.
        if (alpha > 0 && normal > 0)
            std::printf("  alphas %-7s  BLEND_ALPHA %.3f ms  BLEND_NORMAL %.3f ms  %.2fx\n", kind, alpha * 1e3,
                        normal * 1e3, normal / alpha);
    }
    const double rectangle = s.seconds("kestrune/translucent-rectangle");
    if (copy > 0)
        std::printf("\ntranslucent full-window rectangle over a memcpy of the frame: %.2fx (goal: 2x or less)\n",
                    rectangle / copy);
}

}  // namespace

int main(int argc, char** argv) {
    // Reads the benchmark library's own options from the arguments, so it has to come before the
    // run.
    benchmark::Initialize(&argc, argv);
    ImagingSummary summary;
    // The summary is passed as the reporter and gathers the times as the benchmarks finish, which
    // is why the table can be printed only after this returns.
    benchmark::RunSpecifiedBenchmarks(&summary);
    printTable(summary);
    benchmark::Shutdown();
    return 0;
}
