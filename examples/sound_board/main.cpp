// The sound board in a window (board.cpp holds the game).
#include "board.h"

int main() {
    runSoundBoard();
    return 0;
}
