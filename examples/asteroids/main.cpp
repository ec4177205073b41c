// The asteroids example in a window; run from beside its sounds/ (the build copies them).
//   asteroids [SOUND-FOLDER]

#include "game.h"

int main(int argc, char** argv) {
    asteroids::run(argc > 1 ? argv[1] : "sounds");
    return 0;
}
