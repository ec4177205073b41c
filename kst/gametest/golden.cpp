// expectFrame: the window held to a reference picture, and the pictures that show a mismatch.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "kst/gametest/gametest.h"
#include "kst/gametest/run_state.h"
#include "kst/png/png.h"
#include "kst/png/png_write.h"
#include "platform/platform.h"

// After the engine's headers: windows.h defines names such as DOUBLE_CLICK as macros.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kst::gametest {

namespace {

namespace fs = std::filesystem;

// Holds the window's framebuffer against a stored PNG when the step runs, or stores the window as
// that PNG when the environment asks for it. GoldenFrame's call operator drives the work: it
// refuses unusable names and windows, then either writes the golden and stops, or loads it,
// compares sizes, counts differing pixels and decides. The folders are read from the run's options
// at that moment, not when the step is built. Failure texts go into the current step, and a
// mismatch adds two pictures or the reason they could not be written.
constexpr const char* UPDATE_VARIABLE = "KESTRUNE_UPDATE_GOLDENS";

// OwnedBuffer releases with std::free, so it is only for buffers this code owns: the loaded golden
// and the diff picture. The window's framebuffer is borrowed and must stay a plain pointer.
struct BufferFree {
    void operator()(ImageBuffer* buffer) const { std::free(buffer); }
};
using OwnedBuffer = std::unique_ptr<ImageBuffer, BufferFree>;

bool updatingGoldens() {
    // Only the exact text "1" turns updating on; an unset variable, "0" or "true" leaves the step
    // comparing.
    const char* value = std::getenv(UPDATE_VARIABLE);
    return value && std::string(value) == "1";
}

// A golden lives under its folder: no absolute name, no step up and out.
bool nameStaysInside(const std::string& name) {
    const fs::path path(name);
    // On Windows "C:x" and "\x" are not absolute, yet joining either to a folder would drop part
    // or all of that folder, hence the two root tests beside is_absolute.
    if (name.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole path components are compared, so "a..b" is accepted, while "menus/../title" is refused
    // even though it would end up inside the folder.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

// A name's path with the system's separators ("more/new" is more\\new on Windows).
fs::path namePath(const std::string& name, const char* suffix) { return fs::path(name + suffix).make_preferred(); }

fs::path outputPath(const std::string& name, const char* suffix) {
    const std::string& folder = runOptions().outputFolder;
    return folder.empty() ? namePath(name, suffix) : fs::path(folder) / namePath(name, suffix);
}

#ifdef _WIN32
// This process's command line, as it was given.
std::string commandLine() { return GetCommandLineA(); }
#else
// This process's command line, as a shell would take it back.
std::string commandLine() {
    // The arguments in this file are separated by NUL bytes, which is why getline splits on '\0'.
    // Where the file cannot be opened the loop never runs and the result is empty.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string command, argument;
    while (std::getline(file, argument, '\0')) {
        if (!command.empty()) command += ' ';
        const bool plain = argument.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./=:,+") ==
                           std::string::npos;
        // An empty argument holds no unusual character and so counts as plain; the extra test gets
        // it written as '' instead of vanishing from the command.
        command += plain && !argument.empty() ? argument : "'" + argument + "'";
    }
    return command;
}
#endif

// Writes a picture, folders and all; the failure text when it cannot.
std::string writePicture(const ImageBuffer* picture, const fs::path& path, PngChannels channels) {
    // The error code keeps create_directories from throwing. Its value can be dropped because a
    // folder that is still absent makes savePng fail, and that reason is returned.
    std::error_code ignored;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
    if (savePng(picture, path.string().c_str(), channels)) return "";
    return "cannot write " + path.string() + ": " + pngWriteFailureReason();
}

struct Difference {
    int64_t pixels = 0;   // pixels with a channel off by more than the tolerance
    int32_t largest = 0;  // the largest channel difference anywhere
};

int32_t channelDifference(uint32_t a, uint32_t b, int32_t shift) {
    // Both channels become signed before the subtraction; unsigned, 3 - 5 would wrap to a huge
    // number.
    return std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF));
}

int32_t pixelDifference(uint32_t a, uint32_t b) {
    // Red, green and blue only: goldens are written without alpha, so the window's top byte has
    // nothing to be compared with.
    return std::max({channelDifference(a, b, 16), channelDifference(a, b, 8), channelDifference(a, b, 0)});
}

uint32_t pixelAt(const ImageBuffer& picture, int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(picture.row(y))[x];
}

// Both pictures must have the same size, since the window's bounds drive the reads from both. The
// largest difference also counts pixels within the tolerance: with tolerance 2 and one pixel off
// by 2, the result is 0 pixels and largest 2.
Difference compare(const ImageBuffer& window, const ImageBuffer& golden, int32_t tolerance) {
    Difference difference;
    for (int32_t y = 0; y < window.height; ++y) {
        for (int32_t x = 0; x < window.width; ++x) {
            const int32_t off = pixelDifference(pixelAt(window, x, y), pixelAt(golden, x, y));
            difference.largest = std::max(difference.largest, off);
            if (off > tolerance) ++difference.pixels;
        }
    }
    return difference;
}

// The window dimmed (each channel to a quarter plus an eighth of it), every differing pixel lit in red.
OwnedBuffer diffPicture(const ImageBuffer& window, const ImageBuffer& golden, int32_t tolerance) {
    OwnedBuffer diff(allocateImageBuffer(window.width, window.height, 4, window.width * 4));
    if (!diff) return diff;
    for (int32_t y = 0; y < window.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(diff->row(y));
        for (int32_t x = 0; x < window.width; ++x) {
            const uint32_t shown = pixelAt(window, x, y);
            const bool differs = pixelDifference(shown, pixelAt(golden, x, y)) > tolerance;
            // The masks clear the bits that the shifts bring in from the neighbouring channel. A
            // channel of 255 gives 63 + 31 = 94, so no sum carries into the next channel and the
            // red stays distinct from the dimmed copy.
            row[x] = differs ? 0xFFFF0000u : 0xFF000000u | (((shown >> 2) & 0x3F3F3F) + ((shown >> 3) & 0x1F1F1F));
        }
    }
    return diff;
}

std::string sizeText(const ImageBuffer& picture) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

struct GoldenFrame {
    std::string name;
    int32_t tolerance;
    int32_t maxDifferingPixels;

