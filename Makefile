# The two commands: `make run` builds and runs the demo, `make test` builds and runs every test.
# Both install the Debian packages they lack first (scripts/install-deps).

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
CMAKE_GEN  := -G Ninja
CTEST_ARGS := --output-on-failure -j2

.PHONY: all deps build check-display run test test-plain test-sanitize test-fuzz bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)

# A window needs a display: without one, say so and how to run under Xvfb before building.
check-display:
	@scripts/check-display

# The demo ends with status 1 by design; any other status is a failure.
run: check-display build
	cd $(BUILD)/demo && ./kestrune-demo; status=$$?; [ $$status -eq 1 ] || { echo "kestrune-demo exited with status $$status"; exit 1; }

test: test-plain test-sanitize test-fuzz

test-plain: build
	cd $(BUILD) && ctest $(CTEST_ARGS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKST_SANITIZE=ON -DKST_BUILD_DEMO=OFF -DKST_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_ARGS)

test-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKST_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD)
	cd $(FUZZ_BUILD) && ctest --output-on-failure

bench: deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKST_BUILD_BENCH=ON -DKST_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD)
	cd $(BENCH_BUILD)/bench && for b in ./bench_*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
