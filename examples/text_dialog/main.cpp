// The text dialog example: wrapped, aligned text in three scripts, and a name to type.
//   text_dialog [TITLE-FONT.ttf]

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
    return kst::startEngine(640, 480, 0, 0) ? 0 : 1;
}
