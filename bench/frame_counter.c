/* Counts a program's frame-loop turns and presents without touching the program: preloaded
 * (LD_PRELOAD) into an SDL program, it wraps SDL's calls and writes the running totals to the
 * file named by KST_FRAME_COUNTS about ten times a second, as "turns presents".
 * A turn is one SDL_PollEvent that found the queue empty (the engine's pollEvent drains SDL's
 * queue once a frame); a present is SDL_RenderPresent or SDL_UpdateWindowSurface(Rects). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long turns, presents;
static double lastWrite;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void writeCounts(void) {
    const char* path = getenv("KST_FRAME_COUNTS");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%ld %ld\n", turns, presents);
    fclose(f);
}

static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))next("SDL_PollEvent");
    const int got = real(event);
    if (!got) {
        ++turns;
        const double t = now();
        if (t - lastWrite >= 0.1) {
            lastWrite = t;
            writeCounts();
        }
    }
    return got;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))next("SDL_RenderPresent");
    ++presents;
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))next("SDL_UpdateWindowSurface");
    ++presents;
    return real(window);
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))next("SDL_UpdateWindowSurfaceRects");
    ++presents;
    return real(window, rects, count);
}
