#include "kst/engine/engine.h"
#include "screens.h"

int main() {
    kst::add(kst::engineState().onStart, mygame::start);
    kst::setWindowTitle("My game");
    kst::startEngine(640, 480, 0, 4);
    return 0;
}
