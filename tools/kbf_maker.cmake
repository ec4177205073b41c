# kbf-maker: turns a TrueType or OpenType font into a KBF bitmap font. Only this tool uses
# FreeType and libpng; the engine reads the result with its own decoder.
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
file(GLOB KBF_MAKER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kbf-maker/*.cpp)
add_executable(kbf-maker ${KBF_MAKER_SOURCES})
target_link_libraries(kbf-maker PRIVATE kst_options Freetype::Freetype PNG::PNG)
