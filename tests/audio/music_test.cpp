// Music streamed from its file on the headless device at the piece's own rate (32 kHz), so
// the resampler steps whole frames and the output is the decoded piece itself, frame for
// frame, × volume × fade: played, looped between loop points, paused, faded in and out.
#include <gtest/gtest.h>

#include "kst/audio/sound_data.h"
#include "tests/audio/audio_fixture.h"

namespace kst {
namespace {

using audiotest::soundPath;

class MusicStreaming : public audiotest::AudioFixture {
protected:
    int32_t rate() const override { return 32000; }
    void SetUp() override {
        AudioFixture::SetUp();
        whole = loadSound(soundPath("loop.ogg").c_str());
        ASSERT_NE(whole.data, nullptr);
        music = openMusic(soundPath("loop.ogg").c_str());
        ASSERT_NE(music.stream, nullptr) << soundFailureReason();
    }
    // The decoded piece's frame `i`, as the mixer gives a stereo frame.
    float wholeLeft(int64_t i) const { return whole.data->samples[2 * i]; }
    float wholeRight(int64_t i) const { return whole.data->samples[2 * i + 1]; }

    // Where the music starts: the device pulls its first buffer on opening, before playing.
    static constexpr int64_t START = BUFFER;

    Sound whole;
    Music music;
};

TEST_F(MusicStreaming, OpeningReadsTheLayoutNotTheSamples) {
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.rate, 32000);
    EXPECT_DOUBLE_EQ(music.seconds, 20.0);
    EXPECT_FALSE(isMusicPlaying());
}

TEST_F(MusicStreaming, PlaysThePieceFrameForFrame) {
    ASSERT_EQ(playMusic(music, 0), -1) << soundFailureReason();
    EXPECT_TRUE(isMusicPlaying());
    playFor(3);
    ASSERT_GT(framesOut(), START + 2 * 32000);
    for (int64_t f = 0; f < START; ++f) ASSERT_EQ(left(f), 0);
    for (int64_t i = 0; i < 2 * 32000; ++i) {
        ASSERT_NEAR(left(START + i), wholeLeft(i), 1e-6) << i;
        ASSERT_NEAR(right(START + i), wholeRight(i), 1e-6) << i;
    }
}

TEST_F(MusicStreaming, ItsVolumeScalesItAndItEndsWithThePieceUnlessLooping) {
    setMusicVolume(0.5f);
    ASSERT_EQ(playMusic(music, 0), -1);
    playFor(21);
    EXPECT_FALSE(isMusicPlaying());
    const int64_t end = START + 20 * 32000;
    ASSERT_GT(framesOut(), end + 100);
    for (int64_t i = 0; i < 20 * 32000; i += 7) ASSERT_NEAR(left(START + i), 0.5f * wholeLeft(i), 1e-6) << i;
    for (int64_t f = end; f < framesOut(); ++f) ASSERT_EQ(left(f), 0) << f;
}

TEST_F(MusicStreaming, LoopsBetweenItsLoopPoints) {
    ASSERT_EQ(setMusicLoopPoints(music, 1.0, 1.5), -1);
    ASSERT_EQ(playMusic(music, -1), -1);
    playFor(3);
    // 0 - 1.5 s once, then 1.0 - 1.5 s over and over.
    for (int64_t i = 0; i < 80000; ++i) {
        const int64_t source = i < 48000 ? i : 32000 + (i - 48000) % 16000;
        ASSERT_NEAR(left(START + i), wholeLeft(source), 1e-6) << i;
        ASSERT_NEAR(right(START + i), wholeRight(source), 1e-6) << i;
    }
    EXPECT_TRUE(isMusicPlaying());
}

TEST_F(MusicStreaming, LoopPointsOutOfOrderAreRefused) {
    EXPECT_EQ(setMusicLoopPoints(music, 2, 1), 0);
    EXPECT_STREQ(soundFailureReason(), "loop start not before the loop end");
    EXPECT_EQ(setMusicLoopPoints(music, std::nan(""), 1), 0);
    EXPECT_STREQ(soundFailureReason(), "loop point is not a finite number");
    EXPECT_EQ(setMusicLoopPoints(music, 0, INFINITY), 0);
    EXPECT_STREQ(soundFailureReason(), "loop point is not a finite number");
    EXPECT_EQ(setMusicLoopPoints(music, -1, 0), 0);
    EXPECT_EQ(setMusicLoopPoints(music, 19.5, 0), -1);  // to the end
}

TEST_F(MusicStreaming, PausedItHoldsItsPlaceAndResumesFromIt) {
    ASSERT_EQ(playMusic(music, 0), -1);
    playFor(0.5);
    pauseMusic();
    playFor(0.01);  // the pause reaches the mixer with the device's next buffer
    const int64_t pausedAt = framesOut();
    playFor(1);
    for (int64_t f = pausedAt; f < framesOut(); ++f) ASSERT_EQ(left(f), 0) << f;
    EXPECT_TRUE(isMusicPlaying());
    // Where it stopped: the last frame heard before the silence.
    int64_t heard = pausedAt - 1;
    while (left(heard) == 0 && right(heard) == 0) --heard;
    const int64_t position = heard - START + 1;
    resumeMusic();
    const int64_t resumedAt = framesOut();
    playFor(0.5);
    int64_t first = resumedAt;
    while (left(first) == 0 && right(first) == 0) ++first;
    for (int64_t i = 0; i < 8000; ++i) ASSERT_NEAR(left(first + i), wholeLeft(position + i), 1e-6) << i;
}

TEST_F(MusicStreaming, FadesInFromSilenceAndOutToIt) {
    ASSERT_EQ(fadeInMusic(music, 0.5, -1), -1);
    playFor(1);
    for (int64_t i = 0; i < 16000; i += 5) {
        const double fade = i / 16000.0;
        ASSERT_NEAR(left(START + i), wholeLeft(i) * fade, 1e-6) << i;
    }
    const int64_t fadeFrom = framesOut();
    fadeOutMusic(0.25);
    playFor(0.5);
    EXPECT_FALSE(isMusicPlaying());
    for (int64_t f = fadeFrom + BUFFER + 8000; f < framesOut(); ++f) ASSERT_EQ(left(f), 0) << f;
}

TEST_F(MusicStreaming, ClosedOrEmptyMusicIsRefused) {
    Music empty;
    EXPECT_EQ(playMusic(empty, 0), 0);
    EXPECT_STREQ(soundFailureReason(), "music is empty or closed");
    ASSERT_EQ(playMusic(music, -1), -1);
    closeMusic(music);
    EXPECT_FALSE(isMusicPlaying());
    EXPECT_EQ(playMusic(music, 0), 0);
    const int64_t closedAt = framesOut();
    playFor(0.2);
    for (int64_t f = closedAt + BUFFER; f < framesOut(); ++f) ASSERT_EQ(left(f), 0) << f;
}

TEST_F(MusicStreaming, FilesThatAreNotVorbisAreRefusedWithAReason) {
    EXPECT_EQ(openMusic(soundPath("no_such.ogg").c_str()).stream, nullptr);
    EXPECT_STREQ(soundFailureReason(), "music file cannot be opened");
    EXPECT_EQ(openMusic(soundPath("beep_u8_mono_22050.wav").c_str()).stream, nullptr);
    EXPECT_STREQ(soundFailureReason(), "Ogg stream is not Vorbis");
}

TEST_F(MusicStreaming, PlayingAnotherPieceReplacesTheFirst) {
    Music second = openMusic(soundPath("beep.ogg").c_str());
    ASSERT_NE(second.stream, nullptr);
    ASSERT_EQ(playMusic(music, -1), -1);
    playFor(0.3);
    ASSERT_EQ(playMusic(second, 0), -1);
    playFor(1);
    EXPECT_FALSE(isMusicPlaying());  // the beep is 0.3 s long, and the loop did not come back
}

}  // namespace
}  // namespace kst
