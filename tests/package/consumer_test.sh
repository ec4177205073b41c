#!/bin/sh
# Installs the built engine into a scratch prefix and builds a game against it the two ways
# the README shows: CMake's find_package (the game on Kestrune::kestrune, its tests on
# Kestrune::headless, which CTest then runs one process per test) and pkg-config.
set -eu
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S "$here/consumer" -B "$work/game" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/game" >/dev/null
(cd "$work/game" && ctest --output-on-failure >"$work/ctest.log" 2>&1) || { cat "$work/ctest.log"; exit 1; }
# The game's font, made at build time through the imported Kestrune::kbf-maker.
[ -s "$work/game/score.kbf" ] || { echo "the game's build made no font through Kestrune::kbf-maker"; exit 1; }

# No internal header may be installed, and every installed header must compile on its own.
internal=$(cd "$work/prefix/include/kestrune" && find . -name '*.h' | grep -E 'sdl_state|decoder|blend_row_frame|routines' || true)
[ -z "$internal" ] || { echo "internal headers installed: $internal"; exit 1; }
for header in $(cd "$work/prefix/include/kestrune" && find . -name '*.h'); do
    printf '#include "%s"\n' "${header#./}" | c++ -std=c++20 -fsyntax-only -I"$work/prefix/include/kestrune" -x c++ - ||
        { echo "installed header does not compile alone: $header"; exit 1; }
done

PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/share/pkgconfig" \
    sh -c "c++ -o '$work/mygame-pc' '$here/consumer/main.cpp' '$here/consumer/screens.cpp' \$(pkg-config --cflags --libs kestrune)"
echo "installed package: CMake and pkg-config consumers build, the game's headless test passes"
