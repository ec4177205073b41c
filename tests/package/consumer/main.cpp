/*
 * Sets the window title, then runs the game until it quits.
 */
#include "kst/engine/engine.h"
#include "screens.h"

int main() {
    kst::setWindowTitle("My game");
    mygame::run();
    return 0;
}
