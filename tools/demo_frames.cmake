# demo-frames: runs the demo's pages on the headless backend and writes chosen frames as PNG
# files (the pages at rest, and each transition kind at five moments). Only this tool writes
# PNG, with libpng; the engine writes no files.
find_package(PNG REQUIRED)
add_executable(demo-frames demo-frames/main.cpp demo-frames/png_write.cpp)
target_link_libraries(demo-frames PRIVATE kst_demo_script kst_backend_headless PNG::PNG)
