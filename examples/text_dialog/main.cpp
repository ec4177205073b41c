// The text dialog example: wrapped, aligned text in three scripts, and a name to type.
//   text_dialog [TITLE-FONT.ttf]

#include <cstdio>

#include "dialog.h"
#include "kst/engine/engine.h"

namespace {

const char* titleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void start() { text_dialog::startDialog(titleFont); }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) titleFont = argv[1];
    add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune text dialog");
    if (!kst::startEngine(640, 480, 0, 0)) return 1;
    // What was typed, for whoever ran the dialog (its X session test reads it).
    const text_dialog::DialogState& typed = text_dialog::dialog();
    std::printf("%s: %s\n", typed.confirmed ? "confirmed" : "typed", typed.name.c_str());
    return 0;
}
