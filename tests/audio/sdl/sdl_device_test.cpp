// The SDL audio device end to end, through SDL's own drivers: "disk" writes every buffer SDL
// pulled to a file, raw, as the device format (48 kHz stereo 32-bit float), so the test finds
// a played sound there, where and as loud as it should be; "dummy" stands for no device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "kst/audio/audio.h"
#include "kst/engine/engine.h"
#include "kst/event/event.h"
#include "platform/platform.h"
#include "tests/audio/audio_test_support.h"

namespace kst {
namespace {

using Clock = std::chrono::steady_clock;

Sound constantSound(int16_t value, size_t frames) {
    audiotest::WavFields f;
    const std::vector<uint8_t> wav = audiotest::makeWav(f, audiotest::pcm16(std::vector<int16_t>(frames, value)));
    return loadSoundFromMemory(wav.data(), wav.size());
}

std::string diskFile(const char* name) { return testing::TempDir() + name; }

void setVariable(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

void useDiskDriver(const std::string& file) {
    setVariable("SDL_AUDIODRIVER", "disk");
    setVariable("SDL_DISKAUDIOFILE", file.c_str());
}

TEST(SdlAudioDevice, APlayedSoundIsInTheDiskDriversFileWhereAndAsLoudAsItShouldBe) {
    const std::string file = diskFile("kestrune-disk-audio.raw");
    useDiskDriver(file);
    const Sound sound = constantSound(8192, 1000);  // 0.25
    ASSERT_EQ(audioDeviceRate(), 48000) << soundFailureReason();
    const Clock::time_point opened = Clock::now();
    ASSERT_GT(playSound(sound, 0.5f, -1), 0) << soundFailureReason();
    const double playedAfter = std::chrono::duration<double>(Clock::now() - opened).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    closeAudioDevice();

    const std::vector<uint8_t> bytes = audiotest::fileBytes(file);
    const float* samples = reinterpret_cast<const float*>(bytes.data());
    const int64_t frames = static_cast<int64_t>(bytes.size() / 8);
    ASSERT_GT(frames, 48000 / 10) << "the disk driver wrote " << bytes.size() << " bytes";
    int64_t first = 0;
    while (first < frames && samples[2 * first] == 0) ++first;
    ASSERT_LT(first + 1000, frames);
    // Within the buffer SDL was filling as the sound was played, or the one after it.
    EXPECT_LE(first, std::lround(playedAfter * 48000) + 2 * 512) << "played " << playedAfter << " s after opening";
    // 0.25 × 0.5 × √2 (hard left, the near side's gain), and nothing on the right.
    const float expected = 0.25f * 0.5f * std::sqrt(2.0f);
    for (int64_t f = first; f < first + 1000; ++f) {
        ASSERT_NEAR(samples[2 * f], expected, 1e-6) << f;
        ASSERT_EQ(samples[2 * f + 1], 0) << f;
    }
    for (int64_t f = first + 1000; f < frames; ++f) ASSERT_EQ(samples[2 * f], 0) << f;
    std::remove(file.c_str());
}

TEST(SdlAudioDevice, TheDummyDriverCountsAsNoDeviceSaidOnceAndTheGameRunsOn) {
    setVariable("SDL_AUDIODRIVER", "dummy");
    const Sound sound = constantSound(100, 100);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audioDeviceRate(), 0);
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_STREQ(soundFailureReason(), "no audio device");
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kestrune: no audio device (SDL's dummy audio driver); sound is off\n");
}

void exitFromHandler() { std::exit(3); }

TEST(SdlAudioDevice, ExitFromAHandlerWhileSoundPlaysEndsPromptly) {
    const std::string file = diskFile("kestrune-exit-audio.raw");
    const Clock::time_point started = Clock::now();
    EXPECT_EXIT(
        {
            useDiskDriver(file);
            const Sound sound = constantSound(1000, 48000);
            if (playSound(sound, 1, 0, 1, -1) <= 0) std::exit(9);
            Music music = openMusic((std::string(KST_TEST_DATA) + "/audio/loop.ogg").c_str());
            if (playMusic(music, -1) != -1) std::exit(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            add(engineState().onQuit, exitFromHandler);
            fire(engineState().onQuit);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 3.0);
    std::remove(file.c_str());
}

}  // namespace
}  // namespace kst
