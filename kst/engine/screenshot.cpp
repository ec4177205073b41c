#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "kst/engine/engine.h"
#include "kst/png/png_write.h"

namespace kst {

namespace {

// Milliseconds in the name keep two shots taken in the same second apart.
std::string timedName() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%04d%02d%02d-%02d%02d%02d-%03d.png", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(milliseconds));
    return name;
}

}  // namespace

int32_t takeScreenshot(const char* path) { return savePng(Image{}, path); }

std::string takeTimedScreenshot() {
#ifdef __EMSCRIPTEN__
    // A web page's files live in its memory and vanish with it; leaving the writer out keeps
    // the deflate compressor out of the page.
    return "Screenshot not saved: a web page keeps no files";
#else
    const std::string name = timedName();
    if (takeScreenshot(name.c_str()) == 0) return std::string("Screenshot not saved: ") + pngWriteFailureReason();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return "Screenshot saved to " + (error ? name : (folder / name).string());
#endif
}

}  // namespace kst
