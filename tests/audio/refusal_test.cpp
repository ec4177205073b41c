// Hostile and broken sound data: every refusal gives its reason, and nothing past the data's
// end is read (the ASan build holds that; each case decodes from a block of exactly its size).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "kst/audio/audio.h"
#include "tests/audio/audio_test_support.h"

namespace kst {
namespace {

using audiotest::makeWav;
using audiotest::pcm16;
using audiotest::WavFields;

// Decodes from a heap block of exactly the data's size, so reading past it is caught.
std::string refusalOf(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const Sound sound = loadSoundFromMemory(exact.get(), bytes.size());
    if (sound.data) return "";
    return soundFailureReason();
}

std::vector<uint8_t> withFmtField(std::vector<uint8_t> wav, size_t offset, uint16_t value) {
    wav[20 + offset] = static_cast<uint8_t>(value);
    wav[21 + offset] = static_cast<uint8_t>(value >> 8);
    return wav;
}

struct WavRefusal {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
};

WavFields fields(void (*change)(WavFields&)) {
    WavFields f;
    change(f);
    return f;
}

const std::vector<uint8_t> FOUR_SAMPLES = pcm16({1, -2, 300, -400});

std::vector<WavRefusal> wavRefusals() {
    const std::vector<uint8_t> good = makeWav(WavFields{}, FOUR_SAMPLES);
    std::vector<uint8_t> noFmt = good;
    std::copy_n("junk", 4, noFmt.begin() + 12);
    std::vector<uint8_t> twoFmt(good.begin(), good.begin() + 36);
    twoFmt.insert(twoFmt.end(), good.begin() + 12, good.end());
    twoFmt[4] = static_cast<uint8_t>(twoFmt.size() - 8);
    std::vector<uint8_t> notWave = good;
    std::copy_n("AVI ", 4, notWave.begin() + 8);
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    noData[4] = 28;
    std::vector<uint8_t> extensible = withFmtField(good, 0, 0xFFFE);
    return {
        {"empty", {}, "sound data too short to be WAV or Ogg"},
        {"neither format", {'M', 'T', 'h', 'd', 0, 0}, "sound data is neither WAV nor Ogg"},
        {"only RIFF", {'R', 'I', 'F', 'F', 4, 0, 0, 0}, "WAV file shorter than its RIFF header"},
        {"not WAVE", notWave, "not a RIFF WAVE file"},
        {"RIFF size lies", makeWav(fields([](WavFields& f) { f.riffSize = 1000; }), FOUR_SAMPLES),
         "WAV file cut short (RIFF size runs past the end)"},
        {"data size lies", makeWav(fields([](WavFields& f) { f.dataSize = 0x7FFFFFF0; }), FOUR_SAMPLES),
         "WAV chunk runs past the end of the RIFF data"},
        {"no fmt chunk", noFmt, "WAV data chunk before the fmt chunk"},
        {"two fmt chunks", twoFmt, "WAV has two fmt chunks"},
        {"no data chunk", noData, "WAV has no data chunk"},
        {"ADPCM", makeWav(fields([](WavFields& f) { f.encoding = 2; }), FOUR_SAMPLES),
         "WAV encoding not supported (only PCM and float)"},
        {"extensible without its extension", extensible, "WAV extensible fmt chunk too short"},
        {"no channels",
         makeWav(fields([](WavFields& f) {
                     f.channels = 0;
                     f.blockAlign = 2;
                 }),
                 FOUR_SAMPLES),
         "WAV has no channels"},
        {"six channels", makeWav(fields([](WavFields& f) { f.channels = 6; }), FOUR_SAMPLES),
         "WAV has more than two channels"},
        {"rate 0", makeWav(fields([](WavFields& f) { f.rate = 0; }), FOUR_SAMPLES), "WAV sample rate is 0"},
        {"rate too high", makeWav(fields([](WavFields& f) { f.rate = 4000000; }), FOUR_SAMPLES),
         "WAV sample rate too high"},
        {"12-bit PCM",
         makeWav(fields([](WavFields& f) {
                     f.bits = 12;
                     f.blockAlign = 2;
                 }),
                 FOUR_SAMPLES),
         "WAV PCM bits not 8, 16, 24 or 32"},
        {"64-bit float",
         makeWav(fields([](WavFields& f) {
                     f.encoding = 3;
                     f.bits = 64;
                 }),
                 FOUR_SAMPLES),
         "WAV float samples not 32-bit"},
        {"block align lies", makeWav(fields([](WavFields& f) { f.blockAlign = 4; }), FOUR_SAMPLES),
         "WAV block align disagrees with channels and bits"},
        {"byte rate lies", makeWav(fields([](WavFields& f) { f.byteRate = 12345; }), FOUR_SAMPLES),
         "WAV byte rate disagrees with rate and block align"},
        {"half a frame", makeWav(fields([](WavFields& f) { f.channels = 2; }), pcm16({1, 2, 3})),
         "WAV data chunk not a whole number of frames"},
        {"no samples", makeWav(WavFields{}, {}), "WAV data chunk is empty"},
    };
}

TEST(WavRefusals, EachBrokenFileIsRefusedWithItsReason) {
    for (const WavRefusal& c : wavRefusals()) EXPECT_EQ(refusalOf(c.bytes), c.reason) << c.what;
}

TEST(WavRefusals, TheGoodFileTheCasesBreakIsAccepted) {
    EXPECT_EQ(refusalOf(makeWav(WavFields{}, FOUR_SAMPLES)), "");
    EXPECT_STREQ(soundFailureReason(), "");
}

TEST(WavRefusals, ASoundLongerThanTheLimitIsRefusedBeforeAnythingIsAllocated) {
    // A header claiming 2^27 + 1 frames of 8-bit mono over a file that holds them all would be
    // 128 MB; the reader refuses on the size alone, so the data need not be there: the RIFF
    // size is what it checks first, so it is made to agree by a file of that many bytes.
    const int64_t frames = SOUND_MAX_FRAMES + 1;
    std::vector<uint8_t> wav = makeWav(fields([](WavFields& f) { f.bits = 8; }), std::vector<uint8_t>(frames, 128));
    EXPECT_EQ(refusalOf(wav), "WAV sound too long");
}

TEST(WavRefusals, EveryCutOfATestSoundIsRefusedAsCutShort) {
    const std::vector<uint8_t> whole = audiotest::fileBytes(audiotest::soundPath("noise_s24_mono_48000.wav"));
    ASSERT_FALSE(whole.empty());
    for (size_t cut = 12; cut < whole.size(); cut += 97) {
        const std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
        EXPECT_EQ(refusalOf(part), "WAV file cut short (RIFF size runs past the end)") << "cut at " << cut;
    }
}

TEST(OggRefusals, EveryCutOfATestSoundIsRefused) {
    const std::vector<uint8_t> whole = audiotest::fileBytes(audiotest::soundPath("beep.ogg"));
    ASSERT_FALSE(whole.empty());
    for (size_t cut = 4; cut < whole.size(); cut += 53) {
        const std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
        EXPECT_EQ(refusalOf(part), "Ogg data cut short or not a sequence of pages") << "cut at " << cut;
    }
}

TEST(OggRefusals, DamagedPagesAreRefusedWithAReason) {
    const std::vector<uint8_t> whole = audiotest::fileBytes(audiotest::soundPath("beep.ogg"));
    std::mt19937 random(28);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<uint8_t> damaged = whole;
        for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        // A flipped bit in audio data may still decode (Vorbis has no checksum of its own);
        // a refusal always says why.
        const Sound sound = loadSoundFromMemory(damaged.data(), damaged.size());
        if (!sound.data) {
            EXPECT_STRNE(soundFailureReason(), "") << "trial " << trial;
        }
    }
}

TEST(SoundRefusals, RandomBytesAreRefusedWithAReason) {
    std::mt19937 random(2028);
    for (int trial = 0; trial < 500; ++trial) {
        std::vector<uint8_t> bytes(random() % 300);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        // Half of them start like a WAV or an Ogg file, to get past the first check.
        if (bytes.size() >= 4 && trial % 2) std::copy_n(trial % 4 == 1 ? "RIFF" : "OggS", 4, bytes.begin());
        EXPECT_NE(refusalOf(bytes), "") << "trial " << trial;
    }
}

}  // namespace
}  // namespace kst