    // The reason is known only at run time, so it replaces the empty failure text that expectFrame
    // gave the step.
    StepState fail(std::string failure) const {
        currentStep().failure = std::move(failure);
        return STEP_FAILED;
    }

    // The mismatch's pictures beside the test's output, and the text that names them.
    std::string writeMismatch(const ImageBuffer& window, const ImageBuffer& golden) const {
        const fs::path actual = outputPath(name, ".actual.png"), diffPath = outputPath(name, ".diff.png");
        std::string failed = writePicture(&window, actual, PNG_WRITE_RGB);
        const OwnedBuffer diff = diffPicture(window, golden, tolerance);
        // The diff is tried only once the first picture is written, so the text reports the first
        // error.
        if (failed.empty()) failed = writePicture(diff.get(), diffPath, PNG_WRITE_RGB);
        return failed.empty() ? "; wrote " + actual.string() + " and " + diffPath.string() : "; " + failed;
    }

    StepState operator()() const {
        // The name is checked before any path is built from it, so a refused name neither reads
        // nor writes a file.
        if (!nameStaysInside(name))
            return fail("refused: the name must be relative and stay inside the golden folder");
        const ImageBuffer* window = windowFramebuffer();
        if (!window) return fail("no window to compare");
        // pixelAt reads each pixel as one 32-bit word, so other depths must stop here.
        if (window->bytesPerPixel != 4) return fail("the window is not 32-bit: golden frames hold 32-bit windows");
        const fs::path goldenPath = fs::path(runOptions().goldenFolder) / namePath(name, ".png");
        // Updating comes before the existence test, so it can create a first golden as well as
        // replace an old one.
        if (updatingGoldens()) {
            const std::string failed = writePicture(window, goldenPath, PNG_WRITE_RGB);
            if (!failed.empty()) return fail(failed);
            std::printf("kst::gametest: wrote the golden frame %s (%s=1)\n", goldenPath.string().c_str(), UPDATE_VARIABLE);
            std::fflush(stdout);
            return STEP_DONE;
        }
        if (!fs::exists(goldenPath))
            return fail("no golden frame " + goldenPath.string() + "; make it with: " + UPDATE_VARIABLE + "=1 " +
                        commandLine());
        const OwnedBuffer golden(static_cast<ImageBuffer*>(pngLoadFile(goldenPath.string().c_str(), PNG_TARGET_IMAGE_BUFFER)));
        if (!golden) return fail("the golden frame " + goldenPath.string() + " cannot be read: " + pngFailureReason());
        if (golden->width != window->width || golden->height != window->height)
            return fail("the golden frame is " + sizeText(*golden) + ", the window " + sizeText(*window) +
                        writeMismatch(*window, *golden));
        const Difference difference = compare(*window, *golden, tolerance);
        // The limit is inclusive: with 0, a single pixel beyond the tolerance fails the step.
        if (difference.pixels <= maxDifferingPixels) return STEP_DONE;
        return fail(std::to_string(difference.pixels) + " pixels differ by more than " + std::to_string(tolerance) +
                    " (at most " + std::to_string(maxDifferingPixels) + " may), the largest difference is " +
                    std::to_string(difference.largest) + writeMismatch(*window, *golden));
    }
};

}  // namespace

Step expectFrame(std::string name, int32_t tolerance, int32_t maxDifferingPixels) {
    // The description is built first because the return statement moves the name away.
    std::string description = "expect frame \"" + name + "\"";
    return {std::move(description), "", GoldenFrame{std::move(name), tolerance, maxDifferingPixels}};
}

}  // namespace kst::gametest
