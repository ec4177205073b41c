// Kestrune screen transitions demo: the program entry.

#include "demo/demo.h"

int main() {
    demo::runDemo();
    return 1;  // the demo's exit status after a normal end
}
