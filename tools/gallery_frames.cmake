# gallery-frames: one transition between the gallery's two pictures, played by switchScreen on
# the headless backend, written as PNG frames at chosen moments. The gallery's own frames are
# held to these, and the README's strips of the extra kinds are made from them.
add_executable(gallery-frames gallery-frames/main.cpp demo-frames/png_write.cpp)
target_include_directories(gallery-frames PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/demo-frames)
target_link_libraries(gallery-frames PRIVATE kst_gallery kst_backend_headless PNG::PNG)
