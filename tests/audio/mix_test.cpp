// The mix on the headless device against the rule written out here: the sum of every voice's
// samples × volume × pan gain, × the master volume, below the limiter's knee; and what the
// rule leaves to the resampler, the limiter, voice stealing and refused calls.
#include <gtest/gtest.h>

#include <random>

#include "kst/audio/mixer.h"
#include "tests/audio/audio_fixture.h"

namespace kst {
namespace {

using audiotest::AudioFixture;
using audiotest::leftGain;
using audiotest::rightGain;
using audiotest::soundOf;

// Plays sounds built in memory on the headless device and compares its output, frame by frame,
// with values computed here. A test plays its sounds, calls playFor to step the clock and fire the
// per-frame list, then reads left and right. The device runs at 48000 Hz in buffers of 256 frames
// and pulls one buffer on opening, so sounds played at clock 0 begin at frame BUFFER. Sample noise
// comes from a fixed seed, so a failure repeats, and its peak is chosen per test to control how
// loud the sum gets.
std::vector<int16_t> randomSamples(size_t count, uint32_t seed, int16_t peak) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(-peak, peak);
    std::vector<int16_t> samples(count);
    for (int16_t& s : samples) s = static_cast<int16_t>(pick(random));
    return samples;
}

class Mix : public AudioFixture {};

TEST_F(Mix, VoicesSumAsTheRuleSays) {
    struct Played {
        std::vector<int16_t> samples;
        int32_t channels;
        float volume, pan;
        int32_t loop;
    };
    // The rows mix mono with stereo and one-shot sounds with an endless loop (-1). A peak of 4000
    // is 0.122 of full scale, so even with all peaks aligned the left side stays under 0.23 after
    // the master volume. Louder rows could reach the limiter, and the plain sum would no longer
    // hold.
    const Played played[] = {
        {randomSamples(3000, 1, 4000), 1, 0.5f, -0.3f, 0},
        {randomSamples(2 * 5000, 2, 4000), 2, 1.0f, 0.6f, 0},
        {randomSamples(700, 3, 4000), 1, 0.25f, 0.0f, -1},
        {randomSamples(2 * 100, 4, 4000), 2, 0.8f, -1.0f, 0},
    };
    std::vector<Sound> sounds;
    for (const Played& p : played) sounds.push_back(soundOf(RATE, p.channels, p.samples));
    setMasterVolume(0.75f);
    for (size_t v = 0; v < sounds.size(); ++v)
        ASSERT_GT(playSound(sounds[v], played[v].volume, played[v].pan, 1, played[v].loop), 0) << soundFailureReason();
    playFor(0.25);

    // The device pulled its first buffer as it opened, before anything was played.
    const int64_t start = BUFFER;
    // playFor(0.25) makes 15 steps of 1/60 s, or 12000 device frames. The 6000 compared run past
    // the end of the one-shot sounds (3000, 5000 and 100 frames) and wrap the 700-frame loop eight
    // times.
    ASSERT_GT(framesOut(), start + 6000);
    for (int64_t f = 0; f < start + 6000; ++f) {
        double l = 0, r = 0;
        for (const Played& p : played) {
            const int64_t frames = static_cast<int64_t>(p.samples.size()) / p.channels;
            int64_t i = f - start;
            // A voice adds nothing before its start or, unless it loops, after its end. At 750
            // frames after the start, the 100-frame sound is over while the 700-frame loop reads
            // its frame 50.
            if (i < 0 || (!p.loop && i >= frames)) continue;
            i %= frames;
            const double sl = p.samples[i * p.channels] / 32768.0;
            // For mono, channels - 1 is 0, so the right side reads the same sample as the left;
            // for stereo it picks the second of the pair.
            const double sr = p.samples[i * p.channels + p.channels - 1] / 32768.0;
            l += sl * p.volume * leftGain(p.pan);
            r += sr * p.volume * rightGain(p.pan);
        }
        ASSERT_NEAR(left(f), 0.75 * l, 1e-6) << "frame " << f;
        ASSERT_NEAR(right(f), 0.75 * r, 1e-6) << "frame " << f;
    }
}

TEST_F(Mix, HalfRateSoundsGetCatmullRomMidpointsBetweenTheirSamples) {
    const std::vector<int16_t> samples = randomSamples(400, 5, 8000);
    const Sound sound = soundOf(RATE / 2, 1, samples);
    ASSERT_GT(playSound(sound), 0);
    playFor(0.05);
    // Neighbours outside the sound count as silence, so the first midpoint is (9·s0 + 9·s1 - s2) /
    // 16.
    auto at = [&](int64_t i) { return i < 0 || i >= 400 ? 0.0 : samples[i] / 32768.0; };
    for (int64_t i = 0; i < 399; ++i) {
        // A 24000 Hz sound moves half a sample per device frame: even frames land on samples, odd
        // ones halfway between. These are the Catmull-Rom weights at one half.
        const double midpoint = (-at(i - 1) + 9 * at(i) + 9 * at(i + 1) - at(i + 2)) / 16;
        ASSERT_NEAR(left(BUFFER + 2 * i), at(i), 1e-6) << "sample " << i;
        ASSERT_NEAR(left(BUFFER + 2 * i + 1), midpoint, 1e-6) << "between " << i << " and " << i + 1;
    }
}

TEST_F(Mix, PitchStepsThroughTheSoundAndIsClampedToFourTimes) {
    const std::vector<int16_t> samples = randomSamples(4000, 6, 8000);
    const Sound sound = soundOf(RATE, 1, samples);
    ASSERT_GT(playSound(sound, 1, 0, 2), 0);
    ASSERT_GT(playSound(sound, 1, 1, 100), 0);  // right only: four times
    playFor(0.05);
    // Hard right has a left gain of practically 0, so the left side carries the first voice alone.
    // The limit of 1000 keeps the faster voice's index, at most 4 · 999 = 3996, inside the 4000
    // samples.
    for (int64_t f = 0; f < 1000; ++f) {
        ASSERT_NEAR(left(BUFFER + f), samples[2 * f] / 32768.0 * leftGain(0), 1e-6) << f;
        ASSERT_NEAR(right(BUFFER + f),
                    samples[2 * f] / 32768.0 * rightGain(0) + samples[4 * f] / 32768.0 * rightGain(1), 1e-6)
            << f;
    }
    EXPECT_EQ(left(BUFFER + 2000), 0);  // played out at twice the speed
}

TEST(SoftLimit, PassesTheKneeAndBendsSmoothlyBelowFullScale) {
    float previous = 0;
    // Steps of 0.001 with a slope of at most 1 allow a rise of 0.001; the bound of 0.0011 below
    // leaves room for float rounding.
    for (float x = 0; x < 8; x += 0.001f) {
        const float y = softLimit(x);
        if (x <= AUDIO_LIMITER_KNEE) {
            ASSERT_EQ(y, x);
        }
        ASSERT_LE(y, 1.0f) << x;
        ASSERT_GE(y, previous) << x;       // never turns back
        ASSERT_LE(y - previous, 0.0011f);  // no step: the slope is at most 1 everywhere
        ASSERT_EQ(softLimit(-x), -y);
        previous = y;
    }
    EXPECT_GT(softLimit(2), 0.95f);
}

TEST_F(Mix, SumsPastFullScaleStayBelowItWithoutWrapping) {
    const Sound loud = soundOf(RATE, 1, std::vector<int16_t>(2000, 32767));
    // Six voices at nearly full scale add up to about 6, far past what the device can take.
    for (int i = 0; i < 6; ++i) ASSERT_GT(playSound(loud), 0);
    playFor(0.05);
    for (int64_t f = BUFFER; f < BUFFER + 2000; ++f) {
        ASSERT_GT(left(f), 0.99f) << f;
        ASSERT_LE(left(f), 1.0f) << f;
    }
}

TEST_F(Mix, ASoundReachesTheDeviceWithinOneBufferOfBeingPlayed) {
    const Sound click = soundOf(RATE, 1, std::vector<int16_t>(64, 10000));
    ASSERT_GT(audioDeviceRate(), 0);  // opened at clock 0, so device frame n plays at n / RATE s
    // The times must rise by more than the 0.05 s played in each round, since the clock is set
    // straight to the next one.
    for (const double at : {0.1234, 0.5, 0.7777, 1.0}) {
        headless::setClock(at);
        const int64_t pulled = headless::audioFramesPulled();
        headless::clearAudioOutput();
        ASSERT_GT(playSound(click), 0);
        playFor(0.05);
        ASSERT_GE(firstSounding(), 0);
        // Clearing the output restarts its indexing, so the frames pulled earlier are added back
        // to get an absolute position. At 0.1234 s the click is due at frame 5923 and may be heard
        // up to frame 6179.
        const int64_t heardAt = pulled + firstSounding();
        EXPECT_GE(heardAt, std::llround(at * RATE)) << "at " << at;
        EXPECT_LE(heardAt, std::llround(at * RATE) + BUFFER) << "at " << at;
    }
}

TEST_F(Mix, TheOldestVoiceIsTakenWhenAllAreBusy) {
    const Sound hum = soundOf(RATE, 1, std::vector<int16_t>(1000, 100));
    std::vector<int32_t> voices;
    // The voices loop, so none can end by itself and free a place: the last three calls have to
    // take over the first three voices. Their old ids must then read as not playing, even though
    // the places are in use again.
    for (int i = 0; i < AUDIO_VOICE_COUNT + 3; ++i) voices.push_back(playSound(hum, 1, 0, 1, -1));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(isVoicePlaying(voices[i])) << i;
    for (int i = 3; i < AUDIO_VOICE_COUNT + 3; ++i) EXPECT_TRUE(isVoicePlaying(voices[i])) << i;
    playFor(0.1);
    for (int i = 3; i < AUDIO_VOICE_COUNT + 3; ++i) EXPECT_TRUE(isVoicePlaying(voices[i])) << i;
    // Every one of the 32 still sounds: 32 × 100 at unity gain.
    EXPECT_NEAR(left(framesOut() - 1), 32 * 100 / 32768.0, 1e-5);
}

TEST_F(Mix, AVoiceEndsWhenPlayedOutOrStoppedAndItsIdIsRefusedAfter) {
    const Sound shortSound = soundOf(RATE, 1, std::vector<int16_t>(100, 1000));
    const Sound longSound = soundOf(RATE, 1, std::vector<int16_t>(RATE, 1000));
    const int32_t played = playSound(shortSound);
    const int32_t stopped = playSound(longSound);
    EXPECT_TRUE(isVoicePlaying(played));
    // Voice calls return -1 when done and 0 when refused. playSound differs: it gives a positive
    // id, or -1 on failure.
    EXPECT_EQ(stopVoice(stopped), -1);
    EXPECT_FALSE(isVoicePlaying(stopped));
    playFor(0.05);
    EXPECT_FALSE(isVoicePlaying(played));
    EXPECT_EQ(stopVoice(stopped), 0);
    EXPECT_STREQ(soundFailureReason(), "voice is not playing");
    EXPECT_EQ(setVoiceVolume(played, 0.5f), 0);
    EXPECT_EQ(left(BUFFER + 100), 0);  // only the short one sounded, and only for its 100 frames
}

TEST_F(Mix, BadIdsReleasedSoundsAndNonFiniteSettingsAreRefusedAndTheRestClamped) {
    Sound sound = soundOf(RATE, 1, std::vector<int16_t>(RATE, 8000));
    for (const int32_t id : {0, -1, 1, 31, 12345, INT32_MAX}) {
        EXPECT_FALSE(isVoicePlaying(id)) << id;
        EXPECT_EQ(stopVoice(id), 0) << id;
        EXPECT_EQ(setVoicePan(id, 0), 0) << id;
        EXPECT_EQ(setVoicePitch(id, 1), 0) << id;
    }
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        EXPECT_EQ(playSound(sound, bad), -1);
        EXPECT_STREQ(soundFailureReason(), "volume is not a finite number");
        EXPECT_EQ(playSound(sound, 1, bad), -1);
        EXPECT_STREQ(soundFailureReason(), "pan is not a finite number");
        EXPECT_EQ(playSound(sound, 1, 0, bad), -1);
        EXPECT_STREQ(soundFailureReason(), "pitch is not a finite number");
    }
    // Out-of-range numbers are clamped and accepted, unlike non-finite ones. The refused calls
    // that follow must leave this voice as it was.
    const int32_t voice = playSound(sound, 7, -3, 100);  // full volume, hard left, four times
    ASSERT_GT(voice, 0);
    EXPECT_EQ(setVoiceVolume(voice, std::nanf("")), 0);
    EXPECT_EQ(setVoicePan(voice, INFINITY), 0);
    EXPECT_EQ(setVoicePitch(voice, 0.01f), -1);  // a quarter
    EXPECT_EQ(setVoicePan(voice, 5), -1);        // hard right
    setMasterVolume(std::nanf(""));              // ignored
    playFor(0.05);
    // The samples are all equal, so the pitch does not alter the level. Frame 10 at quarter speed
    // is position 2.5, clear of the silence that is blended in around the first sample. Hard right
    // has a gain of √2.
    EXPECT_NEAR(right(BUFFER + 10), 8000 / 32768.0 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(left(BUFFER + 10), 0, 1e-6);

    releaseSound(sound);
    EXPECT_FALSE(isVoicePlaying(voice));
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_STREQ(soundFailureReason(), "sound is empty or released");
    const int64_t releasedAt = framesOut();
    // At quarter speed the one-second sound would last 4 s, so silence here comes from the release
    // and not from playing out.
    playFor(0.05);
    for (int64_t f = releasedAt; f < framesOut(); ++f) ASSERT_EQ(left(f) + right(f), 0) << f;
}

TEST_F(Mix, WithoutADeviceTheGameRunsOnSilentlyAndSaysSoOnce) {
    headless::setAudioDeviceAvailable(false);
    const Sound sound = soundOf(RATE, 1, std::vector<int16_t>(100, 1000));
    // Capturing has to begin before the first playSound, which is where the missing device is
    // noticed. The exact comparison below fails if the later calls print the message again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_STREQ(soundFailureReason(), "no audio device");
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_EQ(audioDeviceRate(), 0);
    setMasterVolume(0.5f);
    playFor(0.1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "kestrune: no audio device (the headless one is switched off); sound is off\n");
}

TEST_F(Mix, ALostDeviceGoesSilentAndRefusesNewSounds) {
    const Sound sound = soundOf(RATE, 1, std::vector<int16_t>(RATE, 1000));
    ASSERT_GT(playSound(sound), 0);
    playFor(0.05);
    headless::loseAudioDevice();
    const int64_t lostAt = framesOut();
    playFor(0.1);
    // The clock still moves 0.1 s, which would be 4800 frames on a working device.
    EXPECT_EQ(framesOut(), lostAt);
    EXPECT_EQ(playSound(sound), -1);
    EXPECT_STREQ(soundFailureReason(), "audio device lost");
}

TEST_F(Mix, AfterTheHeadlessBackendIsResetTheDeviceOpensAfreshAndPlaysAsBefore) {
    const Sound sound = soundOf(RATE, 1, std::vector<int16_t>(RATE, 1000));
    const int32_t before = playSound(sound, 1, 0, 1, -1);
    ASSERT_GT(before, 0);
    playFor(0.05);
    headless::reset();  // as a game's test does between runs
    headless::setAudioDeviceFormat(RATE, BUFFER);
    EXPECT_FALSE(isVoicePlaying(before));
    // The sound was loaded before the reset and still plays, so its samples do not depend on the
    // device.
    ASSERT_GT(playSound(sound, 0.5f), 0) << soundFailureReason();
    playFor(0.05);
    // The looping voice went with the old device: only the new one sounds.
    EXPECT_EQ(left(BUFFER - 1), 0);
    // A surviving loop would add its full 1000 / 32768 and give about 0.046 in place of 0.015.
    EXPECT_NEAR(left(BUFFER), 1000 / 32768.0 * 0.5, 1e-6);
}

}  // namespace
}  // namespace kst
