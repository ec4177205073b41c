# The two commands: `make run` builds and runs the demo, `make test` builds and runs every test.
# Both install the Debian packages they lack first (scripts/install-deps): `make run` only
# what building and running the demo needs, `make test` everything.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
CMAKE_GEN  := -G Ninja
CTEST_ARGS := --output-on-failure -j2

.PHONY: all run-deps test-deps build demo check-display run test test-plain test-no-simd test-sanitize test-fuzz bench clean

all: build

run-deps:
	@scripts/install-deps run

test-deps:
	@scripts/install-deps test

# Everything: the engine, the demo, the tools and the tests.
build: test-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=ON -DKST_BUILD_TOOLS=ON
	cmake --build $(BUILD)

# Only what the demo needs, in the same build folder (the engine's objects are shared).
demo: run-deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_BUILD_TESTS=OFF -DKST_BUILD_TOOLS=OFF
	cmake --build $(BUILD) --target kestrune-demo

# A window needs a display: without one, say so and how to run under Xvfb before building.
check-display:
	@scripts/check-display

# The demo ends with status 1 by design; any other status is a failure.
run: check-display demo
	cd $(BUILD)/demo && ./kestrune-demo; status=$$?; [ $$status -eq 1 ] || { echo "kestrune-demo exited with status $$status"; exit 1; }

test: test-plain test-no-simd test-sanitize test-fuzz

test-plain: build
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
	cd $(FUZZ_BUILD) && ctest --output-on-failure

bench: test-deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKST_BUILD_BENCH=ON -DKST_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD)
	cd $(BENCH_BUILD)/bench && for b in ./bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
