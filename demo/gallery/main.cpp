// Kestrune transition gallery: the program entry.

#include "demo/gallery/gallery.h"

int main() {
    gallery::runGallery();
    return 0;
}
