# The PNG encoder side by side with libpng at its default settings and libspng at its own,
# on the same 640 × 480 RGBA pictures: time and size. The peers are linked here only.
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SPNG_ENCODE_BENCH REQUIRED IMPORTED_TARGET spng)
kst_bench(bench_png_encode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/png_encode.cpp DEPS kst_png kst_backend_headless)
target_link_libraries(bench_png_encode PRIVATE PNG::PNG PkgConfig::SPNG_ENCODE_BENCH)
