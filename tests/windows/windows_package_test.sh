#!/bin/sh
# The Windows build installed as a game would install it, and the package's game
# (tests/package/consumer) built against it with mingw-w64: its own tests then run under Wine.
#   windows_package_test.sh WINDOWS_BUILD_DIR
# KST_WINDOWS_DEPS (the Windows libraries) and the Wine settings come from the environment.
set -eu
build_dir=$1
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
KST_WINDOWS_DEPS="$KST_WINDOWS_DEPS;$work/prefix" \
    cmake -S "$here/package/consumer" -B "$work/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-w64.cmake" -DZLIB_USE_STATIC_LIBS=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
KST_WINDOWS_DEPS="$KST_WINDOWS_DEPS;$work/prefix" cmake --build "$work/game" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }
(cd "$work/game" && ctest --output-on-failure >"$work/ctest.log" 2>&1) || { cat "$work/ctest.log"; exit 1; }
[ -f "$work/game/mygame.exe" ] || { echo "the game's program was not built"; exit 1; }
echo "installed Windows package: the game builds with mingw-w64 and its headless tests pass under Wine"
