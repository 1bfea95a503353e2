# Thin front of the CMake build. `make run` and `make test` are the two set-up commands.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
CMAKE_FLAGS ?=
# `make install`: the installed layout under PREFIX, staged under DESTDIR when that is given.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test test-asan bench bench-peers faults fuzz format clean install deb

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# What the program needs beside it: its help (its pictures are built into it), and the control
# library with its registration tool (run-corvane registers it).
RUN_TARGETS ?= corvane corvane_help KestrelOCX regsvr

run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	@scripts/run-corvane $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, corvane_VERSION_ARCH.deb, in the repository's root: apt install ./corvane_*.deb
deb: build
	rm -rf $(BUILD)/package
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/package
	cp $(BUILD)/package/corvane_*.deb .

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON $(CMAKE_FLAGS)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) --timeout 600

$(BENCH_BUILD)/build.ninja:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BENCH=ON $(CMAKE_FLAGS)

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH_BUILD)

# The command line beside perl's rename, mmv, util-linux rename and exiftool, whole processes
# timed by hyperfine on tmpfs and on disk (docs/benchmarks.md).
bench-peers: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target corvane peers_raw_rename
	@bench/peers.sh $(BENCH_BUILD)

# The fault matrix in one process, so that its figures are printed once for all of its cases;
# with the whole file-system matrix (`make test` runs one case per file system).
faults: build
	CORVANE_FULL_MATRIX=1 $(BUILD)/tests/faults/faults_test --gtest_brief=1

# The libFuzzer targets for FUZZ_SECONDS each (scripts/run-fuzzers says where their finds go).
fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzzers

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) build-fuzz corvane_*.deb
