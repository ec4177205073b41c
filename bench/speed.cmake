# The speed survey's table, each row beside the libraries a game would pick instead, on the
# same pixels, and beside a copy of the same bytes: pixman, cairo, SDL2 and SDL2_gfx,
# OpenCV's imgproc held to one thread, stb_image_resize.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SPEED_PEERS REQUIRED IMPORTED_TARGET pixman-1 cairo SDL2_gfx)
find_library(OPENCV_IMGPROC opencv_imgproc REQUIRED)
find_library(OPENCV_CORE opencv_core REQUIRED)
find_path(OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_path(STB_INCLUDE stb_image_resize.h PATH_SUFFIXES stb REQUIRED)
kst_bench(bench_speed SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/speed_bench.cpp
          DEPS kst_imaging kst_filter kst_transition kst_extra_transitions kst_backend_headless)
target_include_directories(bench_speed SYSTEM PRIVATE ${OPENCV_INCLUDE} ${STB_INCLUDE})
target_link_libraries(bench_speed PRIVATE PkgConfig::SPEED_PEERS ${OPENCV_IMGPROC} ${OPENCV_CORE} SDL2::SDL2)
