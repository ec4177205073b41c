# The two commands: `make run` builds and runs the demo, `make test` builds and runs every test.
# Both install the Debian packages they lack first (scripts/install-deps): `make run` only
# what building and running the demo needs, `make test` everything. `make web` builds the demo
# as a web page and `make web-run` serves it on 127.0.0.1.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
WEB_BUILD  ?= build-web
WINDOWS_BUILD ?= build-windows
CMAKE_GEN  := -G Ninja
CTEST_ARGS := --output-on-failure -j2

.PHONY: all install install-deps run-deps test-deps web-deps build demo check-display run gallery web web-run test test-plain test-no-simd test-sanitize test-fuzz test-windows bench bench-web clean

all: build

run-deps:
	@scripts/install-deps run

install-deps:
	@scripts/install-deps install

test-deps:
	@scripts/install-deps test

web-deps:
	@scripts/install-deps web

# Everything: the engine, the demo, the tools and the tests.
build: test-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=ON -DKST_BUILD_TOOLS=ON
	cmake --build $(BUILD)

# Only what the demo needs, in the same build folder (the engine's objects are shared).
demo: run-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=OFF -DKST_BUILD_TOOLS=OFF
	cmake --build $(BUILD) --target kestrune-demo

# What `cmake --install` installs (the libraries, Kestrune::truetype among them, the public
# headers, kbf-maker and the CMake and pkg-config packages), built without the test toolchain,
# then installed under PREFIX.
PREFIX ?= /usr/local
install: install-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=OFF -DKST_BUILD_TOOLS=ON
	cmake --build $(BUILD) --target kestrune kestrune_headless kestrune_truetype kbf-maker
	cmake --install $(BUILD) --prefix $(PREFIX)

# A window needs a display: without one, say so and how to run under Xvfb before building.
check-display:
	@scripts/check-display

# The demo ends with status 1 by design; any other status is a failure.
run: check-display demo
	cd $(BUILD)/demo && ./kestrune-demo; status=$$?; [ $$status -eq 1 ] || { echo "kestrune-demo exited with status $$status"; exit 1; }

# The transition gallery, built like the demo and run from beside the same assets. It ends with
# status 0.
gallery: check-display run-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=OFF -DKST_BUILD_TOOLS=OFF
	cmake --build $(BUILD) --target kestrune-gallery
	cd $(BUILD)/demo/gallery && ./kestrune-gallery

# The web page (build-web/): Debian's emscripten, whose tools find their node modules through
# NODE_PATH. libdeflate, zlib, libogg and libvorbis come from Debian's source packages, and
# are checked against the system's: on the test pictures the same CRC-32s, the same inflated
# bytes and the same verdicts; on the test sounds the same samples, within one 16-bit step. Built niced, two jobs.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs
WEB_INFLATE_DATA = $(wildcard tests/data/png/pngsuite/*.png tests/data/png/regressions/*.png demo/images/*.png)
WEB_VORBIS_DATA = $(wildcard tests/data/audio/*.ogg)

web: web-deps
	scripts/fetch-debian-source libdeflate $(WEB_BUILD)/libdeflate
	scripts/fetch-debian-source zlib $(WEB_BUILD)/zlib
	scripts/fetch-debian-source libogg $(WEB_BUILD)/libogg
	scripts/fetch-debian-source libvorbis $(WEB_BUILD)/libvorbis
	$(EMSCRIPTEN_ENV) nice emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(EMSCRIPTEN_ENV) nice cmake --build $(WEB_BUILD) -j2 --target kestrune-demo kestrune-gallery kestrune-sound-check inflate_check vorbis_check
	c++ -O2 tests/web/inflate_check.cpp -ldeflate -lz -o $(WEB_BUILD)/inflate_check_native
	@$(WEB_BUILD)/inflate_check_native $(WEB_INFLATE_DATA) >$(WEB_BUILD)/inflate-native.txt
	@node --no-experimental-fetch $(WEB_BUILD)/inflate_check.js $(WEB_INFLATE_DATA) >$(WEB_BUILD)/inflate-web.txt
	@cmp -s $(WEB_BUILD)/inflate-native.txt $(WEB_BUILD)/inflate-web.txt || { \
	  echo "make web: the page's libdeflate or zlib disagrees with the system's (diff $(WEB_BUILD)/inflate-native.txt $(WEB_BUILD)/inflate-web.txt)"; exit 1; }
	@echo "make web: libdeflate and zlib agree with the system's on $(words $(WEB_INFLATE_DATA)) pictures"
	c++ -O2 tests/web/vorbis_check.cpp -lvorbisfile -lvorbis -logg -o $(WEB_BUILD)/vorbis_check_native
	@mkdir -p $(WEB_BUILD)/vorbis-web
	@node --no-experimental-fetch $(WEB_BUILD)/vorbis_check.js write $(WEB_BUILD)/vorbis-web $(WEB_VORBIS_DATA)
	@$(WEB_BUILD)/vorbis_check_native compare $(WEB_BUILD)/vorbis-web $(WEB_VORBIS_DATA) >$(WEB_BUILD)/vorbis-check.txt || { \
	  cat $(WEB_BUILD)/vorbis-check.txt; echo "make web: the page's libvorbis disagrees with the system's"; exit 1; }
	@echo "make web: libogg and libvorbis agree with the system's on $(words $(WEB_VORBIS_DATA)) sounds; the page is in $(WEB_BUILD)/"

web-run: web
	node scripts/serve-web.mjs $(WEB_BUILD)

test: test-plain test-no-simd test-sanitize test-fuzz test-windows

# The browser test in this suite loads the page that `make web` builds.
test-plain: build web
	cd $(BUILD) && ctest $(CTEST_ARGS)

# The same suite held to the plain paths: every vector build switched off for the whole run
# (the slow whole-program checks of the tools and the installed package run once, above).
test-no-simd: build
	cd $(BUILD) && KESTRUNE_NO_SIMD=1 ctest $(CTEST_ARGS) -LE whole-programs

test-sanitize: test-deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKST_SANITIZE=ON -DKST_BUILD_DEMO=OFF -DKST_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_ARGS)

test-fuzz: test-deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j$$(nproc)  # each fuzzer is one process of one thread

# Windows: the engine, the demo, the gallery and the tests cross-built with mingw-w64 (posix
# threads) and run under Wine (scripts/test-windows); the libraries it links are built from
# Debian's sources once, in $(WINDOWS_BUILD)/deps, and again only when a Debian version changes.
test-windows: build
	scripts/test-windows $(WINDOWS_BUILD) $(BUILD) $(CTEST_ARGS)

bench: test-deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKST_BUILD_BENCH=ON -DKST_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD)
	cd $(BENCH_BUILD)/bench && for b in ./bench_*; do echo "== $$b"; $$b || exit 1; done

# The web demo's frame figures in headless Chromium beside the native build's (bench/web_frames.mjs),
# then the demo's backgrounds decoded natively and in headless Chromium (bench/web_png.mjs).
bench-web: web test-deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKST_BUILD_BENCH=ON -DKST_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) --target web_frames_native png_decode_timing
	$(BENCH_BUILD)/bench/web_frames_native demo $(abspath $(BENCH_BUILD))/web-frames-native.json
	node bench/web_frames.mjs $(WEB_BUILD) $(BENCH_BUILD)/web-frames-native.json
	$(EMSCRIPTEN_ENV) nice cmake --build $(WEB_BUILD) -j2 --target png_decode_timing
	@echo "native: $$($(BENCH_BUILD)/bench/png_decode_timing demo/images)"
	node bench/web_png.mjs $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WEB_BUILD)
