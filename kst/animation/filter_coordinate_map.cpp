/*
 * Allocates a map's width × height entries without initialising them, so whoever builds one fills
 * every entry.
 */
#include <cstdlib>

#include "kst/animation/filter.h"

namespace kst {

template <typename Coordinate>
CoordinateMap<Coordinate>::CoordinateMap(int32_t width, int32_t height) : width(width), height(height) {
    if (width <= 0 || height <= 0) return;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Dividing SIZE_MAX tests the byte count without the multiplication itself overflowing.
    if (count > SIZE_MAX / sizeof(Entry)) return;
    entries = static_cast<Entry*>(std::malloc(count * sizeof(Entry)));
}

template struct CoordinateMap<int32_t>;
template struct CoordinateMap<double>;

}  // namespace kst
