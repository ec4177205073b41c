// The decoders against Debian's reference decoders, run here on the test sounds: every WAV
// sample exactly sox's, rounded once to a float (sox writes doubles here: its own 32-bit float
// output keeps only 24 bits of a 32-bit sample), every Vorbis sample within one 16-bit step of
// oggdec's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "kst/audio/audio.h"
#include "kst/audio/sound_data.h"
#include "tests/audio/audio_test_support.h"

namespace kst {
namespace {

using audiotest::commandOutput;
using audiotest::haveProgram;
using audiotest::soundPath;

// Checks loadSound sample by sample against external decoders, and checks what a Sound holds after
// a move, a release or a failed load. The two parameterised suites share one path: skip if the
// decoder is not installed, load the sound, run the decoder on the same file and capture its
// standard output, compare the sizes, then walk the interleaved samples. The remaining tests need
// no outside program. A WavCase row pairs a file with the channel count and rate its header must
// yield.
struct WavCase {
    const char* file;
    int32_t channels;
    int32_t rate;
};

class WavAgainstSox : public testing::TestWithParam<WavCase> {};

TEST_P(WavAgainstSox, EverySampleEqualsSoxsRoundedToAFloat) {
    if (!haveProgram("sox")) GTEST_SKIP() << "sox is not installed (scripts/install-deps test)";
    const WavCase& c = GetParam();
    const Sound sound = loadSound(soundPath(c.file).c_str());
    ASSERT_NE(sound.data, nullptr) << soundFailureReason();
    EXPECT_STREQ(soundFailureReason(), "");
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.rate, c.rate);
    // -D turns off sox's dither, whose added noise would break an exact comparison. The output is
    // headerless doubles, 8 bytes a sample.
    const std::vector<uint8_t> reference = commandOutput("sox -D '" + soundPath(c.file) + "' -t f64 -");
    // Must come before the loop, which indexes the reference by the loaded sound's own length. A
    // command that failed leaves the reference empty and stops here.
    ASSERT_EQ(reference.size(), static_cast<size_t>(sound.frames * sound.channels) * 8);
    const double* expected = reinterpret_cast<const double*>(reference.data());
    for (int64_t i = 0; i < sound.frames * sound.channels; ++i)
        ASSERT_EQ(sound.data->samples[i], static_cast<float>(expected[i])) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    TestSounds, WavAgainstSox,
    testing::Values(WavCase{"beep_u8_mono_22050.wav", 1, 22050}, WavCase{"chirp_s16_stereo_44100.wav", 2, 44100},
                    WavCase{"noise_s24_mono_48000.wav", 1, 48000}, WavCase{"blip_s32_stereo_32000.wav", 2, 32000},
                    WavCase{"tick_f32_mono_11025.wav", 1, 11025}, WavCase{"loop_s16_mono_11025.wav", 1, 11025}));

class VorbisAgainstOggdec : public testing::TestWithParam<const char*> {};

TEST_P(VorbisAgainstOggdec, EverySampleWithinOneStepOfOggdec) {
    if (!haveProgram("oggdec")) GTEST_SKIP() << "oggdec is not installed (scripts/install-deps test)";
    const Sound sound = loadSound(soundPath(GetParam()).c_str());
    ASSERT_NE(sound.data, nullptr) << soundFailureReason();
    // Raw signed 16-bit little-endian samples, interleaved.
    const std::vector<uint8_t> reference =
        commandOutput("oggdec -Q -R -b 16 -e 0 -s 1 -o - '" + soundPath(GetParam()) + "'");
    ASSERT_EQ(reference.size(), static_cast<size_t>(sound.frames * sound.channels) * 2);
    const int16_t* expected = reinterpret_cast<const int16_t*>(reference.data());
    // Multiplying by 32768 brings the float back to 16-bit steps: a sample of 0.5 becomes 16384,
    // so oggdec may say 16383 to 16385.
    for (int64_t i = 0; i < sound.frames * sound.channels; ++i)
        ASSERT_LE(std::fabs(sound.data->samples[i] * 32768.0f - expected[i]), 1.0f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(TestSounds, VorbisAgainstOggdec, testing::Values("beep.ogg", "loop.ogg"));

TEST(SoundLoading, MemoryAndFileGiveTheSameSamples) {
    const std::vector<uint8_t> bytes = audiotest::fileBytes(soundPath("beep.ogg"));
    const Sound fromMemory = loadSoundFromMemory(bytes.data(), bytes.size());
    const Sound fromFile = loadSound(soundPath("beep.ogg").c_str());
    ASSERT_NE(fromMemory.data, nullptr);
    ASSERT_EQ(fromMemory.frames, fromFile.frames);
    // Compares the floats as raw bytes, 4 each, so both loading paths must agree bit for bit and
    // not just closely.
    EXPECT_EQ(std::memcmp(fromMemory.data->samples, fromFile.data->samples, fromFile.frames * fromFile.channels * 4),
              0);
}

TEST(SoundLoading, AMovedSoundKeepsItsSamplesAndReleasingEmptiesIt) {
    Sound sound = loadSound(soundPath("beep_u8_mono_22050.wav").c_str());
    ASSERT_NE(sound.data, nullptr);
    Sound moved = std::move(sound);
    // Reading the moved-from sound is deliberate: the move has to empty it, leaving a single Sound
    // that holds the samples.
    EXPECT_EQ(sound.data, nullptr);
    EXPECT_EQ(sound.frames, 0);
    EXPECT_EQ(moved.frames, 3307);
    releaseSound(moved);
    EXPECT_EQ(moved.data, nullptr);
    EXPECT_EQ(moved.channels, 0);
    releaseSound(moved);  // twice is nothing
}

TEST(SoundLoading, AnUnreadableFileSaysWhy) {
    const Sound sound = loadSound(soundPath("no_such_sound.wav").c_str());
    EXPECT_EQ(sound.data, nullptr);
    // The part after the colon is the system's own wording for a missing file, so this text
    // depends on the platform's C library.
    EXPECT_STREQ(soundFailureReason(), "file cannot be read: No such file or directory");
}

}  // namespace
}  // namespace kst
