# Cross-building for 64-bit Windows with Debian's mingw-w64, posix thread model (GCC's win32
# model has no std::mutex or std::thread). Programs run under Wine: CTest runs the tests
# through it, and try-run checks too. The libraries the build links for Windows (SDL2,
# libdeflate, libspng, GoogleTest: scripts/build-windows-deps) are found under the folder in
# KST_WINDOWS_DEPS, zlib under Debian's libz-mingw-w64-dev; nothing from the build machine's
# own library folders is ever picked up.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Read from the environment so that try-compile projects, which see no cache, find it too.
# Several folders (a game's, say: the dependencies and the engine's install) are separated by ;.
set(KST_WINDOWS_DEPS "$ENV{KST_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${KST_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KST_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT KST_WINE64)
  find_program(KST_WINE64 NAMES wine64 wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${KST_WINE64})

# pkg-config (libspng for the PNG tests) answers for the Windows libraries alone.
set(KST_PKG_CONFIG_DIRS ${KST_WINDOWS_DEPS})
list(TRANSFORM KST_PKG_CONFIG_DIRS APPEND /lib/pkgconfig)
string(REPLACE ";" ":" KST_PKG_CONFIG_DIRS "${KST_PKG_CONFIG_DIRS}")
set(ENV{PKG_CONFIG_LIBDIR} "${KST_PKG_CONFIG_DIRS}")
set(ENV{PKG_CONFIG_PATH} "")

# A program runs from a folder of its own: the C and C++ runtimes and the thread library are
# linked in, and only SDL2.dll (copied beside each program that uses it) stays a DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
