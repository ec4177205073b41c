# The web build, configured by emcmake: the demo as a page with the web backend
# (platform/web). A browser has no libdeflate, zlib, libogg or libvorbis to link, so their own
# C sources are compiled in: Debian's, fetched at build time by scripts/fetch-debian-source, never kept in
# this repository.

# kst_debian_sources(VARIABLE package marker): the folder holding the package's sources.
function(kst_debian_sources variable package marker)
  set(${variable} ${CMAKE_BINARY_DIR}/${package} CACHE PATH "${package}'s C sources, from scripts/fetch-debian-source")
  if(NOT EXISTS ${${variable}}/${marker})
    message(FATAL_ERROR "No ${package} sources in ${${variable}}: run scripts/fetch-debian-source ${package} ${${variable}}")
  endif()
endfunction()

# libdeflate: the files behind whole-stream zlib decompression, its CRC-32, and the zlib
# compression that PNG writing (screenshots) deflates with.
kst_debian_sources(KST_LIBDEFLATE_SOURCE libdeflate lib/deflate_decompress.c)
set(KST_LIBDEFLATE_FILES deflate_decompress zlib_decompress deflate_compress zlib_compress adler32 crc32 utils)
list(TRANSFORM KST_LIBDEFLATE_FILES PREPEND ${KST_LIBDEFLATE_SOURCE}/lib/)
list(TRANSFORM KST_LIBDEFLATE_FILES APPEND .c)
add_library(kst_libdeflate STATIC ${KST_LIBDEFLATE_FILES})
target_include_directories(kst_libdeflate SYSTEM PUBLIC ${KST_LIBDEFLATE_SOURCE})
add_library(Libdeflate::Libdeflate ALIAS kst_libdeflate)

# zlib: the six files behind the streaming inflate, and uncompress for the timing page below.
kst_debian_sources(KST_ZLIB_SOURCE zlib inflate.c)
set(KST_ZLIB_FILES adler32 crc32 inflate inffast inftrees zutil uncompr)
list(TRANSFORM KST_ZLIB_FILES PREPEND ${KST_ZLIB_SOURCE}/)
list(TRANSFORM KST_ZLIB_FILES APPEND .c)
add_library(kst_zlib STATIC ${KST_ZLIB_FILES})
target_include_directories(kst_zlib SYSTEM PUBLIC ${KST_ZLIB_SOURCE})
add_library(ZLIB::ZLIB ALIAS kst_zlib)

# libogg and libvorbis: the Ogg framing, the Vorbis decoder and vorbisfile over them (the
# encoder's files are left out). libogg's integer types come from cmake/web, in place of the
# header its configure step writes.
kst_debian_sources(KST_LIBOGG_SOURCE libogg src/framing.c)
configure_file(${CMAKE_SOURCE_DIR}/cmake/web/ogg_config_types.h ${CMAKE_BINARY_DIR}/ogg-include/ogg/config_types.h COPYONLY)
add_library(kst_libogg STATIC ${KST_LIBOGG_SOURCE}/src/bitwise.c ${KST_LIBOGG_SOURCE}/src/framing.c)
target_include_directories(kst_libogg SYSTEM PUBLIC ${KST_LIBOGG_SOURCE}/include ${CMAKE_BINARY_DIR}/ogg-include)
kst_debian_sources(KST_LIBVORBIS_SOURCE libvorbis lib/vorbisfile.c)
set(KST_LIBVORBIS_FILES mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0
  res0 mapping0 registry codebook sharedbook lookup bitrate vorbisfile)
list(TRANSFORM KST_LIBVORBIS_FILES PREPEND ${KST_LIBVORBIS_SOURCE}/lib/)
list(TRANSFORM KST_LIBVORBIS_FILES APPEND .c)
add_library(kst_libvorbis STATIC ${KST_LIBVORBIS_FILES})
target_include_directories(kst_libvorbis SYSTEM PUBLIC ${KST_LIBVORBIS_SOURCE}/include PRIVATE ${KST_LIBVORBIS_SOURCE}/lib)
target_link_libraries(kst_libvorbis PUBLIC kst_libogg)
# Their own code's warnings are theirs.
target_compile_options(kst_libvorbis PRIVATE -w)
add_library(VorbisFile::VorbisFile ALIAS kst_libvorbis)

