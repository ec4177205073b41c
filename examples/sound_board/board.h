#pragma once
// The sound board: its window, its sounds (read from sounds/ and fonts/ beside the program)
// and its frame loop; returns when it ends.
void runSoundBoard();
