# libdeflate before 1.15 builds only with its Makefile, which on Windows makes a DLL and a
# differently named static library: the Windows build compiles its library files here instead,
# as a static libdeflate.a beside its header. scripts/build-windows-deps copies this file into
# the unpacked sources as their CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)
project(libdeflate C)
file(GLOB sources lib/*.c lib/x86/*.c)
add_library(deflate STATIC ${sources})
target_include_directories(deflate PRIVATE .)
install(TARGETS deflate ARCHIVE DESTINATION lib)
install(FILES libdeflate.h DESTINATION include)
