// Sound board: buttons that play effects over a looping piece of music. Click a button to play
// its effect; where on the button you click pans it (its left edge: hard left, its right edge:
// hard right). The bar at the bottom sets the master volume; M pauses and resumes the music,
// F fades it out and back in; Escape ends.
#include "board.h"

#include <cstdio>
#include <string>

#include "kst/audio/audio.h"
#include "kst/engine/engine.h"
#include "kst/font/bitmap_font.h"
#include "kst/font/text.h"
#include "platform/platform.h"

namespace {

// One button's fixed settings together with its running state: start fills in sound, press stores
// the latest voice, and render reads that voice to highlight the button.
struct Button {
    const char* label;
    const char* file;
    float pitch;
    uint32_t colour;
    kst::Rect box;
    kst::Sound sound;
    int32_t voice = 0;
};

// Values follow the order of Button's fields. The boxes must not overlap, because press goes on
// through the whole table after a hit and would play both effects.
Button buttons[] = {
    {"Beep", "sounds/beep_u8_mono_22050.wav", 1, 0xFF2E86DE, {40, 110, 260, 70}, {}, 0},
    {"Chirp", "sounds/chirp_s16_stereo_44100.wav", 1, 0xFF10AC84, {340, 110, 260, 70}, {}, 0},
    {"Noise", "sounds/noise_s24_mono_48000.wav", 1, 0xFFEE5253, {40, 210, 260, 70}, {}, 0},
    {"Blip (low)", "sounds/blip_s32_stereo_32000.wav", 0.5f, 0xFFFF9F43, {340, 210, 260, 70}, {}, 0},
};
// Used both for drawing and for hit testing, so moving the bar here moves both.
constexpr kst::Rect VOLUME_BAR{40, 360, 560, 24};

kst::BitmapFont font;
kst::Music music;
float volume = 0.8f;
// These two flags record what update last asked for; the labels rely on them and not on the audio
// library's own state.
bool musicPaused = false;
bool musicFaded = false;
int32_t screen = -1;

// The right and bottom edges are excluded: a box at 40 with width 260 takes x from 40 to 299, the
// same columns that fill paints.
bool inside(const kst::Rect& r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

void fill(kst::Image& target, const kst::Rect& r, uint32_t colour) {
    // drawBox includes its far corner, hence the -1.
    kst::drawBox(target.buffer, r.x, r.y, r.x + r.width - 1, r.y + r.height - 1, colour, 1);
}

void text(kst::Image& target, const std::string& line, int32_t x, int32_t y) {
    kst::drawFontTextColoured(font, line.c_str(), target, x, y, 0xFFFFFFFF);
}

void render(kst::Image& target) {
    fill(target, {0, 0, 640, 480}, 0xFF1E272E);
    text(target, "Sound board", 40, 30);
    text(target,
         musicPaused  ? "Music paused (M)"
         : musicFaded ? "Music faded out (F)"
                      : "Music playing: M pauses, F fades",
         40, 64);
    for (const Button& b : buttons) {
        // The full box goes white while the voice plays, and the next fill covers all but a
        // 4-pixel border. When silent, both fills share one colour and no border shows.
        fill(target, b.box, kst::isVoicePlaying(b.voice) ? 0xFFFFFFFF : b.colour);
        fill(target, {b.box.x + 4, b.box.y + 4, b.box.width - 8, b.box.height - 8}, b.colour);
        text(target, b.label, b.box.x + 16, b.box.y + 24);
    }
    text(target, "Master volume", 40, 330);
    fill(target, VOLUME_BAR, 0xFF485460);
    // The bar's filled part is its width times the volume: 560 * 0.8 gives 448 pixels at the
    // start.
    fill(target, {VOLUME_BAR.x, VOLUME_BAR.y, static_cast<int32_t>(VOLUME_BAR.width * volume), VOLUME_BAR.height},
         0xFFFFD32A);
    text(target, "Where you click pans the sound", 40, 410);
}

void press(int32_t x, int32_t y) {
    for (Button& b : buttons) {
        if (!inside(b.box, x, y)) continue;
        // Dividing by width - 1 lets the last column reach exactly 1. For the first button x = 40
        // gives -1 and x = 299 gives 2 * 259 / 259 - 1 = 1.
        const float pan = 2.0f * (x - b.box.x) / (b.box.width - 1) - 1;
        b.voice = kst::playSound(b.sound, 1, pan, b.pitch);
    }
    if (inside(VOLUME_BAR, x, y)) {
        // The same scaling without the shift: x = 40 gives 0 and x = 599 gives 1.
        volume = static_cast<float>(x - VOLUME_BAR.x) / (VOLUME_BAR.width - 1);
        kst::setMasterVolume(volume);
    }
}

void update(float, int32_t kind, kst::Event& event) {
    kst::requestRedraw();
    if (kind == kst::BUTTON_DOWN && event.button == kst::BUTTON_LEFT) {
        int32_t x, y, wheel, held, clip;
        kst::getPointer(x, y, wheel, held, clip);  // a button event carries no position
        press(x, y);
    }
    if (kind != kst::KEY_DOWN) return;
    if (event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
    if (event.scanCode == kst::SCAN_M) {
        musicPaused = !musicPaused;
        musicPaused ? kst::pauseMusic() : kst::resumeMusic();
    }
    // Fading back in needs the music handle again, so music has to stay valid after start.
    if (event.scanCode == kst::SCAN_F) {
        musicFaded = !musicFaded;
        if (musicFaded)
            kst::fadeOutMusic(1.5);
        else
            kst::fadeInMusic(music, 1.5, -1);
    }
}

void start() {
    // A font, sound or music file that fails to load is reported on stderr, and the setup carries
    // on with the rest.
    if (!kst::loadFontFile(font, "fonts/sample.kbf"))
        std::fprintf(stderr, "sound-board: %s\n", kst::fontFailureReason());
    for (Button& b : buttons) {
        b.sound = kst::loadSound(b.file);
        if (!b.sound.data) std::fprintf(stderr, "sound-board: %s: %s\n", b.file, kst::soundFailureReason());
    }
    music = kst::openMusic("sounds/loop.ogg");
    if (!music.stream) std::fprintf(stderr, "sound-board: sounds/loop.ogg: %s\n", kst::soundFailureReason());
    // Sends the initial value to the mixer so that the sound agrees with the bar before the first
    // click.
    kst::setMasterVolume(volume);
    kst::setMusicVolume(0.6f);
    kst::playMusic(music, -1);
    screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, render);
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::switchScreenNow(screen);
}

}  // namespace

void runSoundBoard() {
    kst::setWindowTitle("Kestrune sound board");
    kst::add(kst::engineState().onStart, start);
    kst::startEngine(640, 480, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
}
