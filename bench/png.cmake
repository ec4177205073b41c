# The PNG decoder side by side with libpng's simplified API, libspng, stb_image, and zlib's and
# libdeflate's inflate alone.
# The other decoders are linked here only, for comparison.
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SPNG_BENCH REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(STB_BENCH REQUIRED IMPORTED_TARGET stb)
kst_bench(bench_png SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/png_decode_bench.cpp DEPS kst_png kst_backend_headless)
target_link_libraries(bench_png PRIVATE PNG::PNG PkgConfig::SPNG_BENCH PkgConfig::STB_BENCH
  Libdeflate::Libdeflate ZLIB::ZLIB)

# The demo's backgrounds: the engine's decode and both inflates alone, in a program that also
# runs as a web page (cmake/Web.cmake builds it there).
add_executable(png_decode_timing ${CMAKE_CURRENT_SOURCE_DIR}/png_decode_timing.cpp)
target_link_libraries(png_decode_timing PRIVATE kst_png kst_backend_headless Libdeflate::Libdeflate ZLIB::ZLIB)