# WebAssembly SIMD (every current browser has it): the compiler vectorises the plain paths'
# loops and the blend helpers' four-lane forms, with the same results. Measured with
# bench/web_frames.mjs in headless Chromium, one loop iteration took 0.37-0.42 ms instead of
# 1.0-1.2 ms with a page at rest, and 1.0-1.1 ms instead of 1.26-1.36 ms during transitions.
option(KST_WEB_SIMD "Compile the web build for WebAssembly SIMD (-msimd128)" ON)
if(KST_WEB_SIMD)
  add_compile_options(-msimd128)
endif()

# The frame loop blocks as it does on the desktop: ASYNCIFY lets emscripten_sleep return to
# the browser in the middle of it. The loop runs inside screen handlers, several calls deep,
# hence the larger stack for unwinding. The page's script (demo/web/page.js) loads the .js, which makes a
# fresh instance of the program each time createKestrune is called (the page starts the demo
# again after it ended).
set(KST_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  -sMODULARIZE=1 -sEXPORT_NAME=createKestrune
  # The page sets KESTRUNE_RECORD through ENV and reads the recording back through FS.
  -sEXPORTED_RUNTIME_METHODS=ENV,FS)

# kst_web_page(target [PAGE file]): the program as build-web/<target>.js and .wasm, with every
# file under the listed folders of demo/ packed beside it in <target>.data at the same relative
# path, and its page (the demo's index.html unless PAGE names another) copied beside them with
# the script and style sheet every page shares (demo/web/page.js, page.css).
function(kst_web_page target)
  cmake_parse_arguments(P "" "PAGE" "ASSETS" ${ARGN})
  if(NOT P_PAGE)
    set(P_PAGE ${CMAKE_SOURCE_DIR}/demo/web/index.html)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE ${KST_WEB_LINK_OPTIONS})
  foreach(folder IN LISTS P_ASSETS)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/demo/${folder}@${folder}")
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/${folder}/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  endforeach()
  get_filename_component(page_name ${P_PAGE} NAME)
  configure_file(${P_PAGE} ${CMAKE_BINARY_DIR}/${page_name} COPYONLY)
  foreach(shared IN ITEMS page.js page.css)
    configure_file(${CMAKE_SOURCE_DIR}/demo/web/${shared} ${CMAKE_BINARY_DIR}/${shared} COPYONLY)
  endforeach()
endfunction()

# libdeflate and zlib as compiled here against the system's, on the same files
# (tests/web/inflate_check.cpp); run under node, it reads the files through the host's file
# system.
add_executable(inflate_check ${CMAKE_SOURCE_DIR}/tests/web/inflate_check.cpp)
target_link_libraries(inflate_check PRIVATE Libdeflate::Libdeflate ZLIB::ZLIB)
target_link_options(inflate_check PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

# The test sounds decoded by libvorbis as compiled here, for the system's to be held against
# (tests/web/vorbis_check.cpp), under node like inflate_check.
add_executable(vorbis_check ${CMAKE_SOURCE_DIR}/tests/web/vorbis_check.cpp)
target_link_libraries(vorbis_check PRIVATE VorbisFile::VorbisFile)
target_link_options(vorbis_check PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

# The page's sound, read back in headless Chromium (tests/web/audio_browser_test.mjs).
add_executable(kestrune-sound-check ${CMAKE_SOURCE_DIR}/tests/web/sound_check.cpp)
target_link_libraries(kestrune-sound-check PRIVATE kst_audio kst_backend_web)
kst_web_page(kestrune-sound-check ASSETS fonts PAGE ${CMAKE_SOURCE_DIR}/tests/web/sound_check.html)

# The demo's backgrounds decoded and inflated by both libraries, timed in the browser
# (bench/png_decode_timing.cpp, bench/web_png.mjs): a page of its own with the pictures packed.
add_executable(png_decode_timing ${CMAKE_SOURCE_DIR}/bench/png_decode_timing.cpp)
target_link_libraries(png_decode_timing PRIVATE kst_png kst_backend_headless)
set_target_properties(png_decode_timing PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(png_decode_timing PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/demo/images@images")
